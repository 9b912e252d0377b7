#include "AssessmentExamPrice.h"

#include "core/Vb.h"

namespace orvan::cash {

const requests::RateChain& assessmentRateChain() {
    using S = requests::RateStep;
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

} // namespace orvan::cash
