/*
 * Holds a 30-row, 12-column return grid as a RowModel of ReturnRow, plus static rules for locked
 * columns, editors, key filtering and cursor moves that the form applies. Public calls count rows
 * from 1 and shift to the model's 0-based index. lookUp fills one row in fixed steps: resolve the
 * charge slip, refuse an open return request, refuse a duplicate, then search and price the item;
 * commitQuantity later rewrites the Amount from the unit price. The row tests feed the total, the
 * save set, the complete rows and the joined remarks.
 */
#include "supplies/ReturnEntry.h"
#include "supplies/ReturnSend.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"
#include "platform/suite/Ostrel.h"
#include "platform/suite/Tavorn.h"

#include <algorithm>

namespace orvan::supplies {

namespace {

// The Amount carries the pattern it was last written in: a look-up or a typed Amount uses the
// first, a quantity commit the second.
const QString kAmountAfterPick = QStringLiteral("####.##");
const QString kAmountAfterCommit = QStringLiteral("####.00");

// An unset Amount shows as empty text rather than a number.
QString amountText(const std::optional<Money>& m, const QString& pattern) {
    return m ? Vb::FormatPattern(*m, pattern) : QString();
}

// The value of a cell as the Part reads texts: the number its leading
// characters spell.
double valueOf(const QString& text) { return Vb::Val(text); }
Money moneyOf(const QString& text) { return Vb::ValMoney(text); }

} // namespace

QString ReturnRow::cell(int col) const {
    switch (col) {
    case 0: return chargeSlip;
    case 1: return code;
    case 2: return description;
    case 3: return qtyIssued;
    case 4: return qtyReturned;
    case 5: return stock;
    case 6: return amountText(amount, amountPattern);
    case 7: return remarks;
    case 8: return col8;
    case 9: return col9;
    case 10: return unitPriceText;
    case 11: return col11;
    default: return {};
    }
}

void ReturnRow::setCell(int col, const QString& text) {
    switch (col) {
    case 0: chargeSlip = text; break;
    case 1: code = text; break;
    case 2: description = text; break;
    case 3: qtyIssued = text; break;
    case 4: qtyReturned = text; break;
    case 5: stock = text; break;
    case 6:
        // Blank text unsets the Amount; any other text is read as money, and the pattern returns
        // to the pick pattern whatever it was before.
        amount = text.trimmed().isEmpty() ? std::nullopt : std::optional<Money>(moneyOf(text));
        amountPattern = kAmountAfterPick;
        break;
    case 7: remarks = text; break;
    case 8: col8 = text; break;
    case 9: col9 = text; break;
    case 10: unitPriceText = text; break;
    case 11: col11 = text; break;
    default: break;
    }
}

const QList<int>& ReturnEntry::LockedColumns() {
    // Columns 1, 4 and 7 are the only columns 0 to 11 absent from this list.
    static const QList<int> cols{2, 3, 5, 6, 8, 9, 10, 11, 0};
    return cols;
}

// Qty. Issued is capped at 8 characters, Qty. Returned at 5.
int ReturnEntry::ColumnMaxLength(int col) {
    return col == 3 ? 8 : col == 4 ? 5 : 0;
}

int ReturnEntry::ColumnEditor(int col) {
    // Charge Slip and Code get a button editor, Qty. Returned an up-down.
    return col == 0 || col == 1 ? WithButton : col == 4 ? WithUpDown : TextOnly;
}

bool ReturnEntry::IsLockedColumn(int col) {
    return LockedColumns().contains(col);
}

// NextColumn from {5,1} skips locked 2 and 3 to {5,4}; from any column above 3 it goes to the next
// row's Code, {6,1}, and on row 30 stays on row 30. PrevColumn from {5,4} reaches {5,1}; from
// {5,1} only locked column 0 is left, so the cell stays. Row moves clamp to 1..kRows.
ReturnEntry::Cell ReturnEntry::cellAfter(Move move, Cell from, int pageRows) {
    Cell to = from;
    switch (move) {
    case Move::NextColumn:
        if (from.col > 3) {
            to = {std::min(from.row + 1, kRows), 1};
            break;
        }
        for (int c = from.col + 1; c <= 4; ++c)
            if (!IsLockedColumn(c)) {
                to.col = c;
                break;
            }
        break;
    case Move::PrevColumn:
        for (int c = from.col - 1; c >= 0; --c)
            if (!IsLockedColumn(c)) {
                to.col = c;
                break;
            }
        break;
    case Move::RowUp: to.row = std::max(from.row - 1, 1); break;
    case Move::RowDown: to.row = std::min(from.row + 1, kRows); break;
    case Move::PageUp: to.row = std::max(1, from.row - pageRows); break;
    case Move::PageDown: to.row = std::min(kRows, from.row + pageRows); break;
    }
    return to;
}

QStringList ReturnEntry::headings() {
    // The split gives eight headings; each loses its leading mark but keeps its trailing space,
    // and the last four columns are padded with empty headings.
    QStringList h = QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. Returned|<Stock "
                                   "|<Amount |<Remarks/Reason")
                        .split(QLatin1Char('|'));
    for (QString& s : h)
        s.remove(0, 1);   // the alignment mark
    while (h.size() < kCols)
        h << QString();
    return h;
}

std::optional<QChar> ReturnEntry::filterKey(int col, QChar typed) {
    if (col == 1)
        return std::nullopt;
    if (col == 4) {
        // isDigit also accepts digits of other scripts, so only ASCII digits pass; Backspace
        // passes so the editor can still delete.
        if (typed.isDigit() && typed.unicode() < 128) return typed;
        if (typed == QLatin1Char('.') || typed == QLatin1Char('\b')) return typed;
        return std::nullopt;
    }
    return typed.toUpper();
}

QString ReturnEntry::upClick(const QString& text) {
    // The whole number Vb::WholeEven gives for the value, plus one: a text of value 3 gives "4".
    return QString::number(Vb::WholeEven(valueOf(text)) + 1);
}

// Stops when the whole value is 0 or below; otherwise one is taken from the exact money value, so
// a fraction in the text is kept.
std::optional<QString> ReturnEntry::downClick(const QString& text) {
    if (Vb::WholeEven(valueOf(text)) <= 0)
        return std::nullopt;
    return Vb::NumberText(moneyOf(text) - Money::fromInt(1));
}

// One field per column, named "c0" to "c11", each reading the row's cell text; the 30 rows created
// here make row() valid for 1 to kRows.
ReturnEntry::ReturnEntry() {
    std::vector<grid::Field<ReturnRow>> fields;
    const QStringList h = headings();
    for (int col = 0; col < kCols; ++col)
        fields.push_back(grid::field<ReturnRow>(grid::Column(QStringLiteral("c%1").arg(col), h[col], 0),
                                                std::function<QVariant(const ReturnRow&)>(
                                                    [col](const ReturnRow& r) { return QVariant(r.cell(col)); })));
    m_model.setFields(std::move(fields));
    m_model.resize(kRows);
}

void ReturnEntry::setText(int r, int col, const QString& text) {
    m_model.update(r - 1, [&](ReturnRow& row) { row.setCell(col, text); });
}

void ReturnEntry::clearRow(int r) {
    m_model.update(r - 1, [](ReturnRow& row) { row = ReturnRow(); });
}

void ReturnEntry::clearAll() {
    m_model.updateAll([](ReturnRow& row) { row = ReturnRow(); });
}

void ReturnEntry::clearAfterSlip() {
    // Keeps only the slip; every other field, the Amount's pattern included, returns to its
    // default.
    m_model.updateAll([](ReturnRow& row) { row = ReturnRow{row.chargeSlip}; });
}

// The Amount is tested through its formatted cell text read back as money, not through the
// optional directly.
bool ReturnEntry::IsRowComplete(int r) const {
    const ReturnRow& x = row(r);
    return valueOf(x.qtyReturned) > 0 && moneyOf(x.cell(6)) > Money() && !x.code.trimmed().isEmpty() &&
           !x.chargeSlip.trimmed().isEmpty();
}

bool ReturnEntry::IsRowEmpty(int r) const {
    // Column 0 is skipped, so a row holding only a charge slip counts as empty, as after
    // clearAfterSlip.
    for (int col = 1; col < kCols; ++col)
        if (!text(r, col).trimmed().isEmpty())
            return false;
    return true;
}

bool ReturnEntry::AnyRowComplete() const {
    for (int r = 1; r <= kRows; ++r)
        if (IsRowComplete(r))
            return true;
    return false;
}

QString ReturnEntry::TotalAmount() const {
    // Sums the Amount text of every row, complete or not.
    Money total;
    for (int r = 1; r <= kRows; ++r)
        total += moneyOf(text(r, 6));
    return Vb::FormatPattern(total, QStringLiteral("###0.00"));
}

int ReturnEntry::FindDuplicateRow(const QString& code, const QString& chargeSlip) const {
    // Returns the first row matching both trimmed values, or 0; the row being filled can match
    // itself, so callers compare with their own row.
    for (int r = 1; r <= kRows; ++r)
        if (row(r).chargeSlip.trimmed() == chargeSlip.trimmed() && row(r).code.trimmed() == code.trimmed())
            return r;
    return 0;
}

std::vector<SaveSetRow> ReturnEntry::BuildSaveSet() const {
    std::vector<SaveSetRow> out;
    for (int r = 1; r <= kRows; ++r) {
        if (!IsRowComplete(r))
            continue;
        SaveSetRow s;
        // Copies the shown texts, so the Amount goes in its formatted form.
        for (int col = 0; col < 7; ++col)
            s[size_t(col)] = text(r, col);
        out.push_back(s);
    }
    return out;
}

std::vector<ReturnRow> ReturnEntry::CompleteRows() const {
    std::vector<ReturnRow> out;
    for (int r = 1; r <= kRows; ++r)
        if (IsRowComplete(r))
            out.push_back(row(r));
    return out;
}

std::vector<int> ReturnEntry::UnfinishedRows() const {
    std::vector<int> out;
    for (int r = 1; r <= kRows; ++r) {
        bool filled = true;
        // Tests columns 0 to 3 without trimming, so a cell holding only spaces counts as written.
        for (int col = 0; col <= 3; ++col)
            filled = filled && !text(r, col).isEmpty();
        if (filled && !IsRowComplete(r))
            out.push_back(r);
    }
    return out;
}

QString ReturnEntry::JoinedRemarks() const {
    QStringList reasons;
    for (int r = 1; r <= kRows; ++r)
        if (IsRowComplete(r))
            reasons << text(r, 7);
    return ReturnSend::joinRemarks(reasons);
}

bool ReturnEntry::IsReturnPending(db::Connection& c, const QString& admission, const QString& chargeSlip,
                                  const QString& itemCode) {
    // Any open row of the same admission, slip and item is enough: a null or empty RecordStatus
    // counts as open.
    return !c.query(QStringLiteral("SELECT 1 FROM INVENTORY.tbPharmaCommunication WHERE IDNum = ? AND ChargeSlip = ? "
                                   "AND ItemID = ? AND COALESCE(RecordStatus, '') = '' LIMIT 1"),
                    {admission, chargeSlip, itemCode})
                .isEmpty();
}

QString ReturnEntry::GetActualUnitPrice(db::Connection& c, const QString& chargeSlip, const QString& itemCode) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("INVENTORY.Pharma_GetActualAmount"), {chargeSlip, itemCode});
    // No row from the procedure gives "0"; otherwise the first row's Amount, formatted.
    if (rs.isEmpty())
        return QStringLiteral("0");
    return Vb::FormatPattern(Money::fromVariant(rs.value(0, QStringLiteral("Amount"))), QStringLiteral("##########.##"));
}

ReturnEntry::Lookup ReturnEntry::lookUp(int r, const QString& typed, const LookupContext& ctx, db::Connection& c,
                                        Tavorn::clsDrug& drug, Ostrel::clsIssuedMedicines& issued,
                                        const std::function<void(const QString&)>& notify) {
    const QString pid = ctx.patientId.trimmed();
    QString t = typed;
    QString slip;
    // A code issued to the admission that comes without a pick (pasted into
    // Code) takes the slip of its row, or the one slip it was issued under
    // here; under several, the user picks the line.
    const bool issuedHere = drug.QuantityIssued(pid, t.trimmed()) != 0;
    std::optional<Ostrel::IssuedLine> onlyLine;
    if (issuedHere && row(r).chargeSlip.isEmpty()) {
        std::vector<Ostrel::IssuedLine> lines =
            issued.linesAtLocation(pid, ctx.csrMode ? QStringLiteral("21") : QStringLiteral("20"));
        std::erase_if(lines, [&](const Ostrel::IssuedLine& l) { return l.itemCode.trimmed() != t.trimmed(); });
        if (lines.size() == 1)
            onlyLine = lines.front();
    }
    // 1. Is the text an item issued to the admission?  If not, a list.
    if (!issuedHere || (row(r).chargeSlip.isEmpty() && !onlyLine)) {
        if (!issuedHere && !t.trimmed().isEmpty())
            notify(QStringLiteral("That medicine was not posted to the patient."));
        if (!row(r).chargeSlip.isEmpty()) {
            t = issued.ShowList(pid, row(r).chargeSlip.trimmed(), ctx.patientName);
            slip = row(r).chargeSlip;
        } else {
            // The component is told the opposite of csrMode before listing; the slip is then
            // whatever the list's pick left in it.
            issued.DrugsORCSR = !ctx.csrMode;
            t = issued.ListIssuedbyDrugs(pid, ctx.csrMode ? QStringLiteral("List of Issued Supplies")
                                                          : QStringLiteral("List of Issued Medicines"));
            slip = issued.ChargeSlip;
        }
        // A list closed without a pick ends here: an empty code would match
        // an empty row below and be reported as a duplicate.
        if (t.isEmpty())
            return {Outcome::Closed, typed};
    } else {
        // What the issued-medicines component holds is its last pick's:
        // this item's slip and held quantity replace it.
        slip = onlyLine ? onlyLine->chargeSlip : row(r).chargeSlip;
        issued.ChargeSlip = slip;
        issued.IssuedQuantity = onlyLine ? onlyLine->held : issued.heldQuantity(pid, slip, t.trimmed());
    }
    // 2. An open return request of the same slip and item.
    if (IsReturnPending(c, pid, slip, t)) {
        notify(QStringLiteral("Pending return request was detected for this item with the same chargeslip."));
        return {Outcome::Pending, QString()};
    }
    // 3. The same item and slip in another row.
    Outcome outcome = Outcome::Accepted;
    const int n = FindDuplicateRow(t.trimmed(), slip);
    // n equal to r means the row already holds this item and slip: it is neither refused nor
    // refilled, and only the code is rewritten.
    if (n > 0 && n != r) {
        notify(QStringLiteral("Drug code is already in line ") + QLatin1Char(' ') + QString::number(n) + QLatin1Char('.'));
        outcome = Outcome::Refused;
    } else if (n == 0) {
        // 4. The item itself.
        if (!drug.SearchDrug(t, ctx.csrMode ? QStringLiteral("21") : QStringLiteral("20"), ctx.admissionBox)) {
            outcome = Outcome::Refused;
        } else {
            const QString desc = drug.DrugName + QLatin1Char(' ') + drug.Description;
            const QString stock = Vb::NumberText(drug.Invent.stockOnHand);
            // A price is fetched only for a held quantity above zero; otherwise the row keeps its
            // earlier unit price text, and the Amount below is computed from it.
            const QString price = issued.IssuedQuantity > 0 ? GetActualUnitPrice(c, slip.trimmed(), t.trimmed()) : QString();
            const QString held = Vb::NumberText(issued.IssuedQuantity);
            const QString issuedSlip = issued.ChargeSlip;
            m_model.update(r - 1, [&](ReturnRow& x) {
                x.description = desc;
                x.stock = stock;
                if (issued.IssuedQuantity > 0)
                    x.unitPriceText = price;
                x.qtyIssued = held;
                if (x.chargeSlip.isEmpty())
                    x.chargeSlip = issuedSlip;
                // The unit price times the typed quantity: "12.50" and "2" give an Amount of
                // 25.00.
                x.amount = moneyOf(x.unitPriceText).times(moneyOf(x.qtyReturned));
                x.amountPattern = kAmountAfterPick;
            });
        }
    }
    // 5. The code is written, also on a refusal.
    m_model.update(r - 1, [&](ReturnRow& x) { x.code = t; });
    return {outcome, t};
}

// Compares values: with Qty. Issued "5", a text of "6" is refused while "5" passes. The typed
// quantity itself is not stored here, only the Amount it yields.
bool ReturnEntry::commitQuantity(int r, const QString& text) {
    if (valueOf(row(r).qtyIssued) < valueOf(text))
        return false;
    m_model.update(r - 1, [&](ReturnRow& x) {
        x.amount = moneyOf(x.unitPriceText).times(moneyOf(text));
        x.amountPattern = kAmountAfterCommit;
    });
    return true;
}

} // namespace orvan::supplies
