/*
 * Finds one patient by ID number in the chosen section, fills the form with the result and keeps
 * the fields the ledger report needs, then prepares that report and shows it. eventFilter watches
 * the combo box and the ID box: I, O or Enter in the combo picks the section and moves to the ID
 * box, and Enter in the ID box runs lookUp. lookUp fills m_record and enables View only on
 * success. PrintLedger reads m_record, so it depends on an earlier look-up having filled it.
 * Printing runs a stored procedure, sets the report's named parameters, renders it, hands it to a
 * viewer window and then closes this form.
 */
#include "frmLedger.h"

#include "patients/FormGuardWidget.h"
#include "UpperKeys.h"
#include "core/frmViewReport.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Hollan.h"
#include "ui_frmLedger.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using orvan::ui::Form;

frmLedger::frmLedger(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmLedger>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    // The rest of the form works through these public pointers rather than m_ui, so openers and
    // other code can reach the controls directly.
    cmbPatientCode = m_ui->cmbPatientCode;
    txtIDNum = m_ui->txtIDNum;
    txtHospNum = m_ui->txtHospNum;
    txtLastName = m_ui->txtLastName;
    txtFirstName = m_ui->txtFirstName;
    txtMiddleName = m_ui->txtMiddleName;
    cmdView = m_ui->cmdView;
    cmdClose = m_ui->cmdClose;
    cmbPatientCode->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    // The two button pictures.
    cmdView->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Index 0 is "Inpatient", the first item added above, so a new form starts in the in-patient
    // section.
    cmbPatientCode->setCurrentIndex(0);

    // View runs PrintLedger inside orvan::patients::guarded, the same wrapper the ID box's Enter
    // key uses for lookUp.
    connect(cmdView, &QPushButton::clicked, this, [this] { orvan::patients::guarded([this] { PrintLedger(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    setCloseButton(cmdClose);
    cmbPatientCode->installEventFilter(this);
    txtIDNum->installEventFilter(this);
    orvan::patients::UpperKeys::install(txtIDNum);
}

// Defaulted here rather than in the header so that Ui::frmLedger is a complete type where the
// unique_ptr deletes it.
frmLedger::~frmLedger() = default;

bool frmLedger::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == cmbPatientCode) {
            const QString t = k->text().toUpper();
            if (t == QLatin1String("I") || t == QLatin1String("O"))
                cmbPatientCode->setCurrentIndex(t == QLatin1String("I") ? 0 : 1);
            if (enter || t == QLatin1String("I") || t == QLatin1String("O")) {
                if (txtIDNum->isVisible())
                    txtIDNum->setFocus();
                return true;
            }
        } else if (watched == txtIDNum && enter) {
            // Enter in the ID box is consumed after the look-up, so it is not passed on to the
            // line edit or to the form.
            orvan::patients::guarded([this] { lookUp(); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmLedger::lookUp() {
    auto* search = modGlobals.gobjDeptSearch.get();
    // Any index other than 0 counts as Outpatient. The section also chooses the code passed to
    // PatientListing (204 for Outpatient, 205 for Inpatient) and which listing record is read
    // below.
    const bool outPatient = cmbPatientCode->currentIndex() != 0;
    if (!search || !search->PatientListing(txtIDNum->text(), outPatient ? 204 : 205, true)) {
        // The earlier patient's ledger must not print under a number that failed.
        cmdView->setEnabled(false);
        return;
    }
    const Hollan::clsRadioSearch::ListingRecord& p = outPatient ? search->Outpatient : search->Inpatient;
    // The ID box is rewritten with the number the search returned, replacing whatever was typed.
    txtIDNum->setText(p.IdNumber);
    txtHospNum->setText(p.HospitalNumber);
    txtLastName->setText(p.LastName);
    txtFirstName->setText(p.FirstName);
    txtMiddleName->setText(p.MiddleName);
    cmdView->setEnabled(true);
    if (cmdView->isVisible())
        cmdView->setFocus();
    // The fields are listed in LedgerRecord's declared order. The name reads "LAST, FIRST MIDDLE",
    // the address is split into street with barangay and town with province, and an outpatient's
    // room is always "OP".
    m_record = {p.LastName + QStringLiteral(", ") + p.FirstName + QLatin1Char(' ') + p.MiddleName,
                p.HouseStreet + QStringLiteral(", ") + p.Barangay,
                p.Town + QStringLiteral(", ") + p.Province,
                p.AccountNum,
                p.Company,
                p.IdNumber,
                p.HospitalNumber,
                outPatient ? QStringLiteral("OP") : p.RoomID,
                p.AdmDate,
                p.AdmTime,
                p.DcrDate,
                p.DcrTime};
}

void frmLedger::PrintLedger() {
    // The Restore object's destructor puts the cursor back on every way out of this method,
    // including an exception thrown by the database or report calls.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    const QString employee = modGlobals.employeeCode();
    // The procedure receives the first letter of the section text ("I" or "O"), the admission
    // number kept by the last look-up, the revenue ID and the employee code, in that order.
    modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_Ledger"),
                                          {cmbPatientCode->currentText().left(1), m_record.admission,
                                           modGlobals.gstrRevenueID, employee});
    modGlobals.gobjReport = orvan::reports::Report::open(modMain::ReportPath(QStringLiteral("\\Reports\\VekLedger.rpt")));
    modGlobals.gobjReport->setConnection(modGlobals.gcnClinical);
    // Every table in the report is passed by index to RelocateReportTable with the CLINICAL_AREA
    // schema.
    for (int t = 0; t < modGlobals.gobjReport->tables().size(); ++t)
        modMain::RelocateReportTable(t, QStringLiteral("CLINICAL_AREA"));
    // The one report whose values go by the parameter's name.
    const QList<std::pair<const char*, QString>> values = {
        {"HOSPITAL", modGlobals.gstrCompany},
        {"ADDRESS", modGlobals.gstrAddress1},
        {"TIN", QString()},
        {"TITLE", QStringLiteral("Patient's Vek Ledger")},
        {"USERID", employee},
        {"PATIENT", m_record.patientName},
        {"ADDRESS1", m_record.address1},
        {"ADDRESS2", m_record.address2},
        {"ACCTNO", m_record.accountNum},
        {"COMPANY", m_record.company},
        {"ADMISSION", m_record.admission},
        {"HOSPITALNO", m_record.hospitalNo},
        {"ROOM", m_record.room},
        {"ADMITTED", m_record.admitted},
        {"ADMITTEDTIME", m_record.admittedTime},
        {"DISCHARGED", m_record.discharged},
        {"DISCHARGEDTIME", m_record.dischargedTime},
    };
    // A name the report does not define gives a null field and is skipped, so a missing parameter
    // does not stop printing.
    for (const auto& [name, value] : values)
        if (auto* field = modGlobals.gobjReport->parameterByName(QLatin1String(name)))
            field->setCurrentValue(value);
    // Run the report before the window exists, so a failure leaves none behind.
    modGlobals.gobjReport->render();
    auto* viewer = new frmViewReport;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(QStringLiteral("PATIENT'S LEDGER"));
    viewer->CRViewer1->setReportSource(modGlobals.gobjReport);
    viewer->CRViewer1->setDisplayGroupTree(false);
    viewer->CRViewer1->viewReport();
    // This form closes before the viewer is shown, so only the viewer remains on screen.
    close();
    viewer->showModeless();
    // The global slot is emptied once the viewer has been given the report.
    modGlobals.gobjReport.reset();
}
