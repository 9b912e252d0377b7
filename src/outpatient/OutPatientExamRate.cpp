#include "outpatient/OutPatientExamRate.h"

namespace orvan::outpatient {

namespace {

constexpr size_t kA = 0, kF = 5, kH = 7, kI = 8;

Money cents(Money m) { return m.roundedToCents(); }

} // namespace

Money hmoRateOfClass(const requests::ExamRates& r, const QString& letter) {
    if (letter.size() != 1)
        return Money();
    const char16_t c = letter.at(0).unicode();
    if (c < u'A' || c > u'J')
        return Money();
    return r.hmoRate[size_t(c - u'A')];
}

Money outPatientBaseRate(const requests::ExamRates& r, Money erRate, const OutPatientRateFacts& v,
                         const OutPatientRateSwitches& site) {
    const Money rateA = cents(r.rate[kA]);
    const Money rateH = cents(r.rate[kH]);
    if (site.clientName == QLatin1String("BREK"))
        return v.isHmo == QLatin1String("Y") ? rateH : rateA;
    if (site.isAllowHMORate)
        return v.hmo ? rateH : rateA;
    if (site.isAllowERRate && v.er)
        return cents(erRate);
    return v.planCI ? rateH : rateA;
}

Money priceOutPatientExam(const requests::ExamRates& r, Money erRate, const OutPatientRateFacts& v,
                          const OutPatientRateSwitches& site) {
    Money price = outPatientBaseRate(r, erRate, v, site);
    const Money rateA = cents(r.rate[kA]);
    const Money rateH = cents(r.rate[kH]);
    if (site.isTolvane && v.tolvane)
        price = cents(r.rate[kF]);
    if (site.isInterNationalRate && v.international)
        price = cents(hmoRateOfClass(r, QStringLiteral("A")));
    if (site.allowHMOSocializedPricing && v.outPatientVisit) {
        if (v.hmo)
            price = cents(hmoRateOfClass(r, v.er ? QStringLiteral("I") : QStringLiteral("H")));
        else
            price = rateA;
    }
    if (site.isAllowHMOPriceToAllPatients) {
        if (v.hmo)
            // The account's mark-up on the rounded rate; the sum is not rounded again.
            price = v.accountNum == QLatin1String("VA") ? rateH + rateH.percent(v.accountMarkup) : rateH;
        else
            price = v.er ? cents(r.rate[kI]) : rateA;
    }
    if (site.allowHospitalASocializedPricing)
        price = v.hmo ? cents(hmoRateOfClass(r, QStringLiteral("A"))) : rateH;
    return price;
}

} // namespace orvan::outpatient
