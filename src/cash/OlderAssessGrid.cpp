/*
 * Helpers for the older assessment grid's six columns: their field definitions, amount arithmetic,
 * the row limit, duplicate codes, key filtering and the Enter path through the cells. Every
 * numeric read goes through readMoney, so the same text gives the same value whether it is
 * multiplied, totalled or checked against the limit.
 */
#include "cash/OlderAssessGrid.h"

#include "core/Vb.h"
#include "platform/Money.h"
#include "requests/ChargeGrid.h"

namespace orvan::cash {

namespace {
// A number too large for an amount reads past the entry limit (as
// Vb::AmountOf reads it), so the row limit refuses it rather than take it
// as 0.
Money readMoney(const QString& text) {
    if (const auto m = Money::parse(text))
        return *m;
    // Text that is neither money nor numeric reads as zero.
    return Vb::IsNumeric(text) ? Vb::AmountOf(text) : Money();
}
} // namespace

std::vector<grid::Field<AssessLine>> assessFields() {
    using grid::Column;
    using grid::textField;
    // The first column is a blank marker that shows no value.
    return {grid::field(Column(QString(), QString(), 200), std::function<QVariant(const AssessLine&)>([](const AssessLine&) { return QVariant(); })),
            textField(Column(QStringLiteral("Code"), QStringLiteral("Exam Code"), 1125), &AssessLine::code),
            textField(Column(QStringLiteral("Name"), QStringLiteral("Exam Name"), 3750), &AssessLine::name),
            textField(Column(QStringLiteral("Price"), QStringLiteral("Exam Price"), 1125).right(), &AssessLine::price),
            textField(Column(QStringLiteral("Quantity"), QStringLiteral("Quantity"), 1000).right(), &AssessLine::quantity),
            textField(Column(QStringLiteral("Amount"), QStringLiteral("Amount"), 1000).right(), &AssessLine::amount)};
}

QString assessAmount(const QString& price, const QString& quantity) {
    return readMoney(price).times(readMoney(quantity)).toPlain(2);
}

bool assessRowPassesLimit(const AssessLine& line, int col) {
    // An Amount edit is checked alone, with a quantity of one. A Price or Quantity edit checks
    // price times quantity, a blank quantity counting as one, and any other column returns false.
    if (col == assess::Amount)
        return requests::rowPassesLimit(readMoney(line.amount), Money::fromInt(1));
    if (col != assess::Price && col != assess::Quantity)
        return false;
    const Money quantity = line.quantity.trimmed().isEmpty() ? Money::fromInt(1) : readMoney(line.quantity);
    return requests::rowPassesLimit(readMoney(line.price), quantity);
}

QString assessTotal(const std::vector<AssessLine>& lines) {
    Money total;
    for (const AssessLine& l : lines)
        total += readMoney(l.amount);
    return total.toPlain(2);
}

bool assessDuplicate(const std::vector<AssessLine>& lines, int row, const QString& code) {
    for (int r = 0; r < int(lines.size()); ++r)
        if (r != row && lines[size_t(r)].code == code)
            return true;
    return false;
}

std::optional<QChar> assessKey(int col, QChar typed) {
    if (col == assess::Code)
        return typed.toUpper();
    // Codes are turned to capitals as typed. In Quantity, printable keys other than digits, the
    // point and the signs are dropped, while control keys such as backspace pass.
    if (col == assess::Quantity && typed.unicode() >= ' ' && !QStringLiteral("1234567890.+-").contains(typed))
        return std::nullopt;
    return typed;
}

std::optional<QPoint> assessNextCell(int row, int col) {
    // Enter moves to the next column on the right, skipping Name. Past the last column it goes to
    // the next row's Code, and from row kItemRows onward it stops.
    for (int c = col + 1; c < assess::Count; ++c)
        if (c != assess::Name)
            return QPoint(c, row);
    if (row >= assess::kItemRows)
        return std::nullopt;
    return QPoint(assess::Code, row + 1);
}

QString hashesFormat(const QString& amount) {
    QString s = readMoney(amount).toPlain(2);
    // A zero before the point is dropped: 0.50 becomes ".50", -0.25 becomes "-.25", and 12.30
    // stays as it is.
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

} // namespace orvan::cash
