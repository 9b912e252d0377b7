/*
 * Decides an exam's price from given rates, patient facts and site switches, reading nothing
 * itself. baseExamRate picks the starting rate from the patient type, site and room class.
 * priceExam then walks the chain's steps in order; each step either replaces the running price or
 * leaves it, so the last step that applies wins. Class letters map to rate columns through
 * rateClassIndex. The chain sets the highest class allowed and whether record rates are rounded to
 * cents as they are read.
 */
#include "ExamRatePolicy.h"

#include <algorithm>
#include <optional>

namespace orvan::requests {

namespace {

// Every rate taken from a record is a price of two decimals.
Money cents(Money rate) { return rate.roundedToCents(); }

// A rate column of the record as the chain takes it.
Money recordRate(const ExamRates& r, size_t column, const RateChain& chain) {
    // The ER, ICU and HMO rates are rounded through cents() directly, whatever this switch says.
    return chain.roundRecordRates ? cents(r.rate[column]) : r.rate[column];
}

// The class column of a room class "A" .. the chain's last class.
std::optional<Money> classRate(const ExamRates& r, const QString& rateClass, const RateChain& chain) {
    const int i = rateClassIndex(rateClass);
    // A class must fall within the chain's last class as well as A to I. With lastClass 'E', class
    // "F" (index 5) gives no rate; the in-patient chain allows "A" to "I".
    if (i < 0 || i > chain.lastClass.unicode() - u'A')
        return std::nullopt;
    return recordRate(r, size_t(i), chain);
}

std::optional<Money> hmoClassRate(const ExamRates& r, const QString& rateClass) {
    const int i = rateClassIndex(rateClass);
    // HMO columns are always rounded and ignore the chain's lastClass; with indexes 0 to 8 only,
    // HMORateJ is never chosen here.
    if (i < 0)
        return std::nullopt;
    return cents(r.hmoRate[size_t(i)]);
}

bool isAssessmentStation(const QString& station) {
    // Station codes must match exactly, case included.
    return station == QLatin1String("ICU") || station == QLatin1String("NUR") || station == QLatin1String("PICU");
}

// These are indexes into ExamRates::rate and hmoRate, from RateA at 0 to RateI at 8.
constexpr int kRateA = 0;
constexpr int kRateE = 4;
constexpr int kRateF = 5;
constexpr int kRateG = 6;
constexpr int kRateH = 7;
constexpr int kRateI = 8;
constexpr int kHmoA = 0;
constexpr int kHmoH = 7;
constexpr int kHmoI = 8;

} // namespace

int rateClassIndex(const QString& rateClass) {
    // Empty text, or text of two or more characters such as "AB", gives -1.
    if (rateClass.size() != 1)
        return -1;
    const char16_t c = rateClass.at(0).unicode();
    // For example, "C" gives 2, while "J" or "a" gives -1.
    return c >= u'A' && c <= u'I' ? int(c - u'A') : -1;
}

bool RateChain::has(RateStep s) const { return std::find(steps.begin(), steps.end(), s) != steps.end(); }

const RateChain& inPatientRateChain() {
    // The in-patient chain has these steps, the HMO sites "BREK" and "GOSK", and vaMarkup on. Its
    // other members keep their defaults: rounded record rates, last class "I" and no fixed
    // international class.
    static const RateChain chain{{RateStep::Base, RateStep::Tolvane, RateStep::International, RateStep::Icu,
                                  RateStep::HmoSocialized, RateStep::HmoToAll, RateStep::HospitalASocialized},
                                 {QStringLiteral("BREK"), QStringLiteral("GOSK")},
                                 true};
    return chain;
}

Money classRateOf(const std::array<Money, 9>& rates, Money outpatient, const QString& patientType,
                  const QString& roomClass, const RateChain& chain) {
    // Any patient type other than exactly "I", including empty, takes the Outpatient rate.
    if (patientType != QLatin1String("I"))
        return cents(outpatient);
    ExamRates r;
    r.rate = rates;
    // A class outside the allowed range falls back to Money(), the 0 of the class rule.
    return classRate(r, roomClass, chain).value_or(Money());
}

Money baseExamRate(const ExamRates& r, const PatientRateFacts& p, const RateSwitches& site, const RateChain& chain) {
    const bool inPatient = p.patientType == QLatin1String("I");
    // Site "JEB" prices an in-patient by the patient's own rate class rather than the room's.
    if (inPatient && site.clientName == QLatin1String("JEB"))
        return classRate(r, p.patientRateClass, chain).value_or(Money());
    // This applies only at the chain's HMO sites with checkIfHMO set, and RateH is rounded here
    // whatever roundRecordRates says.
    if (inPatient && chain.hmoSites.contains(site.clientName) && p.checkIfHMO)
        return cents(r.rate[kRateH]);
    return classRateOf(r.rate, r.outpatient, p.patientType, p.roomClass, chain);
}

Money priceExam(const ExamRates& r, const PatientRateFacts& p, const RateSwitches& site, const RateChain& chain) {
    // The price starts at the default Money, and a chain in which no step applies returns it
    // unchanged.
    Money price;
    const QString& cls = p.roomClass;
    const bool inPatient = p.patientType == QLatin1String("I");
    const Money rateA = recordRate(r, kRateA, chain);
    const Money rateH = recordRate(r, kRateH, chain);
    // This is used where a step's rate can be missing (a class out of range); the step then keeps
    // the earlier price instead of zeroing it.
    auto set = [&price](std::optional<Money> m) {
        if (m)
            price = *m;
    };
    // The "VA" account's mark-up on the rounded rate; the sum is not rounded again.
    const Money hmoRateH = chain.vaMarkup && p.accountNum == QLatin1String("VA") ? rateH + rateH.percent(p.accountMarkup) : rateH;
    for (const RateStep step : chain.steps) {
        switch (step) {
        case RateStep::Base:
            price = baseExamRate(r, p, site, chain);
            break;
        case RateStep::VisitBase:
            // "BREK" is tested before any switch, so its visits follow their own HMO mark whatever
            // isAllowHMORate or isAllowERRate say.
            if (site.clientName == QLatin1String("BREK"))
                price = p.hmoMark ? rateH : rateA;
            else if (site.isAllowHMORate)
                price = p.hmo ? rateH : rateA;
            else if (site.isAllowERRate && p.er)
                price = cents(r.erRate);
            else
                price = p.planCI ? rateH : rateA;
            break;
        case RateStep::AssessmentBase:
            // At "JEB", a number that is not numeric, with the ER switch off, leaves the price
            // from earlier steps untouched.
            if (site.clientName == QLatin1String("JEB")) {
                // An admission in ICU, NUR or PICU takes RateE before the class rule is tried.
                if (p.numericNumber && isAssessmentStation(p.roomStation))
                    price = recordRate(r, kRateE, chain);
                else if (p.numericNumber)
                    set(classRate(r, cls, chain));
                else if (site.isAllowERRate)
                    price = p.er ? cents(r.erRate) : cents(r.rate[p.planCI ? kRateH : kRateA]);
            } else if (site.isAllowAssessmentRateG) {
                price = recordRate(r, kRateG, chain);
            } else if (p.visitNumber) {
                price = rateA;
            } else {
                set(classRate(r, cls, chain));
            }
            break;
        case RateStep::VisitSocialized:
            if (!inPatient && site.allowHMOSocializedPricing && p.visitNumber)
                price = p.hmo ? cents(r.hmoRate[p.er ? kHmoI : kHmoH]) : rateA;
            break;
        case RateStep::VisitHmoToAll:
            // HMO is tested first, so an HMO account on an emergency visit takes hmoRateH, not
            // RateI.
            if (!inPatient && site.isAllowHMOPriceToAllPatients)
                price = p.hmo ? hmoRateH : p.er ? cents(r.rate[kRateI]) : rateA;
            break;
        case RateStep::Tolvane:
            // Both the site switch and the patient's flag are needed.
            if (site.isTolvane && p.tolvane)
                price = cents(r.rate[kRateF]);
            break;
        case RateStep::International:
            if (!site.isInterNationalRate || !p.international)
                break;
            // A fixed class on the chain overrides the room's. Otherwise only room classes A to E
            // (index 0 to 4) are priced, and any other class leaves the price.
            if (!chain.internationalClass.isEmpty())
                set(hmoClassRate(r, chain.internationalClass));
            else if (rateClassIndex(cls) >= 0 && rateClassIndex(cls) <= 4)
                set(hmoClassRate(r, cls));
            break;
        case RateStep::Icu:
            if (site.isAllowICURate && p.icu)
                price = cents(r.icuRate);
            break;
        case RateStep::HmoSocialized:
            if (!site.allowHMOSocializedPricing)
                break;
            // Intensive care is tested before the class, so an ICU patient never takes a class
            // rate in this step.
            if (p.icu)
                price = cents(p.hmo ? r.hmoIcuRate : r.icuRate);
            else
                set(p.hmo ? hmoClassRate(r, cls) : classRate(r, cls, chain));
            break;
        case RateStep::HmoToAll:
            if (!site.isAllowHMOPriceToAllPatients)
                break;
            // HMO is tested before intensive care here, the reverse of HmoSocialized.
            if (p.hmo)
                price = hmoRateH;
            else if (p.icu)
                price = cents(r.icuRate);
            else
                set(classRate(r, cls, chain));
            break;
        case RateStep::HospitalASocialized:
            if (site.allowHospitalASocializedPricing)
                set(p.hmo ? hmoClassRate(r, cls) : classRate(r, cls, chain));
            break;
        case RateStep::VisitHospitalASocialized:
            // Unlike HospitalASocialized, this ignores the class: HMO rate A for an HMO account,
            // else RateH.
            if (site.allowHospitalASocializedPricing)
                price = p.hmo ? cents(r.hmoRate[kHmoA]) : rateH;
            break;
        case RateStep::HospitalAVisit:
            // Placed after HospitalASocialized in a chain, this makes a visit number end on RateA.
            if (site.allowHospitalASocializedPricing && p.visitNumber)
                price = rateA;
            break;
        case RateStep::HmoSocializedVisit:
            // Placed after HmoSocialized, this overrides its price for visit numbers only.
            if (site.allowHMOSocializedPricing && p.visitNumber)
                price = p.er ? cents(r.erRate) : rateA;
            break;
        }
    }
    // For example, with the in-patient chain and only isAllowICURate on, an ICU patient gets the
    // Base rate, then ICURate from Icu. HmoSocialized, HmoToAll and HospitalASocialized are
    // switched off and leave it.
    return price;
}

} // namespace orvan::requests
