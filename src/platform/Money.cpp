#include "platform/Money.h"

#include <QLocale>
#include <QMetaType>
#include <cmath>
#include <limits>

namespace orvan {
namespace {

__extension__ typedef __int128 i128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// num / den rounded to the nearest whole number, halves away from zero.
i128 divRoundAway(i128 num, i128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    const i128 a = negative ? -num : num;
    const i128 q = (a + den / 2) / den;
    return negative ? -q : q;
}

std::int64_t checkedUnits(i128 v) {
    if (v > kMax || v < -kMax) throw MoneyOverflow();
    return std::int64_t(v);
}

std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

} // namespace

std::optional<Money> Money::parse(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    const int n = t.size();
    bool negative = false;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    i128 whole = 0;
    int wholeDigits = 0;
    while (i < n && (t[i].isDigit() || t[i] == u',')) {
        if (t[i] == u',') {
            // A thousands comma stands between digits.
            if (wholeDigits == 0 || i + 1 >= n || !t[i + 1].isDigit()) return std::nullopt;
        } else {
            whole = whole * 10 + (t[i].unicode() - u'0');
            ++wholeDigits;
            if (whole > i128(kMax)) return std::nullopt;
        }
        ++i;
    }
    i128 frac = 0;       // the first five decimals, the fifth deciding the rounding
    int fracDigits = 0;
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit()) {
            const int d = t[i].unicode() - u'0';
            if (fracDigits < 5) {
                frac = frac * 10 + d;
                ++fracDigits;
            }
            ++i;
        }
    }
    if (i != n || (wholeDigits == 0 && fracDigits == 0)) return std::nullopt;
    while (fracDigits < 5) {
        frac *= 10;
        ++fracDigits;
    }
    // frac is in 1/100,000: round to 1/10,000, halves away from zero (the
    // digits past the fifth cannot turn a half into less).
    i128 units = frac / 10;
    if (frac % 10 >= 5) ++units;
    i128 total = whole * kScale + units;
    if (total > i128(kMax)) return std::nullopt;
    return Money(std::int64_t(negative ? -total : total));
}

Money Money::fromDouble(double value) {
    if (!std::isfinite(value)) return Money();
    // Below 2^37 the product's rounding cannot move an amount off its unit.
    if (std::fabs(value) < 137438953472.0) return Money(std::int64_t(std::round(value * double(kScale))));
    // Past it, it can: read the shortest decimal that gives this double back,
    // which is the amount as written wherever doubles still tell amounts of
    // 1/10,000 apart (to 2^39, about 550 billion).
    if (const auto m = parse(QString::number(value, 'f', QLocale::FloatingPointShortest))) return *m;
    return Money(value > 0 ? kMax : -kMax);
}

double Money::toDouble() const {
    // Below 2^53 units both the units and the scale are exact doubles, so the
    // one division rounds correctly; past it the units themselves would round.
    constexpr std::int64_t kExact = std::int64_t(1) << 53;
    if (m_units < kExact && m_units > -kExact) return double(m_units) / double(kScale);
    return toPlain(4).toDouble();
}

QString Money::toShortText() const {
    QString s = toPlain(4);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

namespace {
// A Money held in a QVariant converts as the number it is: toDouble(),
// toInt(), toLongLong() give what the same amount held as a double gives (so
// a caller converting an amount to a whole number gets what it got when the
// amount arrived as a double), and toString() its short text ("12.5"), as a
// double's text reads.  Registered before main runs.
const bool kConversionsRegistered = [] {
    QMetaType::registerConverter<Money, double>([](const Money& m) { return m.toDouble(); });
    QMetaType::registerConverter<Money, float>([](const Money& m) { return float(m.toDouble()); });
    QMetaType::registerConverter<Money, int>([](const Money& m) { return QVariant(m.toDouble()).toInt(); });
    QMetaType::registerConverter<Money, uint>([](const Money& m) { return QVariant(m.toDouble()).toUInt(); });
    QMetaType::registerConverter<Money, qlonglong>([](const Money& m) { return QVariant(m.toDouble()).toLongLong(); });
    QMetaType::registerConverter<Money, qulonglong>([](const Money& m) { return QVariant(m.toDouble()).toULongLong(); });
    QMetaType::registerConverter<Money, bool>([](const Money& m) { return !m.isZero(); });
    QMetaType::registerConverter<Money, QString>([](const Money& m) { return m.toShortText(); });
    return true;
}();
} // namespace

Money Money::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Money();
    if (value.metaType() == QMetaType::fromType<Money>()) return value.value<Money>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromInt(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        return parse(value.toString()).value_or(Money());
    }
}

Money Money::scaled(std::int64_t numerator, std::int64_t denominator) const {
    if (denominator == 0) return Money();
    return Money(checkedUnits(divRoundAway(i128(m_units) * numerator, denominator)));
}

Money Money::times(Money factor) const { return scaled(factor.m_units, kScale); }

Money Money::percent(Money pct) const {
    return Money(checkedUnits(divRoundAway(i128(m_units) * pct.m_units, i128(kScale) * 100)));
}

Money Money::dividedBy(std::int64_t count) const { return scaled(1, count); }

Money Money::roundedToCents() const {
    return Money(checkedUnits(divRoundAway(m_units, 100) * 100));
}

Money Money::roundedToWholeEven() const {
    std::int64_t q = m_units / kScale;
    std::int64_t r = m_units % kScale;   // same sign as m_units
    const std::int64_t half = kScale / 2;
    const std::int64_t ar = r < 0 ? -r : r;
    if (ar > half || (ar == half && (q % 2 != 0))) q += (m_units < 0 ? -1 : 1);
    return Money(checkedUnits(i128(q) * kScale));
}

QString Money::toPlain(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    const std::int64_t step = pow10(4 - decimals);
    const i128 rounded = divRoundAway(m_units, step);   // in 10^-decimals
    const bool negative = rounded < 0;
    const i128 a = negative ? -rounded : rounded;
    // Written digit by digit from the right: lists format an amount a row,
    // and the general number formatter costs more than the row's reading.
    auto rest = static_cast<std::uint64_t>(a);   // at most 2^63: the units are 64-bit
    char16_t digits[48];
    int at = 48;
    for (int d = 0; d < decimals; ++d) {
        digits[--at] = char16_t(u'0' + int(rest % 10));
        rest /= 10;
    }
    if (decimals > 0) digits[--at] = u'.';
    do {
        digits[--at] = char16_t(u'0' + int(rest % 10));
        rest /= 10;
    } while (rest != 0);
    if (negative) digits[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(digits + at), 48 - at);
}

QString Money::toGrouped(int decimals) const {
    QString plain = toPlain(decimals);
    const bool negative = plain.startsWith(u'-');
    if (negative) plain.remove(0, 1);
    const qsizetype point = plain.indexOf(u'.');
    QString whole = point < 0 ? plain : plain.left(point);
    const QString rest = point < 0 ? QString() : plain.mid(point);
    for (qsizetype pos = whole.size() - 3; pos > 0; pos -= 3) whole.insert(pos, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + rest;
}

} // namespace orvan
