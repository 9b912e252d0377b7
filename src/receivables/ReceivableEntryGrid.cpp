#include "receivables/ReceivableEntryGrid.h"

#include "core/Vb.h"
#include "requests/ChargeGrid.h"
#include "receivables/ReceivableEntryRules.h"

#include <algorithm>

namespace orvan::receivables {

namespace {

const QString kZQ = QStringLiteral("ZQ");
const QString kMD = QStringLiteral("MD");
const QString kHS = QStringLiteral("HS");
const QString kStation = QStringLiteral("STATION");
const QString kStat = QStringLiteral("STAT/BEDSIDE");
constexpr int kEnter = 13;

using Field = grid::Field<ReceivableEntryRow>;

Field text(const char* heading, int width, QString ReceivableEntryRow::*member) {
    return grid::textField(grid::Column(QString(), QString::fromUtf8(heading), width), member);
}

// An empty cell is no amount; any other text is its leading number.
Field money(const char* heading, int width, std::optional<Money> ReceivableEntryRow::*member) {
    grid::Column c(QString(), QString::fromUtf8(heading), width);
    c.editable = true;
    c.right();
    c.formatWith([](const QVariant& v) { return v.isValid() ? plainNoLeadingZero(v.value<Money>()) : QString(); });
    return {c,
            [member](const ReceivableEntryRow& r) { return r.*member ? QVariant::fromValue(*(r.*member)) : QVariant(); },
            [member](ReceivableEntryRow& r, const QString& t) {
                if (t.trimmed().isEmpty())
                    r.*member = std::nullopt;
                else
                    r.*member = Vb::ValMoney(t);
            }};
}

} // namespace

bool ReceivableEntryRow::isBlank() const {
    return dept.isEmpty() && code.isEmpty() && description.isEmpty() && type.isEmpty() && quantity.isEmpty() && !unit &&
           !amount && revenue.isEmpty() && doctorId.isEmpty() && doctorName.isEmpty() && !fee;
}

std::vector<Field> receivableEntryFields() {
    std::vector<Field> f{
        grid::field<ReceivableEntryRow>(grid::Column(QStringLiteral("Fixed"), QString(), 400),
                                        std::function<QVariant(const ReceivableEntryRow&)>(
                                            [](const ReceivableEntryRow&) { return QVariant(); })),
        text("Dept.ID", 1000, &ReceivableEntryRow::dept),
        text("Code", 1000, &ReceivableEntryRow::code),
        text("Description", 2800, &ReceivableEntryRow::description),
        text("Type", 1400, &ReceivableEntryRow::type),
        text("Quantity", 1000, &ReceivableEntryRow::quantity),
        money("Amt/Item", 1500, &ReceivableEntryRow::unit),
        money("Amount", 1500, &ReceivableEntryRow::amount),
        text("Revenue", 0, &ReceivableEntryRow::revenue),
        text("", 0, &ReceivableEntryRow::doctorId),
        text("", 0, &ReceivableEntryRow::doctorName),
        money("", 0, &ReceivableEntryRow::fee),
    };
    const char* names[] = {"Fixed", "Dept", "Code", "Description", "Type", "Quantity", "Unit", "Amount", "Revenue",
                           "DoctorID", "DoctorName", "Fee"};
    for (size_t i = 0; i < f.size(); ++i)
        f[i].column.name = QString::fromUtf8(names[i]);
    f[rcol::Quantity].column.right();
    return f;
}

QString plainNoLeadingZero(const Money& m) { return Vb::MoneyNoLeadingZero(m).remove(QLatin1Char(',')); }

ReceivableEntryGrid::ReceivableEntryGrid(QObject* parent) : QObject(parent), m_model(receivableEntryFields()) {}

ReceivableEntryLookups& ReceivableEntryGrid::lookups() const {
    Q_ASSERT(m_lookups);
    return *m_lookups;
}

void ReceivableEntryGrid::setCurrentCell(int row, int col) {
    m_row = std::clamp(row, 1, std::max(RowCount() - 1, 1));
    m_col = std::clamp(col, 1, rcol::Count - 1);
    emit cursorSet(m_row, m_col);
}

void ReceivableEntryGrid::syncCursor(int row, int col) {
    m_row = row;
    m_col = col;
}

QString ReceivableEntryGrid::CellText(int row, int col) const { return m_model.text(row - 1, col); }

const ReceivableEntryRow& ReceivableEntryGrid::row(int gridRow) const {
    static const ReceivableEntryRow empty;
    return gridRow >= 1 && gridRow < RowCount() ? m_model.row(gridRow - 1) : empty;
}

void ReceivableEntryGrid::LockColumn(int col) {
    if (m_locked.insert(col).second)
        emit columnLockChanged(col, true);
}

void ReceivableEntryGrid::UnlockColumn(int col) {
    if (m_locked.erase(col))
        emit columnLockChanged(col, false);
}

Money ReceivableEntryGrid::ColumnSum(int col, int firstRow, int lastRow) const {
    Money sum;
    for (int r = std::max(firstRow, 1); r <= lastRow && r < RowCount(); ++r) {
        const ReceivableEntryRow& x = row(r);
        if (col == rcol::Amount)
            sum += x.amount.value_or(Money());
        else if (col == rcol::Unit)
            sum += x.unit.value_or(Money());
        else if (col == rcol::Fee)
            sum += x.fee.value_or(Money());
        else
            sum += Vb::ValMoney(CellText(r, col));
    }
    return sum;
}

std::optional<ReceivableEntryGrid::Editor> ReceivableEntryGrid::editorOf(int col) const {
    if (col == rcol::Dept)
        return Editor{ListEditor, m_departmentItems};
    if (col == rcol::Code)
        return Editor{TextEditor, {}};
    if (col == rcol::Type)
        return Editor{ListEditor, kStat + QStringLiteral("\r\n") + kStation + QStringLiteral("\r\n")};
    return std::nullopt;
}

std::vector<ReceivableEntryRow> ReceivableEntryGrid::codedRows() const {
    std::vector<ReceivableEntryRow> rows;
    for (const ReceivableEntryRow& r : m_model.rows())
        if (!r.code.trimmed().isEmpty())
            rows.push_back(r);
    return rows;
}

// --- set-up and prefills ---------------------------------------------------------------

void ReceivableEntryGrid::Initialize_TableInput(const QStringList& departments) {
    m_departmentItems.clear();
    for (const QString& d : departments)
        m_departmentItems += d + QStringLiteral("\r\n");
    m_model.setRows({ReceivableEntryRow{}});
    for (int c : std::vector<int>(m_locked.begin(), m_locked.end()))
        UnlockColumn(c);
    for (int c : {rcol::Description, rcol::Type, rcol::Amount, rcol::Revenue, rcol::Unit, rcol::DoctorId,
                  rcol::DoctorName, rcol::Fee})
        LockColumn(c);
    m_row = 1;
    m_col = 1;
    emit layoutReset();
    setCurrentCell(1, 1);
}

namespace {
std::vector<ReceivableEntryRow> prefilled(const std::vector<PrefillRow>& rows, bool receipt) {
    std::vector<ReceivableEntryRow> out;
    for (const PrefillRow& p : rows) {
        ReceivableEntryRow r;
        r.dept = p.department;
        r.code = p.itemId;
        r.description = p.exam;
        r.type = kStation;
        r.quantity = p.quantity;
        r.amount = p.amount;
        if (!receipt)
            r.unit = p.amount;
        r.revenue = kHS;
        r.nurseRequestNum = p.requestNum;
        r.fromReceipt = receipt;
        out.push_back(r);
    }
    out.push_back(ReceivableEntryRow{});
    return out;
}
} // namespace

void ReceivableEntryGrid::nursePrefill(const std::vector<PrefillRow>& rows) {
    if (!rows.empty()) {
        m_model.setRows(prefilled(rows, false));
        for (int c : {rcol::Code, rcol::Description, rcol::Type, rcol::Quantity, rcol::Amount, rcol::Revenue})
            LockColumn(c);
        emit totalText(total().toPlain());
    }
    setCurrentCell(1, 1);
}

void ReceivableEntryGrid::receiptPrefill(const std::vector<PrefillRow>& rows) {
    if (rows.empty())
        return;
    m_model.setRows(prefilled(rows, true));
    for (int c : {rcol::Dept, rcol::Code, rcol::Description, rcol::Type, rcol::Quantity, rcol::Amount, rcol::Revenue,
                  rcol::Unit})
        LockColumn(c);
}

// --- events ------------------------------------------------------------------------------

void ReceivableEntryGrid::grdInput_CellEdited() {
    editRefused = false;
    if (m_row < 1 || m_row >= RowCount())
        return;
    const QString dept = row(m_row).dept;
    if (m_col == rcol::Code) {
        const QString code = CellText(m_row, rcol::Code);
        if (dept == kZQ)
            LookupItemCode(code);
        else if (dept == kMD)
            ValidateDoctorCode(code);
        else if (dept != QLatin1String("RN") && dept != QLatin1String("RU") && dept != QLatin1String("HN"))
            LookupOtherRevenue(code);
        settle();
        emit saveEnabled();
    } else if (m_col == rcol::DoctorId && dept == kHS) {
        const FoundItem d = lookups().searchDoctor(CellText(m_row, rcol::DoctorId));
        if (!d.found)
            return;
        const Money fee = lookups().doctorFee(dept, row(m_row).code, room.trimmed());
        updateCurrent([&](ReceivableEntryRow& r) {
            r.doctorId = d.code;
            r.doctorName = QStringLiteral("DR. ") + d.description;
            r.fee = fee;
        });
        setCurrentCell(m_row, rcol::DoctorName);
    } else if (m_col == rcol::Quantity || m_col == rcol::Unit) {
        // However the edit ends, what was typed is held to Enter's checks,
        // and a priced row's amount follows its quantity and price as Enter
        // computes it; the cursor goes where the user sent it.
        if (quantityRefused() || unitRefused()) {
            editRefused = true;
            return;
        }
        if (!row(m_row).unit)
            return;
        computeAmount();
        refreshTotal();
    } else if (m_col == rcol::Amount && amountRefused()) {
        editRefused = true;
        refreshTotal();
    }
}

void ReceivableEntryGrid::grdInput_KeyEvent(int& keyCode) {
    if (keyCode != kEnter)
        return;
    if (m_col == rcol::Code || m_col == rcol::DoctorId) {
        grdInput_CellEdited();
    } else if ((m_col == rcol::Quantity || m_col == rcol::Unit) && m_row >= 1 && m_row < RowCount()) {
        if (quantityRefused() || unitRefused())
            return;
        computeAmount();
        setCurrentCell(m_row, rcol::Amount);
    } else if (m_col == rcol::Amount && m_row >= 1 && m_row < RowCount()) {
        amountRefused();
    }
    refreshTotal();
}

// Amt/Item × Quantity, a quarter more for STAT and BEDSIDE.
void ReceivableEntryGrid::computeAmount() {
    const ReceivableEntryRow& r = row(m_row);
    Money amount = r.unit.value_or(Money()).times(Vb::ValMoney(r.quantity));
    if (r.type == kStat)
        amount = amount.times(*Money::parse(QStringLiteral("1.25")));
    amount = amount.roundedToCents();
    updateCurrent([&](ReceivableEntryRow& x) { x.amount = amount; });
}

// Whether a row of the price and quantity passes what a row may reach, the
// quarter more of STAT/BEDSIDE counted.
bool ReceivableEntryGrid::passesRowLimit(const ReceivableEntryRow& r, Money quantity) {
    try {
        Money unit = r.unit.value_or(Money());
        if (r.type == kStat)
            unit = unit.times(*Money::parse(QStringLiteral("1.25")));
        return r.unit.value_or(Money()).passesEntryLimit() || requests::rowPassesLimit(unit, quantity);
    } catch (const MoneyOverflow&) {
        return true;
    }
}

// A typed quantity is a number above 0 whose amount stays within what a
// row may reach; a refused one goes back to the quantity before the edit,
// the amount of that quantity kept, and the cursor stays on it.
bool ReceivableEntryGrid::quantityRefused() {
    if (m_col != rcol::Quantity)
        return false;
    const ReceivableEntryRow& r = row(m_row);
    const QString typed = r.quantity.trimmed();
    QString refusal;
    if (!Vb::IsNumeric(typed) || !(Vb::AmountOf(typed) > Money())) {
        refusal = QStringLiteral("Quantity should be greater than zero!");
    } else {
        if (!passesRowLimit(r, Vb::AmountOf(typed)))
            return false;
        refusal = Money::tooLargeText();
    }
    lookups().inform(refusal);
    updateCurrent([this](ReceivableEntryRow& x) { x.quantity = editedFrom; });
    setCurrentCell(m_row, rcol::Quantity);
    return true;
}

// The cell's amount before the edit, as it showed it.
std::optional<Money> ReceivableEntryGrid::amountBefore() const {
    if (editedFrom.trimmed().isEmpty())
        return std::nullopt;
    return Vb::ValMoney(editedFrom);
}

// What a typed amount (Amt/Item, a doctor's Amount) is refused for: one of
// 0 or less (or no number) would post a charge of nothing or a credit, as
// the other charge windows refuse at their save (this save checks no row);
// one past what a row may reach (either way), as too large.  An emptied
// cell is no amount and is taken.
static QString amountRefusal(const std::optional<Money>& typed, bool pastLimit) {
    if (pastLimit)
        return Money::tooLargeText();
    if (typed && !(typed->roundedToCents() > Money()))
        return QStringLiteral("You cannot post zero amount. Please check your entry.");
    return {};
}

// A typed Amt/Item of 0 or less, or whose row passes what a row may reach
// with the row's quantity (a number too large for an amount among them),
// is refused as the quantity is: the price before the edit back, the
// amount of that price kept, the cursor on it.
bool ReceivableEntryGrid::unitRefused() {
    if (m_col != rcol::Unit)
        return false;
    const ReceivableEntryRow& r = row(m_row);
    const QString refusal = amountRefusal(r.unit, passesRowLimit(r, Vb::ValMoney(r.quantity)));
    if (refusal.isEmpty())
        return false;
    lookups().inform(refusal);
    updateCurrent([this](ReceivableEntryRow& x) { x.unit = amountBefore(); });
    setCurrentCell(m_row, rcol::Unit);
    return true;
}

// A typed Amount (a doctor's row) of 0 or less, or past what a row may
// reach, goes back to the amount before the edit, the cursor on it.
bool ReceivableEntryGrid::amountRefused() {
    const ReceivableEntryRow& r = row(m_row);
    const QString refusal = amountRefusal(r.amount, r.amount && r.amount->passesEntryLimit());
    if (refusal.isEmpty())
        return false;
    lookups().inform(refusal);
    updateCurrent([this](ReceivableEntryRow& x) { x.amount = amountBefore(); });
    setCurrentCell(m_row, rcol::Amount);
    return true;
}

void ReceivableEntryGrid::grdInput_CellChanged() {
    if (m_col == rcol::Amount && !TotalOnHold)
        refreshTotal();
}

// Amt/Item may be typed on every row but one of a fixed-rate other revenue.
void ReceivableEntryGrid::grdInput_CellMoved() {
    if (m_col != rcol::Unit)
        return;
    if (lookups().isFixedRateRevenue(CellText(m_row, rcol::Code)))
        LockColumn(rcol::Unit);
    else
        UnlockColumn(rcol::Unit);
    setCurrentCell(m_row, rcol::Unit);
}

void ReceivableEntryGrid::deleteRow(int gridRow) {
    if (gridRow < 1 || gridRow >= RowCount())
        return;
    if (gridRow == RowCount() - 1 && row(gridRow).isBlank())
        return;
    m_model.removeRowAt(gridRow - 1);
    settle();
    setCurrentCell(m_row, m_col);
    refreshTotal();
}

void ReceivableEntryGrid::refreshTotal() { emit totalText(total().toPlain()); }

// The row being entered is the last; once it holds a code the next one waits.
void ReceivableEntryGrid::settle() {
    if (m_model.size() == 0 || !m_model.row(m_model.size() - 1).code.isEmpty())
        m_model.append(ReceivableEntryRow{});
}

// --- look-ups ------------------------------------------------------------------------------

void ReceivableEntryGrid::doctorRow(const FoundItem& d) {
    updateCurrent([&](ReceivableEntryRow& r) {
        r.dept = kMD;
        r.code = d.code;
        r.description = d.description;
        r.type = kStation;
        r.quantity = QStringLiteral("1");
        r.revenue = kMD;
    });
}

// A found exam or other revenue: its rate A (500 more for a portable exam),
// after warning when the patient already stands charged with it, unless the
// charge comes from a paid receipt.
void ReceivableEntryGrid::priced(const FoundItem& item, const QString& dept, const QString& revenue) {
    if (!orNumber.startsWith(QLatin1String("OR")))
        lookups().warnIfAlreadyCharged(idNumber, dept, item.code, item.description);
    const Money price = (portable ? item.rateA + Money::fromInt(500) : item.rateA).roundedToCents();
    updateCurrent([&](ReceivableEntryRow& r) {
        r.code = item.code;
        r.description = item.description;
        r.type = kStation;
        r.quantity = QStringLiteral("1");
        r.unit = price;
        r.amount = price;
        r.revenue = revenue;
    });
    setCurrentCell(m_row, rcol::Type);
}

void ReceivableEntryGrid::LookupItemCode(const QString& code) {
    if (code == QLatin1String("md") || code == QLatin1String("MD")) {
        const FoundItem d = lookups().searchDoctor(QString());
        if (d.found) {
            doctorRow(d);
            setCurrentCell(m_row, rcol::Quantity);
        } else if (d.cancelled) {
            lookups().inform(QStringLiteral("Doctor code not exist!"));
            setCurrentCell(m_row, rcol::Dept);
        }
        return;
    }
    const FoundItem item = lookups().searchExam(code);
    if (item.found) {
        priced(item, kZQ, QStringLiteral("LR"));
    } else if (!item.cancelled) {
        lookups().inform(QStringLiteral("Item Code does not exist."));
        setCurrentCell(m_row, rcol::Dept);
    }
}

void ReceivableEntryGrid::LookupOtherRevenue(const QString& code) {
    const QString dept = row(m_row).dept;
    const FoundItem item = lookups().searchOtherRevenue(dept, code);
    if (item.found) {
        priced(item, dept, dept);
    } else if (!item.cancelled) {
        lookups().inform(QStringLiteral("Item Code does not exist."));
        setCurrentCell(m_row, rcol::Dept);
    }
}

// The typed code is not read: the doctors' list opens.
void ReceivableEntryGrid::ValidateDoctorCode(const QString&) {
    const FoundItem d = lookups().searchDoctor(QString());
    if (d.found) {
        doctorRow(d);
        UnlockColumn(rcol::Amount);
        UnlockColumn(rcol::Unit);
        setCurrentCell(m_row, rcol::Quantity);
    } else if (d.cancelled) {
        lookups().inform(QStringLiteral("Doctor code not exist!"));
        setCurrentCell(m_row, rcol::Dept);
    }
}

} // namespace orvan::receivables
