/*
 * Applies the out-patient surcharges through the shared surcharge rules, with the section fixed to
 * "ZQ". The Stat and Holiday handlers and the timer do nothing and return false unless isMarkup is
 * set. Mark-up picks and clears do not depend on isMarkup.
 */
#include "outpatient/OutPatientSurcharges.h"

#include "requests/Surcharges.h"

namespace orvan::outpatient {

namespace col = requests::col;
namespace surcharges = requests::surcharges;

namespace {
const QString kSection = QStringLiteral("ZQ");
}

bool OutPatientSurcharges::chkStat_Click(bool ticked) {
    if (!isMarkup)
        return false;
    // Ticking Stat means 30 per cent with rows typed "STAT"; unticking means 0 per cent with rows
    // typed "ROUTINE".
    surcharges::recompute(m_grid, ticked ? 30 : 0, ticked ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"));
    return true;
}

bool OutPatientSurcharges::chkHoliday_Click(bool ticked) {
    if (!isMarkup)
        return false;
    surcharges::recompute(m_grid, ticked ? 30 : 0);
    return true;
}

bool OutPatientSurcharges::Timer1_Timer(bool stat, bool holiday) {
    if (!isMarkup)
        return false;
    // When the rule gives no percent for the pair of boxes, the rows stay as they are and the
    // result is false.
    const auto pct = surcharges::statHolidayPercent(holiday, stat);
    if (pct)
        surcharges::recompute(m_grid, *pct);
    return pct.has_value();
}

bool OutPatientSurcharges::grdMarkup_Click(const QString& percentText) {
    // A list row without a number picks nothing.
    const std::optional<Money> pct = Money::parse(percentText.trimmed());
    if (!pct)
        return false;
    // The percent is stored before the rows are raised, and only when the text parses.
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
    // The cursor moves to Type whether or not the row was raised.
    m_grid.setCurrentCol(col::Type);
    return raisedRow;
}

} // namespace orvan::outpatient
