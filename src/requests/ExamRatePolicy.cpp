#include "ExamRatePolicy.h"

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

constexpr int kRateH = 7;
constexpr int kRateF = 5;

} // namespace

int rateClassIndex(const QString& rateClass) {
    if (rateClass.size() != 1)
        return -1;
    const char16_t c = rateClass.at(0).unicode();
    return c >= u'A' && c <= u'I' ? int(c - u'A') : -1;
}

Money baseExamRate(const ExamRates& r, const PatientRateFacts& p, const RateSwitches& site) {
    if (p.patientType != QLatin1String("I"))
        return cents(r.outpatient);
    if (site.clientName == QLatin1String("JEB"))
        return classRate(r, p.patientRateClass).value_or(Money());
    if ((site.clientName == QLatin1String("BREK") || site.clientName == QLatin1String("GOSK")) && p.checkIfHMO)
        return cents(r.rate[kRateH]);
    return classRate(r, p.roomClass).value_or(Money());
}

Money priceExam(const ExamRates& r, const PatientRateFacts& p, const RateSwitches& site) {
    Money price = baseExamRate(r, p, site);
    const QString& cls = p.roomClass;
    auto set = [&price](std::optional<Money> m) {
        if (m)
            price = *m;
    };

    if (site.isTolvane && p.tolvane)
        price = cents(r.rate[kRateF]);
    if (site.isInterNationalRate && p.international && rateClassIndex(cls) >= 0 && rateClassIndex(cls) <= 4)
        set(hmoClassRate(r, cls));
    if (site.isAllowICURate && p.icu)
        price = cents(r.icuRate);
    if (site.allowHMOSocializedPricing) {
        if (p.icu)
            price = cents(p.hmo ? r.hmoIcuRate : r.icuRate);
        else
            set(p.hmo ? hmoClassRate(r, cls) : classRate(r, cls));
    }
    if (site.isAllowHMOPriceToAllPatients) {
        if (p.hmo) {
            const Money rateH = cents(r.rate[kRateH]);
            // The account's mark-up on the rounded rate; the sum is not rounded again.
            price = p.accountNum == QLatin1String("VA") ? rateH + rateH.percent(p.accountMarkup) : rateH;
        } else if (p.icu) {
            price = cents(r.icuRate);
        } else {
            set(classRate(r, cls));
        }
    }
    if (site.allowHospitalASocializedPricing)
        set(p.hmo ? hmoClassRate(r, cls) : classRate(r, cls));
    return price;
}

} // namespace orvan::requests
