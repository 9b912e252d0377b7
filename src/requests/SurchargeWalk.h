#pragma once
// The one walk of the surcharges over a charge grid's rows, whatever the
// form's grid and row type: the STAT and holiday percent (the boxes and the
// one-second tick), the mark-up picked from the list and its clearing, and
// the holiday-today rate on a row just priced.  What a form does differently
// is data (SurchargeForm, one per form in its LookupForm); how a row type
// holds its cells is a SurchargeRow specialisation beside that row's grid.
//
// Every amount is recomputed from the row's own price (or typed fee), never
// from an amount a surcharge wrote; no step moves the grid's cursor.  The
// grid is any type with RowCount(), row(gridRow) and updateRow(gridRow, f),
// rows 1 .. RowCount() - 1 holding charges.
#include "platform/Money.h"

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

namespace orvan::requests::surcharges {

struct SurchargeForm {
    enum class Quantity {
        // The whole number a row is charged for (ChargeGrid::quantityValue).
        Charged,
        // The Quantity's leading number as it stands, an empty Quantity
        // counting one unit (so a row just priced shows the raised price).
        LeadingNumberEmptyOne,
    };
    Quantity quantity = Quantity::Charged;
    // A row whose amount is a typed fee is raised from the fee the user last
    // confirmed, whatever its quantity; a fee never confirmed keeps its
    // amount, so no surcharge is raised on a surcharge.
    bool feesFromConfirmedFee = false;
    // The mark-up and its clearing reach every row, blank ones included
    // (otherwise the section's rows only).
    bool markupEveryRow = false;
    // Rows of this department take this fixed mark-up whatever was picked,
    // their marker emptied.  Empty: none.
    QString fixedMarkupDept;
    Money fixedMarkupPercent;
    // The holiday rate raises a section row with a price or an amount
    // (otherwise only one with both).
    bool holidayOnPriceOrAmount = false;
    // A row with an amount but no price (a paid receipt's item) is left out
    // of the boxes' percent and the mark-up; otherwise it is recomputed from
    // no price like any other row.
    bool pricelessRowsKept = true;
};

// How a row type holds what the walk reads and writes; specialise it for
// each row type, with these static members:
//   QString dept(const Row&);  QString quantity(const Row&)  (as typed)
//   std::optional<Money> price(const Row&), amount(const Row&)  (none: blank)
//   void setAmount(Row&, Money);  void setType(Row&, const QString&)
//   void setHolidayPrice(Row&, Money)   the price the holiday rate raised
//   void surcharged(Row&, Money)        the unit price a surcharge computed
//   void markedUp(Row&, Money)          the mark-up that reached the row
//   void clearMarker(Row&)              a fixed mark-up's row
//   bool isFee(const Row&);  std::optional<Money> fee(const Row&)
template <class Row>
struct SurchargeRow;

// A unit price raised by a percent (not rounded): price + price × pct / 100.
Money raisedPrice(Money price, Money pct);
// The quantity a surcharge multiplies, by the form's reading.
Money quantityOf(const SurchargeForm& form, const QString& quantityText);

// The one reading of a paid row: a row charged at an amount without a unit
// price (a paid receipt's item).  What was paid stands, its quantity and its
// amount alike: the surcharges leave it, and a grid that holds a receipt's
// items locks its Quantity.
template <class Row>
bool paidAsIs(const Row& r) {
    using A = SurchargeRow<Row>;
    return A::amount(r).has_value() && !A::price(r).has_value();
}

namespace detail {

template <class Row>
bool takesFee(const SurchargeForm& f, const Row& r) {
    return f.feesFromConfirmedFee && SurchargeRow<Row>::isFee(r);
}

// A fee row with no confirmed fee keeps what it shows.
template <class Row>
bool writable(const SurchargeForm& f, const Row& r) {
    return !takesFee(f, r) || SurchargeRow<Row>::fee(r).has_value();
}

template <class Row>
Money unitAt(const Row& r, Money pct) {
    return raisedPrice(SurchargeRow<Row>::price(r).value_or(Money()), pct);
}

// The row's amount with its price (or fee) raised by pct.
template <class Row>
Money chargeAt(const SurchargeForm& f, const Row& r, Money pct) {
    using A = SurchargeRow<Row>;
    if (takesFee(f, r)) {
        if (const auto fee = A::fee(r))
            return raisedPrice(*fee, pct).roundedToCents();
        return A::amount(r).value_or(Money());
    }
    return unitAt(r, pct).times(quantityOf(f, A::quantity(r))).roundedToCents();
}

// Writes the raised amount where the row takes it; gives the amount the row
// stands at for the running total.
template <class Row>
Money raise(const SurchargeForm& f, Row& r, Money pct) {
    using A = SurchargeRow<Row>;
    const Money amount = chargeAt(f, r, pct);
    if (writable(f, r))
        A::setAmount(r, amount);
    return amount;
}

// A form that keeps its priceless rows leaves a paid row as paid: no
// surcharge reaches it.
template <class Row>
bool paidAsIs(const SurchargeForm& f, const Row& r) {
    return f.pricelessRowsKept && surcharges::paidAsIs(r) && !takesFee(f, r);
}

template <class Row>
bool markupReaches(const SurchargeForm& f, const Row& r, const QString& sectionID) {
    return (f.markupEveryRow || SurchargeRow<Row>::dept(r) == sectionID) && !paidAsIs(f, r);
}

} // namespace detail

// The boxes and the tick: every row with an amount (and a price or a fee)
// is raised by pct and keeps its raised unit price; the mark-up no longer
// raises it; a given type is written into the rows reached.  Gives the sum
// of their amounts.
template <class Grid>
Money recompute(const SurchargeForm& f, Grid& grid, Money pct, const QString& type = {}) {
    Money sum;
    for (int g = 1; g < grid.RowCount(); ++g) {
        using Row = std::decay_t<decltype(grid.row(g))>;
        if (!SurchargeRow<Row>::amount(grid.row(g)) || detail::paidAsIs(f, grid.row(g)))
            continue;
        grid.updateRow(g, [&](Row& r) {
            sum += detail::raise(f, r, pct);
            SurchargeRow<Row>::markedUp(r, Money());
            if (!detail::takesFee(f, r))
                SurchargeRow<Row>::surcharged(r, detail::unitAt(r, pct).roundedToCents());
            if (!type.isEmpty())
                SurchargeRow<Row>::setType(r, type);
        });
    }
    return sum;
}

// The mark-up pick on the rows it reaches; each keeps the percent that
// raised it.  Gives the sum of their amounts.
template <class Grid>
Money applyMarkup(const SurchargeForm& f, Grid& grid, Money pct, const QString& sectionID) {
    Money sum;
    for (int g = 1; g < grid.RowCount(); ++g) {
        using Row = std::decay_t<decltype(grid.row(g))>;
        if (!detail::markupReaches(f, grid.row(g), sectionID))
            continue;
        grid.updateRow(g, [&](Row& r) {
            const bool fixed = !f.fixedMarkupDept.isEmpty() && SurchargeRow<Row>::dept(r) == f.fixedMarkupDept;
            if (fixed)
                SurchargeRow<Row>::clearMarker(r);
            const Money p = fixed ? f.fixedMarkupPercent : pct;
            sum += detail::raise(f, r, p);
            SurchargeRow<Row>::markedUp(r, p);
        });
    }
    return sum;
}

// Clearing the mark-up: every row it reaches back to its amount without it.
template <class Grid>
void clearMarkup(const SurchargeForm& f, Grid& grid, const QString& sectionID) {
    for (int g = 1; g < grid.RowCount(); ++g) {
        using Row = std::decay_t<decltype(grid.row(g))>;
        if (!detail::markupReaches(f, grid.row(g), sectionID))
            continue;
        grid.updateRow(g, [&](Row& r) {
            if (detail::writable(f, r))
                SurchargeRow<Row>::setAmount(r, detail::chargeAt(f, r, Money()));
            SurchargeRow<Row>::markedUp(r, Money());
        });
    }
}

// The holiday-today rate on one section row: its price raised (to cents),
// its amount the quantity times that price (no mark-up raises it now).
// True when the row was raised.
template <class Grid>
bool applyHolidayRate(const SurchargeForm& f, Grid& grid, int gridRow, Money rate, const QString& sectionID) {
    if (gridRow < 1 || gridRow >= grid.RowCount())
        return false;
    using Row = std::decay_t<decltype(grid.row(gridRow))>;
    using A = SurchargeRow<Row>;
    const Row& row = grid.row(gridRow);
    const bool priced = A::price(row).has_value();
    const bool amounted = A::amount(row).has_value();
    if (A::dept(row) != sectionID || !(f.holidayOnPriceOrAmount ? priced || amounted : priced && amounted))
        return false;
    grid.updateRow(gridRow, [&](Row& r) {
        const Money unit = detail::unitAt(r, rate).roundedToCents();
        A::setHolidayPrice(r, unit);
        A::setAmount(r, unit.times(quantityOf(f, A::quantity(r))).roundedToCents());
        A::surcharged(r, unit);
        A::markedUp(r, Money());
    });
    return true;
}

// A charge form's one surcharge entry point for a section exam its look-up
// has just priced into a row: on a holiday (a rate given) the row is raised
// by the holiday rate through the form's walk; then the form shows its
// greeting (holiday) or clears it.  Every charge form's look-up calls this
// and nothing else after pricing an exam, so a typed exam is raised alike on
// each of them.
template <class Grid>
struct ExamSurcharge {
    SurchargeForm form;
    // The form's caption and total after the raise.
    std::function<void(bool holiday)> shown;

    // `holidayRate`: the day's rate in per cent, nothing when today is no
    // holiday.  True when the row was raised.
    bool examPriced(Grid& grid, int gridRow, std::optional<Money> holidayRate, const QString& sectionID) const {
        const bool raised = holidayRate && applyHolidayRate(form, grid, gridRow, *holidayRate, sectionID);
        if (shown)
            shown(holidayRate.has_value());
        return raised;
    }
};

} // namespace orvan::requests::surcharges
