/*
 * Backs the modal "List of Results" for one patient, opened by frmResultInquiry::Process after it
 * has set PatHospNum and CashPatient. formLoad reads the patient's exams through
 * sp_orvangetpatresult, fills the header boxes and a five-column grid, and refuses to open when
 * nothing comes back. SelectExam copies the chosen row's transaction number into Requestnum and
 * calls View, which hands it to the stored-result viewer. While the form is loaded, g_open points
 * to it, so the static openWindow and Repaint can reach it from outside.
 */
#include "results/frmResultInq.h"

#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "results/ResultOpenerWidget.h"
#include "ui_frmResultInq.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

namespace {
// Set only after a load that found rows, and cleared on unload only when it still names this
// window; QPointer also drops to null if the widget is destroyed.
QPointer<frmResultInq> g_open;

// Null becomes an empty cell, a date-time is shown as month/day/year with a 12-hour clock and
// AM/PM, and anything else uses QVariant's own text.
QString cellText(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return v.toString();
}
} // namespace

frmResultInq* frmResultInq::openWindow() { return g_open.data(); }

void frmResultInq::Repaint() {
    if (frmResultInq* w = g_open.data(); w && w->isVisible()) w->repaint();
}

frmResultInq::frmResultInq(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmResultInq>()) {
    m_ui->setupUi(this);
    txtLname = m_ui->txtLname;
    txtFname = m_ui->txtFname;
    txtMname = m_ui->txtMname;
    txtHospNum = m_ui->txtHospNum;
    txtAge = m_ui->txtAge;
    txtSex = m_ui->txtSex;
    tlbView = m_ui->tlbView;
    tlbNextPatient = m_ui->tlbNextPatient;
    ssdbgrdExams = m_ui->ssdbgrdExams;
    cmdProcess = m_ui->cmdProcess;
    cmdExit = m_ui->cmdExit;

    connect(tlbView, &QToolButton::clicked, this, &frmResultInq::View);
    connect(tlbNextPatient, &QToolButton::clicked, this, &QWidget::close);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // Esc is "E&xit", from any control.
    setCloseButton(cmdExit);
    setEscapeKey(EscapeKey::Anywhere);
    connect(cmdProcess, &QPushButton::clicked, this, &frmResultInq::SelectExam);
    connect(ssdbgrdExams, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { SelectExam(); });
    setOpensWhole();
}

frmResultInq::~frmResultInq() = default;

void frmResultInq::formLoad() {
    move(0, 0);
    // Cleared on each opening, so an exam picked in an earlier opening is not passed to View.
    Requestnum.clear();
    orvan::db::Recordset rs;
    QString age, sex;
    const bool read = readForOpening(
        [&] {
            // Without a connection rs stays empty, and the check below refuses the opening.
            if (modGlobals.gcnClinical)
                rs = modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetpatresult"),
                                                           {CashPatient, PatHospNum});
            // Age and sex are looked up only for non-cash patients who have results; for "Y" both
            // boxes stay empty.
            if (rs.isEmpty() || CashPatient == QLatin1String("Y")) return;
            orvan::suite::PatientMasterObject local;
            orvan::suite::PatientMasterObject* master = &local;
            // The shared patient search's master is used when it exists; otherwise a local master
            // gets the clinical connection.
            if (modGlobals.gobjPatientSearch) master = &modGlobals.gobjPatientSearch->PatientMaster;
            else local.setConnection(modGlobals.gcnClinical);
            if (master->LoadPatient(PatHospNum)) {
                age = master->Age;
                sex = master->Sex;
            }
        },
        [](const std::exception& e) {
            orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, orvan::ui::Icon::None,
                                   QStringLiteral("Message"));
        });
    // On a read failure the handler has already shown the message; the form is left as it is.
    if (!read) return;
    // The patient's results gone since the list found them: nothing to show.
    if (rs.isEmpty()) {
        refuseOpening();
        return;
    }
    // Registered only now, so openWindow never returns a window that refused to open.
    g_open = this;
    txtLname->setText(rs.text(0, QStringLiteral("last name")));
    txtFname->setText(rs.text(0, QStringLiteral("first name")));
    txtMname->setText(rs.text(0, QStringLiteral("middle name")));
    txtHospNum->setText(PatHospNum);
    txtAge->setText(age);
    txtSex->setText(sex);
    // Column 0 is a blank narrow column with no data; the four fields fill columns 1 to 4.
    ssdbgrdExams->setRows(1);
    ssdbgrdExams->setCols(5);
    const QStringList heads = {QString(), QStringLiteral("Trans. No."), QStringLiteral("Trans. Date"), QStringLiteral("Exam"),
                               QStringLiteral("User ID")};
    const int widths[] = {500, 1500, 3000, 5000, 2000};
    for (int c = 0; c < 5; ++c) {
        ssdbgrdExams->setTextMatrix(0, c, heads[c]);
        ssdbgrdExams->setColWidth(c, widths[c]);
    }
    // One header row plus one per record; for example, three exams give four rows, with data in
    // rows 1 to 3.
    ssdbgrdExams->setRows(rs.recordCount() + 1);
    const QStringList fields = {QStringLiteral("Trans. No."), QStringLiteral("trans. date"), QStringLiteral("Exam"),
                                QStringLiteral("user id")};
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < 4; ++c) ssdbgrdExams->setTextMatrix(r + 1, c + 1, cellText(rs.value(r, fields[c])));
    // Starts on the first exam's transaction number, the cell SelectExam reads.
    ssdbgrdExams->setRow(1);
    ssdbgrdExams->setCol(1);
}

void frmResultInq::formUnload() {
    if (g_open == this) g_open = nullptr;
}

void frmResultInq::paintEvent(QPaintEvent* e) {
    // Counts every paint, so repaints() shows whether a Repaint call reached this window.
    ++m_repaints;
    orvan::ui::Form::paintEvent(e);
}

void frmResultInq::SelectExam() {
    const int row = ssdbgrdExams->Row();
    // Row 0 is the header; below 1 means no exam is chosen.
    if (row < 1) return;
    ssdbgrdExams->setCol(1);
    // Column 1 holds the transaction number, which becomes the request to view.
    Requestnum = ssdbgrdExams->TextMatrix(row, 1);
    View();
}

void frmResultInq::View() {
    // With no clinical connection, nothing is opened and no message is shown.
    if (!modGlobals.gcnClinical) return;
    try {
        orvan::results::viewStoredResult(*modGlobals.gcnClinical, modGlobals.gstrClientName, Requestnum,
                                         orvan::results::screenDispatchCalls());
    } catch (const orvan::db::DbError& e) {
        orvan::ui::showFailure(QStringLiteral("The data could not be read: "), e, orvan::ui::Icon::None,
                               QStringLiteral("Message"));
    }
}
