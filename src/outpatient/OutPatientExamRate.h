#pragma once
// The price of a section exam for the out-patient request form: the
// out-patient's chain of the shared rate steps (a base chosen by the site
// and the visit, then the site's replacements in their fixed order, the last
// that applies deciding).  As with the in-patient exam rate, every rate and
// every fact about the visit is given, so the whole rule is a table;
// OutPatientPricing reads them.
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

// The switches the out-patient's steps read (the HMO-rate and ER switches
// among them).
using OutPatientRateSwitches = requests::RateSwitches;

// The out-patient request form's chain: VisitBase, the affiliated
// institution, international accounts at HMO rate "A", the visit's
// socialized and HMO-to-all steps (with the "VA" account's mark-up) and
// hospital A's visit step.
const requests::RateChain& outPatientRateChain();

// `rates` holds the exam record's RateA .. RateI and the master's HMORateA
// .. HMORateJ; `erRate` is the master's RateI (GetERRate).
Money priceOutPatientExam(const requests::ExamRates& rates, Money erRate, const OutPatientRateFacts& visit,
                          const OutPatientRateSwitches& site);

// GetInterNationalRate's choice: HMORateA .. HMORateJ by the class letter,
// 0 for any other letter.
Money hmoRateOfClass(const requests::ExamRates& rates, const QString& letter);

} // namespace orvan::outpatient
