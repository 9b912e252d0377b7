// The cash assessment's exam price over sites, switches and patients, and
// the holiday rate on a row.
#include "AssessmentFakes.h"
#include "cash/AssessmentExamPrice.h"

#include <gtest/gtest.h>
#include <QPoint>
#include <functional>

using orvan::Money;
using orvan::cash::AssessmentExamRates;
using orvan::cash::AssessmentPatientFacts;
using orvan::cash::AssessmentRateSwitches;

namespace orvan::test {
namespace {

// Dereferences the parsed value without a check, so it is only called with texts that parse.
Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// Distinct rates make each case's price show which rate was picked: RateA to RateI run 100 to 900
// by index, and ER and ICU have their own.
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

// The site switches are, in order, the site name, the ER rate, rate G, the hospital stage and the
// HMO stage. The patient facts are the ID, class, station, a visit through the ER, plan C or I,
// and intensive care. At JEB a rate is rounded to two places (950.555 → 950.56, 800.125 → 800.13,
// 100.005 → 100.01). NUR and PICU take 500.00 whatever the class, lower-case "icu" takes the
// class, and elsewhere RateA stays 100.005.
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
        // Money is compared exactly, so 100.005 and 100.01 tell a stored rate from a rounded one.
        EXPECT_EQ(orvan::cash::assessmentExamPrice(rates(), c.patient, c.site), m(c.price));
    }
}

// The visit branches of the two socialized stages, which run after the
// stages' class pricing: a visit number takes RateA as stored (or the ER
// rate), and the last character is read from the box as typed.
TEST(AssessmentExamPrice, VisitBranchesOfTheSocializedStages) {
    // A visit number takes RateA unrounded even with rate G or the intensive-care flag on. "12345B
    // " with a trailing blank is read as an admission, so class C gives 300.00 despite the ER
    // flag. An admission in intensive care under the HMO stage takes the ICU rate, 1200.45.
    struct Case { const char* name; AssessmentRateSwitches site; AssessmentPatientFacts patient; const char* price; };
    const Case cases[] = {
        {"hospital stage, visit over rate G", {"KWE", false, true, true, false}, {"12345B", "C", "", false, false, false}, "100.005"},
        {"hospital stage, admission by its class", {"KWE", false, true, true, false}, {"240001", "C", "", false, false, false}, "300.00"},
        {"HMO stage, visit not through the ER", {"KWE", false, true, false, true}, {"12345B", "C", "", false, false, true}, "100.005"},
        {"HMO stage, a blank after the B: no visit", {"KWE", false, false, false, true}, {"12345B ", "C", "", true, false, false}, "300.00"},
        {"HMO stage, admission in intensive care", {"KWE", false, false, false, true}, {"240001", "C", "", false, false, true}, "1200.45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orvan::cash::assessmentExamPrice(rates(), c.patient, c.site), m(c.price));
    }
}

// With a raise of 10, an exam price of 100.00 becomes 110.00. The amount follows the quantity:
// 110.00 when the quantity is empty, 330.00 for 3. An empty price stays empty, and the PH row
// keeps 37.50 and 75.00. Every row's type becomes ROUTINE, and the cursor moves to the Type
// column.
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
        // Each row starts as STAT to show that the holiday rate resets the type.
        g.updateRow(1, [&](cash::AssessmentRow& r) {
            r.dept = c.dept;
            r.price = c.price;
            r.quantity = c.quantity;
            r.amount = c.amount;
            r.type = "STAT";
        });
        g.enterCell(1, cash::acol::Code);
        QString total;
        // Connected after the row is set up, so total holds what ApplyHolidayRate emits, compared
        // with the grid's total formatted to two decimals.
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

namespace orvan::test {
namespace {

using cash::AssessmentGrid;
using cash::AssessmentRow;

// Five rows: an exam, an item, a doctor's fee, a row priced by hand (a
// department priced nothing here) and a blank row; quantities as given.
struct SurchargeRows {
    // Row 4 is left blank. The cursor is put on row 2's Quantity cell so each test can check that
    // it stays there. total keeps the last text the grid emitted, or stays empty if nothing was
    // emitted.
    explicit SurchargeRows(const QString& quantity) {
        std::vector<AssessmentRow> rows(5);
        rows[0] = row("ZQ", "100.00", quantity, "N", "");
        rows[1] = row("PH", "100.00", quantity, "N", "20");
        rows[2] = row("MD", "", quantity, "N", "");
        rows[2].fee = Money::fromInt(1000);
        rows[2].amount = "1000.00";
        rows[3] = row("HS", "", quantity, "Y", "");
        rows[3].fee = Money::fromInt(1000);
        rows[3].amount = "1000.00";
        g.model().setRows(rows);
        g.enterCell(2, cash::acol::Quantity);
        QObject::connect(&g, &AssessmentGrid::totalChanged, [this](const QString& t) { total = t; });
    }
    static AssessmentRow row(const char* dept, const char* price, const QString& quantity, const char* open,
                             const char* location) {
        AssessmentRow r;
        r.dept = dept;
        r.price = price;
        r.quantity = quantity;
        r.openAmount = open;
        r.location = location;
        r.type = "ROUTINE";
        // Only priced rows get an amount here, computed as price times the surcharge quantity
        // (100.00 × 2 = 200.00). The fee rows get 1000.00 in the constructor, and the blank row
        // has none.
        if (r.price.size())
            r.amount = AssessmentGrid::cellValue(r.price).times(AssessmentGrid::surchargeQuantity(r)).toPlain(2);
        return r;
    }
    QStringList amounts() const {
        QStringList out;
        for (const AssessmentRow& r : g.model().rows())
            out << r.amount;
        return out;
    }
    QStringList types() const {
        QStringList out;
        for (const AssessmentRow& r : g.model().rows())
            out << r.type;
        return out;
    }
    AssessmentGrid g;
    QString total;
};

TEST(AssessmentSurcharges, ByHandlerAndQuantity) {
    struct Case {
        const char* name;
        const char* quantity;
        std::function<void(AssessmentGrid&)> act;
        QStringList amounts;
        const char* total;
    };
    // Stat 30 with quantity 2: the exam row is 200 × 1.3 = 260.00, while the fee rows are 1000 ×
    // 1.3 = 1300.00 with no quantity applied, for a total of 260 + 260 + 1300 + 1300 = 3120.00.
    // The tick with both boxes raises 50 %. Clearing returns the base amounts. A tick with no box
    // emits no total. The mark-up gives the blank row 0.00.
    const Case cases[] = {
        {"stat, quantity 2", "2", [](AssessmentGrid& g) { g.applySurcharge(Money::fromInt(30), "STAT"); },
         {"260.00", "260.00", "1300.00", "1300.00", ""}, "3120.00"},
        {"tick with both boxes, quantity 2", "2", [](AssessmentGrid& g) { g.surchargeTick(true, true); },
         {"300.00", "300.00", "1500.00", "1500.00", ""}, "3600.00"},
        {"tick with one box, quantity empty", "", [](AssessmentGrid& g) { g.surchargeTick(false, true); },
         {"130.00", "130.00", "1300.00", "1300.00", ""}, "2860.00"},
        {"both cleared after stat, quantity 2", "2",
         [](AssessmentGrid& g) {
             g.applySurcharge(Money::fromInt(30), "STAT");
             g.applySurcharge(Money(), "ROUTINE");
         },
         {"200.00", "200.00", "1000.00", "1000.00", ""}, "2400.00"},
        {"tick with no box changes nothing", "3", [](AssessmentGrid& g) { g.surchargeTick(false, false); },
         {"300.00", "300.00", "1000.00", "1000.00", ""}, ""},
        {"mark-up 20 %, quantity 3", "3", [](AssessmentGrid& g) { g.applyMarkup(Money::fromInt(20)); },
         {"360.00", "360.00", "1300.00", "1200.00", "0.00"}, "3220.00"},
        {"mark-up cleared", "3",
         [](AssessmentGrid& g) {
             g.applyMarkup(Money::fromInt(20));
             g.clearMarkup();
         },
         {"300.00", "300.00", "1000.00", "1000.00", "0.00"}, "2,600.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurchargeRows t(QString::fromLatin1(c.quantity));
        c.act(t.g);
        EXPECT_EQ(t.amounts(), c.amounts);
        EXPECT_EQ(t.total, c.total);
        // Surcharges change the fee row's amount but leave its stored fee at 1000.00.
        EXPECT_EQ(t.g.row(3).fee, Money::fromInt(1000)) << "the fee is never a surcharge's";
        EXPECT_EQ(t.g.row(1).price, "100.00");
        EXPECT_EQ(QPoint(t.g.Col(), t.g.Row()), QPoint(cash::acol::Quantity, 2)) << "the cursor stays";
    }
}

// The surcharges read the Quantity as the row amount reads it (a fraction
// stays, 0 charges nothing), not as the request grid's whole number, but an
// empty one counts one unit.
TEST(AssessmentSurcharges, QuantityAsTheRowAmountReadsIt) {
    // Stat 30 on 100.00: a quantity of 2.5 gives 325.00 and 0 gives 0.00. An empty quantity counts
    // as one unit, 130.00, and "2 boxes" is read as 2, giving 260.00.
    struct Case { const char* quantity; const char* amount; };
    const Case cases[] = {{"2.5", "325.00"}, {"0", "0.00"}, {"", "130.00"}, {"2 boxes", "260.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        SurchargeRows t(QString::fromLatin1(c.quantity));
        t.g.applySurcharge(Money::fromInt(30), "STAT");
        EXPECT_EQ(t.g.row(1).amount, c.amount);
    }
}

// STAT marks the four filled rows but not the blank one. The tick and the mark-up keep the types.
// The later ROUTINE surcharge also marks the blank row, which by then holds the mark-up's 0.00.
TEST(AssessmentSurcharges, TypeColumn) {
    SurchargeRows t("1");
    t.g.applySurcharge(Money::fromInt(30), "STAT");
    EXPECT_EQ(t.types(), (QStringList{"STAT", "STAT", "STAT", "STAT", ""}));
    t.g.surchargeTick(true, false);
    EXPECT_EQ(t.types(), (QStringList{"STAT", "STAT", "STAT", "STAT", ""})) << "the tick keeps the type";
    t.g.applyMarkup(Money::fromInt(10));
    EXPECT_EQ(t.types(), (QStringList{"STAT", "STAT", "STAT", "STAT", ""}));
    t.g.applySurcharge(Money(), "ROUTINE");
    EXPECT_EQ(t.types(), (QStringList{"ROUTINE", "ROUTINE", "ROUTINE", "ROUTINE", "ROUTINE"}))
        << "the mark-up gave the blank row an amount";
}

} // namespace
} // namespace orvan::test
