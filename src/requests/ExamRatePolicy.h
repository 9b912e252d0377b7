#pragma once
// The price of a section exam for an in-patient request: the base rate the
// patient type, room class and client site choose, then the site's override
// chain in its fixed order, each step switched by the site settings, the
// last step that applies deciding.  Every fact about the patient and every
// rate is given: the caller reads them (the exam record, the exam master's
// HMO and intensive-care rates, the admission's flags) and the routine only
// decides, so the whole policy is tested as a table.
//
// The steps are kinds a form's chain lists in its order (RateChain): the
// in-patient request form's chain is one list of them, and a form that
// prices the same exams differently gives its own list of the same kinds.
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace orvan::requests {

struct ExamRates {
    Money outpatient;
    std::array<Money, 9> rate{};       // RateA .. RateI of the exam record
    std::array<Money, 10> hmoRate{};   // HMORateA .. HMORateJ of the exam master
    Money hmoIcuRate;                  // HMOICURate
    Money icuRate;                     // ICURate
    Money erRate;                      // RateI of the exam master (GetERRate): the emergency-room rate
};

struct PatientRateFacts {
    QString patientType;        // "I" in-patient; anything else prices at Outpatient
    QString roomClass;          // the admission room's rate class (mstrRoomClassID)
    QString patientRateClass;   // modGlobals.GetPatientRateClass: the class of site JEB
    bool checkIfHMO = false;    // Check_IfHMO: an HMO class "P" account (sites BREK, GOSK)
    bool tolvane = false;       // isTolvanePatient
    bool international = false; // Check_IfInterNationalRate
    bool icu = false;           // Check_IfICURate
    bool hmo = false;           // modGlobals.IsHMO
    QString accountNum;         // gstrAccountNum after LoadAccountMarkup
    Money accountMarkup;        // gdblAccountMarkup, per cent
    bool er = false;            // Check_IfERRate: a visit with an emergency-room number
    bool visitNumber = false;   // the number ends in "B" (an out-patient visit)
    bool planCI = false;        // modGlobals.IsOutPatientPlanCI
    bool hmoMark = false;       // the visit's own HMO mark (mstrIsHmo "Y")
    bool numericNumber = false; // the identification number is numeric (an admission)
    QString roomStation;        // the station of the admission's room (RoomStationID)
};

struct RateSwitches {
    QString clientName;                       // gstrClientName
    bool isTolvane = false;                   // gblnIsTolvane
    bool isInterNationalRate = false;         // gblnIsInterNationalRate
    bool isAllowICURate = false;              // gblnIsAllowICURate
    bool allowHMOSocializedPricing = false;   // gblnAllowHMOSocializedPricing
    bool isAllowHMOPriceToAllPatients = false;  // gblnIsAllowHMOPriceToAllPatients
    bool allowHospitalASocializedPricing = false;  // gblnAllowHospitalASocializedPricing
    bool isAllowHMORate = false;              // gblnIsAllowHMORate
    bool isAllowERRate = false;               // gblnIsAllowERRate
    bool isAllowAssessmentRateG = false;      // gblnIsAllowAssessmentRateG
};

// The kinds of step a chain is built from.  Each either replaces the price
// or leaves it; the last step that applies decides.
enum class RateStep {
    // The base: "I" by site (the patient's rate class at "JEB", RateH for an
    // HMO class account at the chain's HMO sites, else the room's class
    // column, 0 outside A to I); any other type the exam's Outpatient rate.
    Base,
    // The out-patient request's base: at "BREK" RateH for a visit with the
    // HMO mark, else RateA; with the HMO-rate switch RateH for an HMO
    // account, else RateA; with the ER switch an emergency visit's ER rate;
    // otherwise RateH on plan C or I, else RateA.
    VisitBase,
    // The cash assessment's base.  At "JEB" an admission (numeric number)
    // takes RateE in the stations "ICU", "NUR" and "PICU", else its class;
    // any other number, with the ER switch only, the ER rate of an
    // emergency visit, else RateH on plan C or I, else RateA, rounded.
    // Elsewhere RateG with its switch, else RateA for a visit number, else
    // the class.
    AssessmentBase,
    // Not "I", HMO socialized pricing on and a visit number: HMO rate "I"
    // (emergency visit) or "H" for an HMO account, RateA otherwise.
    VisitSocialized,
    // Not "I", HMO price to all patients: RateH for an HMO account (with the
    // "VA" account's mark-up when the chain says so), RateI for an emergency
    // visit, RateA otherwise.
    VisitHmoToAll,
    Tolvane,            // affiliated institution: RateF
    // International account: the HMO rate of its class A to E (or of the
    // chain's fixed class).
    International,
    Icu,                // intensive care: ICURate
    // HMO socialized pricing: in intensive care HMOICURate (HMO) or ICURate;
    // else the HMO class rate (HMO) or the class column.
    HmoSocialized,
    // HMO price to all patients: RateH for an HMO account (with the "VA"
    // account's mark-up when the chain says so); else ICURate in intensive
    // care; else the class column.
    HmoToAll,
    HospitalASocialized,    // hospital A: the HMO class rate (HMO) or the class column
    // Hospital A on a visit's request: HMO rate "A" for an HMO account, else RateH.
    VisitHospitalASocialized,
    // Hospital A: a visit number takes RateA (after HospitalASocialized,
    // which prices every other number by its class).
    HospitalAVisit,
    // HMO socialized pricing: a visit number takes the ER rate of an
    // emergency visit, else RateA (after HmoSocialized, which prices every
    // other number).
    HmoSocializedVisit,
};

struct RateChain {
    std::vector<RateStep> steps;
    // Sites whose in-patient base takes RateH for an HMO class account.
    QStringList hmoSites;
    // HmoToAll adds the account's mark-up for the "VA" account.
    bool vaMarkup = false;
    // The admission type of the affiliated institution's patients.
    QString tolvaneAdmissionType = QStringLiteral("TN");
    // The class International takes for every account; empty: the room's.
    QString internationalClass;
    // The last class letter a room class may name ("A" .. this one).
    QChar lastClass = QLatin1Char('I');
    // The record's rate columns are rounded to cents as they are taken;
    // otherwise they are used as stored, and only the ER, intensive-care
    // and plan rates are rounded.
    bool roundRecordRates = true;
    bool has(RateStep s) const;
};
// The in-patient request form's chain.
const RateChain& inPatientRateChain();

// The index of a class letter "A" .. "I" (0 .. 8); -1 for any other text.
int rateClassIndex(const QString& rateClass);

// The class rule of a record's rates (an exam's, an other revenue's): an
// in-patient ("I") takes the column of the room's class, "A" .. the chain's
// last class (0 for any other class); any other patient the Outpatient rate.
Money classRateOf(const std::array<Money, 9>& rates, Money outpatient, const QString& patientType,
                  const QString& roomClass, const RateChain& chain = inPatientRateChain());

// The exam's base rate (before the overrides), rounded to cents.
Money baseExamRate(const ExamRates& rates, const PatientRateFacts& patient, const RateSwitches& site,
                   const RateChain& chain = inPatientRateChain());
// The exam's price: the chain's steps in order, starting from 0.
Money priceExam(const ExamRates& rates, const PatientRateFacts& patient, const RateSwitches& site,
                const RateChain& chain = inPatientRateChain());

} // namespace orvan::requests
