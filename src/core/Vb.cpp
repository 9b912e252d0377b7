#include "core/Vb.h"
#include "platform/database/Recordset.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Vb {

namespace {
// The leading number of a text as Val reads it: the digits, sign and point
// kept as a text (blanks dropped); an exponent ends it.  False when no
// digit was read.
bool leadingNumber(const QString& text, QString& num)
{
    bool sign = false, point = false, digits = false;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    for (;;) {
        skipBlanks();
        if (i >= n) break;
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            num += c; digits = true; ++i;
        } else if ((c == u'-' || c == u'+') && !sign && !digits && !point) {
            num += c; sign = true; ++i;
        } else if (c == u'.' && !point) {
            num += c; point = true; ++i;
        } else {
            break;
        }
    }
    return digits;
}
} // namespace

double Val(const QString& text)
{
    QString num;
    if (!leadingNumber(text, num)) return 0.0;
    bool ok = false;
    const double v = QLocale::c().toDouble(num, &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

orvan::Money PastEntryLimit(bool negative)
{
    const orvan::Money past = orvan::Money::entryLimit() + orvan::Money::fromCents(1);
    return negative ? -past : past;
}

orvan::Money ValMoney(const QString& text)
{
    QString num;
    if (!leadingNumber(text, num)) return orvan::Money();
    // A leading number with its digits that is no amount is one too large.
    if (const auto m = orvan::Money::parse(num)) return *m;
    return PastEntryLimit(num.startsWith(u'-'));
}

bool IsNumeric(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == u'-' || t[i] == u'+')) ++i;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) digits = true;
        else if (c == u',' && !point && digits) continue;
        else if (c == u'.' && !point) point = true;
        else return false;
    }
    return digits;
}

double Round2(double value)
{
    if (!std::isfinite(value)) return value;
    const double a = std::fabs(value) * 100.0;
    double f = std::floor(a);
    // A half written in decimal (1.005) is stored a hair below it; treat
    // anything within the representation error of .5 as the half it was.
    const double tol = std::max(1e-9, a * 1e-12);
    if (a - f >= 0.5 - tol) f += 1.0;
    if (f == 0.0) return 0.0;
    return std::copysign(f / 100.0, value);
}

QString MoneyText(const orvan::Money& value) { return value.roundedToCents().toGrouped(2); }
QString PlainMoney(const orvan::Money& value) { return value.roundedToCents().toPlain(2); }

double NumberOf(const QString& text)
{
    const QString t = text.trimmed();
    if (IsNumeric(t)) {
        QString plain = t;
        plain.remove(u',');
        bool ok = false;
        const double v = QLocale::c().toDouble(plain, &ok);
        if (ok && std::isfinite(v)) return v;
    }
    return Val(text);
}

orvan::Money AmountOf(const QString& text)
{
    if (const auto m = orvan::Money::parse(text)) return *m;
    // Not a number as a whole: its leading number, read as decimal text so
    // that the amount stays exact.
    QString lead;
    bool point = false, digits = false;
    int i = 0;
    const QString t = text;
    const int n = int(t.size());
    while (i < n && t[i].isSpace()) ++i;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) lead += t[i++];
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) { lead += c; digits = true; }
        else if (c == u'.' && !point) { lead += c; point = true; }
        else if (c == u',' && digits && !point) continue;
        else break;
    }
    if (!digits) return {};
    if (const auto m = orvan::Money::parse(lead)) return *m;
    return PastEntryLimit(lead.startsWith(u'-'));
}

qint64 WholeEven(double value)
{
    if (std::isnan(value)) return 0;
    constexpr double lim = 9.2e18;
    if (value >= lim) return std::numeric_limits<qint64>::max();
    if (value <= -lim) return std::numeric_limits<qint64>::min();
    return qint64(std::nearbyint(value));   // the default rounding mode: halves to even
}

QString NumberText(double value)
{
    if (!std::isfinite(value) || value == 0.0) return QStringLiteral("0");
    // A whole number (a list's quantities) is its digits, as below: the
    // general conversion costs more than the rest of its row.
    if (value == std::trunc(value) && std::abs(value) < 1e15) return QString::number(qint64(value));
    // Fifteen significant digits, as the number-to-text conversion gives.
    QString s = QString::number(value, 'g', 15);
    if (s.contains(u'e')) {
        // Plain decimals only: a statement value never carries an exponent.
        s = QString::number(value, 'f', 6);
        while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    }
    return s;
}

QString NumberText(const orvan::Money& value)
{
    return value.toShortText();
}

QString MoneyNoLeadingZero(const orvan::Money& value)
{
    QString s = value.toGrouped(2);
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

QString FormatPattern(const orvan::Money& value, const QString& pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString intPattern = point < 0 ? pattern : pattern.left(point);
    const QString fracPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const int minInt = int(intPattern.count(QLatin1Char('0')));
    const int fracMax = int(fracPattern.count(QLatin1Char('0')) + fracPattern.count(QLatin1Char('#')));
    const int fracMin = int(fracPattern.count(QLatin1Char('0')));
    const bool grouped = intPattern.contains(QLatin1Char(','));

    QString plain = value.toPlain(fracMax);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative) plain.remove(0, 1);
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? plain : plain.left(dot);
    QString frac = dot < 0 ? QString() : plain.mid(dot + 1);
    while (frac.size() > fracMin && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    whole.remove(QRegularExpression(QStringLiteral("^0+")));
    while (whole.size() < minInt) whole.prepend(QLatin1Char('0'));
    if (grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
    QString out = whole;
    if (point >= 0) out += QLatin1Char('.') + frac;
    const bool zero = !out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative && !zero ? QLatin1Char('-') + out : out;
}

QString DateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString DateTimeText(const QDateTime& dt)
{
    if (!dt.isValid())
        return QString();
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (d.year() < 1 || d.year() > 9999)
        return QLocale::c().toString(dt, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // Written out by hand: every dated row of a list comes through here, and
    // the locale's general formatter costs more than the row's other values.
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    char text[] = "MM/dd/yyyy hh:mm:ss XM";
    const auto two = [&text](int at, int n) {
        text[at] = char('0' + n / 10);
        text[at + 1] = char('0' + n % 10);
    };
    two(0, d.month());
    two(3, d.day());
    two(6, d.year() / 100);
    two(8, d.year() % 100);
    two(11, h12);
    two(14, t.minute());
    two(17, t.second());
    text[20] = t.hour() < 12 ? 'A' : 'P';
    return QString::fromLatin1(text, qsizetype(sizeof text - 1));
}

QString StampText(const QDateTime& dt)
{
    return dt.isValid() ? QLocale::c().toString(dt, QStringLiteral("MM/dd/yyyy HH:mm")) : QString();
}

std::optional<QDateTime> ToDateTime(const QString& text)
{
    const QString t = text.simplified();
    if (t.isEmpty()) return std::nullopt;
    static const QStringList withTime = {
        QStringLiteral("M/d/yyyy h:mm:ss AP"), QStringLiteral("M/d/yyyy h:mm AP"),
        QStringLiteral("M/d/yyyy H:mm:ss"),    QStringLiteral("M/d/yyyy H:mm"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-dd HH:mm"),
    };
    const QLocale c = QLocale::c();
    for (const QString& f : withTime) {
        const QDateTime dt = c.toDateTime(t, f);
        if (dt.isValid()) return dt;
    }
    // A reading the workstation's zone lacks (the server's clock shown in
    // the hour the workstation's clocks skip) is still a date and time: read
    // as the clock reads, through no zone's rules.
    for (const QString& f : withTime) {
        const QDateTime dt = orvan::db::wallClockOf(t, f);
        if (dt.isValid()) return dt;
    }
    static const QStringList dateOnly = {
        QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("M-d-yyyy"),
    };
    for (const QString& f : dateOnly) {
        const QDate d = c.toDate(t, f);
        if (d.isValid()) return orvan::db::wallClock(d, QTime(0, 0));
    }
    // Two-digit years fall in 1930..2029, as typed dates always have.
    const QDate d = c.toDate(t, QStringLiteral("M/d/yy"));
    if (d.isValid()) {
        const QDate fixed = d.year() < 1930 ? d.addYears(100) : d;
        return orvan::db::wallClock(fixed, QTime(0, 0));
    }
    return std::nullopt;
}

} // namespace Vb
