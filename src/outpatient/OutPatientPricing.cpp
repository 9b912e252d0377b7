/*
 * Prices a typed item code for the out-patient form. "md"/"MD" becomes a doctor's-fee row; any
 * other code is searched as an exam in the section listing, refused if restricted or already
 * entered, then priced and written into the current row before the holiday surcharge hook runs.
 * examPrice gathers the visit's rate facts from globals, the database and the site switches. It
 * overlays the exam master's rates on the record's and passes everything to priceOutPatientExam.
 * setVisit must come first, because the visit number and HMO mark feed every rule.
 */
#include "outpatient/OutPatientPricing.h"

#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "platform/database/Connection.h"
#include "platform/suite/Fennix.h"
#include "requests/LookupSteps.h"
#include "requests/RowPricing.h"
#include "requests/clsLoadExam.h"

namespace orvan::outpatient {

using requests::ChargeGrid;
using requests::ChargeRow;
namespace col = requests::col;

namespace {

requests::ExamRates recordRates(const Fennix::VEKExamRecordType& e) {
    requests::ExamRates r;
    r.outpatient = e.Outpatient;
    const Money rates[] = {e.RateA, e.RateB, e.RateC, e.RateD, e.RateE, e.RateF, e.RateG, e.RateH, e.RateI};
    for (size_t i = 0; i < 9; ++i)
        r.rate[i] = rates[i];
    return r;
}

} // namespace

OutPatientPricing::OutPatientPricing(db::Connection& c, Fennix::clsCodeSearch& search)
    : m_cn(c), m_search(search), m_visit(c) {}

void OutPatientPricing::setVisit(const QString& idNum, const QString& hospNum, const QString& isHmo) {
    m_idNum = idNum.trimmed();
    m_hospNum = hospNum;
    m_isHmo = isHmo;
}

void OutPatientPricing::LookupItemCode(ChargeGrid& grid, const QString& code) {
    // Search mode is switched on for both paths, on every call.
    m_search.SearchMode = true;
    if (code == QLatin1String("md") || code == QLatin1String("MD"))
        requests::doctorFeeRow(grid, m_search, outPatientLookupForm(), requests::promptsOf(grid));
    else
        exam(grid, code);
}

void OutPatientPricing::exam(ChargeGrid& grid, const QString& code) {
    // With no revenue id in the globals, the exam listing searches section "ZQ".
    m_search.OtherSectionID = modGlobals.gstrRevenueID.isEmpty() ? QStringLiteral("ZQ") : modGlobals.gstrRevenueID;
    // SearchListing takes a modifiable string, so a copy is passed and the caller's code stays as
    // typed.
    QString text = code;
    if (!m_search.SearchListing(text, Fennix::clsCodeSearch::Exams)) {
        grid.mblnLookupFailed = true;
        inform(grid, QStringLiteral("Item Code does not exist."));
        // A cancelled search returns the cursor to Code, and any other miss returns it to Dept.
        grid.setCurrentCol(m_search.Cancelled ? col::Code : col::Dept);
        return;
    }
    // The record is copied right away, because any later search replaces VEKExamRecord.
    const Fennix::VEKExamRecordType e = m_search.VEKExamRecord;
    grid.mblnLookupFailed = false;
    if (IsRestrictedExam(e.ResultCode)) {
        grid.mblnLookupFailed = true;
        inform(grid, QStringLiteral("Non-Emergency items cannot be charged for CASH-BASIS patient(s). "
                                    "Please proceed to Cash Assessment entry."));
        grid.setCurrentCol(col::Code);
        return;
    }
    // Duplicates are checked only within section "ZQ".
    if (grid.IsDuplicateItem(e.ResultCode, QStringLiteral("ZQ"))) {
        grid.mblnLookupFailed = true;
        inform(grid, QStringLiteral("You have already entered that item code"));
        grid.setCurrentCol(col::Code);
        return;
    }
    const Money price = examPrice(e.ResultCode, recordRates(e));
    const QString fixRate = e.Fixrate;
    // A Fixrate of "N" leaves the price open for editing; any other value, including empty, locks
    // it.
    fixRate == QLatin1String("N") ? grid.UnlockColumn(col::Price) : grid.LockColumn(col::Price);
    grid.updateCurrent([&](ChargeRow& r) {
        r.code = e.ResultCode;
        r.description = e.VekExam;
        r.quantity = QStringLiteral("1");
    });
    // The daily-charge notice comes between the two row updates: after the code and description
    // are written, before the prices are.
    tellDailyCharges(m_cn, grid, m_hospNum, e.ResultCode, QStringLiteral("ZQ"));
    grid.updateCurrent([&](ChargeRow& r) {
        r.fixRate = fixRate;
        r.basePrice = price;
        r.price = price;
        r.amount = price;
    });
    // The holiday surcharge runs last, on the row just priced, with today's holiday state.
    examSurcharge.examPriced(grid, grid.CurrentRow(), requests::surcharges::holidayRateToday(), QStringLiteral("ZQ"));
}

Money OutPatientPricing::examPrice(const QString& examCode, const requests::ExamRates& record) {
    // The socialized-pricing switch may change while the form is open.
    modGlobals.LoadHMOSocializedPricing();
    // The site switches are read again on each pricing, right after the reload above.
    const OutPatientRateSwitches site = requests::pricing::siteRateSwitches();

    OutPatientRateFacts v;
    v.isHmo = m_isHmo;
    v.hmo = modGlobalsFn::IsHMO(m_idNum);
    v.er = Check_IfERRate(m_idNum);
    v.planCI = modGlobalsFn::IsOutPatientPlanCI(m_idNum);
    v.tolvane = site.isTolvane && m_visit.isTolvanePatient(m_idNum);
    v.international = site.isInterNationalRate && Check_IfInterNationalRate(m_idNum);
    // A visit number ending in 'B' counts as an out-patient visit: "12345B" does, "12345" does
    // not.
    v.outPatientVisit = m_idNum.endsWith(QLatin1Char('B'));
    // The account and mark-up are loaded only when the site extends HMO prices to all patients and
    // the visit is an HMO one. Otherwise those facts keep their defaults.
    if (site.isAllowHMOPriceToAllPatients && v.hmo) {
        modGlobalsFn::LoadAccountMarkup(m_idNum);
        v.accountNum = modGlobals.gstrAccountNum;
        v.accountMarkup = modGlobals.gdblAccountMarkup;
    }
    // The record's rates are copied before readMasterRates overwrites them from the exam master.
    // The ER rate it reads is passed separately as well.
    requests::ExamRates rates = record;
    requests::pricing::readMasterRates(m_cn, examCode, rates);
    return priceOutPatientExam(rates, rates.erRate, v, site);
}

// --- the small look-ups ------------------------------------------------------------------

// The look-ups whose statements are the in-patient's.
bool OutPatientPricing::IsFixrateComm(const QString& examCode) { return requests::pricing::IsFixrateComm(m_cn, examCode); }

bool OutPatientPricing::IsRestrictedExam(const QString& examCode) {
    return requests::pricing::IsRestrictedExam(m_cn, examCode);
}

bool OutPatientPricing::Check_IfInterNationalRate(const QString& IdNum) {
    return requests::pricing::Check_IfInterNationalRate(m_cn, IdNum);
}

Money OutPatientPricing::GetInterNationalRate(const QString& examCode, const QString& letter) {
    return requests::pricing::GetInterNationalRate(m_cn, examCode, letter);
}

bool OutPatientPricing::Check_IfERRate(const QString& IdNum) { return requests::pricing::Check_IfERRate(m_cn, IdNum); }

Money OutPatientPricing::GetERRate(const QString& examCode) { return requests::pricing::GetERRate(m_cn, examCode); }

bool OutPatientPricing::GetSettingSocializedPricing() { return requests::pricing::GetSettingSocializedPricing(m_cn); }

} // namespace orvan::outpatient
