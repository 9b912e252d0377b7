#pragma once
// A ward nurse's request read for the request forms' prefill, and the
// in-patient form's fill of its grid from it: each line a charge row that
// keeps its own nurse request number and its own type (ROUTINE or STAT),
// priced at the line's amount (the unit price, to the cent) times its
// quantity.
#include "ChargeGrid.h"
#include "platform/Money.h"

#include <functional>
#include <vector>

namespace orvan::db { class Recordset; }

namespace orvan::requests {

struct NurseRequestLine {
    QString idNum;         // the admission or visit the request was read for
    QString doctorId, doctorName;
    QString itemId, exam, quantity, revenueId, type;
    Money amount;          // the unit price the request carries
    QString requestNum;
};

// The lines of CLINICAL_AREA.sp_orvancommsearchexam's records for the
// admission or visit `idNum`, in their order.
std::vector<NurseRequestLine> nurseRequestLines(const db::Recordset& rs, const QString& idNum);
// The communication-file row a line was read from, which the charge row
// filled from it keeps (both request forms' fills).
NurseOrigin originOf(const NurseRequestLine& l);

// The site's switches the in-patient fill reads.
struct NurseFillSwitches {
    bool isMarkup = false;          // gblnIsMarkup: the Stat and holiday boxes act
    bool keepsHolidayBox = false;   // the site keeps the holiday box as it stood (JEB)
    bool holidayToday = false;      // gblnIsHolidayToday
    Money holidayRate;              // gdblHolidayRate
    QString sectionID;              // gstrRevenueID
};

// What the boxes beside the grid show after the fill.
struct NurseFillBoxes {
    bool statTicked = false;        // a STAT line, with the mark-up switch on
    bool holidayCleared = false;
};

// The in-patient fill: the grid holds the lines and one entry row.  With the
// mark-up switch on, a STAT line ticks Stat, and every row then takes the
// Stat percent as the box's tick would give it, each keeping its own type;
// any other line clears the holiday box, as does every site but JEB.  On a
// holiday every section row with a price is raised once, after that.
// `isFixRate` answers IsFixrateComm for an item.  Nothing to fill changes
// nothing.
NurseFillBoxes fillInPatientNurseRows(ChargeGrid& grid, const std::vector<NurseRequestLine>& lines,
                                      const std::function<bool(const QString&)>& isFixRate, const NurseFillSwitches& site);

} // namespace orvan::requests
