#pragma once
// The surcharges a request's rows take after they are priced: the STAT and
// holiday/after-hours percent on every row with an amount, the mark-up chosen
// from the mark-up list on the section's rows, and the holiday-today rate
// that raises a section exam when it is priced.  Each recomputes amounts from
// the row's own Price and quantity (never from an amount another wrote) and
// addresses cells without moving the grid's cursor.  A row's quantity reads
// as ChargeGrid::quantityValue reads it, so every amount is quantity times
// the (raised) unit price, rounded to cents.  The walk itself is the one
// every form shares (SurchargeWalk.h): these give it the request grid.
#include "ChargeGrid.h"
#include "SurchargeWalk.h"
#include "platform/Money.h"

#include <optional>

namespace orvan::requests::surcharges {

// The request grid's row: typed money cells are optional (none: blank), the
// holiday rate raises the price itself, and each row keeps the unit price
// and the mark-up its bill line carries.  No row holds a typed fee.
template <>
struct SurchargeRow<ChargeRow> {
    static QString dept(const ChargeRow& r) { return r.dept; }
    static QString quantity(const ChargeRow& r) { return r.quantity; }
    static std::optional<Money> price(const ChargeRow& r) { return r.price; }
    static std::optional<Money> amount(const ChargeRow& r) { return r.amount; }
    static void setAmount(ChargeRow& r, Money m) { r.amount = m; }
    static void setType(ChargeRow& r, const QString& t) { r.type = t; }
    static void setHolidayPrice(ChargeRow& r, Money p) { r.price = p; }
    static void surcharged(ChargeRow& r, Money unit) { r.surchargedPrice = unit; }
    static void markedUp(ChargeRow& r, Money pct) { r.markupPercent = pct; }
    static void clearMarker(ChargeRow&) {}
    static bool isFee(const ChargeRow&) { return false; }
    static std::optional<Money> fee(const ChargeRow&) { return std::nullopt; }
};

// The percent of the STAT and holiday boxes together: 50 with both ticked,
// 30 with one, nothing with neither (the timer then leaves the amounts).
std::optional<int> statHolidayPercent(bool holiday, bool stat);

// Every row with an amount and a price: Amount := quantity × (Price + Price
// × pct / 100); with a type given, the row's Type takes it ("STAT"/"ROUTINE");
// the row keeps the raised unit price as its surcharged price, and no
// mark-up percent.  Rows with a blank amount, and a paid receipt's rows (an
// amount without a price), keep their cells.
void recompute(ChargeGrid& grid, int pct, const QString& type = {});

// The section's rows (department `sectionID`): Amount := quantity × Price
// raised by the mark-up; each keeps the percent for its bill line.  Other
// departments' rows, and a paid receipt's rows, are untouched.
void applyMarkup(ChargeGrid& grid, Money pct, const QString& sectionID);
// The section's rows: Amount := quantity × Price, their mark-up percent 0.
void clearMarkup(ChargeGrid& grid, const QString& sectionID);

// A section row with a price and an amount: Price raised by the holiday
// rate, Amount := quantity × the raised price, which is also the row's
// surcharged price; the base price stays.  True when the row was raised.
bool applyHolidayRate(ChargeGrid& grid, int gridRow, Money rate, const QString& sectionID);

// The day's holiday rate in per cent (gdblHolidayRate) when today is a
// holiday (gblnIsHolidayToday), nothing otherwise: what a look-up hands the
// form's ExamSurcharge.
std::optional<Money> holidayRateToday();

// The request grid's surcharge entry point.
using RequestExamSurcharge = ExamSurcharge<ChargeGrid>;

// One tick of the holiday greeting's marquee at `pos` (the characters it
// shows next): past the greeting's end it starts again at 1 and the label
// stays (nothing returned); otherwise the label shows the first `pos`
// characters and `pos` moves on.  A cycle lasts the greeting's length + 1.
std::optional<QString> marqueeTick(int& pos, const QString& greeting);

// The percent text of a mark-up list row as the list shows it ("10", "12.5");
// a text that is not a number reads its leading number.
Money markupPercentOf(const QString& text);

} // namespace orvan::requests::surcharges
