#pragma once
// The out-patient request form's prefill of a ward nurse's request: the
// request's lines become charge rows, each keeping the communication-file
// row it came from, priced at the line's amount as the unit price.  The first "STAT"
// line ticks the Stat box as it is filled (surcharging and re-typing the
// rows already there; a later one finds the box ticked);
// on a holiday every exam row with a price is raised once, after the fill.
#include "outpatient/OutPatientSurcharges.h"
#include "requests/NursePrefill.h"

#include <functional>
#include <vector>

namespace orvan::outpatient {

// The request's lines as both request forms read them.
using requests::NurseRequestLine;
using requests::nurseRequestLines;

struct NurseFill {
    QString doctorId, doctorName;     // of the first line
    bool statTicked = false;
    bool holidayCleared = false;      // a line not of type "STAT" clears the Holiday box
    int raisedForHoliday = 0;         // rows the holiday-today rate raised
};

// Fills the grid from the lines (the grid's previous rows go).  `isFixRate`
// answers IsFixrateComm for an item; `holidayToday` runs the holiday rate
// over the filled rows.
NurseFill fillFromNurseRequest(requests::ChargeGrid& grid, OutPatientSurcharges& surcharges,
                               const std::vector<NurseRequestLine>& lines,
                               const std::function<bool(const QString&)>& isFixRate, bool holidayToday);

} // namespace orvan::outpatient
