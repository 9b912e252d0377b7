/*
 * Decides whether a charge grid may be saved: the requesting doctor first, then each row from 1 in
 * order, giving back the first refusal found. leadingUnsignedAmount supplies the zero-amount
 * check's reading of an amount cell.
 */
#include "requests/ChargeEntryChecks.h"

#include "requests/ChargeGrid.h"

namespace orvan::requests {

Money leadingUnsignedAmount(const QString& text) {
    const QString t = text.trimmed();
    QString number;
    bool point = false;
    // Only ASCII digits count, and a second point ends the number: "1.2.3" reads 1.2.
    for (const QChar c : t) {
        if (c.isDigit() && c.unicode() < 128)
            number += c;
        else if (c == u'.' && !point)
            point = true, number += c;
        else
            break;
    }
    // Nothing, a lone point, or text Money::parse rejects reads zero.
    if (number.isEmpty() || number == QLatin1String("."))
        return Money();
    return Money::parse(number).value_or(Money());
}

std::optional<ChargeEntryRefusal> chargeEntryRefusal(const ChargeGrid& grid, const QString& doctorId,
                                                     const QString& doctorName) {
    // Either box filled is enough; only this refusal sends the focus to the doctor's code box.
    if (doctorName.isEmpty() && doctorId.isEmpty())
        return ChargeEntryRefusal{QStringLiteral("Incomplete Data. Enter requesting doctor."), QStringLiteral("Message"), true};
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString dept = grid.CellText(r, col::Dept).trimmed();
        const QString code = grid.CellText(r, col::Code).trimmed();
        const QString desc = grid.CellText(r, col::Description).trimmed();
        const QString amount = grid.CellText(r, col::Amount).trimmed();
        if (!desc.isEmpty() && code.isEmpty() && dept.isEmpty())
            return ChargeEntryRefusal{QStringLiteral("Please check your entry for RevenueID and Code."), QString()};
        if (!code.isEmpty() && dept.isEmpty())
            return ChargeEntryRefusal{QStringLiteral("RevenueID is Missing. Please check your entry."), QString()};
        if (!dept.isEmpty() && code.isEmpty())
            return ChargeEntryRefusal{QStringLiteral("Code is Missing. Please check your entry."), QString()};
        // An empty amount cell is never refused; a blank entry row passes every check.
        if (!amount.isEmpty() && leadingUnsignedAmount(amount).isZero())
            return ChargeEntryRefusal{QStringLiteral("You cannot post zero amount. Please check your entry."),
                                      QStringLiteral("Message")};
    }
    return std::nullopt;
}

} // namespace orvan::requests
