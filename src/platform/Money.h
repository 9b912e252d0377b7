#pragma once
// Exact money.  The suite's money columns hold four decimals, so an amount is
// a whole number of 1/10,000 units in 64 bits: 0.1 + 0.2 is 0.3 exactly, and
// a price rounds to cents by the rule the forms name (halves away from zero),
// never by what a binary fraction happens to hold.
//
// Products that leave the grid of 1/10,000 (a quantity of 1.5, a 33.33 %
// mark-up, a share of a total) are rounded back onto it, halves away from
// zero; the named roundings (to cents, to whole units) are separate steps the
// pricing rules call where they say so.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace orvan {

// An amount past what 64 bits of 1/10,000 hold (about 922 trillion): the sum
// or product is refused rather than wrapped round to a wrong amount.  Its
// text is the sentence the user reads.
inline constexpr const char* kAmountTooLarge = "The amount is too large. Please check your entry.";
class MoneyOverflow : public std::overflow_error {
public:
    MoneyOverflow() : std::overflow_error(kAmountTooLarge) {}
};

class Money {
public:
    static constexpr std::int64_t kScale = 10000;   // units in one peso

    constexpr Money() = default;

    // From whole pesos (12 -> 12.0000) and from raw units (125000 -> 12.5000).
    static constexpr Money fromInt(std::int64_t whole) { return Money(mul(whole, kScale)); }
    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    static constexpr Money fromCents(std::int64_t cents) { return Money(mul(cents, kScale / 100)); }

    // The largest price or amount a user may type, and a row's amount may
    // reach (999,999,999.99).  Below it every stored amount and every sum of
    // a slip stays exact on both backends.
    static constexpr Money entryLimit() { return Money(99999999999 * (kScale / 100)); }
    bool passesEntryLimit() const { return *this > entryLimit() || *this < -entryLimit(); }
    // What a refused entry says (also the text of MoneyOverflow).
    static QString tooLargeText() { return QString::fromLatin1(kAmountTooLarge); }

    // A decimal text: optional blanks, sign, digits with or without thousands
    // commas, one point, any number of decimals (past the fourth they round,
    // halves away from zero).  "1,250.00", "-45.5", ".5", "12".  Nothing for
    // an empty text, a text with anything else in it ("12A", "1E2") or an
    // amount beyond the range.
    static std::optional<Money> parse(const QString& text);

    // A value read from the database: null and empty text are 0; text goes
    // through parse (unreadable text is 0); a REAL column's double is taken to
    // the nearest 1/10,000, which restores what was written as a decimal.
    static Money fromVariant(const QVariant& value);

    // For SQLite's REAL columns and arithmetic that is not money (charts,
    // ratios).  Use nowhere that an amount is computed.
    static Money fromDouble(double value);
    // The double nearest the amount (what reading its decimal text as a
    // double gives, also past 2^53 units).
    double toDouble() const;

    constexpr std::int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    // Arithmetic throws MoneyOverflow where the result would not fit.
    constexpr Money operator-() const { return Money(sub(0, m_units)); }
    constexpr Money operator+(Money o) const { return Money(add(m_units, o.m_units)); }
    constexpr Money operator-(Money o) const { return Money(sub(m_units, o.m_units)); }
    constexpr Money& operator+=(Money o) { m_units = add(m_units, o.m_units); return *this; }
    constexpr Money& operator-=(Money o) { m_units = sub(m_units, o.m_units); return *this; }
    constexpr Money operator*(std::int64_t count) const { return Money(mul(m_units, count)); }
    friend constexpr Money operator*(std::int64_t count, Money m) { return m * count; }
    constexpr auto operator<=>(const Money&) const = default;

    // This amount times a decimal factor (a fractional quantity, a rate such
    // as 1.25); the product rounds to 1/10,000, halves away from zero.
    Money times(Money factor) const;
    // This amount times pct per cent (a mark-up of 33.33 gives a third).
    Money percent(Money pct) const;
    // This amount times numerator/denominator, rounded to 1/10,000 as above.
    Money scaled(std::int64_t numerator, std::int64_t denominator) const;
    // A share of this amount: divided by count, rounded as above.  Division by
    // zero gives 0 (an empty split has no share).
    Money dividedBy(std::int64_t count) const;

    // The named roundings.
    Money roundedToCents() const;        // halves away from zero: 1.005 -> 1.01
    Money roundedToWholeEven() const;    // halves to even: 2.5 -> 2, 3.5 -> 4

    // Texts.  All round to the decimals shown, halves away from zero.
    QString toPlain(int decimals = 2) const;     // "1250.00", "-45.50"
    QString toGrouped(int decimals = 2) const;   // "1,250.00"
    // The exact decimal text that statements bind ("1250.5000"): both
    // backends read it as the exact number, PostgreSQL into NUMERIC, SQLite
    // into its REAL money columns.
    QString toDecimalText() const { return toPlain(4); }
    // Plain decimals without trailing zeros: "1250.5", "12", "-0.0005".
    QString toShortText() const;
    QVariant toVariant() const { return QVariant(toDecimalText()); }
    // Held in a QVariant (QVariant::fromValue), a Money converts to the
    // numbers as the same amount held as a double does, and to its short text.


private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    static constexpr std::int64_t add(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r)) throw MoneyOverflow();
        return r;
    }
    static constexpr std::int64_t sub(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r)) throw MoneyOverflow();
        return r;
    }
    static constexpr std::int64_t mul(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r)) throw MoneyOverflow();
        return r;
    }
    std::int64_t m_units = 0;
};

} // namespace orvan

Q_DECLARE_METATYPE(orvan::Money)
