#pragma once
// The price of a section exam on a cash assessment: the base rate by site,
// then hospital socialized pricing, then HMO socialized pricing, each later
// stage overriding the earlier one when it sets a rate.  Every fact is given
// (the caller reads the exam's rates, the visit and the room), so the whole
// rule is tested as a table.
#include "platform/Money.h"

#include <QString>
#include <array>

namespace orvan::db { class Connection; }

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

Money assessmentExamPrice(const AssessmentExamRates& rates, const AssessmentPatientFacts& patient,
                          const AssessmentRateSwitches& site);

// The statements the price reads.  Values are bound; a missing row gives
// False or 0.  Database errors reach the caller.
class AssessmentRateLookups {
public:
    explicit AssessmentRateLookups(db::Connection& c) : m_c(c) {}
    // The visit came through the emergency room (its ERNum is not empty).
    bool Check_IfERRate(const QString& idNum);
    // The admission's room is in an intensive-care station.
    bool Check_IfICURate(const QString& idNum);
    Money GetERRate(const QString& examCode);
    Money GetICURate(const QString& examCode);
    // HMORateA .. HMORateJ by room class; 0 for another class or no exam.
    Money GetInterNationalRate(const QString& examCode, const QString& roomClass);

private:
    db::Connection& m_c;
};

} // namespace orvan::cash
