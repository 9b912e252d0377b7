// The surcharges on priced rows: STAT and holiday, the mark-up list and the
// holiday-today rate, over a grid of rows (no database).
#include "requests/ChargeGrid.h"
#include "requests/Surcharges.h"
#include "core/Vb.h"

#include <gtest/gtest.h>
#include <functional>

namespace orvan::test {
namespace {

using requests::ChargeGrid;
using requests::ChargeRow;
namespace sc = requests::surcharges;

// Builds one priced row for department `dept` under the code "X". An empty price or amount leaves
// that field unset: a row with no price stands for a paid receipt's line, and a row with no amount
// is one not yet charged. The base price starts equal to the price, so a later holiday rate can be
// checked against it.
ChargeRow charge(const char* dept, const char* price, const char* qty, const char* amount) {
    ChargeRow r;
    r.dept = QString::fromLatin1(dept);
    r.code = QStringLiteral("X");
    if (*price)
        r.price = Money::parse(QString::fromLatin1(price));
    r.basePrice = r.price;
    r.quantity = QString::fromLatin1(qty);
    if (*amount)
        r.amount = Money::parse(QString::fromLatin1(amount));
    return r;
}

// Appends the blank row that ends the grid. After this the charged rows are read from index 1, and
// the last index is the empty entry row. An empty list leaves the grid at two rows.
void fill(ChargeGrid& g, std::vector<ChargeRow> rows) {
    rows.push_back(ChargeRow{});
    g.model().setRows(std::move(rows));
}

// An unset amount reads as an empty string, so a blank row compares equal to "".
QString amount(const ChargeGrid& g, int row) { return g.row(row).amount ? g.row(row).amount->toPlain(2) : QString(); }

// The STAT and holiday boxes as their click handlers and the timer apply them.
TEST(Surcharges, StatAndHolidayRecomputeEveryRowWithAnAmount) {
    ChargeGrid g;
    // Row 1 is 100 × 2 = 200, row 2 is 50 × 1 = 50, and row 3 has no amount, so a surcharge must
    // pass over it.
    fill(g, {charge("ZQ", "100", "2", "200"), charge("EQ", "50", "1", "50"), charge("PH", "35.50", "3", "")});
    // The cursor is placed away from the first row; the end of the test checks that it has not
    // moved.
    g.setCurrentCell(2, 4);

    // At 30%, row 1 becomes 100 × 1.30 × 2 = 260 and row 2 becomes 50 × 1.30 = 65.
    sc::recompute(g, 30, QStringLiteral("STAT"));           // "&Stat" ticked
    EXPECT_EQ(amount(g, 1), "260.00");
    EXPECT_EQ(g.row(1).type, "STAT");
    EXPECT_EQ(amount(g, 2), "65.00");
    EXPECT_EQ(amount(g, 3), "") << "a blank amount is neither recomputed";
    EXPECT_EQ(g.row(3).type, "") << "nor given a type";
    EXPECT_EQ(g.row(1).price->toPlain(2), "100.00") << "the price stays";

    // Without a type argument the row keeps "STAT". The amount is worked again from the unchanged
    // price, so a second 30% still gives 260, not a compounded 338.
    sc::recompute(g, 30);                                    // holiday ticked as well: its own click
    EXPECT_EQ(amount(g, 1), "260.00");
    // With both boxes ticked the percent is 50: 100 × 1.50 × 2 = 300.
    sc::recompute(g, *sc::statHolidayPercent(true, true));   // the next tick
    EXPECT_EQ(amount(g, 1), "300.00");

    sc::recompute(g, 0);                                     // holiday cleared
    sc::recompute(g, 0, QStringLiteral("ROUTINE"));          // STAT cleared
    EXPECT_EQ(amount(g, 1), "200.00");
    EXPECT_EQ(g.row(1).type, "ROUTINE");
    EXPECT_FALSE(sc::statHolidayPercent(false, false)) << "with both cleared the timer does nothing";
    EXPECT_EQ(sc::statHolidayPercent(true, false), 30);
    EXPECT_EQ(sc::statHolidayPercent(false, true), 30);
    EXPECT_EQ(g.CurrentRow(), 2);
    EXPECT_EQ(g.CurrentCol(), 4) << "recomputations never move the cursor";
}

TEST(Surcharges, AmountsFollowTheRowsChargedQuantity) {
    struct Case { const char* qty; const char* price; int pct; const char* amount; };
    // Each amount is price × (1 + pct/100) × quantity. The quantity is rounded half to even, and
    // anything not above 0 counts as 1. For example "0" at 30% gives 100 × 1.30 × 1 = 130, and
    // "abc" at 50% gives 150.
    const Case cases[] = {
        {"2", "100", 30, "260.00"},
        {"2.5", "100", 0, "200.00"},        // halves to even, as the amount was computed
        {"3.5", "100", 0, "400.00"},
        {"0", "100", 30, "130.00"},         // not above 0 reads 1
        {"abc", "100", 50, "150.00"},
        {"1", "1,250.00", 30, "1.30"},      // a grouped price reads its leading number
        {"3", "33.33", 30, "129.99"},       // 43.329 each, 129.987 rounds to cents
    };
    for (const Case& c : cases) {
        ChargeGrid g;
        // The amount "1" only marks the row as charged. The recompute rewrites it from the price
        // set on the next line.
        ChargeRow r = charge("ZQ", "", c.qty, "1");
        r.price = Vb::ValMoney(QString::fromLatin1(c.price));
        fill(g, {r});
        sc::recompute(g, c.pct);
        EXPECT_EQ(amount(g, 1), c.amount) << c.qty << " x " << c.price << " +" << c.pct;
    }
}

TEST(Surcharges, TheMarkUpRaisesSectionRowsByTheirQuantityAndClearingRestoresIt) {
    ChargeGrid g;
    fill(g, {charge("ZQ", "200", "3", "600"), charge("EQ", "500", "1", "500"), charge("ZQ", "450", "1", "450")});
    // "10" reads as 10%. Row 1 goes from 600 to 660 and row 3 from 450 to 495, so the total is 660
    // + 500 + 495 = 1,655.
    sc::applyMarkup(g, sc::markupPercentOf(QStringLiteral("10")), QStringLiteral("ZQ"));
    EXPECT_EQ(amount(g, 1), "660.00");
    EXPECT_EQ(amount(g, 2), "500.00") << "another department keeps its amount";
    EXPECT_EQ(amount(g, 3), "495.00");
    EXPECT_EQ(g.row(1).markupPercent.toPlain(2), "10.00") << "the bill line carries the percent";
    EXPECT_TRUE(g.row(2).markupPercent.isZero());
    EXPECT_EQ(g.total().toGrouped(2), "1,655.00");

    // Clearing gives 600 + 500 + 450 = 1,550, the total from before the mark-up.
    sc::clearMarkup(g, QStringLiteral("ZQ"));
    EXPECT_EQ(amount(g, 1), "600.00");
    EXPECT_EQ(amount(g, 3), "450.00");
    EXPECT_TRUE(g.row(1).markupPercent.isZero());
    EXPECT_EQ(g.total().toGrouped(2), "1,550.00");
    EXPECT_EQ(sc::markupPercentOf(QStringLiteral("12.5")).toPlain(2), "12.50");
    EXPECT_TRUE(sc::markupPercentOf(QStringLiteral("none")).isZero());
}

TEST(Surcharges, TheHolidayRateRaisesASectionExamOnce) {
    ChargeGrid g;
    fill(g, {charge("ZQ", "400", "1", "400"), charge("EQ", "400", "1", "400"), charge("ZQ", "300", "2", ""),
             charge("ZQ", "200", "2", "400")});
    // Row 1 at 400, raised by 25%, gets a price and an amount of 500, while the base price keeps
    // 400.
    EXPECT_TRUE(sc::applyHolidayRate(g, 1, Money::fromInt(25), QStringLiteral("ZQ")));
    EXPECT_EQ(g.row(1).price->toPlain(2), "500.00");
    EXPECT_EQ(amount(g, 1), "500.00");
    EXPECT_EQ(g.row(1).basePrice->toPlain(2), "400.00") << "the base price stays";
    EXPECT_FALSE(sc::applyHolidayRate(g, 2, Money::fromInt(25), QStringLiteral("ZQ"))) << "not a section row";
    EXPECT_EQ(amount(g, 2), "400.00");
    EXPECT_FALSE(sc::applyHolidayRate(g, 3, Money::fromInt(25), QStringLiteral("ZQ"))) << "no amount";
    EXPECT_FALSE(sc::applyHolidayRate(g, 5, Money::fromInt(25), QStringLiteral("ZQ"))) << "the empty entry row";
    // Row 4's price of 200 becomes 250, and its amount becomes 250 × 2 = 500.
    EXPECT_TRUE(sc::applyHolidayRate(g, 4, Money::fromInt(25), QStringLiteral("ZQ")));
    EXPECT_EQ(amount(g, 4), "500.00") << "quantity times the raised price";
    // A later STAT works on the raised price.
    sc::recompute(g, 30);
    EXPECT_EQ(amount(g, 1), "650.00");
    EXPECT_EQ(g.total().toGrouped(2), "1,820.00");
}

// A paid receipt's rows carry an amount and no price: no surcharge reaches
// them, and the rows beside them are raised as ever.
TEST(Surcharges, AReceiptsPaidRowsKeepWhatWasPaid) {
    ChargeGrid g;
    // Row 1 holds 800 with no price, as a receipt's paid line does; row 2 is an ordinary priced
    // row beside it.
    fill(g, {charge("ZQ", "", "1", "800"), charge("ZQ", "100", "1", "100")});
    const auto amounts = [&] { return QStringList{amount(g, 1), amount(g, 2)}; };
    sc::recompute(g, 30, QStringLiteral("STAT"));
    EXPECT_EQ(amounts(), (QStringList{"800.00", "130.00"}));
    EXPECT_EQ(g.row(1).type, "") << "nor is the paid row's type changed";
    sc::recompute(g, 0, QStringLiteral("ROUTINE"));
    EXPECT_EQ(amounts(), (QStringList{"800.00", "100.00"}));
    sc::applyMarkup(g, Money::fromInt(10), QStringLiteral("ZQ"));
    EXPECT_EQ(amounts(), (QStringList{"800.00", "110.00"}));
    EXPECT_TRUE(g.row(1).markupPercent.isZero());
    sc::clearMarkup(g, QStringLiteral("ZQ"));
    EXPECT_EQ(amounts(), (QStringList{"800.00", "100.00"}));
    EXPECT_FALSE(sc::applyHolidayRate(g, 1, Money::fromInt(25), QStringLiteral("ZQ")));
    EXPECT_EQ(amounts(), (QStringList{"800.00", "100.00"}));
}

// The bill line carries the mark-up only while the mark-up is what raised
// the row: STAT, the holiday boxes and the holiday rate rewrite the amount
// from the price and clear it.
TEST(Surcharges, ARowRewrittenByAnotherSurchargeCarriesNoMarkUp) {
    struct Case { const char* name; std::function<void(ChargeGrid&)> after; const char* amount; };
    const Case cases[] = {
        {"STAT", [](ChargeGrid& g) { sc::recompute(g, 30, QStringLiteral("STAT")); }, "130.00"},
        {"the timer's tick", [](ChargeGrid& g) { sc::recompute(g, 50); }, "150.00"},
        {"the holiday rate", [](ChargeGrid& g) { sc::applyHolidayRate(g, 1, Money::fromInt(25), QStringLiteral("ZQ")); },
         "125.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChargeGrid g;
        fill(g, {charge("ZQ", "100", "1", "100")});
        // Each case starts from 100 marked up to 110, with the row carrying 10%. The next
        // surcharge works from the price of 100, so STAT at 30% gives 130, not 143.
        sc::applyMarkup(g, Money::fromInt(10), QStringLiteral("ZQ"));
        ASSERT_EQ(g.row(1).markupPercent, Money::fromInt(10));
        c.after(g);
        EXPECT_EQ(amount(g, 1), c.amount);
        EXPECT_TRUE(g.row(1).markupPercent.isZero());
    }
}

TEST(Surcharges, AnEmptyGridStaysEmpty) {
    ChargeGrid g;
    // With no charged rows the grid holds two rows, the second being the blank entry row. Neither
    // surcharge adds a row or a total.
    fill(g, {});
    sc::recompute(g, 50, QStringLiteral("STAT"));
    sc::applyMarkup(g, Money::fromInt(10), QStringLiteral("ZQ"));
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_TRUE(g.row(1).isBlank());
    EXPECT_EQ(g.total().toPlain(2), "0.00");
}

} // namespace
} // namespace orvan::test
