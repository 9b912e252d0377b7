/*
 * Turns a nurse-request recordset into lines and fills the in-patient grid from them. Each line
 * becomes one priced row that carries its origin, followed by one empty entry row. Once every row
 * is written, the Stat percent and then the holiday rate are applied across the rows.
 */
#include "requests/NursePrefill.h"

#include "core/Vb.h"
#include "platform/database/Recordset.h"
#include "requests/Surcharges.h"

namespace orvan::requests {

// Columns are read by name for each record in order; only idNum is trimmed.
std::vector<NurseRequestLine> nurseRequestLines(const db::Recordset& rs, const QString& idNum) {
    std::vector<NurseRequestLine> out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        auto t = [&](const char* name) { return rs.text(i, QString::fromLatin1(name)); };
        out.push_back({idNum.trimmed(), t("DoctorID"), t("DoctorName"), t("ItemID"), t("Exam"), t("Quantity"), t("RevenueID"), t("Type"),
                       Money::fromVariant(rs.value(i, QStringLiteral("Amount"))), t("Requestnum")});
    }
    return out;
}

NurseOrigin originOf(const NurseRequestLine& l) { return {l.idNum, l.requestNum, l.revenueId, l.itemId}; }

NurseFillBoxes fillInPatientNurseRows(ChargeGrid& grid, const std::vector<NurseRequestLine>& lines,
                                      const std::function<bool(const QString&)>& isFixRate, const NurseFillSwitches& site) {
    NurseFillBoxes boxes;
    if (lines.empty())
        return boxes;
    grid.Initialize_TableInput(int(lines.size()) + 2);
    std::vector<ChargeRow> rows;
    for (const NurseRequestLine& l : lines) {
        ChargeRow r;
        r.dept = l.revenueId;
        r.code = l.itemId;
        r.description = l.exam;
        r.type = l.type;
        // The ward's quantity text is rewritten as the number it reads as.
        r.quantity = Vb::NumberText(Vb::NumberOf(l.quantity));
        const Money unit = l.amount.roundedToCents();
        r.basePrice = unit;
        r.price = unit;
        // The amount is the rounded unit price times the quantity; for example, a unit price of
        // 12.50 with quantity 3 gives 37.50.
        r.amount = unit * ChargeGrid::quantityValue(r.quantity);
        r.fixRate = isFixRate(r.code) ? QStringLiteral("Y") : QStringLiteral("N");
        r.nurse = originOf(l);
        // A mixed request can both tick Stat and clear the holiday box; without the mark-up switch
        // neither happens here.
        if (site.isMarkup) {
            if (l.type == QLatin1String("STAT"))
                boxes.statTicked = true;
            else
                boxes.holidayCleared = true;
        }
        rows.push_back(r);
    }
    rows.emplace_back();
    grid.model().setRows(rows);
    if (!site.keepsHolidayBox)
        boxes.holidayCleared = true;
    // The Stat box's percent on every row with a price, the types as the ward gave them.
    if (boxes.statTicked)
        surcharges::recompute(grid, *surcharges::statHolidayPercent(false, true));
    // Runs after the Stat recompute, so the holiday rate is applied on top of it, once for each
    // row index from 1 to the line count.
    if (site.holidayToday)
        for (int r = 1; r <= int(lines.size()); ++r)
            surcharges::applyHolidayRate(grid, r, site.holidayRate, site.sectionID);
    return boxes;
}

} // namespace orvan::requests
