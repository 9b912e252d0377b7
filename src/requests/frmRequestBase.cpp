/*
 * Holds what the in-patient and out-patient request forms share: wiring of buttons, timers and
 * doctor boxes, save-button state, save and print, the doctor lookup, the precautions and CDF
 * windows, the receipt prefill, the markup list, the holiday marquee and the precaution blink.
 * Subclasses supply formKind, saveKind, fillSaveInput, savesThisPatient, exitTrail, nursePrefill
 * and the close and save hooks. A save runs from cmdSave_Click or cmdSavePrint_Click through
 * checkEntries into SaveRequest, whose mblnSaved decides whether the form prints and closes.
 * Timer2 animates the holiday greeting and Timer3 blinks the precaution button; Timer1's timeout
 * belongs to the subclass.
 */
#include "requests/frmRequestBase.h"

#include "requests/frmChargeSave.h"
#include "requests/frmDoctorPick.h"
#include "requests/Surcharges.h"
#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/clsGlobal.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modCDF.h"
#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "requests/RowPricing.h"
#include "requests/frmCdfViewing.h"
#include "requests/frmPrecautions.h"
#include "requests/RequestingDoctor.h"

#include <QApplication>
#include <QKeyEvent>

using namespace orvan;
using requests::ChargeRow;
namespace col = requests::col;

namespace {

const QString kMessage = QStringLiteral("Message");

// Throws instead of returning null, so callers' failure handling shows the missing connection as a
// database error.
db::Connection& clinical() {
    if (!modGlobals.gcnClinical)
        throw db::DbError(QStringLiteral("There is no connection to the database."));
    return *modGlobals.gcnClinical;
}

// The colours of the precaution button's blink, step by step.
const QColor kBlink[12] = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0}, {128, 128, 0}, {64, 64, 0},
                           {64, 64, 0},     {128, 128, 0},   {192, 192, 0}, {255, 255, 0}, {255, 255, 128}, {255, 255, 192}};

} // namespace

frmRequestBase::frmRequestBase(const requests::ChargeGridForm& gridForm, QWidget* parent)
    : Form(parent), m_grid(gridForm) {
    setOpensWhole();
}

// Reads cmdSave and the other controls, so it must run after they are bound. Timer1 ticks every
// second, Timer2 every 250 ms for the marquee and Timer3 every 50 ms for the blink.
void frmRequestBase::wireShared() {
    setCloseButton(cmdClose);
    // Close stores nothing and asks nothing: an open edit does not stop it.
    addCloseCommand(cmdClose);
    Timer1.setInterval(1000);
    Timer2.setInterval(250);
    Timer3.setInterval(50);
    connect(&Timer2, &QTimer::timeout, this, &frmRequestBase::Timer2_Timer);
    connect(&Timer3, &QTimer::timeout, this, &frmRequestBase::Timer3_Timer);
    connect(&m_grid, &requests::ChargeGrid::totalChanged, this, [this] { showTotal(); });
    connect(&m_grid, &requests::ChargeGrid::saveEnabled, this, &frmRequestBase::enableSave);
    // The wish to save starts from the enabled state the designed cmdSave has.
    m_saveWanted = cmdSave->isEnabled();
    // Re-applied whenever either patient box changes, so Save follows whether a patient is shown.
    connect(txtIdNum, &QLineEdit::textChanged, this, &frmRequestBase::applySaveState);
    connect(txtHospNum, &QLineEdit::textChanged, this, &frmRequestBase::applySaveState);
    applySaveState();
    setOpenEditEnd([this] { return grdInput->endOpenEdit(); }, [this] { grdInput->editAgain(); });
    connectRowCommand(cmdSave, [this] { cmdSave_Click(); });
    connectRowCommand(cmdSavePrint, [this] { cmdSavePrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &frmRequestBase::cmdClose_Click);
    connect(cmdDoctor, &QPushButton::clicked, this, &frmRequestBase::cmdDoctor_Click);
    connect(cmdPrecaution, &QPushButton::clicked, this, &frmRequestBase::cmdPrecaution_Click);
    connect(cmdCDF, &QPushButton::clicked, this, &frmRequestBase::cmdCDF_Click);
    // Both doctor boxes pass their key presses through eventFilter first.
    txtDoctorID->installEventFilter(this);
    txtDoctor->installEventFilter(this);
}

void frmRequestBase::resetSaveState() {
    mstrChargeSlipNo.clear();
    mstrEmployee.clear();
    mblnSaved = false;
    mintMarqueePos = 0;
    mintBlinkStep = 0;
    m_grid.mblnNoEntryRow = false;
    m_grid.mblnPaidRows = false;
    m_grid.mblnGridChanged = false;
    m_grid.mblnLookupFailed = false;
    m_grid.mblnSkipTotals = false;
}

void frmRequestBase::showTotal() { txtGross->setText(m_grid.totalText()); }

void frmRequestBase::showPlainTotal() { txtGross->setText(m_grid.total().toPlain(2)); }

void frmRequestBase::enableSave() {
    m_saveWanted = true;
    applySaveState();
}

// Both buttons need a save wish plus a non-blank id and hospital number after trimming; a hospital
// number of "  ", for example, keeps them disabled.
void frmRequestBase::applySaveState() {
    const bool patient = !txtIdNum->text().trimmed().isEmpty() && !txtHospNum->text().trimmed().isEmpty();
    cmdSave->setEnabled(m_saveWanted && patient);
    cmdSavePrint->setEnabled(m_saveWanted && patient);
}

// --- checks, save and print ------------------------------------------------------------------------

bool frmRequestBase::checkEntries() { return requests::checkChargeEntries(m_grid, txtDoctorID, txtDoctor->text()); }

void frmRequestBase::SaveRequest() {
    // Cleared first, so every early return below reads as not saved.
    mblnSaved = false;
    const std::optional<QString> validated = requests::saveEmployee();
    // No employee comes back when the user validation was not passed.
    if (!validated)
        return;
    const QString employee = *validated;
    const std::vector<ChargeRow> all = m_grid.model().rows();
    if (const auto refusal = requests::saveRefusal(all)) {
        ui::msg(*refusal, ui::Buttons::Ok, ui::Icon::Information, kMessage);
        return;
    }
    if (!savesThisPatient())
        return;
    // The departments are refreshed before the transaction: their pick list
    // may wait for the user.
    try {
        // Without lookups set on the grid, no department refresh is made.
        if (requests::ChargeLookups* lookups = m_grid.lookupsSet())
            requests::refreshDepartments(m_grid, *lookups);
    } catch (const std::exception& e) {
        ui::showFailure(QStringLiteral("The charges were not saved: "), e);
        return;
    }
    requests::RequestSaveInput in;
    in.kind = saveKind();
    in.idNum = txtIdNum->text();
    in.hospNum = txtHospNum->text();
    in.room = txtRoom->text();
    in.doctorId = txtDoctorID->text();
    in.doctorName = requests::keptDoctorName(txtDoctor->text());
    in.lastName = txtLname->text();
    in.firstName = txtFname->text();
    in.cashBasis = CashBasis;
    in.cashOrNum = CashOrNum;
    in.nurseRequest = NurseCommnunication;
    in.forBIR = modGlobals.gblnIsForBIR;
    in.employee = employee;
    in.sectionID = modGlobals.gstrRevenueID;
    in.rows = requests::rowsToSave(m_grid.model().rows());
    // The subclass fills its own fields after the common ones.
    fillSaveInput(in);
    // Kept for PrintChargeSlip, which writes the slip rows under this employee.
    mstrEmployee = employee;
    requests::RequestSaveResult result;
    // Totals stay suspended only while writing: each of the three exits below sets the flag back.
    m_grid.mblnSkipTotals = true;
    try {
        result = requests::RequestSave(clinical()).save(in);
    } catch (const requests::ReceiptItemTaken& e) {
        // The sentence says it all: the receipt's item is charged elsewhere.
        m_grid.mblnSkipTotals = false;
        ui::msg(QString::fromLatin1(e.what()), ui::Buttons::Ok, ui::Icon::Exclamation, kMessage);
        return;
    } catch (const std::exception& e) {
        m_grid.mblnSkipTotals = false;
        ui::showFailure(QStringLiteral("The charges were not saved: "), e);
        return;
    }
    m_grid.mblnSkipTotals = false;
    mstrChargeSlipNo = result.chargeSlip;
    // The kind's message is followed by the new charge slip number.
    ui::msg(in.kind.savedMessage + mstrChargeSlipNo, ui::Buttons::Ok, ui::Icon::None, kMessage);
    m_grid.mblnGridChanged = false;
    mblnSaved = true;
}

void frmRequestBase::cmdSave_Click() {
    if (!checkEntries())
        return;
    // The formKind decides whether the trail line comes before or after the save; it is written
    // either way.
    const bool trailFirst = formKind().saveTrailBeforeSave;
    if (trailFirst)
        core::trail(QStringLiteral("Click Save; "));
    SaveRequest();
    if (!trailFirst)
        core::trail(QStringLiteral("Click Save; "));
    saveAttempted();
    // Without a save that went through the rows stay for another try.
    if (mblnSaved) {
        unload();
        savedAndClosed();
    }
}

void frmRequestBase::cmdSavePrint_Click() {
    if (!checkEntries())
        return;
    SaveRequest();
    const auto printTrail = [] { core::trail(QStringLiteral("Click Save and Print; ")); };
    // When the save went through and the kind wants it, the trail runs inside PrintChargeSlip just
    // before unload. In every other case, including a failed save, it runs after.
    const bool trailBeforeClose = mblnSaved && formKind().printTrailBeforeClose;
    if (mblnSaved)
        PrintChargeSlip(trailBeforeClose ? std::function<void()>(printTrail) : std::function<void()>());
    if (!trailBeforeClose)
        printTrail();
    saveAttempted();
    if (mblnSaved)
        savedAndClosed();
}

void frmRequestBase::PrintChargeSlip(const std::function<void()>& beforeClose) {
    // The slip is shown only when its rows were written; unload follows whatever happens.
    if (ui::guarded([this] {
            requests::writeSlipRows(clinical(), m_grid, mstrEmployee, mstrChargeSlipNo, txtLname->text(), txtFname->text());
        }))
        requests::showChargeSlip(mstrChargeSlipNo, txtIdNum->text());
    if (beforeClose)
        beforeClose();
    unload();
}

void frmRequestBase::cmdClose_Click() {
    core::trail(QStringLiteral("Click Exit; "));
    unload();
}

// --- the requesting doctor ---------------------------------------------------------------------

void frmRequestBase::cmdDoctor_Click() {
    // A DoctorBoxes is built for each use; only the button path passes the kind's send-Tab choice.
    requests::DoctorBoxes(txtDoctorID, txtDoctor, grdInput, formKind().doctorButtonSendsTab).buttonClicked();
}

void frmRequestBase::txtDoctorID_Enter() { requests::DoctorBoxes(txtDoctorID, txtDoctor, grdInput).codeEntered(); }

bool frmRequestBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter in the code box runs the lookup, and the key goes no further.
        if (watched == txtDoctorID && enter) {
            txtDoctorID_Enter();
            return true;
        }
        if (watched == txtDoctor) {
            // Enter in the name box moves to the grid without a lookup.
            if (enter) {
                grdInput->setFocus();
                return true;
            }
            const QString t = key->text();
            // A lowercase letter is re-sent to the same box in capitals and the original is
            // dropped. The copy passes through this filter again, but its text is no longer
            // lowercase, so it reaches the box: typing "a" enters "A".
            if (t.size() == 1 && t.at(0).isLower()) {
                // The letter typed again in capitals, held as a typed letter.
                QKeyEvent upper(key->type(), key->key(), key->modifiers(), t.toUpper());
                QApplication::sendEvent(txtDoctor, &upper);
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

// --- precautions, fund balance, greeting ---------------------------------------------------------

void frmRequestBase::cmdPrecaution_Click() {
    frmPrecautions f;
    f.IdNum = txtIdNum->text().trimmed();
    // A note that could not be read was told, and no window opened: nothing
    // to look at again.
    if (f.showModal() != Form::NotOpened)
        precautionCheck();
}

void frmRequestBase::cmdCDF_Click() {
    ui::guarded([this] {
        // The figures of this form's patient as they stand now: the other
        // request form, open beside this one from the inbox, may have
        // computed another patient's since the load.
        modCDF::ComputePatientCDF(txtIdNum->text().trimmed(), txtHospNum->text().trimmed());
        frmCdfViewing f;
        f.setFigures(modCDF::LastCdf);
        f.showModal();
    });
}

// Any read failure becomes a warning and an empty note, which hides the button.
void frmRequestBase::precautionCheck() {
    showPrecautions(!frmPrecautions::GetPrecaution(txtIdNum->text().trimmed()).isEmpty());
}

// Read failures are thrown to the caller, readForOpening in formLoad, so the form does not open.
void frmRequestBase::readPrecautions() {
    showPrecautions(!frmPrecautions::ReadPrecaution(txtIdNum->text().trimmed()).isEmpty());
}

void frmRequestBase::showPrecautions(bool any) {
    cmdPrecaution->setVisible(any);
    // Visibility and blink change together; a note found shows the button and starts Timer3.
    any ? Timer3.start() : Timer3.stop();
}

void frmRequestBase::setUpGrid() {
    m_grid.Initialize_TableInput(2);
    // The stock departments are read here, whatever was opened before: the
    // grid's steps and the save's stock rows go by them.
    modMain::LoadStockRevenueIDs();
    // Set after LoadStockRevenueIDs so the grid gets the freshly read departments.
    m_grid.setSite({modGlobals.gstrPHRevenueID, modGlobals.gstrCSRRevenueID});
    const requests::GridSetupLabels labels = requests::gridSetupLabels(
        {modGlobals.gblnIsMarkup, modGlobals.gblnIsAllowMarkup, modGlobals.gblnIsTolvane,
         requests::pricing::isTolvanePatient(clinical(), txtIdNum->text().trimmed()), modGlobals.gstrPHRevenueID,
         modGlobals.gstrCSRRevenueID});
    chkStat->setVisible(labels.showStatBoxes);
    chkHoliday->setVisible(labels.showStatBoxes);
    lblTolvane->setVisible(labels.showTolvane);
    chkStatFee->setVisible(labels.showStatFee);
    lblCS->setText(labels.lblCS);
    lblPH->setText(labels.lblPH);
    // Copied into the grid before the prefill, which fills rows through it.
    m_grid.NurseCommnunication = NurseCommnunication;
    if (NurseCommnunication)
        nursePrefill();
    else
        mstrNurseRequestNum = QStringList(6, QString());
}

void frmRequestBase::receiptPrefill() {
    lblOrNum_0->setEnabled(true);
    lblAmount_0->setEnabled(true);
    txtOrNo->setEnabled(true);
    txtAmount->setEnabled(true);
    txtOrNo->setText(CashOrNum);
    const db::Recordset rs = clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetcashexam"), {CashOrNum});
    Money total;
    const int n = rs.recordCount();
    const bool receiptOnly = m_grid.form().receiptRowsOnly;
    // Nothing unpaid can be added to a receipt: without an entry row the
    // grid holds the items alone, or nothing when the receipt has none open.
    m_grid.mblnNoEntryRow = receiptOnly;
    // Rows from a receipt are marked as already paid.
    m_grid.mblnPaidRows = true;
    if (n > 0 || receiptOnly) {
        // Without receipt-only rows, the grid is sized for the items plus an entry row: three
        // items give Initialize_TableInput(4). When the receipt has no items and the form allows
        // an entry row, the grid is left as it was and the total shows zero.
        if (!receiptOnly)
            m_grid.Initialize_TableInput(n + 1);
        std::vector<ChargeRow> rows;
        for (int i = 0; i < n; ++i) {
            ChargeRow r;
            r.code = rs.text(i, QStringLiteral("ItemID"));
            r.description = rs.text(i, QStringLiteral("Exam"));
            r.quantity = Vb::NumberText(rs.number(i, QStringLiteral("Quantity")));
            r.amount = Money::fromVariant(rs.value(i, QStringLiteral("Amount")));
            r.dept = modGlobals.gstrRevenueID;
            r.receiptLine = rs.text(i, QStringLiteral("AssessLine"));
            total += *r.amount;
            rows.push_back(r);
        }
        m_grid.model().setRows(rows);
        m_grid.setCurrentCell(1, col::Dept);
    }
    // The summed amounts go to the gross box with grouping and to the amount box; Save is wanted
    // even when the receipt had no items.
    txtGross->setText(total.toGrouped(2));
    txtAmount->setText(Vb::MoneyNoLeadingZero(total));
    enableSave();
}

void frmRequestBase::fillMarkupList() {
    const db::Recordset rs = requests::pricing::markupList(clinical());
    // An empty result leaves the list as it was; otherwise every field of every record is copied.
    if (!rs.isEmpty()) {
        std::vector<QVariantList> records;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QVariantList v;
            for (int c = 0; c < rs.fieldCount(); ++c)
                v << rs.at(r, c);
            records.push_back(v);
        }
        grdMarkup->setRecords(rs.fieldNames(), std::move(records), 1);
    }
    // Column 2 holds the text that grdMarkup_Click parses into the percentage.
    grdMarkup->setColWidth(0, 1);
    grdMarkup->setColWidth(1, 1);
    grdMarkup->setColWidth(2, 1000);
    grdMarkup->setColWidth(3, 2000);
}

void frmRequestBase::ApplyHolidayRate() {
    showTotal();
    pctMarkup->hide();
    lblHoliday->setText(modGlobals.gstrHolidayGreeting);
    Timer2.start();
    // Called at once so the first marquee text appears without waiting 250 ms for Timer2.
    Timer2_Timer();
}

void frmRequestBase::holidayShown(bool holiday) {
    if (!holiday) {
        lblHoliday->clear();
        return;
    }
    // Only kinds that ask for it move the cursor to the Type column before the holiday rate is
    // shown.
    if (formKind().holidayCursorToType)
        m_grid.setCurrentCol(col::Type);
    ApplyHolidayRate();
}

void frmRequestBase::Timer2_Timer() {
    // The label changes only on ticks where marqueeTick returns text.
    if (const auto text = requests::surcharges::marqueeTick(mintMarqueePos, modGlobals.gstrHolidayGreeting))
        lblHoliday->showTyped(*text);
}

void frmRequestBase::Timer3_Timer() {
    QPalette p = cmdPrecaution->palette();
    // Steps 0 to 4 colour the button face and steps 5 to 11 colour its text. The step then wraps
    // at 12, so at 50 ms a full cycle takes 600 ms.
    p.setColor(mintBlinkStep < 5 ? QPalette::Button : QPalette::ButtonText, kBlink[mintBlinkStep]);
    cmdPrecaution->setPalette(p);
    mintBlinkStep = (mintBlinkStep + 1) % 12;
}

QColor frmRequestBase::precautionFace() const { return cmdPrecaution->palette().color(QPalette::Button); }

// --- the unload ------------------------------------------------------------------------------------

void frmRequestBase::formActivate() {
    // Focus goes to the grid only when it is visible.
    if (grdInput->isVisible())
        grdInput->setFocus();
}

void frmRequestBase::formUnload() {
    // All three timers are stopped so none fires on a closing form.
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
    // A successful save clears mblnGridChanged, so the exit trail is written only for changes left
    // unsaved.
    if (m_grid.mblnGridChanged)
        core::trail(exitTrail());
    formClosed();
}
