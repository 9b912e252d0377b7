#include "ExamRatePolicy.h"

#include <algorithm>
#include <optional>

namespace orvan::requests {

namespace {

// Every rate taken from a record is a price of two decimals.
Money cents(Money rate) { return rate.roundedToCents(); }

std::optional<Money> classRate(const ExamRates& r, const QString& rateClass) {
    const int i = rateClassIndex(rateClass);
    if (i < 0)
        return std::nullopt;
    return cents(r.rate[size_t(i)]);
}

std::optional<Money> hmoClassRate(const ExamRates& r, const QString& rateClass) {
    const int i = rateClassIndex(rateClass);
    if (i < 0)
        return std::nullopt;
    return cents(r.hmoRate[size_t(i)]);
}

constexpr int kRateA = 0;
constexpr int kRateF = 5;
constexpr int kRateH = 7;
constexpr int kRateI = 8;
constexpr int kHmoH = 7;
constexpr int kHmoI = 8;

} // namespace

int rateClassIndex(const QString& rateClass) {
    if (rateClass.size() != 1)
        return -1;
    const char16_t c = rateClass.at(0).unicode();
    return c >= u'A' && c <= u'I' ? int(c - u'A') : -1;
}

bool RateChain::has(RateStep s) const { return std::find(steps.begin(), steps.end(), s) != steps.end(); }

const RateChain& inPatientRateChain() {
    static const RateChain chain{{RateStep::Base, RateStep::Tolvane, RateStep::International, RateStep::Icu,
                                  RateStep::HmoSocialized, RateStep::HmoToAll, RateStep::HospitalASocialized},
                                 {QStringLiteral("BREK"), QStringLiteral("GOSK")},
                                 true};
    return chain;
}

Money baseExamRate(const ExamRates& r, const PatientRateFacts& p, const RateSwitches& site, const RateChain& chain) {
    if (p.patientType != QLatin1String("I"))
        return cents(r.outpatient);
    if (site.clientName == QLatin1String("JEB"))
        return classRate(r, p.patientRateClass).value_or(Money());
    if (chain.hmoSites.contains(site.clientName) && p.checkIfHMO)
        return cents(r.rate[kRateH]);
    return classRate(r, p.roomClass).value_or(Money());
}

Money priceExam(const ExamRates& r, const PatientRateFacts& p, const RateSwitches& site, const RateChain& chain) {
    Money price;
    const QString& cls = p.roomClass;
    const bool inPatient = p.patientType == QLatin1String("I");
    const Money rateA = cents(r.rate[kRateA]);
    const Money rateH = cents(r.rate[kRateH]);
    auto set = [&price](std::optional<Money> m) {
        if (m)
            price = *m;
    };
    for (const RateStep step : chain.steps) {
        switch (step) {
        case RateStep::Base:
            price = baseExamRate(r, p, site, chain);
            break;
        case RateStep::VisitSocialized:
            if (!inPatient && site.allowHMOSocializedPricing && p.visitNumber)
                price = p.hmo ? cents(r.hmoRate[p.er ? kHmoI : kHmoH]) : rateA;
            break;
        case RateStep::VisitHmoToAll:
            if (!inPatient && site.isAllowHMOPriceToAllPatients)
                price = p.hmo ? rateH : p.er ? cents(r.rate[kRateI]) : rateA;
            break;
        case RateStep::Tolvane:
            if (site.isTolvane && p.tolvane)
                price = cents(r.rate[kRateF]);
            break;
        case RateStep::International:
            if (site.isInterNationalRate && p.international && rateClassIndex(cls) >= 0 && rateClassIndex(cls) <= 4)
                set(hmoClassRate(r, cls));
            break;
        case RateStep::Icu:
            if (site.isAllowICURate && p.icu)
                price = cents(r.icuRate);
            break;
        case RateStep::HmoSocialized:
            if (!site.allowHMOSocializedPricing)
                break;
            if (p.icu)
                price = cents(p.hmo ? r.hmoIcuRate : r.icuRate);
            else
                set(p.hmo ? hmoClassRate(r, cls) : classRate(r, cls));
            break;
        case RateStep::HmoToAll:
            if (!site.isAllowHMOPriceToAllPatients)
                break;
            if (p.hmo)
                // The account's mark-up on the rounded rate; the sum is not rounded again.
                price = chain.vaMarkup && p.accountNum == QLatin1String("VA") ? rateH + rateH.percent(p.accountMarkup) : rateH;
            else if (p.icu)
                price = cents(r.icuRate);
            else
                set(classRate(r, cls));
            break;
        case RateStep::HospitalASocialized:
            if (site.allowHospitalASocializedPricing)
                set(p.hmo ? hmoClassRate(r, cls) : classRate(r, cls));
            break;
        }
    }
    return price;
}

} // namespace orvan::requests
