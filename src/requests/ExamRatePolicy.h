#pragma once
// The price of a section exam for an in-patient request: the base rate the
// patient type, room class and client site choose, then the site's override
// chain in its fixed order, each step switched by the site settings, the
// last step that applies deciding.  Every fact about the patient and every
// rate is given: the caller reads them (the exam record, the exam master's
// HMO and intensive-care rates, the admission's flags) and the routine only
// decides, so the whole policy is tested as a table.
#include "platform/Money.h"

#include <QString>
#include <array>

namespace orvan::requests {

struct ExamRates {
    Money outpatient;
    std::array<Money, 9> rate{};       // RateA .. RateI of the exam record
    std::array<Money, 10> hmoRate{};   // HMORateA .. HMORateJ of the exam master
    Money hmoIcuRate;                  // HMOICURate
    Money icuRate;                     // ICURate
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
};

struct RateSwitches {
    QString clientName;                       // gstrClientName
    bool isTolvane = false;                   // gblnIsTolvane
    bool isInterNationalRate = false;         // gblnIsInterNationalRate
    bool isAllowICURate = false;              // gblnIsAllowICURate
    bool allowHMOSocializedPricing = false;   // gblnAllowHMOSocializedPricing
    bool isAllowHMOPriceToAllPatients = false;  // gblnIsAllowHMOPriceToAllPatients
    bool allowHospitalASocializedPricing = false;  // gblnAllowHospitalASocializedPricing
};

// The index of a class letter "A" .. "I" (0 .. 8); -1 for any other text.
int rateClassIndex(const QString& rateClass);

// The exam's base rate (before the overrides), rounded to cents.
Money baseExamRate(const ExamRates& rates, const PatientRateFacts& patient, const RateSwitches& site);
// The exam's price: the base rate, then the override chain.
Money priceExam(const ExamRates& rates, const PatientRateFacts& patient, const RateSwitches& site);

} // namespace orvan::requests
