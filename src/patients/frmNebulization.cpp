/*
 * Shows one patient's nebulization log in a grid backed by a row model of entries, with a pop-up
 * entry frame for adding or changing one entry. Enter in the patient header finds the patient. An
 * in-patient is found through the global admission search and an out-patient through the
 * registered-OPD picker. showPatient then fills the name, and Grid_Initialize reads the entries
 * and the therapist names. add and editCurrentRow fill the frame and set m_counter and m_newEntry,
 * which save reads: a new entry goes to the log without a counter, an edited one with its own.
 */
#include "frmNebulization.h"

#include "patients/FormGuardWidget.h"
#include "NebulizationLog.h"
#include "PatientHeaderWidget.h"
#include "frmDisplayOutPatient.h"
#include "core/modGlobals.h"
#include "patients/modMain_Patients.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/DateTimePickerWidget.h"
#include "platform/widgets/UiService.h"
#include "ui_frmNebulization.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

using orvan::ui::FlexGrid;
using orvan::ui::Form;
namespace ui = orvan::ui;
using orvan::patients::guarded;

namespace {

// Saves and prints go through the current user's own connection when there is one, else the shared
// clinical connection; reads of the log and patient master use the clinical connection directly.
orvan::db::Connection& userConnection() {
    if (modGlobals.gobjCurrentUser)
        if (auto* c = modGlobals.gobjCurrentUser->SQLConnection())
            return *c;
    return *modGlobals.gcnClinical;
}

// Shared by add, save and the name checks of edit and print.
const QString kNoName = QStringLiteral("Can't proceed without Patient Name.");

void alert(const QString& text, const QString& caption = QStringLiteral("Message Alert")) {
    ui::msg(text, ui::Buttons::Ok, ui::Icon::Information, caption);
}

} // namespace

frmNebulization::frmNebulization(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmNebulization>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    cboPatientType = m_ui->cboPatientType;
    txtRequestEntry = m_ui->txtRequestEntry;
    txtHospNum = m_ui->txtHospNum;
    txtLName = m_ui->txtLName;
    txtFName = m_ui->txtFName;
    txtMName = m_ui->txtMName;
    txtOrvanTherapist1 = m_ui->txtOrvanTherapist1;
    txtOrvanTherapist2 = m_ui->txtOrvanTherapist2;
    txtOrvanTherapist3 = m_ui->txtOrvanTherapist3;
    grdNeb = m_ui->grdNeb;
    cmdAdd = m_ui->cmdAdd;
    cmdEdit = m_ui->cmdEdit;
    cmdSave = m_ui->cmdSave;
    cmdPrint = m_ui->cmdPrint;
    cmdExit = m_ui->cmdExit;
    pctEntry = m_ui->pctEntry;
    dtpOrderDate = m_ui->dtpOrderDate;
    dtpDateGiven = m_ui->dtpDateGiven;
    dtpTimeGiven = m_ui->dtpTimeGiven;
    txtMedicine = m_ui->txtMedicine;
    txtRemarks = m_ui->txtRemarks;
    Image3 = m_ui->Image3;
    m_ui->patientHeader->setUp();
    // Find, add, save and print run inside guarded; edit, exit, the entry frame's close button and
    // the grid double-click call their methods directly.
    connect(m_ui->patientHeader, &orvan::patients::PatientHeader::entered, this, [this] { guarded([this] { findPatient(); }); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { guarded([this] { add(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { edit(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { guarded([this] { save(); }); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { guarded([this] { print(); }); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });
    // Esc closes only when the form itself has the key, so an entry being
    // typed survives it.
    setCloseButton(cmdExit);
    setEscapeKey(EscapeKey::FormItself);
    connect(Image3, &QToolButton::clicked, this, [this] { closeEntry(); });
    // Double-clicking a row edits it without the name check that the Edit button makes.
    connect(grdNeb, &orvan::ui::FlexGrid::cellDoubleClicked, this, [this](int, int) { editCurrentRow(); });
    // The model gets its columns before the grid is bound to it.
    m_entries.setFields(orvan::patients::nebulizationColumns());
    grdNeb->setRowModel(&m_entries);
    // Until a patient's log is read the columns keep the grid's plain width.
    for (int c = 0; c < grdNeb->Cols(); ++c)
        grdNeb->setColWidth(c, 1500);
    setDefaultHeader();
}

frmNebulization::~frmNebulization() = default;

// No entries: one blank line under the log's own headings, over the first
// eight columns only.
void frmNebulization::setDefaultHeader() {
    // heads.value(c) gives an empty string for a column past the split pieces, and the size test
    // hides those columns; e.g. column 1 gets "  Date Order  ".
    const QStringList heads =
        QStringLiteral("  |  Date Order  |   Doctor's Order   |   Date    |   Time    |   Medicine   |  Remarks         ")
            .split(QLatin1Char('|'));
    // A single default entry, whose empty idNum and unset counter make editCurrentRow refuse it.
    m_entries.setRows({orvan::patients::NebulizationEntry{}});
    for (int c = 0; c < grdNeb->Cols(); ++c) {
        grdNeb->setTextMatrix(0, c, heads.value(c));
        grdNeb->setColumnHidden(c, c >= heads.size());
    }
}

// Starting over disables the grid until a log with entries is read.
void frmNebulization::formLoad() {
    m_ui->patientHeader->startOver();
    grdNeb->setEnabled(false);
    setDefaultHeader();
}

// False only when the picker returns no value; a picked id is kept in m_pickedIdNum for
// findPatient.
bool frmNebulization::Search_RegisteredOPD() {
    const std::optional<QString> picked =
        modMain::PickRegisteredOPD(userConnection(), this, false, txtRequestEntry->text());
    if (!picked)
        return false;
    m_pickedIdNum = *picked;
    return true;
}

// For an in-patient the typed text must pass ValidateAdmission, and a missing global search also
// stops here. For an out-patient the picker must return a value and gblnDisplayerPicked must be
// set. The hospital number is then read from txtHospNum.
void frmNebulization::findPatient() {
    if (m_ui->patientHeader->inPatient()) {
        auto* search = modGlobals.gobjPatientSearch.get();
        if (!search || !search->ValidateAdmission(txtRequestEntry->text()))
            return;
        m_ui->patientHeader->showAdmission(search->Admission);
        showPatient(search->Admission.IdNumber, search->Admission.HospitalNumber);
        return;
    }
    if (!Search_RegisteredOPD())
        return;
    // Closed without a pick: the patient shown stays.
    if (!modGlobals.gblnDisplayerPicked)
        return;
    showPatient(m_pickedIdNum, txtHospNum->text());
}

// The therapist boxes are cleared only when the id changes. Finding the same patient again keeps
// typed names unless the log has therapists stored for it. With no master row for hospNum, the
// header's name fields keep what they held.
void frmNebulization::showPatient(const QString& idNum, const QString& hospNum) {
    if (idNum != m_currentNumber) {
        // Another patient: the therapists shown belong to the one before.
        txtOrvanTherapist1->clear();
        txtOrvanTherapist2->clear();
        txtOrvanTherapist3->clear();
    }
    m_currentNumber = idNum;
    const orvan::db::Recordset rs = modGlobals.gcnClinical->query(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PATIENT_DATA.tbMaster WHERE HospNum = ?"), {hospNum});
    if (!rs.isEmpty()) {
        using Field = orvan::patients::PatientHeader::Field;
        m_ui->patientHeader->setField(Field::LastName, rs.text(0, QStringLiteral("LastName")));
        m_ui->patientHeader->setField(Field::FirstName, rs.text(0, QStringLiteral("FirstName")));
        m_ui->patientHeader->setField(Field::MiddleName, rs.text(0, QStringLiteral("MiddleName")));
    }
    Grid_Initialize();
}

// Column widths switch to the model's widths on every read, whether or not the log has entries.
void frmNebulization::Grid_Initialize() {
    orvan::patients::NebulizationLog log(*modGlobals.gcnClinical);
    std::vector<orvan::patients::NebulizationEntry> rows = log.entries(m_currentNumber);
    // From the first read on, the columns take the log's widths.
    for (int c = 0; c < grdNeb->Cols(); ++c)
        grdNeb->setColWidth(c, m_entries.column(c).width);
    // No entries: the grid gets the blank default line again and stays disabled.
    if (rows.empty()) {
        setDefaultHeader();
        grdNeb->setEnabled(false);
    } else {
        m_entries.setRows(std::move(rows));
        for (int c = 0; c < grdNeb->Cols(); ++c) {
            grdNeb->setTextMatrix(0, c, m_entries.column(c).heading);
            grdNeb->setColumnHidden(c, false);
        }
        grdNeb->setEnabled(true);
    }
    // The therapist boxes are overwritten only when the log returns stored names; otherwise they
    // keep their current text.
    if (const auto t = log.therapists(m_currentNumber)) {
        txtOrvanTherapist1->setText(t->shift1);
        txtOrvanTherapist2->setText(t->shift2);
        txtOrvanTherapist3->setText(t->shift3);
    }
}

// Tests the first-name label, not m_currentNumber, so edit and print depend on the name shown
// while add and save depend on the number.
bool frmNebulization::refuseWithoutName() {
    if (!txtFName->text().isEmpty())
        return false;
    alert(kNoName);
    return true;
}

// The order date, date and time given default to the database server's clock, not the
// workstation's.
void frmNebulization::add() {
    // No entry is kept under an empty number.
    if (m_currentNumber.isEmpty()) {
        alert(kNoName);
        return;
    }
    pctEntry->show();
    pctEntry->raise();
    cmdSave->setEnabled(true);
    orvan::patients::NebulizationLog log(*modGlobals.gcnClinical);
    // The provisional counter is capped at 32767 before the cast to qint16, so e.g. 40000 is
    // stored as 32767 rather than wrapping.
    m_counter = qint16(qMin(log.provisionalCounter(m_currentNumber), 32767));
    m_newEntry = true;
    const QDateTime now = modGlobals.gcnClinical->serverNow();
    dtpOrderDate->setDateTime(now);
    dtpDateGiven->setDate(now.date());
    dtpTimeGiven->setTime(now.time());
    txtMedicine->clear();
    txtRemarks->clear();
}

void frmNebulization::edit() {
    if (refuseWithoutName())
        return;
    editCurrentRow();
}

// The current data row must exist and carry an id and a counter, which rules out the blank default
// line. A date or time that isn't valid leaves its picker at its previous value.
void frmNebulization::editCurrentRow() {
    const int row = grdNeb->currentDataRow();
    if (row < 0 || m_entries.row(row).idNum.isEmpty() || !m_entries.row(row).counter) {
        alert(QStringLiteral("Sorry there's no entry to edit or save"), QStringLiteral("Message"));
        return;
    }
    const orvan::patients::NebulizationEntry& e = m_entries.row(row);
    pctEntry->show();
    pctEntry->raise();
    if (e.dateOrder.isValid())
        dtpOrderDate->setDateTime(e.dateOrder);
    if (e.dateGiven.isValid())
        dtpDateGiven->setDate(e.dateGiven);
    if (e.timeGiven.isValid())
        dtpTimeGiven->setTime(e.timeGiven);
    txtMedicine->setPlainText(e.medicine);
    txtRemarks->setPlainText(e.remarks);
    // Kept so that save sends it back and the log updates this entry instead of adding one.
    m_counter = qint16(*e.counter);
    m_newEntry = false;
    cmdSave->setEnabled(true);
}

// Dates are checked first; a failed check returns with the frame still open. An order-date picker
// holding no value gives an invalid QDateTime.
void frmNebulization::save() {
    if (m_currentNumber.isEmpty()) {
        alert(kNoName);
        return;
    }
    if (!orvan::ui::DateTimePicker::checkDates({dtpOrderDate}) || !orvan::ui::DateBox::checkDates({dtpDateGiven}))
        return;
    orvan::patients::NebulizationEntry e;
    e.idNum = m_currentNumber;
    e.dateOrder = dtpOrderDate->value().value_or(QDateTime());
    e.dateGiven = dtpDateGiven->date();
    e.timeGiven = dtpTimeGiven->time();
    e.medicine = txtMedicine->toPlainText();
    e.remarks = txtRemarks->toPlainText();
    // A new entry leaves counter unset, so the log decides its number; the returned counter
    // replaces the provisional one from add.
    if (!m_newEntry)
        e.counter = m_counter;
    orvan::patients::NebulizationLog log(userConnection());
    // The three therapist names and the employee code go to the log with the entry.
    m_counter = qint16(log.save(e, {txtOrvanTherapist1->text(), txtOrvanTherapist2->text(), txtOrvanTherapist3->text()},
                                modGlobals.employeeCode()));
    m_newEntry = false;
    alert(QStringLiteral("New Record was Saved."));
    pctEntry->hide();
    // The grid is read again so the saved entry shows, then Save stays disabled until the next add
    // or edit.
    Grid_Initialize();
    cmdSave->setEnabled(false);
}

// Only hides the frame; m_counter and m_newEntry keep their values until the next add or edit.
void frmNebulization::closeEntry() {
    pctEntry->hide();
    cmdSave->setEnabled(false);
}

void frmNebulization::print() {
    if (refuseWithoutName())
        return;
    // The therapist names are stored under the current number before the report runs with that
    // number as its single parameter.
    orvan::patients::NebulizationLog(userConnection())
        .saveTherapists(m_currentNumber, {txtOrvanTherapist1->text(), txtOrvanTherapist2->text(), txtOrvanTherapist3->text()});
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\PrintNebulization.RPT")), QStringLiteral("CLINICAL_AREA"),
                       {m_currentNumber}, QStringLiteral("Nebulization"));
}
