/*
 * Rebuilds the grid from a nurse request. It clears the grid, takes the doctor from the first line
 * and writes each line in two updates, with the Stat box handled in between. Each row is priced at
 * the line amount per unit. When asked, the holiday rate is then tried on each filled row. Finally
 * the cursor goes to row 1, Dept, and the grid is marked changed.
 */
#include "outpatient/OutRequestPrefill.h"


namespace orvan::outpatient {

using requests::ChargeGrid;
using requests::ChargeRow;
namespace col = requests::col;

NurseFill fillFromNurseRequest(ChargeGrid& grid, OutPatientSurcharges& surcharges,
                               const std::vector<NurseRequestLine>& lines,
                               const std::function<bool(const QString&)>& isFixRate, bool holidayToday) {
    NurseFill fill;
    grid.Initialize_TableInput();
    if (!lines.empty()) {
        fill.doctorId = lines.front().doctorId;
        fill.doctorName = lines.front().doctorName;
    }
    // The rows are filled in one go: nothing else runs between them.
    int r = 1;
    for (const NurseRequestLine& l : lines) {
        grid.updateRow(r, [&](ChargeRow& row) {
            row.code = l.itemId;
            row.description = l.exam;
            row.quantity = l.quantity;
            row.dept = l.revenueId;
            row.type = l.type;
        });
        // Stat is clicked after the code and type are written but before this line's price. The
        // surcharge therefore recomputes the rows priced so far. Any line not typed "STAT" sets
        // holidayCleared.
        if (surcharges.isMarkup) {
            if (l.type == QLatin1String("STAT")) {
                // Only the first STAT line ticks the box: a box already
                // ticked is not clicked again, so the rows between keep
                // their own type.
                if (!fill.statTicked)
                    surcharges.chkStat_Click(true);
                fill.statTicked = true;
            } else {
                fill.holidayCleared = true;
            }
        }
        // The row amount is the unit amount times the quantity: 150.00 with quantity "2" gives
        // 300.00.
        const qint64 q = ChargeGrid::quantityValue(l.quantity);
        grid.updateRow(r, [&](ChargeRow& row) {
            row.basePrice = l.amount;
            row.price = l.amount;
            row.amount = l.amount * q;
            row.fixRate = isFixRate(l.itemId) ? QStringLiteral("Y") : QStringLiteral("N");
            row.nurse = requests::originOf(l);
        });
        ++r;
    }
    if (holidayToday) {
        // ApplyHolidayRate works on the current row, so each row 1 to n is made current before it
        // is tried.
        for (int i = 1; i <= int(lines.size()); ++i) {
            grid.setCurrentCell(i, col::Dept);
            if (surcharges.ApplyHolidayRate())
                ++fill.raisedForHoliday;
        }
    }
    grid.setCurrentCell(1, col::Dept);
    grid.mblnGridChanged = true;
    return fill;
}

} // namespace orvan::outpatient
