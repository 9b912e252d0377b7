#include "Surcharges.h"

#include "core/Vb.h"

namespace orvan::requests::surcharges {

namespace {

bool blank(const std::optional<Money>& amount) { return !amount.has_value(); }

Money raised(Money price, Money pct) { return raisedPrice(price, pct); }

} // namespace

Money raisedPrice(Money price, Money pct) { return price + price.percent(pct); }

std::optional<int> statHolidayPercent(bool holiday, bool stat) {
    if (holiday && stat)
        return 50;
    if (holiday || stat)
        return 30;
    return std::nullopt;
}

void recompute(ChargeGrid& grid, int pct, const QString& type) {
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (blank(grid.row(r).amount))
            continue;
        grid.updateRow(r, [&](ChargeRow& row) {
            const Money unit = raised(row.price.value_or(Money()), Money::fromInt(pct));
            row.amount = (unit * ChargeGrid::quantityValue(row.quantity)).roundedToCents();
            row.surchargedPrice = unit.roundedToCents();
            if (!type.isEmpty())
                row.type = type;
        });
    }
}

void applyMarkup(ChargeGrid& grid, Money pct, const QString& sectionID) {
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (grid.row(r).dept != sectionID)
            continue;
        grid.updateRow(r, [&](ChargeRow& row) {
            const Money unit = raised(row.price.value_or(Money()), pct);
            row.amount = (unit * ChargeGrid::quantityValue(row.quantity)).roundedToCents();
            row.markupPercent = pct;
        });
    }
}

void clearMarkup(ChargeGrid& grid, const QString& sectionID) {
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (grid.row(r).dept != sectionID)
            continue;
        grid.updateRow(r, [&](ChargeRow& row) {
            row.amount = (row.price.value_or(Money()) * ChargeGrid::quantityValue(row.quantity)).roundedToCents();
            row.markupPercent = Money();
        });
    }
}

bool applyHolidayRate(ChargeGrid& grid, int gridRow, Money rate, const QString& sectionID) {
    const ChargeRow& row = grid.row(gridRow);
    if (gridRow < 1 || gridRow >= grid.RowCount() || row.dept != sectionID || !row.price || blank(row.amount))
        return false;
    grid.updateRow(gridRow, [&](ChargeRow& r) {
        const Money unit = raised(*r.price, rate).roundedToCents();
        r.price = unit;
        r.amount = (unit * ChargeGrid::quantityValue(r.quantity)).roundedToCents();
        r.surchargedPrice = unit;
    });
    return true;
}

std::optional<QString> marqueeTick(int& pos, const QString& greeting) {
    if (pos > greeting.size()) {
        pos = 1;
        return std::nullopt;
    }
    return greeting.left(pos++);
}

Money markupPercentOf(const QString& text) { return Vb::ValMoney(text); }

} // namespace orvan::requests::surcharges
