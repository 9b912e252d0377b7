// The out-patient exam rate over sites, switches and visits, to the cent.
#include "outpatient/OutPatientExamRate.h"

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

using outpatient::OutPatientRateFacts;
using outpatient::OutPatientRateSwitches;

// RateA 100.004 .. RateI 900.00 (A rounds to 100.00); HMORateA .. J 10 .. 100.
requests::ExamRates rates() {
    requests::ExamRates r;
    for (int i = 0; i < 9; ++i)
        r.rate[size_t(i)] = Money::fromInt(100 * (i + 1));
    // RateA gets a third decimal so the plain-visit case, which expects 100.00, shows the price is
    // rounded to the cent. The dereference assumes the literal parses.
    r.rate[0] = *Money::parse(QStringLiteral("100.004"));
    // RateH is lifted from the pattern's 800 to 1000, so any case priced at 1000.00 can only have
    // taken RateH and not a neighbouring rate.
    r.rate[7] = Money::fromInt(1000);   // RateH
    // HMORateA..HMORateJ (indexes 0..9) become 10..100, so 10.00, 80.00 and 90.00 below can only
    // be HMORateA, HMORateH and HMORateI.
    for (int i = 0; i < 10; ++i)
        r.hmoRate[size_t(i)] = Money::fromInt(10 * (i + 1));
    return r;
}

TEST(OutPatientExamRate, PricesOverSitesSwitchesAndVisits) {
    // Each case pairs one site configuration with one visit. The expected price is the exact
    // two-decimal plain text of the result, with no thousands separator.
    struct Case {
        const char* name;
        OutPatientRateSwitches site;
        OutPatientRateFacts visit;
        const char* price;
    };
    // sw and vi start from default-constructed switches or facts and let a lambda set just the
    // fields a case needs, so every other field keeps its default.
    auto sw = [](auto f) { OutPatientRateSwitches s; f(s); return s; };
    auto vi = [](auto f) { OutPatientRateFacts v; f(v); return v; };
    // The master's ER rate carries a half cent. The ER case expects 777.56, so it is rounded to
    // the cent with the half cent going up (777.555 -> 777.56).
    const Money er = *Money::parse(QStringLiteral("777.555"));
    // Worked example: with the HMO price to all patients, an HMO visit on account VA with a markup
    // of 12 gives 1000 × 1.12 = 1120.00. Account C001 with the same markup stays at 1000.00, so
    // the markup is applied only for VA.
    const Case cases[] = {
        {"plain visit: RateA rounded", {}, {}, "100.00"},
        {"plan C/I: RateH", {}, vi([](auto& v) { v.planCI = true; }), "1000.00"},
        {"BREK with IsHmo Y: RateH", sw([](auto& s) { s.clientName = "BREK"; }), vi([](auto& v) { v.isHmo = "Y"; }), "1000.00"},
        {"BREK, RateH replaced by a later step",
         sw([](auto& s) { s.clientName = "BREK"; s.isTolvane = true; }),
         vi([](auto& v) { v.isHmo = "Y"; v.tolvane = true; }), "600.00"},
        {"BREK without the mark: RateA even on plan C/I", sw([](auto& s) { s.clientName = "BREK"; }),
         vi([](auto& v) { v.planCI = true; }), "100.00"},
        {"HMO and ER switches both on: only the HMO row",
         sw([](auto& s) { s.isAllowHMORate = true; s.isAllowERRate = true; }),
         vi([](auto& v) { v.er = true; }), "100.00"},
        {"ER switch, ER visit: the master's RateI",
         sw([](auto& s) { s.isAllowERRate = true; }), vi([](auto& v) { v.er = true; }), "777.56"},
        {"ER switch without an ER number: the plan rule",
         sw([](auto& s) { s.isAllowERRate = true; }), vi([](auto& v) { v.planCI = true; }), "1000.00"},
        {"international: HMORateA", sw([](auto& s) { s.isInterNationalRate = true; }),
         vi([](auto& v) { v.international = true; }), "10.00"},
        {"socialized, visit ending in B, not HMO: RateA after steps a and b",
         sw([](auto& s) { s.isTolvane = true; s.isInterNationalRate = true; s.allowHMOSocializedPricing = true; }),
         vi([](auto& v) { v.tolvane = true; v.international = true; v.outPatientVisit = true; }), "100.00"},
        {"socialized HMO ER visit: HMORateI", sw([](auto& s) { s.allowHMOSocializedPricing = true; }),
         vi([](auto& v) { v.hmo = true; v.er = true; v.outPatientVisit = true; }), "90.00"},
        {"socialized HMO visit: HMORateH", sw([](auto& s) { s.allowHMOSocializedPricing = true; }),
         vi([](auto& v) { v.hmo = true; v.outPatientVisit = true; }), "80.00"},
        {"socialized, visit not ending in B: untouched", sw([](auto& s) { s.allowHMOSocializedPricing = true; }),
         vi([](auto& v) { v.hmo = true; v.planCI = true; }), "1000.00"},
        {"HMO price to all, account VA with 12 %", sw([](auto& s) { s.isAllowHMOPriceToAllPatients = true; }),
         vi([](auto& v) { v.hmo = true; v.accountNum = "VA"; v.accountMarkup = Money::fromInt(12); }), "1120.00"},
        {"HMO price to all, another account", sw([](auto& s) { s.isAllowHMOPriceToAllPatients = true; }),
         vi([](auto& v) { v.hmo = true; v.accountNum = "C001"; v.accountMarkup = Money::fromInt(12); }), "1000.00"},
        {"HMO price to all, ER visit not HMO: the record's RateI",
         sw([](auto& s) { s.isAllowHMOPriceToAllPatients = true; }), vi([](auto& v) { v.er = true; }), "900.00"},
        {"Hospital A, not HMO: RateH", sw([](auto& s) { s.allowHospitalASocializedPricing = true; }), {}, "1000.00"},
        {"Hospital A, HMO: HMORateA", sw([](auto& s) { s.allowHospitalASocializedPricing = true; }),
         vi([](auto& v) { v.hmo = true; }), "10.00"},
    };
    // Every case is priced with freshly built rates and the same ER rate, and SCOPED_TRACE puts
    // the case name on any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outpatient::priceOutPatientExam(rates(), er, c.visit, c.site).toPlain(), QString::fromUtf8(c.price));
    }
}

// Class letters map onto the ten HMO rates. J, the last, gives 100, while K or an empty class
// gives a default-constructed Money.
TEST(OutPatientExamRate, AClassLetterOutsideAToJGivesNothing) {
    EXPECT_EQ(outpatient::hmoRateOfClass(rates(), QStringLiteral("J")), Money::fromInt(100));
    EXPECT_EQ(outpatient::hmoRateOfClass(rates(), QStringLiteral("K")), Money());
    EXPECT_EQ(outpatient::hmoRateOfClass(rates(), QString()), Money());
    // A missing exam-master row reads as no rates at all.
    EXPECT_EQ(outpatient::hmoRateOfClass(requests::ExamRates{}, QStringLiteral("A")), Money());
}

} // namespace
} // namespace orvan::test
