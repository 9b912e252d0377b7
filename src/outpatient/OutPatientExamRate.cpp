/*
 * Prices an out-patient exam by copying the given rates, putting in the ER rate and turning the
 * visit facts into the shared patient facts with patient type "O". It then runs the shared
 * priceExam over one fixed out-patient rate chain.
 */
#include "outpatient/OutPatientExamRate.h"

namespace orvan::outpatient {

const requests::RateChain& outPatientRateChain() {
    using S = requests::RateStep;
    // Built once on the first call and shared afterwards; international accounts are priced at
    // class "A".
    static const requests::RateChain chain = [] {
        requests::RateChain c{{S::VisitBase, S::Tolvane, S::International, S::VisitSocialized, S::VisitHmoToAll,
                               S::VisitHospitalASocialized},
                              {},
                              true};
        c.internationalClass = QStringLiteral("A");
        return c;
    }();
    return chain;
}

Money hmoRateOfClass(const requests::ExamRates& r, const QString& letter) {
    // Exactly one letter A to J picks hmoRate[0..9], e.g. "C" gives index 2; anything else, lower
    // case included, gives a default Money.
    if (letter.size() != 1)
        return Money();
    const char16_t c = letter.at(0).unicode();
    if (c < u'A' || c > u'J')
        return Money();
    return r.hmoRate[size_t(c - u'A')];
}

Money priceOutPatientExam(const requests::ExamRates& rates, Money erRate, const OutPatientRateFacts& v,
                          const OutPatientRateSwitches& site) {
    // A copy, so the caller's rates keep their own erRate.
    requests::ExamRates r = rates;
    r.erRate = erRate;
    requests::PatientRateFacts p;
    p.patientType = QStringLiteral("O");
    // Only an exact "Y" marks an HMO visit; "y" or "Y " do not.
    p.hmoMark = v.isHmo == QLatin1String("Y");
    p.hmo = v.hmo;
    p.er = v.er;
    p.planCI = v.planCI;
    p.tolvane = v.tolvane;
    p.international = v.international;
    p.visitNumber = v.outPatientVisit;
    p.accountNum = v.accountNum;
    p.accountMarkup = v.accountMarkup;
    return requests::priceExam(r, p, site, outPatientRateChain());
}

} // namespace orvan::outpatient
