#pragma once
// The small look-ups that price a charge row: the exam master's own rates and
// flags, the admission's accounts and station, the stock on hand, the
// company price of an item, the mark-up list.  Each reads afresh on the
// connection it is given (nothing is cached between rows); a failed
// statement throws DbError to the look-up that asked.
#include "ExamRatePolicy.h"
#include "platform/Money.h"
#include "platform/database/Recordset.h"

#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::requests::pricing {

// True when the exam's FixRate is "Y" (prefilled rows take it as their flag).
bool IsFixrateComm(db::Connection& c, const QString& examCode);
// The HMO class "P" test of the radiology database; no row is False.
bool Check_IfHMO(db::Connection& c, const QString& idNum);
// True when the admission is charged to an account other than the patient's own.
bool GetCompanyPrice(db::Connection& c, const QString& idNum);
// True when the admission's type is the affiliated institution's ("TN").
bool isTolvanePatient(db::Connection& c, const QString& idNum);
// True when the admission's second account is an international one.
bool Check_IfInterNationalRate(db::Connection& c, const QString& idNum);
// True when the visit has an emergency-room number; no row is False.
bool Check_IfERRate(db::Connection& c, const QString& idNum);
// True when the admission's room is in an intensive-care station (exact case).
bool Check_IfICURate(db::Connection& c, const QString& idNum);
bool isIcuStation(const QString& stationID);
// The exam master's HMO rate of a class "A" .. "J", or "HMOICURATE"; 0 for
// any other class, a null rate or an unknown exam.
Money GetInterNationalRate(db::Connection& c, const QString& examCode, const QString& rateClass);
Money GetICURate(db::Connection& c, const QString& examCode);
// The master's RateI, the emergency-room rate; 0 for a null rate or an unknown exam.
Money GetERRate(db::Connection& c, const QString& examCode);
// The master's HMO, intensive-care and emergency-room rates of an exam in one
// read; its class rates and out-patient rate are left for the caller (they
// come with the chosen record).
void readMasterRates(db::Connection& c, const QString& examCode, ExamRates& rates);
// True when the exam is marked restricted (Unrestricted "0").
bool IsRestrictedExam(db::Connection& c, const QString& examCode);
// False when the admission is under cash basis; True otherwise, also without a row.
bool IsNotCashBasis(db::Connection& c, const QString& idNum);
// The stock on hand of an item at a location; 0 without a stock row.
double Check_OnHand(db::Connection& c, const QString& itemID, const QString& locationID);
// The socialized-pricing switch of the inventory (key 89); False without a row.
bool GetSettingSocializedPricing(db::Connection& c);
// The item's company price at the location, nothing when none is kept.
std::optional<Money> companyPriceOf(db::Connection& c, const QString& itemID, const QString& locationID);
// The mark-up list: its rows with the table's columns in table order (the
// second column is the percent, the third its description).
db::Recordset markupList(db::Connection& c);

// The facts about an admission that the exam price depends on, reading only
// those the site's switches ask for.  The room class is the form's (kept at
// its load); the HMO membership and account mark-up come from the shared
// look-ups of modGlobals.
PatientRateFacts rateFactsOf(db::Connection& c, const QString& patientType, const QString& idNum,
                             const QString& room, const QString& roomClass, const RateSwitches& site);
// The same for a form's own chain: only the facts its steps read, the
// affiliated institution by the chain's admission type.
PatientRateFacts rateFactsOf(db::Connection& c, const RateChain& chain, const QString& patientType, const QString& idNum,
                             const QString& room, const QString& roomClass, const RateSwitches& site);
// The switches of the site settings the program loaded at start.
RateSwitches siteRateSwitches();

} // namespace orvan::requests::pricing
