// The issued-medicines component's pick window.
#include "platform/suite/Ostrel.h"
#include "platform/suite/PickList.h"

namespace Ostrel {

namespace {
QString quantityText(double q) {
    return QString::number(q, 'g', 15);
}
} // namespace

int clsIssuedMedicines::pick(const QString& caption, const std::vector<IssuedLine>& lines) {
    // Typing narrows the lines by code or name; the index handed back is the
    // line's place in the full list, since one item may stand under two slips.
    std::vector<int> shown;
    orvan::suite::PickList list(
        QStringLiteral("frmIssuedMedicines"), caption,
        {QStringLiteral("Code"), QStringLiteral("Item"), QStringLiteral("Charge Slip / Held")},
        [&lines, &shown](const QString& text) {
            const QString t = text.trimmed();
            QVector<orvan::suite::PickRow> rows;
            shown.clear();
            for (int i = 0; i < int(lines.size()); ++i) {
                const IssuedLine& l = lines[size_t(i)];
                if (!t.isEmpty() && !l.itemCode.startsWith(t, Qt::CaseInsensitive) &&
                    !l.name.startsWith(t, Qt::CaseInsensitive))
                    continue;
                shown.push_back(i);
                rows.push_back({l.itemCode, l.name, l.chargeSlip + QStringLiteral(" / ") + quantityText(l.held)});
            }
            return rows;
        },
        QString());
    if (!list.pick())
        return -1;
    const int at = list.chosenIndex();
    return at >= 0 && at < int(shown.size()) ? shown[size_t(at)] : -1;
}

} // namespace Ostrel
