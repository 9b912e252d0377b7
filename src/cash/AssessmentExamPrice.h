#pragma once
// The price of a section exam on a cash assessment: the cash form's chain of
// the shared rate steps (the base rate by site, then hospital socialized
// pricing, then HMO socialized pricing, each later stage overriding the
// earlier one when it sets a rate).  Every fact is given (the caller reads
// the exam's rates, the visit and the room through the shared look-ups of
// requests::pricing), so the whole rule is tested as a table.
#include "platform/Money.h"
#include "requests/LookupForm.h"

#include <QString>
#include <array>

namespace orvan::cash {

struct AssessmentPatientFacts {
    QString idNum;           // as typed in txtIDNum ("CASH", a visit "…B", an admission number)
    QString roomClass;       // txtRoomClassID
    QString roomStationID;   // RoomStationID
    bool erVisit = false;    // Check_IfERRate of the trimmed number
    bool planCI = false;     // modGlobalsFn::IsOutPatientPlanCI
    bool icuStation = false; // Check_IfICURate of the trimmed number
};

struct AssessmentRateSwitches {
    QString clientName;                        // gstrClientName
    bool isAllowERRate = false;                // gblnIsAllowERRate
    bool isAllowAssessmentRateG = false;       // gblnIsAllowAssessmentRateG
    bool allowHospitalASocializedPricing = false;
    bool allowHMOSocializedPricing = false;    // as reloaded before the look-up
};

struct AssessmentExamRates {
    std::array<Money, 9> rate{};   // RateA .. RateI of the exam record
    Money erRate;                  // GetERRate (RateI of the exam master)
    Money icuRate;                 // GetICURate (ICURate of the exam master)
};

// The cash assessment's chain: AssessmentBase; HospitalASocialized then
// HospitalAVisit; HmoSocialized then HmoSocializedVisit.  Classes "A" to
// "G"; the record's rates as stored, only the ER, intensive-care and plan
// rates rounded.
const requests::RateChain& assessmentRateChain();

// The cash form's row of the request forms' look-up table: its chain; a
// stock item refused without stock, with no formulary question, no
// inactive or company-price step, and a closed list searched as typed
// (so "Item not found on file."); no message of its own for a doctor list
// closed without a choice (the window says "Invalid Code").
const requests::LookupForm& assessmentLookupForm();

Money assessmentExamPrice(const AssessmentExamRates& rates, const AssessmentPatientFacts& patient,
                          const AssessmentRateSwitches& site);

} // namespace orvan::cash
