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

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using orvan::ui::Form;

frmLedger::frmLedger(QWidget* parent) : Form(parent) {
    setObjectName(QStringLiteral("frmLedger"));
    setWindowTitle(QStringLiteral("Patient's Ledger"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setTwipsSize(6900, 3900);
    auto box = [this](const char* name, const QString& caption, int top) {
        auto* l = new QLabel(caption, this);
        Form::place(l, 240, top + 40, 1500, 285);
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        Form::place(e, 1800, top, 4800, 315);
        return e;
    };
    cmbPatientCode = new QComboBox(this);
    cmbPatientCode->setObjectName(QStringLiteral("cmbPatientCode"));
    cmbPatientCode->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    Form::place(cmbPatientCode, 1800, 200, 2000, 315);
    txtIDNum = box("txtIDNum", QStringLiteral("Admission No.:"), 620);
    txtHospNum = box("txtHospNum", QStringLiteral("Hospital No.:"), 1040);
    txtLastName = box("txtLastName", QStringLiteral("Last Name:"), 1460);
    txtFirstName = box("txtFirstName", QStringLiteral("First Name:"), 1880);
    txtMiddleName = box("txtMiddleName", QStringLiteral("Middle Name:"), 2300);
    for (QLineEdit* e : {txtHospNum, txtLastName, txtFirstName, txtMiddleName})
        e->setReadOnly(true);
    // The two button pictures.
    cmdView = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdClose = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    Form::place(cmdView, 3600, 3000, 1400, 450);
    Form::place(cmdClose, 5200, 3000, 1400, 450);
    cmdView->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    cmbPatientCode->setCurrentIndex(0);

    connect(cmdView, &QPushButton::clicked, this, [this] { orvan::patients::guarded([this] { PrintLedger(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    setCloseButton(cmdClose);
    cmbPatientCode->installEventFilter(this);
    txtIDNum->installEventFilter(this);
    orvan::patients::UpperKeys::install(txtIDNum);
}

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
            orvan::patients::guarded([this] { lookUp(); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmLedger::lookUp() {
    auto* search = modGlobals.gobjDeptSearch.get();
    const bool outPatient = cmbPatientCode->currentIndex() != 0;
    if (!search || !search->PatientListing(txtIDNum->text(), outPatient ? 204 : 205, true)) {
        // The earlier patient's ledger must not print under a number that failed.
        cmdView->setEnabled(false);
        return;
    }
    const Hollan::clsRadioSearch::ListingRecord& p = outPatient ? search->Outpatient : search->Inpatient;
    txtIDNum->setText(p.IdNumber);
    txtHospNum->setText(p.HospitalNumber);
    txtLastName->setText(p.LastName);
    txtFirstName->setText(p.FirstName);
    txtMiddleName->setText(p.MiddleName);
    cmdView->setEnabled(true);
    if (cmdView->isVisible())
        cmdView->setFocus();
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    const auto& user = modGlobals.gobjCurrentUser;
    const QString employee = user ? user->EmployeeCode() : modGlobals.gstrEmployeeCode;
    modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_Ledger"),
                                          {cmbPatientCode->currentText().left(1), m_record.admission,
                                           modGlobals.gstrRevenueID, employee});
    modGlobals.gobjReport = orvan::reports::Report::open(modMain::ReportPath(QStringLiteral("\\Reports\\VekLedger.rpt")));
    modGlobals.gobjReport->setConnection(modGlobals.gcnClinical);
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
    close();
    viewer->showModeless();
    modGlobals.gobjReport.reset();
}
