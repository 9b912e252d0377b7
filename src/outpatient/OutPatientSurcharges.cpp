#include "outpatient/OutPatientSurcharges.h"

#include "requests/Surcharges.h"

namespace orvan::outpatient {

namespace col = requests::col;
namespace surcharges = requests::surcharges;

namespace {
const QString kSection = QStringLiteral("ZQ");
}

void OutPatientSurcharges::chkStat_Click(bool ticked) {
    if (!isMarkup)
        return;
    surcharges::recompute(m_grid, ticked ? 30 : 0, ticked ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"));
}

void OutPatientSurcharges::chkHoliday_Click(bool ticked) {
    if (!isMarkup)
        return;
    surcharges::recompute(m_grid, ticked ? 30 : 0);
}

void OutPatientSurcharges::Timer1_Timer(bool stat, bool holiday) {
    if (!isMarkup)
        return;
    if (const auto pct = surcharges::statHolidayPercent(holiday, stat))
        surcharges::recompute(m_grid, *pct);
}

bool OutPatientSurcharges::grdMarkup_Click(const QString& percentText) {
    // A list row without a number picks nothing.
    const std::optional<Money> pct = Money::parse(percentText.trimmed());
    if (!pct)
        return false;
    mdblMarkupPct = *pct;
    surcharges::applyMarkup(m_grid, *pct, kSection);
    return true;
}

void OutPatientSurcharges::markupCleared() {
    mdblMarkupPct = Money();
    surcharges::clearMarkup(m_grid, kSection);
}

bool OutPatientSurcharges::ApplyHolidayRate() {
    const bool raisedRow = surcharges::applyHolidayRate(m_grid, m_grid.CurrentRow(), holidayRate, kSection);
    m_grid.setCurrentCol(col::Type);
    return raisedRow;
}

} // namespace orvan::outpatient
