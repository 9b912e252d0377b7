/*
 * Binds the request grid to the shared surcharge walk by forwarding each entry point with one
 * default-built SurchargeForm. It also holds the small helpers the request forms call around that
 * walk: the STAT/holiday percent choice, today's holiday rate from modGlobals, one marquee step
 * and the mark-up text reading. None of these keeps state of its own; the marquee position lives
 * with the caller.
 */
#include "Surcharges.h"

#include "core/Vb.h"
#include "core/modGlobals.h"

namespace orvan::requests::surcharges {

namespace {
// The request forms' row of the differences: every default.
const SurchargeForm kRequestForm;
} // namespace

Money raisedPrice(Money price, Money pct) { return price + price.percent(pct); }

Money quantityOf(const SurchargeForm& form, const QString& text) {
    // LeadingNumberEmptyOne reads a blank text as one and any other text by its leading number, so
    // fractions stay; Charged goes on to ChargeGrid::quantityValue and counts whole units.
    switch (form.quantity) {
    case SurchargeForm::Quantity::LeadingNumberEmptyOne:
        return text.trimmed().isEmpty() ? Money::fromInt(1) : Vb::ValMoney(text);
    case SurchargeForm::Quantity::Charged:
        break;
    }
    // Charged, and any value the switch does not list, leaves the switch through its break and
    // ends here.
    return Money::fromInt(ChargeGrid::quantityValue(text));
}

std::optional<int> statHolidayPercent(bool holiday, bool stat) {
    if (holiday && stat)
        return 50;
    if (holiday || stat)
        return 30;
    return std::nullopt;
}

void recompute(ChargeGrid& grid, int pct, const QString& type) {
    // The int percent becomes Money for the shared walk; every forwarder here passes the same
    // kRequestForm.
    recompute(kRequestForm, grid, Money::fromInt(pct), type);
}

void applyMarkup(ChargeGrid& grid, Money pct, const QString& sectionID) {
    applyMarkup(kRequestForm, grid, pct, sectionID);
}

void clearMarkup(ChargeGrid& grid, const QString& sectionID) { clearMarkup(kRequestForm, grid, sectionID); }

bool applyHolidayRate(ChargeGrid& grid, int gridRow, Money rate, const QString& sectionID) {
    return applyHolidayRate(kRequestForm, grid, gridRow, rate, sectionID);
}

std::optional<Money> holidayRateToday() {
    // Only the holiday flag decides; the rate comes back as held, zero included.
    if (!modGlobals.gblnIsHolidayToday)
        return std::nullopt;
    return modGlobals.gdblHolidayRate;
}

std::optional<QString> marqueeTick(int& pos, const QString& greeting) {
    // With a two-character greeting, pos 1 shows one character and pos 2 both. Pos 3 resets to 1
    // and returns nothing, so one cycle is three ticks.
    if (pos > greeting.size()) {
        pos = 1;
        return std::nullopt;
    }
    return greeting.left(pos++);
}

Money markupPercentOf(const QString& text) { return Vb::ValMoney(text); }

} // namespace orvan::requests::surcharges
