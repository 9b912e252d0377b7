#include "ChargeGrid.h"
#include "Surcharges.h"

#include "core/Vb.h"
#include "platform/database/DbError.h"

#include <algorithm>

namespace orvan::requests {

namespace {

const QString kZQ = QStringLiteral("ZQ");
const QString kMD = QStringLiteral("MD");
const QString kTypeItems = QStringLiteral("ROUTINE\r\nSTAT\r\n");

// Without look-ups every department and code is refused.
class NoLookups : public ChargeLookups {
public:
    std::optional<RevenueRecord> ValidateRevenue(const QString&) override { return std::nullopt; }
    void LookupItemCode(ChargeGrid& g, const QString&) override { g.mblnLookupFailed = true; }
    void ValidateDoctorCode(ChargeGrid&, const QString&) override {}
    bool LookupMedicineOrSupply(ChargeGrid&, const QString&, const QString&) override { return false; }
    void LookupOtherRevenue(ChargeGrid& g, const QString&) override { g.mblnLookupFailed = true; }
    bool PickExam(ChargeGrid&, const QString&) override { return false; }
    double Check_OnHand(const QString&, const QString&) override { return 0; }
    bool GetRevenueLocation(const QString&) override { return false; }
};

} // namespace

const ChargeGridForm& inPatientGridForm() {
    static const ChargeGridForm form;
    return form;
}

const ChargeGridForm& outPatientGridForm() {
    static const ChargeGridForm form = [] {
        ChargeGridForm f;
        f.readerNameCaption = QStringLiteral("Reader` Name");
        f.feeCaption = QStringLiteral("Reader Fee");
        f.readerWidth = 0;
        f.nurseDepartmentCheckedOnLeave = true;
        f.refusedDepartmentOnlyReturns = true;
        f.doctorCheckedOnLeave = true;
        f.itemCodeTypedOnLeave = true;
        f.otherRevenueOnEnter = true;
        f.rejectedClearsOnAnyMove = true;
        return f;
    }();
    return form;
}

GridSetupLabels gridSetupLabels(const GridSetupSwitches& s) {
    GridSetupLabels l;
    l.showStatBoxes = s.isMarkup;
    l.showTolvane = s.isTolvane && s.tolvanePatient;
    l.showStatFee = s.isAllowMarkup;
    if (!s.csrRevenueID.isEmpty()) {
        l.lblCS = s.csrRevenueID + QStringLiteral(" - Orvan Supplies");
        l.lblPH = s.phRevenueID + QStringLiteral(" - Orvan Meds");
    }
    return l;
}

ChargeGrid::ChargeGrid(QObject* parent) : ChargeGrid(inPatientGridForm(), parent) {}

ChargeGrid::ChargeGrid(const ChargeGridForm& form, QObject* parent)
    : QObject(parent), m_form(form), m_model(chargeFields(form)) {
    auto changed = [this] {
        settle();
        if (mblnSkipTotals)
            return;
        const Money t = total();
        if (t != m_lastTotal) {
            m_lastTotal = t;
            emit totalChanged(t);
        }
    };
    connect(&m_model, &QAbstractItemModel::dataChanged, this, changed);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(&m_model, &QAbstractItemModel::modelReset, this, changed);
    Initialize_TableInput(2);
}

ChargeGrid::~ChargeGrid() = default;

ChargeLookups& ChargeGrid::lookups() const {
    static NoLookups none;
    return m_lookups ? *m_lookups : none;
}

void ChargeGrid::inform(const QString& text, PromptIcon icon, const QString& caption) {
    if (m_prompts)
        m_prompts->inform(text, icon, caption);
}

// --- the control's members ------------------------------------------------------

void ChargeGrid::setCurrentRow(int row) { setCurrentCell(row, m_col); }
void ChargeGrid::setCurrentCol(int col) { setCurrentCell(m_row, col); }

void ChargeGrid::setCurrentCell(int row, int col) {
    m_row = std::clamp(row, 1, std::max(RowCount() - 1, 1));
    m_col = std::clamp(col, 1, col::Count - 1);
    followRowLocks();
    emit cursorSet(m_row, m_col);
}

void ChargeGrid::syncCursor(int row, int col) {
    m_row = row;
    m_col = col;
    followRowLocks();
}

bool ChargeGrid::isPaidRow(int gridRow) const {
    return mblnPaidRows && gridRow >= 1 && gridRow < RowCount() && surcharges::paidAsIs(row(gridRow));
}

// A paid row's Dept., Code and Quantity are locked while the cursor stands
// on that row: what was paid is charged as it was paid.
void ChargeGrid::followRowLocks() {
    const bool paid = isPaidRow(m_row);
    for (int c : {col::Dept, col::Code, col::Quantity})
        paid ? LockColumn(c) : UnlockColumn(c);
}

QString ChargeGrid::CellText(int row, int col) const { return m_model.text(row - 1, col); }

void ChargeGrid::SetCellText(int row, int col, const QString& text) { m_model.setText(row - 1, col, text); }

void ChargeGrid::LockColumn(int col) {
    if (m_locked.insert(col).second)
        emit columnLockChanged(col, true);
}

void ChargeGrid::UnlockColumn(int col) {
    if (m_locked.erase(col))
        emit columnLockChanged(col, false);
}

Money ChargeGrid::ColumnSum(int col, int firstRow, int lastRow) const {
    Money sum;
    for (int r = std::max(firstRow, 1); r <= lastRow && r < RowCount(); ++r) {
        const QVariant v = m_model.value(r - 1, col);
        if (v.metaType() == QMetaType::fromType<Money>())
            sum += v.value<Money>();
        else
            sum += Vb::ValMoney(v.toString());
    }
    return sum;
}

const ChargeRow& ChargeGrid::row(int gridRow) const {
    static const ChargeRow blank;
    return gridRow >= 1 && gridRow < RowCount() ? m_model.row(gridRow - 1) : blank;
}

std::optional<ChargeGrid::Editor> ChargeGrid::editorOf(int col) const {
    switch (col) {
    case col::Dept:
    case col::Code:
        return Editor{TextEditor, {}};
    case col::Type:
        return Editor{ListEditor, kTypeItems};
    default:
        return std::nullopt;
    }
}

// --- set-up ---------------------------------------------------------------------------

void ChargeGrid::Initialize_TableInput(int intRows) {
    m_model.setRows(std::vector<ChargeRow>(size_t(std::max(intRows - 1, 0))));
    m_locked.clear();
    for (int c : {col::Description, col::Amount, col::WithItems, col::LocationId, col::Price, col::BasePrice,
                  col::InventoryCode, col::ReaderName, col::Fee, col::ReaderId})
        m_locked.insert(c);
    settle();
    emit layoutReset();
    setCurrentCell(m_row, m_col);
}

// The row being entered is the last; once it holds a code the next one waits.
void ChargeGrid::settle() {
    if (mblnNoEntryRow)
        return;
    if (m_model.size() == 0 || !m_model.row(m_model.size() - 1).code.isEmpty())
        m_model.append(ChargeRow{});
}

Money ChargeGrid::total() const { return ColumnSum(col::Amount, 1, RowCount() - 1); }

void ChargeGrid::refreshTotal() {
    m_lastTotal = total();
    emit totalChanged(m_lastTotal);
}

// --- procedures -------------------------------------------------------------------------

qint64 ChargeGrid::quantityValue(const QString& text) {
    const double q = Vb::Val(text);
    if (!(q > 0))
        return 1;
    return Vb::WholeEven(q);
}

Money ChargeGrid::ComputeRowAmount(int col) const {
    const ChargeRow& r = current();
    const QString qty = col == col::Quantity ? r.quantity : CellText(m_row, col);
    return r.price.value_or(Money()) * quantityValue(qty);
}

bool ChargeGrid::IsDuplicateItem(const QString& code, const QString& dept) const {
    if (code.isEmpty())
        return false;
    for (int r = 1; r < RowCount(); ++r) {
        if (r == m_row)
            continue;
        const ChargeRow& other = row(r);
        if (other.code == code && other.dept == dept)
            return true;
    }
    return false;
}

bool ChargeGrid::GetRevenueLocation(const QString& revenueID) const {
    return lookups().GetRevenueLocation(revenueID);
}

// --- events -------------------------------------------------------------------------------

void ChargeGrid::grdInput_CellChanged() {
    mblnGridChanged = true;
    settle();
}

void ChargeGrid::deleteRow(int gridRow) {
    if (gridRow < 1 || gridRow >= RowCount())
        return;
    if (gridRow == RowCount() - 1 && row(gridRow).isBlank())
        return;
    m_model.removeRowAt(gridRow - 1);
    mblnGridChanged = true;
    setCurrentCell(m_row, m_col);
}

void ChargeGrid::grdInput_CellMoved() {
    const QString fixRate = CellText(m_row, col::FixRate);
    const bool typed = fixRate == QLatin1String("N");
    if (m_col == col::LocationId || m_col == col::WithItems || m_col == col::Description)
        setCurrentCol(col::Dept);
    if (m_col == col::Quantity && typed)
        UnlockColumn(col::Amount);
    if (m_col == col::Amount && typed) {
        UnlockColumn(col::Amount);
        setCurrentCol(col::Amount);
    }
    if (m_col == col::Price && typed) {
        UnlockColumn(col::Price);
        setCurrentCol(col::Price);
    }
    if (mblnTypeToCode) {
        if (m_col == col::Type)
            setCurrentCol(col::Code);
        mblnTypeToCode = false;
    }
    if (mblnLookupFailed && (m_col != col::Dept || m_form.rejectedClearsOnAnyMove)) {
        mblnLookupFailed = false;
        setCurrentCol(col::Dept);
    }
}

void ChargeGrid::grdInput_CellEdited(CellEditEnd how) {
    if (m_row < 1 || m_row >= RowCount())
        return;
    mblnEditRefused = false;
    switch (m_col) {
    case col::Dept:
        if (NurseCommnunication && !m_form.nurseDepartmentCheckedOnLeave) {
            setCurrentCol(col::Price);
        } else {
            // An edit that left the department as it was (an editor opened
            // and left, say for the doctor's boxes) keeps a charged row as it
            // stands: its exam stays named.
            departmentEntry(false, !how.textChanged);
            mblnEditRefused = mblnLookupFailed;
        }
        break;
    case col::Code:
        // A command's end looks up what was typed; a cell opened and left as
        // it was keeps its row (a look-up would price it anew at quantity 1).
        if (how.forCommand && !how.textChanged)
            break;
        mblnEditRefused = !codeEntry(how.forCommand ? CodeEnd::Command : CodeEnd::Leave) || mblnLookupFailed;
        break;
    case col::Type:
        setCurrentCol(col::Quantity);
        break;
    case col::Price:
        mblnEditRefused = priceRefused();
        break;
    case col::Quantity:
        // Leaving the cell by Tab or the mouse must not get round the stock
        // limit that Enter applies.  A paid row keeps what was paid.
        if (isPaidRow(m_row))
            break;
        if (emptiedQuantityRefused(how) || stockLimitRefuses() || quantityRefused()) {
            mblnEditRefused = true;
            break;
        }
        updateCurrent([a = ComputeRowAmount(col::Quantity)](ChargeRow& r) { r.amount = a; });
        setCurrentCol(col::Amount);
        break;
    case col::Amount:
        mblnEditRefused = amountRefused();
        if (!mblnEditRefused)
            checkAmount();
        break;
    default:
        break;
    }
    settle();
}

void ChargeGrid::grdInput_KeyEvent(int& keyCode, const CellEditEnd& how) {
    Q_UNUSED(keyCode);
    if (m_row < 1 || m_row >= RowCount())
        return;
    // A paid row keeps what was paid: Enter on its locked Dept., Code or
    // Quantity looks nothing up again (a look-up would name and price the
    // row anew at today's rate).
    if (isPaidRow(m_row) && (m_col == col::Dept || m_col == col::Code || m_col == col::Quantity)) {
        settle();
        return;
    }
    switch (m_col) {
    case col::Dept:
        departmentEntry(true);
        break;
    case col::Code:
        codeEntry(CodeEnd::Enter);
        break;
    case col::Type:
        mblnTypeToCode = true;
        break;
    case col::Price:
        priceRefused();
        break;
    case col::Quantity:
        if (emptiedQuantityRefused(how) || stockLimitRefuses() || quantityRefused())
            break;
        updateCurrent([a = ComputeRowAmount(col::Quantity)](ChargeRow& r) { r.amount = a; });
        setCurrentCol(col::Amount);
        break;
    case col::Amount:
        if (!current().amount)
            updateCurrent([](ChargeRow& r) { r.amount = Money(); });
        if (!amountRefused())
            checkAmount();
        break;
    default:
        break;
    }
    settle();
}

// --- per-column steps ---------------------------------------------------------------

// A failure of the database or of a component inside a look-up: the user
// reads its description, the row stays as it stood before the look-up and
// the next move brings the cursor back to the department.
template <class F>
bool ChargeGrid::guardedLookup(F&& lookUp) {
    const ChargeRow before = current();
    const int row = m_row;
    try {
        std::forward<F>(lookUp)();
        return true;
    } catch (const std::exception& e) {
        const auto* db = dynamic_cast<const db::DbError*>(&e);
        const QString reason = db ? db->message() : QString::fromUtf8(e.what());
        if (row >= 1 && row < RowCount())
            updateRow(row, [&](ChargeRow& r) { r = before; });
        mblnLookupFailed = true;
        inform(reason + QStringLiteral("\r\n\r\nPlease notify the IT department."), PromptIcon::Critical,
               QStringLiteral("Warning"));
        return false;
    }
}

// Validates the department cell; an accepted one fills the row's department
// columns and moves on to where the row continues.  With `rowStands`, a row
// that holds an item under the department it already names is left as it
// is, the cursor where the user sends it.
bool ChargeGrid::acceptDepartment(const QString& dept, bool rowStands) {
    std::optional<RevenueRecord> rec;
    if (!guardedLookup([&] { rec = lookups().ValidateRevenue(dept); }))
        return false;
    if (!rec)
        return false;
    // An accepted department ends an earlier refusal: the next move goes
    // where the user sends it, not back to column 1.
    mblnLookupFailed = false;
    if (rowStands && rec->RevenueID == current().dept && !current().code.isEmpty())
        return true;
    updateCurrent([&](ChargeRow& r) {
        r.dept = rec->RevenueID;
        r.inventoryCode = rec->InventoryCode;
        r.description = rec->Revenue;
        r.withItems = rec->WithItems;
        r.locationId = rec->LocationID;
    });
    const QString& id = rec->RevenueID;
    const bool stock = (!m_site.phRevenueID.isEmpty() && id == m_site.phRevenueID) ||
                       (!m_site.csrRevenueID.isEmpty() && id == m_site.csrRevenueID);
    const bool coded = rec->WithItems == QLatin1String("Y") || rec->SearchInventory || stock || id == kZQ;
    setCurrentCol(coded ? col::Code : col::Amount);
    return true;
}

void ChargeGrid::departmentEntry(bool keyEvent, bool rowStands) {
    const QString dept = current().dept;
    if (keyEvent && NurseCommnunication && dept.isEmpty()) {
        if (!m_prompts || !m_prompts->ask(QStringLiteral("Do you want to add an item or procedure?"),
                                          QStringLiteral("Message")))
            return;
        if (!acceptDepartment(dept))
            setCurrentCol(col::Dept);
        else
            mblnTypeToCode = true;
        return;
    }
    if (acceptDepartment(dept, rowStands)) {
        if (keyEvent)
            mblnTypeToCode = true;
        return;
    }
    if (!m_form.refusedDepartmentOnlyReturns) {
        mblnLookupFailed = true;
        updateCurrent([](ChargeRow& r) { r.dept.clear(); });
    }
    setCurrentCol(col::Dept);
}

bool ChargeGrid::codeEntry(CodeEnd how) {
    QString code = current().code;
    const QString dept = current().dept;
    if ((how != CodeEnd::Enter || !NurseCommnunication) && IsDuplicateItem(code, dept)) {
        inform(QStringLiteral("You have already entered that item."), PromptIcon::Information,
               QStringLiteral("Message"));
        updateCurrent([](ChargeRow& r) { r.code.clear(); });
        setCurrentCol(col::Code);
        code.clear();
    }
    bool taken = true;
    guardedLookup([&] { taken = routeCode(how, code, dept); });
    emit saveEnabled();
    return taken;
}

// Sends the code to the look-up of its department.  A command's end looks
// the typed code up as Enter does (leaving may open the whole list instead,
// or pass over it); other revenue, which Enter may pass over, as either
// way looks it up.  False: a stock item the look-up did not take (the
// other look-ups say a refusal through mblnLookupFailed).
bool ChargeGrid::routeCode(CodeEnd how, const QString& code, const QString& dept) {
    const bool keyEvent = how != CodeEnd::Leave;
    const QString location = current().locationId;
    const bool otherSection = dept == QLatin1String("EQ") || dept == QLatin1String("OX");
    ChargeLookups& l = lookups();
    auto toTypeUnlessRejected = [this] {
        if (!mblnLookupFailed)
            setCurrentCol(col::Type);
    };
    if (dept == kMD) {
        if (keyEvent || m_form.doctorCheckedOnLeave)
            l.ValidateDoctorCode(*this, code);
        else if (!l.PickExam(*this, code))
            inform(QStringLiteral("Invalid Code."), PromptIcon::Exclamation, QString());
    } else if (dept == kZQ) {
        if (keyEvent) {
            l.LookupItemCode(*this, code);
        } else {
            l.LookupItemCode(*this, m_form.itemCodeTypedOnLeave ? code : QString());
            toTypeUnlessRejected();
        }
    } else if (otherSection && (keyEvent || m_form.itemCodeTypedOnLeave)) {
        l.LookupItemCode(*this, code);
        if (m_form.itemCodeTypedOnLeave)
            toTypeUnlessRejected();
    } else if (!location.isEmpty()) {
        if (!l.LookupMedicineOrSupply(*this, code, location)) {
            if (how == CodeEnd::Enter)
                mblnTypeToCode = true;
            return false;
        }
        setCurrentCol(col::Type);
    } else if (how == CodeEnd::Enter   ? m_form.otherRevenueOnEnter
               : how == CodeEnd::Leave ? m_form.otherRevenueOnLeave
                                       : m_form.otherRevenueOnEnter || m_form.otherRevenueOnLeave) {
        l.LookupOtherRevenue(*this, code);
        toTypeUnlessRejected();
    }
    return true;
}

// The quantity of a stock item may not pass its stock on hand.  A refused
// quantity becomes 1 and the amount follows it, so the row is charged for
// the quantity it shows.
bool ChargeGrid::stockLimitRefuses() {
    if (!m_form.stockLimitOnQuantity)
        return false;
    const ChargeRow& r = current();
    double onHand = 0;
    bool hasLocation = false;
    if (!guardedLookup([&] {
            onHand = lookups().Check_OnHand(r.code, r.locationId);
            hasLocation = GetRevenueLocation(r.dept);
        }))
        return true;
    const int quantity = quantityValue(r.quantity);
    if (!hasLocation || !(onHand < quantity))
        return false;
    inform(QStringLiteral("Available stock on hand for this item is: (") + QString::number(onHand, 'g', 15) +
               QStringLiteral(")\r\nPlease enter a quantity not greater than the stock on hand."),
           PromptIcon::Information, QStringLiteral("Stock Limit"));
    updateCurrent([](ChargeRow& row) {
        row.quantity = QStringLiteral("1");
        if (row.amount)
            row.amount = row.price.value_or(Money());
    });
    setCurrentCol(col::Code);
    emit focusWanted();
    return true;
}

bool rowPassesLimit(Money price, Money quantity) {
    const Money most = Money::fromInt(ChargeGrid::kQuantityLimit);
    if (quantity > most || quantity < -most)
        return true;
    try {
        return price.passesEntryLimit() || price.times(quantity).passesEntryLimit();
    } catch (const MoneyOverflow&) {
        return true;
    }
}

namespace {
bool rowPassesLimit(Money price, qint64 quantity) {
    return quantity > ChargeGrid::kQuantityLimit || requests::rowPassesLimit(price, Money::fromInt(quantity));
}
} // namespace

// A typed price above the limit, or one that takes the row's amount past it,
// is emptied and the cursor stays on it.
bool ChargeGrid::priceRefused() {
    const ChargeRow& r = current();
    if (!r.price)
        return false;
    if (!r.price->passesEntryLimit() && !rowPassesLimit(*r.price, quantityValue(r.quantity)))
        return false;
    inform(Money::tooLargeText(), PromptIcon::Information, QStringLiteral("Message"));
    updateCurrent([](ChargeRow& row) { row.price.reset(); });
    setCurrentCol(col::Price);
    return true;
}

// A quantity that takes the row's amount past the limit becomes 1, as a
// quantity above the stock does, and the cursor stays on it.
bool ChargeGrid::quantityRefused() {
    const ChargeRow& r = current();
    if (!rowPassesLimit(r.price.value_or(Money()), quantityValue(r.quantity)))
        return false;
    inform(Money::tooLargeText(), PromptIcon::Information, QStringLiteral("Message"));
    updateCurrent([](ChargeRow& row) {
        row.quantity = QStringLiteral("1");
        row.amount = row.price.value_or(Money());
    });
    setCurrentCol(col::Quantity);
    return true;
}

// A quantity the user emptied (or typed as no number) is no quantity: it is
// refused as the medicine entries refuse it, the quantity before the edit
// back and the cursor on it, so no save charges it as 1.  A row a nurse's
// request brought with no quantity is not typed: it is charged as 1, as the
// amount that prices a row while its quantity is typed reads it.
bool ChargeGrid::emptiedQuantityRefused(const CellEditEnd& how) {
    if (!how.startText || !how.textChanged || Vb::IsNumeric(current().quantity))
        return false;
    inform(QStringLiteral("Quantity should be greater than zero!"), PromptIcon::None, QStringLiteral("Message"));
    updateCurrent([&](ChargeRow& row) { row.quantity = *how.startText; });
    setCurrentCol(col::Quantity);
    return true;
}

// A typed amount above the limit gives way to price × quantity.
bool ChargeGrid::amountRefused() {
    const ChargeRow& r = current();
    if (!r.amount || !r.amount->passesEntryLimit())
        return false;
    inform(Money::tooLargeText(), PromptIcon::Information, QStringLiteral("Message"));
    updateCurrent([a = ComputeRowAmount(col::Quantity)](ChargeRow& row) { row.amount = a; });
    setCurrentCol(col::Amount);
    return true;
}

void ChargeGrid::checkAmount() {
    const ChargeRow& r = current();
    if (r.price.value_or(Money()) > r.amount.value_or(Money())) {
        inform(QStringLiteral("You cannot enter amount lesser than the price."), PromptIcon::Information,
               QStringLiteral("Message"));
        updateCurrent([](ChargeRow& row) { row.amount = row.price; });
    }
}

} // namespace orvan::requests
