// The cash assessment's exam price over sites, switches and patients, and
// the holiday rate on a row.
#include "AssessmentFakes.h"
#include "cash/AssessmentExamPrice.h"

#include <gtest/gtest.h>

using orvan::Money;
using orvan::cash::AssessmentExamRates;
using orvan::cash::AssessmentPatientFacts;
using orvan::cash::AssessmentRateSwitches;

namespace orvan::test {
namespace {

Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

AssessmentExamRates rates() {
    AssessmentExamRates r;
    // RateA 100 .. RateI 900, with a fraction on RateA and RateH to show the rounding.
    for (int i = 0; i < 9; ++i)
        r.rate[size_t(i)] = Money::fromInt(100 * (i + 1));
    r.rate[0] = m("100.005");
    r.rate[7] = m("800.125");
    r.erRate = m("950.555");
    r.icuRate = m("1200.445");
    return r;
}

TEST(AssessmentExamPrice, OverSitesSwitchesAndPatients) {
    struct Case {
        const char* name;
        AssessmentRateSwitches site;
        AssessmentPatientFacts patient;
        const char* price;
    };
    const AssessmentRateSwitches jeb{"JEB", false, false, false, false};
    AssessmentRateSwitches jebEr = jeb;
    jebEr.isAllowERRate = true;
    AssessmentRateSwitches jebHmo = jeb;
    jebHmo.allowHMOSocializedPricing = true;
    const AssessmentRateSwitches other{"KWE", false, false, false, false};
    AssessmentRateSwitches otherG = other;
    otherG.isAllowAssessmentRateG = true;
    AssessmentRateSwitches otherHosp = other;
    otherHosp.allowHospitalASocializedPricing = true;
    const Case cases[] = {
        {"JEB walk-in, every switch off", jeb, {"CASH", "A", "", false, false, false}, "0.00"},
        {"JEB emergency-room visit, rounded", jebEr, {"500001B", "A", "", true, false, false}, "950.56"},
        {"JEB visit with plan C or I", jebEr, {"500002B", "A", "", false, true, false}, "800.13"},
        {"JEB walk-in without a visit", jebEr, {"CASH", "A", "", false, false, false}, "100.01"},
        {"JEB in-patient in NUR, whatever the class", jeb, {"240001", "C", "NUR", false, false, false}, "500.00"},
        {"JEB in-patient in PICU", jeb, {"240001", "", "PICU", false, false, false}, "500.00"},
        {"JEB in-patient in CCU: the class", jeb, {"240001", "C", "CCU", false, false, true}, "300.00"},
        {"JEB in-patient in CCU: HMO stage's intensive-care rate", jebHmo,
         {"240001", "C", "CCU", false, false, true}, "1200.45"},
        {"JEB station stored as icu: the class", jeb, {"240001", "B", "icu", false, false, false}, "200.00"},
        {"elsewhere 12345B with class C", other, {"12345B", "C", "", false, false, false}, "100.005"},
        {"elsewhere rate G", otherG, {"12345B", "C", "", false, false, false}, "700.00"},
        {"elsewhere class H: no rate", other, {"240001", "H", "", false, false, false}, "0.00"},
        {"elsewhere empty class: no rate", other, {"240001", "", "", false, false, false}, "0.00"},
        {"elsewhere class with blanks", other, {"240001", " D ", "", false, false, false}, "400.00"},
        {"class H, hospital stage sets nothing either", otherHosp, {"240001", "H", "", false, false, false}, "0.00"},
        {"hospital stage over rate G", AssessmentRateSwitches{"KWE", false, true, true, false},
         {"240001", "B", "", false, false, false}, "200.00"},
        {"HMO stage: a visit through the ER", AssessmentRateSwitches{"KWE", false, false, false, true},
         {"12345B", "C", "", true, false, false}, "950.56"},
        {"HMO stage: class H keeps the base", AssessmentRateSwitches{"KWE", false, true, false, true},
         {"240001", "H", "", false, false, false}, "700.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orvan::cash::assessmentExamPrice(rates(), c.patient, c.site), m(c.price));
    }
}

TEST(AssessmentHolidayRate, RaisesExamRowsOnly) {
    struct Case { const char* dept; const char* price; const char* quantity; const char* amount; const char* newPrice;
                  const char* newAmount; };
    const Case cases[] = {
        {"ZQ", "100.00", "", "", "110.00", "110.00"},
        {"ZQ", "100.00", "3", "300.00", "110.00", "330.00"},
        {"ZQ", "", "", "", "", ""},
        {"PH", "37.50", "2", "75.00", "37.50", "75.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + c.price + "/" + c.quantity);
        cash::AssessmentGrid g;
        g.updateRow(1, [&](cash::AssessmentRow& r) {
            r.dept = c.dept;
            r.price = c.price;
            r.quantity = c.quantity;
            r.amount = c.amount;
            r.type = "STAT";
        });
        g.enterCell(1, cash::acol::Code);
        QString total;
        QObject::connect(&g, &cash::AssessmentGrid::totalChanged, [&](const QString& t) { total = t; });
        g.ApplyHolidayRate(Money::fromInt(10));
        EXPECT_EQ(g.row(1).price, c.newPrice);
        EXPECT_EQ(g.row(1).amount, c.newAmount);
        EXPECT_EQ(g.row(1).type, "ROUTINE");
        EXPECT_EQ(g.Col(), cash::acol::Type);
        EXPECT_EQ(total, g.total().toGrouped(2));
    }
}

} // namespace
} // namespace orvan::test
