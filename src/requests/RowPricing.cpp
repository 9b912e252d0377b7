/*
 * Runs each pricing look-up as its own query or procedure call on the caller's connection. Each
 * one turns the first row into a flag, rate or amount, with a fixed fallback when no row comes
 * back. The exam-rate readers share one master query and rateOf, which gives zero for an empty
 * result. rateFactsOf ties the look-ups to the site's switches, which siteRateSwitches copies from
 * modGlobals, and to the form's rate chain. It queries only the facts some enabled step needs and
 * leaves every other fact at its default.
 */
#include "RowPricing.h"

#include "ChargePatientHeader.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "platform/database/Connection.h"

#include <QStringList>

namespace orvan::requests::pricing {

namespace {

// Selects every rate column the readers below name, so one query serves GetInterNationalRate,
// GetICURate, GetERRate and readMasterRates.
db::Recordset examMaster(db::Connection& c, const QString& code) {
    return c.query(QStringLiteral("SELECT HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, "
                                  "HMORateI, HMORateJ, HMOICURate, ICURate, RateI FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"),
                   {code});
}

// Reads row 0 only. An exam with no master row prices at a default (zero) Money instead of
// failing.
Money rateOf(const db::Recordset& rs, const QString& column) {
    return rs.isEmpty() ? Money() : Money::fromVariant(rs.value(0, column));
}

} // namespace

bool IsFixrateComm(db::Connection& c, const QString& examCode) {
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT FixRate FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"), {examCode});
    // Only an exact "Y" is fixed-rate; a missing exam or any other value is not.
    return !rs.isEmpty() && rs.text(0, QStringLiteral("FixRate")) == QLatin1String("Y");
}

bool Check_IfHMO(db::Connection& c, const QString& idNum) {
    // The id is trimmed before the procedure call, and only the first row's Class is tested.
    const db::Recordset rs = c.callProcedure(QStringLiteral("RADIOLOGY.Radiology_CheckIfHMO"), {idNum.trimmed()});
    return !rs.isEmpty() && rs.text(0, QStringLiteral("Class")) == QLatin1String("P");
}

bool GetCompanyPrice(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(HospNum, '') AS HospNum, COALESCE(AccountNum, '') AS AccountNum "
                       "FROM PATIENT_DATA.tbPatient WHERE IdNum = ?"),
        {idNum});
    // Compares the two columns as text after COALESCE, so two nulls read as equal and give false.
    // For example, HospNum "123" with AccountNum "C45" gives true.
    return !rs.isEmpty() && rs.text(0, QStringLiteral("AccountNum")) != rs.text(0, QStringLiteral("HospNum"));
}

bool isTolvanePatient(db::Connection& c, const QString& idNum) {
    // Pins the admission type to "TN". rateFactsOf instead calls the three-argument look-up with
    // its chain's admission type.
    return requests::isTolvanePatient(c, idNum, QStringLiteral("TN"));
}

bool Check_IfInterNationalRate(db::Connection& c, const QString& idNum) {
    // The LEFT JOIN keeps a patient with no matching company; COALESCE then gives an empty flag,
    // which reads as false.
    const db::Recordset rs = c.query(QStringLiteral("SELECT COALESCE(y.InterNational, '') AS InterNational "
                                                    "FROM PATIENT_DATA.tbPatient z LEFT JOIN BUILD_FILE.tbCoCompany y "
                                                    "ON z.AccountNum1 = y.AccountNum WHERE z.IdNum = ?"),
                                     {idNum});
    return !rs.isEmpty() && rs.text(0, QStringLiteral("InterNational")) == QLatin1String("Y");
}

bool Check_IfERRate(db::Connection& c, const QString& idNum) {
    // The CASE folds the ER number into Y or N in SQL, so a null number and an empty one both read
    // as no.
    const db::Recordset rs = c.query(QStringLiteral("SELECT CASE WHEN COALESCE(ERNum, '') <> '' THEN 'Y' ELSE 'N' END AS ERNum "
                                                    "FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
                                     {idNum});
    return !rs.isEmpty() && rs.text(0, QStringLiteral("ERNum")) == QLatin1String("Y");
}

bool isIcuStation(const QString& stationID) {
    // Static, so the list is built once. Matching is exact, so "icu" or "ICU " is not a station.
    static const QStringList kStations = {QStringLiteral("ICU"), QStringLiteral("NIC"), QStringLiteral("PICU"),
                                          QStringLiteral("NICU"), QStringLiteral("PIC"), QStringLiteral("CCU"),
                                          QStringLiteral("SIC"), QStringLiteral("SICU")};
    return kStations.contains(stationID, Qt::CaseSensitive);
}

bool Check_IfICURate(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.query(QStringLiteral("SELECT b.StationID FROM PATIENT_DATA.tbPatient a "
                                                    "JOIN BUILD_FILE.tbCoRoom b ON a.RoomID = b.RoomID WHERE a.IdNum = ?"),
                                     {idNum});
    // Tests for null before reading the text. The inner JOIN means a room missing from the room
    // master yields no row, and so false.
    return !rs.isEmpty() && !rs.isNull(QStringLiteral("StationID")) && isIcuStation(rs.text(0, QStringLiteral("StationID")));
}

Money GetInterNationalRate(db::Connection& c, const QString& examCode, const QString& rateClass) {
    QString column;
    // Accepts only a single letter from A to J; for example, "C" selects HMORateC. A lowercase "c"
    // or any longer class other than "HMOICURATE" returns zero without a query.
    if (rateClass.size() == 1 && rateClass.at(0) >= QLatin1Char('A') && rateClass.at(0) <= QLatin1Char('J'))
        column = QStringLiteral("HMORate") + rateClass;
    else if (rateClass == QLatin1String("HMOICURATE"))
        column = QStringLiteral("HMOICURate");
    else
        return Money();
    return rateOf(examMaster(c, examCode), column);
}

Money GetICURate(db::Connection& c, const QString& examCode) {
    return rateOf(examMaster(c, examCode), QStringLiteral("ICURate"));
}

Money GetERRate(db::Connection& c, const QString& examCode) {
    return rateOf(examMaster(c, examCode), QStringLiteral("RateI"));
}

void readMasterRates(db::Connection& c, const QString& examCode, ExamRates& rates) {
    const db::Recordset rs = examMaster(c, examCode);
    // Builds the ten class columns by letter offset: i = 0 gives HMORateA and i = 9 gives
    // HMORateJ, matching examMaster's column list.
    for (int i = 0; i < 10; ++i)
        rates.hmoRate[size_t(i)] = rateOf(rs, QStringLiteral("HMORate") + QChar(u'A' + i));
    rates.hmoIcuRate = rateOf(rs, QStringLiteral("HMOICURate"));
    rates.icuRate = rateOf(rs, QStringLiteral("ICURate"));
    rates.erRate = rateOf(rs, QStringLiteral("RateI"));
}

bool IsRestrictedExam(db::Connection& c, const QString& examCode) {
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT Unrestricted FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"), {examCode});
    // Only a text "0" is restricted; a missing exam or any other value counts as unrestricted.
    return !rs.isEmpty() && rs.text(0, QStringLiteral("Unrestricted")) == QLatin1String("0");
}

bool IsNotCashBasis(db::Connection& c, const QString& idNum) {
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT Askcashbasis FROM PATIENT_DATA.tbPatient2 WHERE IdNum = ?"), {idNum.trimmed()});
    // Uses the trimmed id. No row, or any Askcashbasis value other than 1, reads as not cash
    // basis.
    return rs.isEmpty() || rs.integer(0, QStringLiteral("Askcashbasis")) != 1;
}

double Check_OnHand(db::Connection& c, const QString& itemID, const QString& locationID) {
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(OnHand, 0) AS OnHand FROM INVENTORY.tbInvent WHERE ItemID = ? AND LocationID = ?"),
        {itemID, locationID});
    // No stock row counts as nothing on hand, the same as a null OnHand through COALESCE.
    return rs.isEmpty() ? 0.0 : rs.number(0, QStringLiteral("OnHand"));
}

bool GetSettingSocializedPricing(db::Connection& c) {
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(KeyValue, 0) AS KeyValue FROM INVENTORY.tbInvSwitch WHERE IDKey = ?"), {QStringLiteral("89")});
    return !rs.isEmpty() && rs.flag(0, QStringLiteral("KeyValue"));
}

std::optional<Money> companyPriceOf(db::Connection& c, const QString& itemID, const QString& locationID) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("INVENTORY.sp_Get_CompanyPrice"), {itemID, locationID});
    // A null company price is kept apart from zero: null gives nothing, while a stored 0 gives a
    // zero Money.
    if (rs.isEmpty() || rs.isNull(QStringLiteral("CompanyPrice")))
        return std::nullopt;
    return Money::fromVariant(rs.value(0, QStringLiteral("CompanyPrice")));
}

db::Recordset markupList(db::Connection& c) {
    // The names head the list: quoted, so that they read alike on every backend.
    return c.query(QStringLiteral("SELECT MarkupID AS \"MarkupID\", MarkupPercent AS \"MarkupPercent\", "
                                  "Description AS \"Description\" FROM BUILD_FILE.tbcoMarkup ORDER BY MarkupPercent, MarkupID"));
}

PatientRateFacts rateFactsOf(db::Connection& c, const QString& patientType, const QString& idNum, const QString& room,
                             const QString& roomClass, const RateSwitches& site) {
    // The overload without a chain prices by the in-patient chain.
    return rateFactsOf(c, inPatientRateChain(), patientType, idNum, room, roomClass, site);
}

PatientRateFacts rateFactsOf(db::Connection& c, const RateChain& chain, const QString& patientType, const QString& idNum,
                             const QString& room, const QString& roomClass, const RateSwitches& site) {
    using S = RateStep;
    PatientRateFacts f;
    f.patientType = patientType;
    f.roomClass = roomClass;
    const QString id = idNum.trimmed();
    // Any type other than "I" is treated as an out-patient for the visit steps.
    const bool inPatient = patientType == QLatin1String("I");
    // A trimmed id ending in "B" marks a visit number, e.g. "12345B".
    f.visitNumber = id.endsWith(QLatin1Char('B'));
    // Visit steps apply only to out-patients and need both the chain step and the site switch;
    // socialized visit pricing also needs a visit number.
    const bool visitSocialized = !inPatient && chain.has(S::VisitSocialized) && site.allowHMOSocializedPricing && f.visitNumber;
    const bool visitToAll = !inPatient && chain.has(S::VisitHmoToAll) && site.isAllowHMOPriceToAllPatients;
    // The rate class is read only for this client name, and it is given the untrimmed id.
    if (site.clientName == QLatin1String("JEB"))
        f.patientRateClass = modGlobalsFn::GetPatientRateClass(idNum, patientType, room);
    // The HMO class check runs only for clients listed in the chain's hmoSites.
    if (chain.hmoSites.contains(site.clientName))
        f.checkIfHMO = Check_IfHMO(c, id);
    if (site.isTolvane && chain.has(S::Tolvane))
        f.tolvane = requests::isTolvanePatient(c, id, chain.tolvaneAdmissionType);
    if (site.isInterNationalRate && chain.has(S::International))
        f.international = Check_IfInterNationalRate(c, id);
    // The station is read when the ICU step or either HMO step is enabled by both chain and site.
    if ((site.isAllowICURate && chain.has(S::Icu)) || (site.allowHMOSocializedPricing && chain.has(S::HmoSocialized)) ||
        (site.isAllowHMOPriceToAllPatients && chain.has(S::HmoToAll)))
        f.icu = Check_IfICURate(c, id);
    // Membership is read for any HMO, hospital-socialized or visit step; otherwise f.hmo keeps its
    // default.
    if ((site.allowHMOSocializedPricing && chain.has(S::HmoSocialized)) ||
        (site.isAllowHMOPriceToAllPatients && chain.has(S::HmoToAll)) ||
        (site.allowHospitalASocializedPricing && chain.has(S::HospitalASocialized)) || visitSocialized || visitToAll)
        f.hmo = modGlobalsFn::IsHMO(id);
    // The ER number is read only when a visit step applies.
    if (visitSocialized || visitToAll)
        f.er = Check_IfERRate(c, id);
    // LoadAccountMarkup fills the modGlobals fields read on the next two lines, so it must run
    // first. It runs only with the chain's vaMarkup, the price-to-all switch and an HMO patient.
    if (chain.vaMarkup && site.isAllowHMOPriceToAllPatients && f.hmo) {
        modGlobalsFn::LoadAccountMarkup(id);
        f.accountNum = modGlobals.gstrAccountNum;
        f.accountMarkup = modGlobals.gdblAccountMarkup;
    }
    return f;
}

RateSwitches siteRateSwitches() {
    // Copies the values at call time; later changes to modGlobals do not reach switches already
    // copied.
    RateSwitches s;
    s.clientName = modGlobals.gstrClientName;
    s.isTolvane = modGlobals.gblnIsTolvane;
    s.isInterNationalRate = modGlobals.gblnIsInterNationalRate;
    s.isAllowICURate = modGlobals.gblnIsAllowICURate;
    s.allowHMOSocializedPricing = modGlobals.gblnAllowHMOSocializedPricing;
    s.isAllowHMOPriceToAllPatients = modGlobals.gblnIsAllowHMOPriceToAllPatients;
    s.allowHospitalASocializedPricing = modGlobals.gblnAllowHospitalASocializedPricing;
    s.isAllowHMORate = modGlobals.gblnIsAllowHMORate;
    s.isAllowERRate = modGlobals.gblnIsAllowERRate;
    s.isAllowAssessmentRateG = modGlobals.gblnIsAllowAssessmentRateG;
    return s;
}

} // namespace orvan::requests::pricing
