/*
 * Pins down Vb's conversions between text, numbers, money and dates with table-driven gtest cases.
 * Each case is wrapped in SCOPED_TRACE, so a failure names the input that caused it. Val,
 * ValMoney, NumberOf and AmountOf read numbers out of text, and IsNumeric judges a whole string.
 * MoneyText, PlainMoney, MoneyNoLeadingZero, NumberText, Round2 and WholeEven turn values back
 * into rounded text or integers. DateText, DateTimeText, StampText, ToDateTime and IsDate write
 * and read date texts; the tests share no state.
 */
#include "core/Vb.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Val reads only the leading number and never fails. A comma, an exponent letter or a second point
// ends the number, and blanks inside it are skipped. Text with no leading digit gives 0. For
// example, "1,250.00" stops at the comma and gives 1, and "- 3" skips the blank and gives -3.
TEST(VbVal, ReadsTheLeadingNumber) {
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {"1,250.00", 1},          // a thousands comma ends the number
        {"1250.00", 1250},
        {"  -12.5abc", -12.5},
        {"+7", 7},
        {".5", 0.5},
        {"1 2 3", 123},           // blanks inside are skipped
        {"- 3", -3},
        {"1.5E3", 1.5},           // an exponent ends the number
        {"2d2", 2},
        {"1e", 1},
        {"1.2.3", 1.2},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"'; DROP TABLE x;--", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // EXPECT_DOUBLE_EQ allows a few units of last-place error, so values such as 1.2, which
        // have no exact binary form, still compare equal.
        EXPECT_DOUBLE_EQ(Vb::Val(QString::fromUtf8(c.text)), c.expected);
    }
}

// ValMoney ends the number where Val does but returns an orvan::Money shown to four decimals. A
// fifth decimal of 5 or more rounds up, so "12.34567" becomes 12.3457. Values up to the largest
// whole amount stay exact, while anything larger becomes the signed entry-limit value.
TEST(VbValMoney, ReadsTheLeadingNumberAsAnExactAmount) {
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"1,250.00", "1.0000"},   // the comma ends the number, as for Val
        {"1250.5", "1250.5000"},
        {"0.1", "0.1000"},
        {" -12.345abc", "-12.3450"},
        {"12.34567", "12.3457"},  // past four decimals, halves away from zero
        {"1 2", "12.0000"},
        {"1E2", "1.0000"},        // an exponent ends the number
        {"abc", "0.0000"},
        {"", "0.0000"},
        // Beyond the range of an amount: the least amount past the entry
        // limit, which every entry check refuses, never 0.
        {"99999999999999999999", "1000000000.0000"},
        {"1000000000000000", "1000000000.0000"},
        {"-1000000000000000.5", "-1000000000.0000"},
        {"922337203685477", "922337203685477.0000"},   // the most an amount holds, whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The check compares decimal text, so it is exact rather than within a floating tolerance.
        EXPECT_EQ(Vb::ValMoney(QString::fromUtf8(c.text)).toDecimalText(), QString::fromUtf8(c.expected));
    }
}

// IsNumeric judges the whole trimmed text. Surrounding blanks and thousands commas pass, but a
// trailing letter, a second point, a lone point or blank text is refused. Val, by contrast, would
// still read 500001 out of "500001B".
TEST(VbIsNumeric, AcceptsPlainAndGroupedNumbersOnly) {
    struct Case { const char* text; bool expected; };
    const Case cases[] = {
        {"240001", true}, {" 240001 ", true}, {"-5", true}, {"1,250.50", true}, {"0.5", true},
        {"500001B", false}, {"", false}, {"  ", false}, {"1.2.3", false}, {"12A", false}, {".", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Vb::IsNumeric(QString::fromUtf8(c.text)), c.expected);
    }
}

// MoneyText groups thousands and PlainMoney does not. Both round the exact Money value to two
// decimals, with halves going away from zero. So 1.005 gives 1.01 and -2.675 gives -2.68, and
// 999.995 carries over into a new thousands group.
TEST(VbMoney, RoundsHalvesAwayFromZeroAndFormats) {
    struct Case { const char* value; const char* grouped; const char* plain; };
    const Case cases[] = {
        {"0", "0.00", "0.00"},
        {"1250", "1,250.00", "1250.00"},
        {"1.005", "1.01", "1.01"},
        {"-2.675", "-2.68", "-2.68"},
        {"0.004", "0.00", "0.00"},
        {"-0.001", "0.00", "0.00"},           // never "-0.00"
        {"1234567.891", "1,234,567.89", "1234567.89"},
        {"999.995", "1,000.00", "1000.00"},
        {"-45.5", "-45.50", "-45.50"},
        {"100", "100.00", "100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Every value in the table is a plain decimal, so parse is expected to yield an amount
        // here.
        const orvan::Money m = *orvan::Money::parse(QString::fromUtf8(c.value));
        EXPECT_EQ(Vb::MoneyText(m), QString::fromUtf8(c.grouped));
        EXPECT_EQ(Vb::PlainMoney(m), QString::fromUtf8(c.plain));
    }
    // 0.1 plus 0.2 as Money gives exactly 0.30, which shows that amounts add without binary
    // floating-point error.
    EXPECT_EQ(Vb::PlainMoney(*orvan::Money::parse(QStringLiteral("0.1")) + *orvan::Money::parse(QStringLiteral("0.2"))),
              QStringLiteral("0.30"));
    // Round2 takes a double, and 2.345 rounds up to 2.35. Scaling by 100 turns the result into 235
    // for the comparison.
    EXPECT_EQ(Vb::Round2(2.345) * 100, 235);
}

// Date texts put the month first and pad the year to four digits. DateTimeText uses a 12-hour
// clock, showing midnight as 12 AM and noon as 12 PM, and StampText uses a 24-hour clock without
// seconds. An invalid date or time gives empty text.
TEST(VbDates, WritesAndReadsTheFormsDateTexts) {
    const QDateTime afternoon(QDate(2024, 3, 7), QTime(13, 5, 9));
    EXPECT_EQ(Vb::DateText(afternoon.date()), QStringLiteral("03/07/2024"));
    EXPECT_EQ(Vb::DateTimeText(afternoon), QStringLiteral("03/07/2024 01:05:09 PM"));
    EXPECT_EQ(Vb::DateTimeText(QDateTime(QDate(2024, 12, 31), QTime(0, 0, 1))), QStringLiteral("12/31/2024 12:00:01 AM"));
    EXPECT_EQ(Vb::DateTimeText(QDateTime(QDate(2024, 1, 2), QTime(12, 0))), QStringLiteral("01/02/2024 12:00:00 PM"));
    EXPECT_EQ(Vb::DateTimeText(QDateTime(QDate(999, 1, 2), QTime(23, 59, 59))), QStringLiteral("01/02/0999 11:59:59 PM"));
    EXPECT_EQ(Vb::DateTimeText(QDateTime()), QString());
    EXPECT_EQ(Vb::StampText(afternoon), QStringLiteral("03/07/2024 13:05"));
    EXPECT_EQ(Vb::DateText(QDate()), QString());

    // ToDateTime accepts slashed dates with or without zero padding, ISO forms, both clock styles
    // and two-digit years. In the table, "24" reads as 2024 and "45" as 1945. An impossible day or
    // month gives no result.
    struct Case { const char* text; QDateTime expected; };
    const Case cases[] = {
        {"03/07/2024", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"3/7/2024", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {" 2024-03-07 ", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"03/07/2024 01:05:09 PM", afternoon},
        {"03/07/2024 13:05", QDateTime(QDate(2024, 3, 7), QTime(13, 5))},
        {"2024-03-07T13:05:09", afternoon},
        {"3/7/24", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
        {"3/7/45", QDateTime(QDate(1945, 3, 7), QTime(0, 0))},
        {"02/29/2023", QDateTime()},          // no such day
        {"13/01/2024", QDateTime()},
        {"yesterday", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = Vb::ToDateTime(QString::fromUtf8(c.text));
        // An invalid QDateTime in the table stands for no result. has_value must match it, and
        // IsDate must agree with ToDateTime on every case.
        EXPECT_EQ(got.has_value(), c.expected.isValid());
        if (got && c.expected.isValid()) {
            EXPECT_EQ(*got, c.expected);
        }
        EXPECT_EQ(Vb::IsDate(QString::fromUtf8(c.text)), c.expected.isValid());
    }
}

} // namespace

namespace {

// NumberOf and AmountOf read past thousands commas, which Val stops at. When the text is not a
// number as a whole, they fall back to its leading number. AmountOf turns a value too large for an
// amount into the signed entry-limit value, while NumberOf keeps the full double.
TEST(VbNumberOf, ReadsTheWholeNumberWithSeparators) {
    struct Case { const char* text; double number; const char* amount; };
    const Case cases[] = {
        {"1,500.00", 1500, "1500.0000"},     // where Val reads 1
        {" 1,250.50 ", 1250.5, "1250.5000"},
        {"1", 1, "1.0000"},
        {"-2", -2, "-2.0000"},
        {"0.125", 0.125, "0.1250"},
        {"12A", 12, "12.0000"},              // not a number as a whole: its leading number
        {"12.5 PHP", 12.5, "12.5000"},
        {"abc", 0, "0.0000"},
        {"", 0, "0.0000"},
        {"1,234,567.8912", 1234567.8912, "1234567.8912"},
        {"0.1", 0.1, "0.1000"},
        {"1,000,000,000,000,000", 1e15, "1000000000.0000"},   // too large for an amount: past the entry limit
        {"-12345678901234567 PHP", -12345678901234567.0, "-1000000000.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Vb::NumberOf(QString::fromUtf8(c.text)), c.number);
        EXPECT_EQ(Vb::AmountOf(QString::fromUtf8(c.text)).toPlain(4), QString::fromUtf8(c.amount));
    }
}

TEST(VbWholeEven, HalvesGoToTheEvenNeighbour) {
    struct Case { double value; qint64 whole; };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
                          {-3.7, -4}, {0, 0}, {1e30, std::numeric_limits<qint64>::max()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Vb::WholeEven(c.value), c.whole);
    }
}

// NumberText on a double writes no exponent and no trailing zeros, and writes negative zero as
// "0". It also writes 0.1 + 0.2 as "0.3", rounding off binary noise, and writes 1e16 out in full.
TEST(VbNumberText, PlainDecimalsWithoutTrailingZeros) {
    struct Case { double value; const char* text; };
    const Case cases[] = {{1500, "1500"}, {1500.5, "1500.5"}, {-0.25, "-0.25"}, {0, "0"}, {-0.0, "0"},
                          {1234, "1234"}, {0.1 + 0.2, "0.3"}, {1e16, "10000000000000000"}, {-42, "-42"},
                          {999999999999999.0, "999999999999999"}, {1e15, "1000000000000000"},
                          {123456789012.5, "123456789012.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Vb::NumberText(c.value), QString::fromUtf8(c.text));
    }
    // For Money, NumberText drops trailing zeros but keeps all stored decimals, as in 0.1234.
    // MoneyNoLeadingZero rounds to two decimals, groups thousands and drops the zero before the
    // point, giving ".50" and "-.50".
    struct MoneyCase { const char* amount; const char* text; const char* slip; };
    const MoneyCase money[] = {
        {"1500.00", "1500", "1,500.00"}, {"1500.5", "1500.5", "1,500.50"}, {"1250.50", "1250.5", "1,250.50"},
        {"0", "0", ".00"}, {"0.5", "0.5", ".50"}, {"-0.5", "-0.5", "-.50"}, {"-1250.5", "-1250.5", "-1,250.50"},
        {"0.1234", "0.1234", ".12"}, {"1234567.891", "1234567.891", "1,234,567.89"},
    };
    for (const MoneyCase& c : money) {
        SCOPED_TRACE(c.amount);
        const orvan::Money m = *orvan::Money::parse(QString::fromUtf8(c.amount));
        EXPECT_EQ(Vb::NumberText(m), QString::fromUtf8(c.text));
        EXPECT_EQ(Vb::MoneyNoLeadingZero(m), QString::fromUtf8(c.slip));
    }
}

} // namespace
