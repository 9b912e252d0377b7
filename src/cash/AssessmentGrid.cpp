#include "AssessmentGrid.h"

#include "AssessmentExamPrice.h"
#include "core/Vb.h"
#include "platform/database/DbError.h"
#include "requests/Surcharges.h"

#include <cmath>

namespace orvan::cash {

namespace {
const QString kZQ = QStringLiteral("ZQ");
const QString kMD = QStringLiteral("MD");
const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");
const QString kStat = QStringLiteral("STAT");
const QString kRoutine = QStringLiteral("ROUTINE");

// The cash form's row of the differences: fees raised from the confirmed
// fee, an empty quantity counting one unit, the mark-up on every row with
// "MD" at a fixed 30 %.
const requests::surcharges::SurchargeForm& surchargeForm() { return assessmentLookupForm().surcharges; }
} // namespace

} // namespace orvan::cash

namespace orvan::requests::surcharges {

// The cash grid's row: its cells are texts ("0.00"; blank when empty), the
// holiday rate also keeps the raised price as the row's list price, and a
// typed fee is row data.  The row carries no surcharged price or mark-up of
// its own.
template <>
struct SurchargeRow<cash::AssessmentRow> {
    using Row = cash::AssessmentRow;
    static std::optional<Money> money(const QString& text) {
        if (text.trimmed().isEmpty())
            return std::nullopt;
        return cash::AssessmentGrid::cellValue(text);
    }
    static QString dept(const Row& r) { return r.dept; }
    static QString quantity(const Row& r) { return r.quantity; }
    static std::optional<Money> price(const Row& r) { return money(r.price); }
    static std::optional<Money> amount(const Row& r) { return money(r.amount); }
    static void setAmount(Row& r, Money m) { r.amount = m.toPlain(2); }
    static void setType(Row& r, const QString& t) { r.type = t; }
    static void setHolidayPrice(Row& r, Money p) {
        r.price = p.toPlain(2);
        r.listPrice = p;
    }
    static void surcharged(Row&, Money) {}
    static void markedUp(Row&, Money) {}
    static void clearMarker(Row& r) { r.marker.clear(); }
    static bool isFee(const Row& r) { return cash::AssessmentGrid::isFeeRow(r); }
    static std::optional<Money> fee(const Row& r) { return r.fee; }
};

} // namespace orvan::requests::surcharges

namespace orvan::cash {

std::optional<QString> HolidayMarquee::tick(const QString& greeting) {
    return requests::surcharges::marqueeTick(position, greeting);
}

AssessmentGrid::AssessmentGrid(QObject* parent) : QObject(parent), m_model(assessmentFields()) { SetupGrid(); }

AssessmentGrid::~AssessmentGrid() = default;

const AssessmentRow& AssessmentGrid::row(int gridRow) const {
    static const AssessmentRow empty;
    if (gridRow < 1 || gridRow > m_model.size())
        return empty;
    return m_model.row(gridRow - 1);
}

void AssessmentGrid::setTextMatrix(int row, int col, const QString& text) {
    updateRow(row, [&](AssessmentRow& r) { r.setCell(col, text); });
}

void AssessmentGrid::setCurrentCell(int row, int col) {
    m_row = row;
    m_col = col;
    emit cursorWanted(row, col);
}

bool AssessmentGrid::ColumnLocked(int col) const {
    return col < 1 || col >= acol::Count || m_locked[size_t(col)];
}

int AssessmentGrid::ColumnKeyKind(int col) const {
    switch (col) {
    case acol::Dept:
    case acol::Code: return 1;
    case acol::Quantity: return 2;
    case acol::Price: return 3;
    default: return 0;
    }
}

void AssessmentGrid::setColumnLocked(int col, bool locked) {
    if (col >= 1 && col < acol::Count)
        m_locked[size_t(col)] = locked;
}

std::optional<QChar> AssessmentGrid::filterKey(int col, QChar typed) const {
    switch (ColumnKeyKind(col)) {
    case 1: return typed.toUpper();
    case 2:
        if (typed.unicode() >= 0x20 && !QStringLiteral("1234567890.+-").contains(typed))
            return std::nullopt;
        return typed;
    default: return typed;
    }
}

void AssessmentGrid::SetupGrid() {
    m_model.setRows({AssessmentRow()});
    m_locked.fill(true);
    for (int c : {acol::Dept, acol::Code, acol::Type, acol::Quantity})
        m_locked[size_t(c)] = false;
    m_row = 1;
    m_col = 1;
    m_totalText.clear();
}

// Entering the Type cell resets the row to ROUTINE (the window's combo takes
// that text and its change reaches cboEntry_Change); the Quantity editor
// opens with "1".  Column 0 opens nothing.
void AssessmentGrid::enterCell(int row, int col) {
    m_row = row;
    m_col = col;
}

void AssessmentGrid::enterKey() {
    switch (m_col) {
    case acol::Dept: departmentEntry(); break;
    case acol::Code: codeEntry(); break;
    case acol::Quantity: quantityEntry(); break;
    case acol::Amount: amountEntry(); break;
    default: MoveToNextCell(); break;
    }
}

// A department this window prices nothing for (no stock location, not an
// exam or a doctor's fee) takes its amount by hand, so its row is opened for
// a typed amount and goes on to its Code.
void AssessmentGrid::departmentEntry() {
    const int r = m_row;
    std::optional<RevenueRecord> rec;
    try {
        rec = m_lookups ? m_lookups->ValidateRevenue(current().dept) : std::nullopt;
    } catch (const std::exception& e) {
        fail(e);
        setCurrentCell(r, acol::Dept);
        return;
    }
    if (!rec) {
        setCurrentCell(r, acol::Dept);
        return;
    }
    const QString id = rec->RevenueID;
    const bool priced = id == kZQ || id == kMD || !rec->LocationID.trimmed().isEmpty();
    updateRow(r, [&](AssessmentRow& row) {
        row.dept = id;
        row.particular = rec->Revenue;
        row.withItems = rec->WithItems;
        row.openAmount = priced ? kNo : kYes;
        row.searchInventory = rec->SearchInventory ? kYes : kNo;
        row.location = rec->LocationID;
    });
    setColumnLocked(acol::Amount, true);
    const bool toCode = !priced || id == kZQ || id == kMD || rec->WithItems == kYes || rec->SearchInventory ||
                        id == QLatin1String("RU") || id == QLatin1String("TM");
    setCurrentCell(r, toCode ? acol::Code : acol::Amount);
}

void AssessmentGrid::codeEntry() { LookupRowCode(current().code, current().dept); }

void AssessmentGrid::LookupRowCode(const QString& code, const QString& dept) {
    const int r = m_row;
    try {
        if (dept == kMD) {
            if (m_lookups && m_lookups->LookupDoctorFee(*this, code)) {
                setColumnLocked(acol::Amount, false);
                MoveToNextCell();
            } else {
                inform(QStringLiteral("Invalid Code"), AssessmentIcon::None, QString());
            }
        } else if (dept == kZQ) {
            if (m_lookups && m_lookups->LookupExamCode(*this, code))
                MoveToNextCell();
            else
                inform(QStringLiteral("Invalid Code."), AssessmentIcon::Exclamation, QString());
        } else if (!row(r).location.isEmpty()) {
            if (m_lookups && m_lookups->LookupMedicineOrSupply(*this, code, row(r).location))
                MoveToNextCell();
        } else if (row(r).openAmount == kYes) {
            MoveToNextCell();
        }
    } catch (const std::exception& e) {
        fail(e);
    }
}

void AssessmentGrid::quantityEntry() {
    m_quantityWaiting = 0;
    try {
        if (stockLimitRefuses(m_row, true))
            return;
    } catch (const std::exception& e) {
        fail(e);
        return;
    }
    if (quantityRefused(m_row, true))
        return;
    ComputeAssessmentRow();
    ComputeAssessmentTotal();
    MoveToNextCell();
}

void AssessmentGrid::quantityTyped(int gridRow) {
    if (gridRow >= 1 && gridRow < RowCount())
        m_quantityWaiting = gridRow;
}

bool AssessmentGrid::quantityLeft() {
    const int r = m_quantityWaiting;
    m_quantityWaiting = 0;
    if (r < 1 || r >= RowCount())
        return true;
    // The cell is left already: a refusal leaves the cursor where it went.
    // Leaving by Tab, the mouse or a command gets round no check of Enter's.
    try {
        if (stockLimitRefuses(r, false))
            return false;
    } catch (const std::exception& e) {
        fail(e);
        return false;
    }
    if (quantityRefused(r, false))
        return false;
    computeRow(r);
    ComputeAssessmentTotal();
    return true;
}

// A quantity that takes a priced row past the limit becomes 1, its amount
// the price, and the cursor stays on it (the charge grids' rule).
bool AssessmentGrid::quantityRefused(int gridRow, bool stay) {
    if (isFeeRow(gridRow))
        return false;
    const AssessmentRow& r = row(gridRow);
    // A quantity too long for an amount reads as none: it is refused as the
    // too large one it is.
    const bool beyond = std::abs(Vb::Val(r.quantity)) > double(requests::ChargeGrid::kQuantityLimit);
    if (!beyond && !requests::rowPassesLimit(cellValue(r.price), cellValue(r.quantity)))
        return false;
    inform(Money::tooLargeText(), AssessmentIcon::Information, QStringLiteral("Message"));
    updateRow(gridRow, [](AssessmentRow& x) { x.quantity = QStringLiteral("1"); });
    if (requests::rowPassesLimit(cellValue(row(gridRow).price), Money::fromInt(1)))
        updateRow(gridRow, [](AssessmentRow& x) { x.amount.clear(); });
    else
        computeRow(gridRow);
    ComputeAssessmentTotal();
    if (stay)
        setCurrentCell(gridRow, acol::Quantity);
    return true;
}

// The same text as the request forms' stock limit.
bool AssessmentGrid::stockLimitRefuses(int gridRow, bool stay) {
    const AssessmentRow& r = row(gridRow);
    if (r.location.isEmpty() || !m_lookups)
        return false;
    const double onHand = m_lookups->OnHand(r.code, r.location);
    if (!(Vb::Val(r.quantity) > onHand))
        return false;
    inform(QStringLiteral("Available stock on hand for this item is: (") + QString::number(onHand, 'g', 15) +
               QStringLiteral(")\r\nPlease enter a quantity not greater than the stock on hand."),
           AssessmentIcon::Information, QStringLiteral("Stock Limit"));
    updateRow(gridRow, [](AssessmentRow& x) { x.quantity = QStringLiteral("1"); });
    // The amount follows the quantity it was given when the stock holds
    // it; otherwise the row stays unpriced and the save asks for its
    // quantity.
    if (onHand >= 1)
        computeRow(gridRow);
    else
        updateRow(gridRow, [](AssessmentRow& x) { x.amount.clear(); });
    ComputeAssessmentTotal();
    if (stay) {
        setCurrentCell(gridRow, acol::Code);
        emit focusWanted();
    }
    return true;
}

// A typed amount past what a row may reach is refused at its cell: emptied,
// the cursor staying on it.
bool AssessmentGrid::amountRefused() {
    if (!requests::rowPassesLimit(cellValue(current().amount), Money::fromInt(1)))
        return false;
    inform(Money::tooLargeText(), AssessmentIcon::Information, QStringLiteral("Message"));
    updateCurrent([](AssessmentRow& r) {
        r.amount.clear();
        r.fee.reset();
    });
    ComputeAssessmentTotal();
    setCurrentCell(m_row, acol::Amount);
    return true;
}

bool AssessmentGrid::amountsWithinLimit() {
    for (int r = 1; r < RowCount(); ++r) {
        if (!requests::rowPassesLimit(cellValue(row(r).amount), Money::fromInt(1)))
            continue;
        inform(Money::tooLargeText(), AssessmentIcon::Information, QStringLiteral("Message"));
        setCurrentCell(r, acol::Amount);
        return false;
    }
    return true;
}

void AssessmentGrid::amountEntry() {
    if (amountRefused())
        return;
    const bool fee = isFeeRow(m_row);
    updateCurrent([&](AssessmentRow& r) {
        const Money v = cellValue(r.amount);
        r.amount = v.toPlain(2);
        if (fee)
            r.fee = v;
    });
    ComputeAssessmentTotal();
    MoveToNextCell();
}

void AssessmentGrid::MoveToNextCell() {
    const AssessmentRow& r = current();
    int next = -1;
    if (r.openAmount == kYes)
        setColumnLocked(acol::Amount, false);
    if (r.dept == kMD) {
        setColumnLocked(acol::Amount, false);
        if (m_col == acol::Dept || m_col == acol::Code)
            next = acol::Amount;
    } else {
        for (int c = m_col + 1; c < acol::Count; ++c)
            if (!ColumnLocked(c)) {
                next = c;
                break;
            }
    }
    if (next > 0) {
        setCurrentCell(m_row, next);
        return;
    }
    if (m_row == RowCount() - 1)
        m_model.append(AssessmentRow());
    setCurrentCell(m_row + 1, acol::Dept);
}

bool AssessmentGrid::IsDuplicateRow(int row, const QString& dept, const QString& code) const {
    for (int r = 1; r < RowCount(); ++r) {
        if (r == row)
            continue;
        if (this->row(r).code == code && current().dept == dept)
            return true;
    }
    return false;
}

bool AssessmentGrid::IsNewItem(const QString& dept, const QString& code, int row) const {
    for (int r = 1; r < RowCount(); ++r)
        if (r != row && this->row(r).dept == dept && this->row(r).code == code)
            return false;
    return true;
}

bool AssessmentGrid::ValidateRowDepartment(const QString& dept) {
    std::optional<RevenueRecord> rec;
    try {
        rec = m_lookups ? m_lookups->ValidateRevenue(dept) : std::nullopt;
    } catch (const std::exception& e) {
        fail(e);
        return false;
    }
    if (!rec)
        return false;
    updateCurrent([&](AssessmentRow& r) {
        r.dept = rec->RevenueID;
        r.particular = rec->Revenue;
        r.location = rec->LocationID;
        r.inventoryCode = rec->InventoryCode;
    });
    return true;
}

// A fee keeps its amount whatever the quantity; every other row is its
// price times its quantity (an empty quantity counts none).
void AssessmentGrid::ComputeAssessmentRow() { computeRow(m_row); }

void AssessmentGrid::computeRow(int gridRow) {
    if (gridRow < 1 || gridRow >= RowCount() || isFeeRow(gridRow))
        return;
    updateRow(gridRow, [](AssessmentRow& r) {
        r.amount = cellValue(r.price).times(cellValue(r.quantity)).toPlain(2);
    });
}

Money AssessmentGrid::total() const {
    Money sum;
    for (const AssessmentRow& r : m_model.rows())
        sum += cellValue(r.amount);
    return sum;
}

void AssessmentGrid::ComputeAssessmentTotal() {
    m_totalText = total().toGrouped(2);
    emit totalChanged(m_totalText);
}

std::optional<QString> AssessmentGrid::cboEntry_KeyPress(QChar typed) const {
    const QChar k = typed.toUpper();
    if (k == QLatin1Char('S'))
        return kStat;
    if (k == QLatin1Char('R'))
        return kRoutine;
    return std::nullopt;
}

Money AssessmentGrid::typePrice(int gridRow) const {
    const AssessmentRow& r = row(gridRow);
    if (r.listPrice)
        return *r.listPrice;
    return Vb::IsNumeric(r.routinePrice) ? cellValue(r.routinePrice) : Money();
}

// The row keeps the price its look-up gave it whatever the type: a typed S
// on an exam leaves its price as a pick of STAT does.
void AssessmentGrid::cboEntry_Change(int row, const QString& type) {
    const Money price = typePrice(row);
    updateRow(row, [&](AssessmentRow& r) {
        r.type = type;
        r.price = price.toShortText();
    });
}

void AssessmentGrid::cboEntry_Click(int row, const QString& type) { cboEntry_Change(row, type); }

bool AssessmentGrid::isFeeRow(int gridRow) const { return isFeeRow(row(gridRow)); }

bool AssessmentGrid::isFeeRow(const AssessmentRow& r) {
    return r.dept == kMD || (r.dept != kZQ && r.openAmount == kYes && r.location.isEmpty());
}

Money AssessmentGrid::surchargeQuantity(const AssessmentRow& row) {
    return requests::surcharges::quantityOf(surchargeForm(), row.quantity);
}

void AssessmentGrid::ApplyHolidayRate(Money ratePercent) {
    requests::surcharges::applyHolidayRate(surchargeForm(), *this, m_row, ratePercent, kZQ);
    updateCurrent([](AssessmentRow& x) { x.type = kRoutine; });
    ComputeAssessmentTotal();
    setCurrentCell(m_row, acol::Type);
}

void AssessmentGrid::applySurcharge(Money percent, const QString& type) {
    m_totalText = requests::surcharges::recompute(surchargeForm(), *this, percent, type).toPlain(2);
    emit totalChanged(m_totalText);
}

void AssessmentGrid::surchargeTick(bool stat, bool holiday) {
    if (const auto pct = requests::surcharges::statHolidayPercent(holiday, stat))
        applySurcharge(Money::fromInt(*pct));
}

void AssessmentGrid::applyMarkup(Money percent) {
    const Money sum = requests::surcharges::applyMarkup(surchargeForm(), *this, percent, kZQ);
    emit markersCleared();
    m_totalText = sum.toPlain(2);
    emit totalChanged(m_totalText);
}

void AssessmentGrid::clearMarkup() {
    requests::surcharges::clearMarkup(surchargeForm(), *this, kZQ);
    ComputeAssessmentTotal();
}

bool AssessmentGrid::IsD1D2OrNS(const QString& text) {
    const QString t = text.trimmed().toUpper();
    return t == QLatin1String("D2") || t == QLatin1String("NS") || t == QLatin1String("D1");
}

Money AssessmentGrid::cellValue(const QString& text) { return Vb::ValMoney(text); }

void AssessmentGrid::fail(const std::exception& e) {
    QString d;
    if (const auto* db = dynamic_cast<const orvan::db::DbError*>(&e))
        d = db->message();
    else
        d = QString::fromLocal8Bit(e.what());
    if (m_prompts)
        m_prompts->failure(d);
}

void AssessmentGrid::inform(const QString& text, AssessmentIcon icon, const QString& caption) {
    if (m_prompts)
        m_prompts->inform(text, icon, caption);
}

} // namespace orvan::cash
