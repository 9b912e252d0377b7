/*
 * Runs the older receivable-entry form for the billed-patient list's current patient. The opening
 * reads the header, builds the grid from the clinical departments and, when those members were
 * set, prefills it from the nurse's requests or from a paid receipt. Every grid event goes to
 * ReceivableEntryGrid through gridEvent, which first copies the header's number, receipt, room,
 * section and portable flag into the grid; FormLookups answers the grid's look-ups through the
 * suite's code search and stored procedures. Save and Save-and-print both go through Save_Data,
 * which checks the refusal and saves in one transaction; only a successful save marks the form
 * Saved and unloads it.
 */
#include "receivables/frmReceivableEntry.h"
#include "ui_frmReceivableEntry.h"

#include "core/Vb.h"
#include "core/modGlobals.h"
#include "patients/UpperKeys.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "core/modStoredProcs.h"
#include "platform/widgets/EditGrid.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"
#include "core/modMain_Reports.h"
#include "platform/suite/Halvex_User.h"
#include "receivables/ReceivableEntryGrid.h"
#include "receivables/ReceivableEntrySave.h"
#include "receivables/ReceivableEntryRules.h"
#include "receivables/ReceivableTexts.h"
#include "core/ActionTrail.h"
#include "requests/RequestingDoctor.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rcv = orvan::receivables;
using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

// A failed statement or component: its description and who to tell.  A
// command goes on with what it has; the load does not open the form.
void warn(const std::exception& e) {
    // The tail after the failure reason is the same empty line and notify text that failureText
    // adds to a DbError; the icon is critical and the caption is the shared Warning.
    orvan::ui::msg(orvan::ui::failureReason(e) + QStringLiteral("\r\n\r\nPlease notify the IT department."), Buttons::Ok,
                   Icon::Critical, rcv::kWarningCaption);
}

// The grid's look-ups over the suite's code search and the late-charge
// procedures; the pick lists and messages go through the UI service.
class FormLookups : public rcv::ReceivableEntryLookups {
public:
    // Doctors are searched with an empty section, which search never writes to OtherSectionID for
    // this list.
    rcv::FoundItem searchDoctor(const QString& text) override { return search(text, Fennix::clsCodeSearch::Doctors, {}); }
    // The section is read from gstrRevenueID at each call, so a change made between grid events is
    // picked up by the next search.
    rcv::FoundItem searchExam(const QString& code) override {
        return search(code, Fennix::clsCodeSearch::Exams, modGlobals.gstrRevenueID);
    }
    // Other revenue is searched within the row's own department, not the form's section.
    rcv::FoundItem searchOtherRevenue(const QString& dept, const QString& code) override {
        return search(code, Fennix::clsCodeSearch::OtherRevenue, dept);
    }
    bool isFixedRateRevenue(const QString& code) override { return modStoredProcs::IsFixedRateRevenue(code); }
    void warnIfAlreadyCharged(const QString& idNum, const QString& dept, const QString& code,
                              const QString& description) override {
        modStoredProcs::WarnIfAlreadyCharged(idNum, dept, code, description);
    }
    // The fee depends on the room's class: the room text is turned into a class ID first, then the
    // fee is read for that department, code and class.
    orvan::Money doctorFee(const QString& dept, const QString& code, const QString& room) override {
        return modStoredProcs::GetLaserProfFee(dept, code, modStoredProcs::GetRoomClassID(room));
    }
    // Messages from the grid rules show with no icon and the caption Message, unlike failures,
    // which go through warn.
    void inform(const QString& text) override {
        orvan::ui::msg(text, Buttons::Ok, Icon::None, QStringLiteral("Message"));
    }

private:
    // Returns an empty FoundItem when the suite has no code search. cancelled is true only when
    // nothing was found and the search reports a cancel, so the grid can tell a dismissed pick
    // list from a code with no match.
    static rcv::FoundItem search(QString text, int list, const QString& section) {
        rcv::FoundItem f;
        Fennix::clsCodeSearch* s = modGlobals.gobjCodeSearch.get();
        if (!s)
            return f;
        // The section is set only for the exam and other-revenue lists; the doctor list leaves
        // whatever section the last search set.
        s->SearchMode = true;
        if (list != Fennix::clsCodeSearch::Doctors)
            s->OtherSectionID = section;
        f.found = s->SearchListing(text, list);
        f.cancelled = !f.found && s->Cancelled;
        if (!f.found)
            return f;
        // A doctor's description is built as LAST,FIRST MIDDLE; no rate is read for doctors, so
        // rateA keeps its default.
        if (list == Fennix::clsCodeSearch::Doctors) {
            const Fennix::DoctorRecordType& d = s->DoctorRecord;
            f.code = d.ResultCode;
            f.description = d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName;
        } else if (list == Fennix::clsCodeSearch::Exams) {
            f.code = s->VEKExamRecord.ResultCode;
            f.description = s->VEKExamRecord.VekExam;
            f.rateA = s->VEKExamRecord.RateA;
        } else {
            f.code = s->OtherRevenueRecord.ResultCode;
            f.description = s->OtherRevenueRecord.otherrevenue;
            f.rateA = s->OtherRevenueRecord.RateA;
        }
        return f;
    }
};

} // namespace

// Binds the generated widgets to the public members, then attaches the grid's row model to the
// EditGrid view. Every view event is routed through gridEvent, and the grid's signals drive the
// view's cursor, column locks, layout, save buttons and total box.
frmReceivableEntry::frmReceivableEntry(QWidget* parent)
    : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmReceivableEntry>()),
      m_grid(std::make_unique<rcv::ReceivableEntryGrid>()), m_lookups(std::make_unique<FormLookups>()) {
    m_ui->setupUi(this);
    auto& u = *m_ui;
    txtLname = u.txtLname;
    txtFname = u.txtFname;
    txtMname = u.txtMname;
    txtBdate = u.txtBdate;
    txtAge = u.txtAge;
    txtSex = u.txtSex;
    txtHeight = u.txtHeight;
    txtWeight = u.txtWeight;
    txtHospNum = u.txtHospNum;
    txtIdNum = u.txtIdNum;
    txtAdmDate = u.txtAdmDate;
    txtRoom = u.txtRoom;
    lblOrNum[0] = u.lblOrNum_0;
    txtOrNo = u.txtOrNo;
    lblAmount[0] = u.lblAmount_0;
    txtAmount = u.txtAmount;
    txtDoctorID = u.txtDoctorID;
    txtDoctor = u.txtDoctor;
    cmdDoctor = u.cmdDoctor;
    chkPortable = u.chkPortable;
    txtGross = u.txtGross;
    grdInput = u.grdInput;
    fmSenior = u.fmSenior;
    cmdSavePrint = u.cmdSavePrint;
    cmdSave = u.cmdSave;
    cmdClose = u.cmdClose;

    // Lets a column be as narrow as one unit, so small widths from SetColumnWidths are not raised
    // to the header's default minimum.
    grdInput->horizontalHeader()->setMinimumSectionSize(1);
    // The form owns the look-ups; the grid only borrows them for its searches, fees and messages.
    m_grid->setLookups(m_lookups.get());
    grdInput->setRowModel(&m_grid->model());
    using orvan::ui::EditGrid;
    connect(grdInput, &EditGrid::CellMoved, this, [this] { gridEvent([this] { m_grid->grdInput_CellMoved(); }); });
    // editRefused is read after gridEvent returns, so whatever rule the grid applied in
    // grdInput_CellEdited decides whether the view refuses the edit.
    connect(grdInput, &EditGrid::CellEdited, this, [this] {
        gridEvent([this] { m_grid->grdInput_CellEdited(); });
        if (m_grid->editRefused)
            grdInput->refuseEdit();
    });
    connect(grdInput, &EditGrid::CellChanged, this, [this] { gridEvent([this] { m_grid->grdInput_CellChanged(); }); });
    // The key is passed by reference into the grid, so the grid can change it before the view goes
    // on with it.
    connect(grdInput, &EditGrid::KeyEvent, this,
            [this](int& key) { gridEvent([this, &key] { m_grid->grdInput_KeyEvent(key); }); });
    connect(grdInput, &EditGrid::DeleteRowKey, this,
            [this](int row) { gridEvent([this, row] { m_grid->deleteRow(row); }); });
    // The grid moves the cursor itself, for example after a look-up, and the view follows.
    connect(m_grid.get(), &rcv::ReceivableEntryGrid::cursorSet, grdInput, &EditGrid::setCurrentCell);
    connect(m_grid.get(), &rcv::ReceivableEntryGrid::columnLockChanged, this, [this](int col, bool locked) {
        // A pick list cannot be typed into: the Type column stays open to it.
        if (col == rcv::rcol::Type)
            return;
        // Every column other than Type follows the grid's lock state.
        locked ? grdInput->LockColumn(col) : grdInput->UnlockColumn(col);
    });
    // A layout reset from the grid reapplies the widths, editors, locks and number formats.
    connect(m_grid.get(), &rcv::ReceivableEntryGrid::layoutReset, this, [this] { applyGridLayout(); });
    // The grid's request is filtered through enableSaves, so the buttons still stay off while the
    // header holds no patient number.
    connect(m_grid.get(), &rcv::ReceivableEntryGrid::saveEnabled, this, [this] { enableSaves(); });
    connect(m_grid.get(), &rcv::ReceivableEntryGrid::totalText, txtGross, &QLineEdit::setText);
    orvan::patients::UpperKeys::install(txtDoctor);
    // Enter in the doctor-code box is taken by eventFilter before the box sees it.
    txtDoctorID->installEventFilter(this);
    setOpenEditEnd([this] { return grdInput->endOpenEdit(); }, [this] { grdInput->editAgain(); });
    connectRowCommand(cmdSave, [this] { cmdSave_Click(); });
    connectRowCommand(cmdSavePrint, [this] { cmdSavePrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdDoctor, &QPushButton::clicked, this, [this] { cmdDoctor_Click(); });
    setOpensWhole();
}

frmReceivableEntry::~frmReceivableEntry() = default;

// Restores the designed look before each opening, so a reused form shows nothing of the previous
// patient: boxes empty, receipt fields disabled, gross 0.00, senior frame hidden and both saves
// off.
void frmReceivableEntry::resetToDesign() {
    for (QLineEdit* b : {txtLname, txtFname, txtMname, txtBdate, txtAge, txtSex, txtHeight, txtWeight, txtHospNum,
                         txtIdNum, txtAdmDate, txtRoom, txtOrNo, txtAmount, txtDoctorID})
        b->clear();
    txtDoctor->setText(QString());
    for (QWidget* w : {static_cast<QWidget*>(lblOrNum[0]), static_cast<QWidget*>(txtOrNo),
                       static_cast<QWidget*>(lblAmount[0]), static_cast<QWidget*>(txtAmount)})
        w->setEnabled(false);
    txtDoctor->setReadOnly(true);
    cmdDoctor->setEnabled(true);
    chkPortable->setChecked(false);
    txtGross->setText(QStringLiteral("0.00"));
    fmSenior->hide();
    cmdSave->setEnabled(false);
    cmdSavePrint->setEnabled(false);
}

// The number set through setIdNumber is replaced here by the billed-patient list's current
// patient. All database reads run inside readForOpening with warn as the failure handler; when it
// reports failure, the method returns before the opening is written to the trail.
void frmReceivableEntry::formLoad() {
    resetToDesign();
    // The flags are reset so that a second opening of the same form starts unsaved and with no
    // doctor code.
    Saved = false;
    TotalOnHold = false;
    DoctorCode.clear();
    move(0, 0);
    m_idNumber = rcv::currentBilledPatient().idNumber;
    if (!readForOpening(
            [this] {
                // The header comes first: the nurse prefill and enableSaves depend on the number
                // it fills, and the senior check reads the hospital number it puts in txtHospNum.
                fillHeader();
                Initialize_TableInput();
                if (m_nurse)
                    nursePrefill();
                if (m_cashBasis)
                    receiptPrefill();
                // The senior frame is shown only when the hospital number from the header passes
                // the clinical check.
                if (Is_SeniorCitizen(txtHospNum->text().trimmed()))
                    fmSenior->show();
            },
            warn))
        return;
    orvan::core::trail(QStringLiteral("Open Recievable Entry Form; "));
}

// Uses the patient search's master record when the suite has a search, else passes none. A header
// that is not found leaves every box as resetToDesign left it, so enableSaves keeps both buttons
// off. For a cash-basis patient the header's doctor code is not taken, and DoctorCode stays empty
// from formLoad.
void frmReceivableEntry::fillHeader() {
    auto* search = modGlobals.gobjPatientSearch.get();
    const rcv::ReceivableEntryHeader h = rcv::ReadReceivableEntryHeader(
        *modGlobals.gcnClinical, search ? &search->PatientMaster : nullptr, m_idNumber, m_cashBasis);
    if (!h.found)
        return;
    txtIdNum->setText(h.idNumber);
    txtHospNum->setText(h.hospitalNumber);
    txtAdmDate->setText(h.admissionDate);
    txtLname->setText(h.lastName);
    txtFname->setText(h.firstName);
    txtMname->setText(h.middleName);
    txtAge->setText(h.age);
    txtSex->setText(h.sex);
    txtBdate->setText(h.birthDate);
    txtRoom->setText(h.room);
    if (!m_cashBasis)
        DoctorCode = h.doctorCode;
}

// The department list is read from the clinical connection each time the grid is set up.
void frmReceivableEntry::Initialize_TableInput() {
    m_grid->Initialize_TableInput(rcv::ReceivableDepartments(*modGlobals.gcnClinical));
}

// One fixed header row and column. A column whose width is 0 is hidden, except column 0, which is
// never hidden here.
void frmReceivableEntry::applyGridLayout() {
    grdInput->setFixedRows(1);
    grdInput->setFixedCols(1);
    grdInput->SetColumnWidths({400, 1000, 1000, 2800, 1400, 1000, 1500, 1500, 0, 0, 0, 0});
    for (int c = 0; c < rcv::rcol::Count; ++c) {
        grdInput->setColumnHidden(c, grdInput->ColumnWidth(c) == 0 && c > 0);
        // A column's editor, when the grid defines one, is set on row 1.
        if (const auto e = m_grid->editorOf(c))
            grdInput->SetCellEditor(1, c, e->kind, e->items);
        // Type is never locked in the view, the same rule the columnLockChanged handler keeps.
        m_grid->isColumnLocked(c) && c != rcv::rcol::Type ? grdInput->LockColumn(c) : grdInput->UnlockColumn(c);
    }
    for (int c : {rcv::rcol::Quantity, rcv::rcol::Amount, rcv::rcol::Unit})
        grdInput->SetColumnFormat(c, orvan::ui::EditGrid::NumberFormat);
}

// Reads the grid's row data rather than a list kept by the form, so the number stays with its row.
QString frmReceivableEntry::NurseRequestNums(int gridRow) const { return m_grid->row(gridRow).nurseRequestNum; }

// Every grid event runs with what the look-ups read from the form; a failed
// statement is shown and the form goes on.
template <class F>
void frmReceivableEntry::gridEvent(F&& event) {
    // Copied before every event, not once, because the user may change the room, receipt number or
    // portable box between edits; the grid also gets the text the cell held when the edit began.
    m_grid->syncCursor(grdInput->CurrentRow(), grdInput->CurrentCol());
    m_grid->editedFrom = grdInput->editStartText();
    m_grid->idNumber = txtIdNum->text();
    m_grid->orNumber = txtOrNo->text();
    m_grid->room = txtRoom->text();
    m_grid->sectionId = modGlobals.gstrRevenueID;
    m_grid->portable = chkPortable->isChecked();
    // The form's hold flag goes with the rest; Save_Data raises it for the length of a save.
    m_grid->TotalOnHold = TotalOnHold;
    // A failure is shown and swallowed, and the grid stays as the failed event left it.
    try {
        event();
    } catch (const std::exception& e) {
        warn(e);
    }
}

// Marks the form as changed, so closing asks about saving even though the user typed nothing; the
// buttons still depend on a patient number.
void frmReceivableEntry::nursePrefill() {
    m_grid->nursePrefill(rcv::ReadNurseRequests(*modGlobals.gcnClinical, m_idNumber));
    enableSaves();
    AskOnExit = true;
}

// Enables the receipt fields and fills the grid from the receipt's items. The gross and amount
// boxes both show the items' sum: items of 150.00 and 250.00 give 400.00 in each, in
// MoneyNoLeadingZero's form. Unlike the nurse prefill, AskOnExit is left as it was.
void frmReceivableEntry::receiptPrefill() {
    for (QWidget* w : {static_cast<QWidget*>(lblOrNum[0]), static_cast<QWidget*>(txtOrNo),
                       static_cast<QWidget*>(lblAmount[0]), static_cast<QWidget*>(txtAmount)})
        w->setEnabled(true);
    txtOrNo->setText(m_cashOrNum);
    const std::vector<rcv::PrefillRow> rows = rcv::ReadReceiptItems(*modGlobals.gcnClinical, m_cashOrNum);
    m_grid->receiptPrefill(rows);
    orvan::Money total;
    for (const rcv::PrefillRow& r : rows)
        total += r.amount;
    txtGross->setText(Vb::MoneyNoLeadingZero(total));
    txtAmount->setText(Vb::MoneyNoLeadingZero(total));
    enableSaves();
}

// No charge is saved against no patient: the buttons stay off while the
// header holds no number.
void frmReceivableEntry::enableSaves() {
    // A number made only of spaces counts as none.
    const bool patient = !txtIdNum->text().trimmed().isEmpty();
    cmdSave->setEnabled(patient);
    cmdSavePrint->setEnabled(patient);
}

bool frmReceivableEntry::Is_SeniorCitizen(const QString& hospitalNumber) {
    return rcv::Is_SeniorCitizen(*modGlobals.gcnClinical, hospitalNumber);
}

// Builds the save input from the header boxes, the globals and all grid rows, coded or not; the
// refusal and the save decide which rows count. TotalOnHold is raised around the save and lowered
// on both paths. On success the typed doctor code, slip number and server time are kept for
// printing, and AskOnExit is cleared.
bool frmReceivableEntry::Save_Data() {
    rcv::ReceivableSaveInput in;
    in.hospNum = txtHospNum->text();
    in.idNum = txtIdNum->text();
    in.room = txtRoom->text();
    in.doctorId = txtDoctorID->text();
    in.doctorName = orvan::requests::keptDoctorName(txtDoctor->text());
    in.employee = modGlobals.employeeCode();
    in.sectionId = modGlobals.gstrRevenueID;
    in.cashBasis = m_cashBasis;
    in.nurseRequest = m_nurse;
    in.cashOrNum = m_cashOrNum;
    in.rows = m_grid->model().rows();
    const QString refusal = rcv::ReceivableSaveRefusal(in);
    if (!refusal.isEmpty()) {
        orvan::ui::msg(refusal, Buttons::Ok, Icon::Information, QStringLiteral("Message"));
        // The refusal is recognized by its text, so only the missing-doctor message moves the
        // focus to the doctor code.
        if (refusal == rcv::kNoDoctorText)
            txtDoctorID->setFocus();
        return false;
    }
    TotalOnHold = true;
    rcv::ReceivableSaveResult r;
    try {
        r = rcv::ReceivableEntrySave(*modGlobals.gcnClinical).save(in);
    } catch (const std::exception& e) {
        TotalOnHold = false;
        orvan::ui::showFailure(QStringLiteral("The charges were not saved: "), e, Icon::Critical, QStringLiteral("Message"));
        return false;
    }
    // These come from the save result, not from the boxes, so PrintChargeSlip prints the slip
    // number just drawn.
    DoctorCode = r.doctorCode;
    ChargeSlipNo = r.chargeSlipNo;
    ServerNow = r.serverNow;
    orvan::ui::msg(QStringLiteral("Data Successfully Saved!"), Buttons::Ok, Icon::None, QStringLiteral("Message"));
    AskOnExit = false;
    TotalOnHold = false;
    return true;
}

// Writes this workstation's print rows from the grid's current rows, then opens the slip report
// with the slip number, ID number, the department code ZQ, the employee, the company and the first
// address line. ChargeSlipNo comes only from Save_Data, so this is meant to follow a successful
// save.
void frmReceivableEntry::PrintChargeSlip() {
    const QString employee = modGlobals.employeeCode();
    rcv::ReceivableEntrySave(*modGlobals.gcnClinical).fillPrintRows(m_grid->model().rows(), employee);
    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\OrvanChargeSlip_New.rpt")),
                        QStringLiteral("CLINICAL_AREA"),
                        {ChargeSlipNo, txtIdNum->text(), QStringLiteral("ZQ"), employee, modGlobals.gstrCompany,
                         modGlobals.gstrAddress1});
    modMain::ShowReport(false, QStringLiteral("Charge Slip Printing"), false);
}

// A cash-basis form arrives prefilled from the receipt, so the focus goes to Save-and-print;
// otherwise it goes to the grid for typing.
void frmReceivableEntry::formActivate() {
    if (m_cashBasis) {
        if (cmdSavePrint->isVisible())
            cmdSavePrint->setFocus();
    } else if (grdInput->isEnabled()) {
        grdInput->setFocus();
    }
}

void frmReceivableEntry::cmdSave_Click() {
    if (!Save_Data())
        return;
    // Saved is set only after a successful save, so formQueryUnload lets the form close without
    // asking.
    Saved = true;
    orvan::core::trail(QStringLiteral("Click Save; "));
    unload();
}

void frmReceivableEntry::cmdSavePrint_Click() {
    if (!Save_Data())
        return;
    // The charges are saved whatever the printer does: the form closes all
    // the same, so a second click cannot save them again.
    try {
        PrintChargeSlip();
    } catch (const std::exception& e) {
        warn(e);
    }
    Saved = true;
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    unload();
}

// Setting AskOnExit makes even an untouched form ask "Save changes?" when Close is pressed.
void frmReceivableEntry::cmdClose_Click() {
    AskOnExit = true;
    orvan::core::trail(QStringLiteral("Click Exit; "));
    unload();
}

// Yes returns false and keeps the form open, so the user can press a save button; No lets it close
// with nothing saved. The trail is written after either answer.
bool frmReceivableEntry::formQueryUnload() {
    if (Saved || !AskOnExit)
        return true;
    const orvan::ui::Answer a = orvan::ui::msg(QStringLiteral("Save changes?"), Buttons::YesNo, Icon::None,
                                               QStringLiteral("Message"));
    orvan::core::trail(QStringLiteral("Exit Recievable Entry Form; "));
    return a != orvan::ui::Answer::Yes;
}

// The search starts from the typed code. A failure is shown and a cancelled or empty search leaves
// both boxes as they were; a pick replaces the name, the code box and DoctorCode together.
void frmReceivableEntry::cmdDoctor_Click() {
    Fennix::clsCodeSearch* search = modGlobals.gobjCodeSearch.get();
    if (!search)
        return;
    QString text = txtDoctorID->text();
    bool found = false;
    try {
        found = search->SearchListing(text, Fennix::clsCodeSearch::Doctors);
    } catch (const std::exception& e) {
        warn(e);
        return;
    }
    if (!found)
        return;
    const Fennix::DoctorRecordType& d = search->DoctorRecord;
    txtDoctor->showPicked(d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName);
    txtDoctorID->setText(d.ResultCode);
    DoctorCode = d.ResultCode;
}

// Enter in the doctor-code box: "0" lets a doctor outside the master be
// typed by name; any other text is looked up.
bool frmReceivableEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDoctorID && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Only the exact text "0" opens the name box; any other text, "00" included, is looked
            // up.
            if (txtDoctorID->text() == QLatin1String("0")) {
                cmdDoctor->setEnabled(false);
                txtDoctor->setText(QString());
                txtDoctor->setFocus();
            } else {
                cmdDoctor_Click();
            }
            // Returning true keeps the Enter from reaching the box.
            return true;
        }
    }
    return orvan::ui::Form::eventFilter(watched, event);
}
