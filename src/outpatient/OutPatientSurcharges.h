#pragma once
// The out-patient request form's surcharges on its charge grid: the "&Stat"
// and "&Holiday/Sunday/After 5 P.M." boxes with the timer that settles
// their combination, the mark-up fee picked from a list, and the
// holiday-today rate of an exam row, over the request forms' shared
// surcharge rules (requests/Surcharges.h) with the out-patient's boxes.
#include "requests/ChargeGrid.h"

namespace orvan::outpatient {

class OutPatientSurcharges {
public:
    explicit OutPatientSurcharges(requests::ChargeGrid& grid) : m_grid(grid) {}

    bool isMarkup = false;        // gblnIsMarkup: the boxes and the timer act only then
    Money holidayRate;            // gdblHolidayRate, per cent
    Money mdblMarkupPct;          // the percent last picked

    // The boxes' handlers, each with its box's new state; True when they
    // recomputed the rows (the form then shows the plain total).
    bool chkStat_Click(bool ticked);
    bool chkHoliday_Click(bool ticked);
    // Settles both boxes once (the form's one-second timer); True when it
    // recomputed the rows.
    bool Timer1_Timer(bool statTicked, bool holidayTicked);
    // A row of the mark-up list picked, its percent as the list shows it;
    // False (nothing changed, the list stays open) when it is no number.
    bool grdMarkup_Click(const QString& percentText);
    // The mark-up box cleared: exam rows back to quantity × price.
    void markupCleared();
    // The holiday-today rate of the current row; True when it raised it.
    bool ApplyHolidayRate();

private:
    requests::ChargeGrid& m_grid;
};

} // namespace orvan::outpatient
