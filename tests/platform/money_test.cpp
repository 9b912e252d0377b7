/*
 * Tests Money, an amount kept as a 64-bit count of ten-thousandths (units: "12" is 120000). It
 * covers parsing, exact arithmetic, overflow that throws MoneyOverflow, two rounding rules, text
 * forms and reading database values. Each test builds its amounts through m, so the cases read as
 * decimal texts.
 */
#include "platform/Money.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

using orvan::Money;

namespace {

// value() on an empty optional throws, so a literal that does not parse fails its test instead of
// quietly becoming zero.
Money m(const char* text) { return Money::parse(QString::fromLatin1(text)).value(); }

TEST(Money, ParsesDecimalTexts) {
    struct Case { const char* text; std::int64_t units; };
    // A fifth decimal is rounded away: 1.00005 becomes 10001 units, -1.00005 becomes -10001, and
    // 1.00004999 stays 10000. A comma may group digits only between digits.
    const Case cases[] = {
        {"0", 0},           {"12", 120000},          {"-45.5", -455000},   {".5", 5000},
        {"1,250.00", 12500000}, {"  7.25 ", 72500},  {"+3", 30000},        {"1.00005", 10001},
        {"1.00004999", 10000}, {"-1.00005", -10001}, {"1234567,890.1", 12345678901000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Money::parse(QString::fromLatin1(c.text)).has_value());
        EXPECT_EQ(Money::parse(QString::fromLatin1(c.text))->units(), c.units);
    }
    // These are refused: an exponent, an inner space, a lone sign or point, a comma at either end,
    // and digits past 64 bits.
    for (const char* bad : {"", " ", "12A", "1E2", "1..2", "-", ".", ",5", "5,", "1 000", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value());
    }
}

// Sums and roundings where binary fractions go wrong.
TEST(Money, ArithmeticIsExactWhereDoublesAreNot) {
    EXPECT_EQ((m("0.1") + m("0.2")).toPlain(), "0.30");
    EXPECT_EQ(m("0.1") + m("0.2"), m("0.3"));
    // roundedToCents takes halves away from zero (1.005 to 1.01, -2.675 to -2.68), unlike
    // roundedToWholeEven.
    EXPECT_EQ(m("1.005").roundedToCents().toPlain(), "1.01");
    EXPECT_EQ(m("2.675").roundedToCents().toPlain(), "2.68");
    EXPECT_EQ(m("-2.675").roundedToCents().toPlain(), "-2.68");
    EXPECT_EQ((m("12.345") * 3).toPlain(3), "37.035");
    EXPECT_EQ((m("12.345") * 3).roundedToCents().toPlain(), "37.04");
    EXPECT_EQ(m("100").percent(m("33.33")).toPlain(), "33.33");
    // percent is amount times rate over 100: 450 × 33.33 / 100 = 149.985, shown to four places.
    EXPECT_EQ(m("450").percent(m("33.33")).toPlain(4), "149.9850");
    Money sum;
    for (int i = 0; i < 1000; ++i) sum += m("0.01");
    EXPECT_EQ(sum, m("10"));
    EXPECT_EQ(m("12.5").times(m("3")).toPlain(1), "37.5");
    EXPECT_EQ(m("10").times(m("1.5")).toPlain(), "15.00");
    // The quotient is rounded at its fourth place: 200/3 = 66.6666… becomes 66.6667. Dividing by
    // zero gives zero.
    EXPECT_EQ(m("100").dividedBy(3).toPlain(4), "33.3333");
    EXPECT_EQ(m("200").dividedBy(3).toPlain(4), "66.6667");
    EXPECT_EQ(m("5").dividedBy(0), Money());
}

// Past 64 bits of 1/10,000 a result is refused, never wrapped round: two fees
// of 500 trillion once added up to a negative total.
TEST(Money, ArithmeticPastItsRangeThrowsInsteadOfWrapping) {
    // 500 trillion is 5e18 units; two of them make 1e19, past the int64 maximum of about 9.22e18.
    const Money fee = m("500000000000000.00");
    const Money big = Money::fromUnits(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(fee + fee, orvan::MoneyOverflow);
    EXPECT_THROW(-fee - fee, orvan::MoneyOverflow);
    Money sum = fee;
    EXPECT_THROW(sum += fee, orvan::MoneyOverflow);
    // The throwing += leaves the sum as it was.
    EXPECT_EQ(sum, fee);
    EXPECT_THROW(sum -= -fee, orvan::MoneyOverflow);
    EXPECT_THROW(fee * 2, orvan::MoneyOverflow);
    EXPECT_THROW(Money::fromInt(1000000000000000), orvan::MoneyOverflow);
    EXPECT_THROW(Money::fromCents(std::numeric_limits<std::int64_t>::max() / 10), orvan::MoneyOverflow);
    // int64's minimum has no positive counterpart.
    EXPECT_THROW(-Money::fromUnits(std::numeric_limits<std::int64_t>::min()), orvan::MoneyOverflow);
    EXPECT_THROW(big.times(m("1.5")), orvan::MoneyOverflow);
    EXPECT_THROW(big.percent(m("200")), orvan::MoneyOverflow);
    EXPECT_THROW(big.roundedToWholeEven(), orvan::MoneyOverflow);
    EXPECT_EQ(std::string(orvan::MoneyOverflow().what()), "The amount is too large. Please check your entry.");
    // Up to the limit nothing changes.
    EXPECT_EQ((fee - fee).toPlain(), "0.00");
    EXPECT_EQ((big - big), Money());
    EXPECT_EQ(Money::entryLimit().toGrouped(), "999,999,999.99");
    // The limit itself does not pass; one cent beyond it, in either sign, does.
    EXPECT_FALSE(Money::entryLimit().passesEntryLimit());
    EXPECT_TRUE((Money::entryLimit() + m("0.01")).passesEntryLimit());
    EXPECT_TRUE((-Money::entryLimit() - m("0.01")).passesEntryLimit());
}

TEST(Money, RoundsToWholeUnitsHalvesToEven) {
    struct Case { const char* in; const char* out; };
    // Exact halves go to the even whole; anything past a half (2.5001) rounds up.
    const Case cases[] = {{"2.5", "2"}, {"3.5", "4"}, {"-2.5", "-2"}, {"-3.5", "-4"},
                          {"2.5001", "3"}, {"2.4999", "2"}, {"0.5", "0"}, {"1.5", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(m(c.in).roundedToWholeEven().toPlain(0), c.out);
    }
}

TEST(Money, Texts) {
    EXPECT_EQ(m("1250").toGrouped(), "1,250.00");
    EXPECT_EQ(m("-1234567.891").toGrouped(), "-1,234,567.89");
    // Grouping rounds to cents first (999.995 to 1,000.00), and -0.004 shows no minus sign.
    EXPECT_EQ(m("999.995").toGrouped(), "1,000.00");
    EXPECT_EQ(m("0").toGrouped(), "0.00");
    EXPECT_EQ(m("-0.004").toPlain(), "0.00");
    EXPECT_EQ(m("1250.5").toDecimalText(), "1250.5000");
    EXPECT_EQ(m("45.5").toPlain(0), "46");
    EXPECT_EQ(Money::fromInt(150).toShortText(), "150");
    // Trailing zeros are dropped (3750 cents gives 37.5), but all four places stay for -0.0005.
    EXPECT_EQ(Money::fromCents(3750).toShortText(), "37.5");
    EXPECT_EQ(Money().toShortText(), "0");
    EXPECT_EQ(m("-0.0005").toShortText(), "-0.0005");
}

TEST(Money, ReadsDatabaseValues) {
    EXPECT_EQ(Money::fromVariant(QVariant()), Money());
    EXPECT_EQ(Money::fromVariant(QVariant(QString())), Money());
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("1.0050"))), m("1.005"));
    // A double near 1.005 lands on exactly 10050 units, so 0.1 + 0.2 reads as 0.3.
    EXPECT_EQ(Money::fromVariant(QVariant(1.005)), m("1.005"));       // a REAL column
    EXPECT_EQ(Money::fromVariant(QVariant(0.1 + 0.2)), m("0.3"));
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(12))), m("12"));
    EXPECT_EQ(Money::fromVariant(QVariant::fromValue(m("7.5"))), m("7.5"));
    EXPECT_EQ(Money::fromVariant(m("2.675").toVariant()), m("2.675"));
}

} // namespace
