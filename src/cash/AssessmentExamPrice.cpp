/*
 * Prices a section exam for the cash assessment window and writes a found exam into the grid's
 * current row. The rate chain and look-up form are built once into function-local statics and
 * handed out by reference. assessmentExamPriceFor reads the patient's visit, plan and station
 * facts, the site's switches and the master rates, then passes them as plain structs to
 * assessmentExamPrice, which maps them onto the shared request types for requests::priceExam.
 * lookupAssessmentExam runs the search, the pricing and daily-charges callbacks, then either
 * refuses a duplicate or fills the row.
 */
#include "AssessmentExamPrice.h"

#include "AssessmentGrid.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "platform/database/Connection.h"
#include "platform/suite/Fennix.h"
#include "requests/RowPricing.h"

namespace orvan::cash {

const requests::RateChain& assessmentRateChain() {
    using S = requests::RateStep;
    // The lambda runs only on the first call; every later call returns this same chain, so a
    // change here reaches every caller for the rest of the run.
    static const requests::RateChain chain = [] {
        requests::RateChain c{{S::AssessmentBase, S::HospitalASocialized, S::HospitalAVisit, S::HmoSocialized,
                               S::HmoSocializedVisit},
                              {},
                              false};
        c.lastClass = QLatin1Char('G');
        c.roundRecordRates = false;
        return c;
    }();
    return chain;
}

const requests::LookupForm& assessmentLookupForm() {
    // Copies the chain built above, so assessmentRateChain's static is initialised first.
    static const requests::LookupForm form = [] {
        requests::LookupForm f;
        f.examChain = assessmentRateChain();
        f.reloadSocializedSwitchForVisits = true;
        f.loadExam = false;
        f.askFormulary = false;
        f.refuseWithoutStock = true;
        f.refuseInactive = false;
        f.companyPrice = false;
        f.closedItemListSearches = true;
        f.invalidDoctorText.clear();
        // An empty quantity counts as one unit when surcharges are worked out.
        f.surcharges.quantity = requests::surcharges::SurchargeForm::Quantity::LeadingNumberEmptyOne;
        f.surcharges.feesFromConfirmedFee = true;
        f.surcharges.markupEveryRow = true;
        f.surcharges.fixedMarkupDept = QStringLiteral("MD");
        f.surcharges.fixedMarkupPercent = Money::fromInt(30);
        f.surcharges.holidayOnPriceOrAmount = true;
        f.surcharges.pricelessRowsKept = false;
        return f;
    }();
    return form;
}

// The cash window knows no HMO membership: its socialized stages price by
// the class, the station and the visit alone.
Money assessmentExamPrice(const AssessmentExamRates& rates, const AssessmentPatientFacts& patient,
                          const AssessmentRateSwitches& site) {
    requests::ExamRates r;
    r.rate = rates.rate;
    r.erRate = rates.erRate;
    r.icuRate = rates.icuRate;
    requests::PatientRateFacts p;
    p.roomClass = patient.roomClass.trimmed();
    p.roomStation = patient.roomStationID;
    p.numericNumber = Vb::IsNumeric(patient.idNum);
    // The last character as typed in the box.
    p.visitNumber = patient.idNum.right(1) == QLatin1String("B");
    p.er = patient.erVisit;
    p.planCI = patient.planCI;
    p.icu = patient.icuStation;
    requests::RateSwitches s;
    s.clientName = site.clientName;
    s.isAllowERRate = site.isAllowERRate;
    s.isAllowAssessmentRateG = site.isAllowAssessmentRateG;
    s.allowHospitalASocializedPricing = site.allowHospitalASocializedPricing;
    s.allowHMOSocializedPricing = site.allowHMOSocializedPricing;
    return requests::priceExam(r, p, s, assessmentRateChain());
}

Money assessmentExamPriceFor(db::Connection& c, const Fennix::VEKExamRecordType& exam, const AssessmentPatientBoxes& p) {
    namespace pricing = requests::pricing;
    AssessmentPatientFacts patient;
    patient.idNum = p.idNum;
    patient.roomClass = p.roomClass;
    patient.roomStationID = p.roomStationID;
    // The ER and intensive-care checks take the trimmed number; the plan check takes it as typed.
    patient.erVisit = pricing::Check_IfERRate(c, p.idNum.trimmed());
    patient.planCI = modGlobalsFn::IsOutPatientPlanCI(p.idNum);
    patient.icuStation = pricing::Check_IfICURate(c, p.idNum.trimmed());
    // Must run before siteRateSwitches so that the HMO switch copied below is the one just
    // reloaded from the site table.
    modGlobals.LoadHMOSocializedPricing();
    const requests::RateSwitches s = pricing::siteRateSwitches();
    AssessmentRateSwitches site;
    site.clientName = s.clientName;
    site.isAllowERRate = s.isAllowERRate;
    site.isAllowAssessmentRateG = s.isAllowAssessmentRateG;
    site.allowHospitalASocializedPricing = s.allowHospitalASocializedPricing;
    site.allowHMOSocializedPricing = s.allowHMOSocializedPricing;
    requests::ExamRates master;
    // Only the ER and intensive-care rates are taken from the master; the nine class rates come
    // from the exam record itself.
    pricing::readMasterRates(c, exam.ResultCode, master);
    AssessmentExamRates r;
    r.rate = {exam.RateA, exam.RateB, exam.RateC, exam.RateD, exam.RateE, exam.RateF, exam.RateG, exam.RateH, exam.RateI};
    r.erRate = master.erRate;
    r.icuRate = master.icuRate;
    return assessmentExamPrice(r, patient, site);
}

// A search that chooses no exam writes nothing into the row; the patient's
// charges of the day are still looked at.
bool lookupAssessmentExam(AssessmentGrid& grid, const QString& typed, const AssessmentExamSteps& steps) {
    Fennix::clsCodeSearch& search = steps.search;
    search.SearchMode = true;
    search.OtherSectionID = grid.current().dept;
    QString code = typed;
    const bool found = search.SearchListing(code, Fennix::clsCodeSearch::Exams);
    const Fennix::VEKExamRecordType exam = found ? search.VEKExamRecord : Fennix::VEKExamRecordType();
    const Money price = found ? steps.price(exam) : Money();
    // Runs even when the search found nothing, with the default record's code.
    steps.dailyCharges(exam.ResultCode);
    if (!found)
        return false;

    const int row = grid.Row();
    // Written before the duplicate check, so a refused duplicate still keeps this price, and
    // typePrice falls back to it when the row has no list price.
    grid.updateCurrent([&](AssessmentRow& r) { r.routinePrice = price.toPlain(2); });
    if (grid.IsDuplicateRow(row, grid.current().dept, exam.ResultCode)) {
        if (grid.prompts())
            grid.prompts()->inform(QStringLiteral("Exam already selected."), AssessmentIcon::Exclamation,
                                   QStringLiteral("Assessment"));
        grid.updateCurrent([](AssessmentRow& r) { r.code.clear(); });
        // Puts the cursor back on the same row and column so the code can be typed again.
        grid.setCurrentCell(row, grid.Col());
        return false;
    }
    grid.updateCurrent([&](AssessmentRow& r) {
        r.code = exam.ResultCode;
        r.particular = exam.VekExam;
        r.price = price.toPlain(2);
        r.listPrice = price;
        // An exam without a fixed rate opens its amount: MoveToNextCell unlocks the Amount column
        // when openAmount is "Y".
        r.openAmount = exam.Fixrate == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N");
    });
    // The callback is optional; when it is empty, the holiday step is skipped.
    if (steps.examPriced)
        steps.examPriced();
    return true;
}

} // namespace orvan::cash
