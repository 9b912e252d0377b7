#pragma once
// The price of a section exam for the out-patient request form: a base rate
// chosen by the site and the visit, then the site's replacements in their
// fixed order, the last that applies deciding.  As with the in-patient
// exam rate, every rate and every fact about the visit is given, so the
// whole rule is a table; OutPatientPricing reads them.
#include "requests/ExamRatePolicy.h"

namespace orvan::outpatient {

struct OutPatientRateFacts {
    QString isHmo;              // mstrIsHmo of the visit ("Y": an HMO visit)
    bool hmo = false;           // modGlobals.IsHMO
    bool er = false;            // Check_IfERRate: the visit has an emergency-room number
    bool planCI = false;        // modGlobals.IsOutPatientPlanCI
    bool tolvane = false;       // isTolvanePatient
    bool international = false; // Check_IfInterNationalRate
    bool outPatientVisit = false;   // the visit number ends in "B"
    QString accountNum;         // gstrAccountNum after LoadAccountMarkup
    Money accountMarkup;        // gdblAccountMarkup, per cent
};

struct OutPatientRateSwitches : requests::RateSwitches {
    bool isAllowHMORate = false;   // gblnIsAllowHMORate
    bool isAllowERRate = false;    // gblnIsAllowERRate
};

// `rates` holds the exam record's RateA .. RateI and the master's HMORateA
// .. HMORateJ; `erRate` is the master's RateI (GetERRate).
Money outPatientBaseRate(const requests::ExamRates& rates, Money erRate, const OutPatientRateFacts& visit,
                         const OutPatientRateSwitches& site);
Money priceOutPatientExam(const requests::ExamRates& rates, Money erRate, const OutPatientRateFacts& visit,
                          const OutPatientRateSwitches& site);

// GetInterNationalRate's choice: HMORateA .. HMORateJ by the class letter,
// 0 for any other letter.
Money hmoRateOfClass(const requests::ExamRates& rates, const QString& letter);

} // namespace orvan::outpatient
