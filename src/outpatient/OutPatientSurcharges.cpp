#include "outpatient/OutPatientSurcharges.h"

#include "core/Vb.h"

namespace orvan::outpatient {

using requests::ChargeGrid;
using requests::ChargeRow;
namespace col = requests::col;

namespace {

// The unit price raised by a percent, to the cent.
Money raised(Money price, Money pct) { return (price + price.percent(pct)).roundedToCents(); }

} // namespace

void OutPatientSurcharges::recompute(qint64 percent, const QString& type) {
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        if (!m_grid.row(r).amount)
            continue;
        const int q = m_grid.quantityOf(r);
        m_grid.updateRow(r, [&](ChargeRow& row) {
            const Money unit = raised(row.price.value_or(Money()), Money::fromInt(percent - 100));
            row.amount = unit * q;
            row.surchargedPrice = unit;
            if (!type.isEmpty())
                row.type = type;
        });
    }
}

void OutPatientSurcharges::chkStat_Click(bool ticked) {
    if (!isMarkup)
        return;
    recompute(ticked ? 130 : 100, ticked ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"));
}

void OutPatientSurcharges::chkHoliday_Click(bool ticked) {
    if (!isMarkup)
        return;
    recompute(ticked ? 130 : 100, QString());
}

void OutPatientSurcharges::Timer1_Timer(bool stat, bool holiday) {
    if (!isMarkup || (!stat && !holiday))
        return;
    recompute(stat && holiday ? 150 : 130, QString());
}

bool OutPatientSurcharges::grdMarkup_Click(const QString& percentText) {
    const std::optional<Money> pct = Money::parse(percentText.trimmed());
    if (!pct)
        return false;
    mdblMarkupPct = *pct;
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        if (m_grid.row(r).dept != QLatin1String("ZQ"))
            continue;
        const int q = m_grid.quantityOf(r);
        m_grid.updateRow(r, [&](ChargeRow& row) { row.amount = raised(row.price.value_or(Money()), *pct) * q; });
    }
    return true;
}

void OutPatientSurcharges::markupCleared() {
    mdblMarkupPct = Money();
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        if (m_grid.row(r).dept != QLatin1String("ZQ"))
            continue;
        const int q = m_grid.quantityOf(r);
        m_grid.updateRow(r, [&](ChargeRow& row) { row.amount = row.price.value_or(Money()).roundedToCents() * q; });
    }
}

bool OutPatientSurcharges::ApplyHolidayRate() {
    const int r = m_grid.CurrentRow();
    const ChargeRow& row = m_grid.row(r);
    bool raisedRow = false;
    if (row.dept == QLatin1String("ZQ") && row.price && row.amount) {
        const int q = m_grid.quantityOf(r);
        m_grid.updateRow(r, [&](ChargeRow& x) {
            const Money unit = raised(x.price.value_or(Money()), holidayRate);
            x.price = unit;
            x.amount = unit * q;
            x.surchargedPrice = unit;
        });
        raisedRow = true;
    }
    m_grid.setCurrentCol(col::Type);
    return raisedRow;
}

} // namespace orvan::outpatient
