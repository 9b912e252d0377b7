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
#include <functional>

namespace orvan::db { class Connection; }
namespace Fennix { struct VEKExamRecordType; class clsCodeSearch; }

namespace orvan::cash {

class AssessmentGrid;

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

// What the window's boxes say of its patient.
struct AssessmentPatientBoxes {
    QString idNum;           // txtIDNum as typed
    QString roomClass;       // txtRoomClassID
    QString roomStationID;   // RoomStationID
};

// The price of a found exam for the window's patient: the facts read through
// the request forms' look-ups (the HMO switch read again from the site table
// first), the record's rates with the master's ER and intensive-care rates.
Money assessmentExamPriceFor(db::Connection& c, const Fennix::VEKExamRecordType& exam, const AssessmentPatientBoxes& p);

// The exam look-up of a "ZQ" row, its steps in their order: the section's
// exam list searched for the typed code, the found exam priced, the
// patient's charges of the day looked at (also when nothing was found, with
// an empty code), the price put in RoutinePrice, a duplicate refused ("Exam
// already selected.", the code emptied), then the row written and the
// form's surcharge entry point called.  True when the row took an exam.
struct AssessmentExamSteps {
    Fennix::clsCodeSearch& search;
    std::function<Money(const Fennix::VEKExamRecordType&)> price;
    std::function<void(const QString& examCode)> dailyCharges;
    // After the row took its exam: the holiday raise and greeting.
    std::function<void()> examPriced;
};
bool lookupAssessmentExam(AssessmentGrid& grid, const QString& typed, const AssessmentExamSteps& steps);

} // namespace orvan::cash
