/*
 * Converts report parameter and field values between QVariant forms and display text.
 * toDateTimeValue, toNumberValue and toMoneyValue each read a variant as one kind of value and
 * return nothing when it does not fit. formatValue picks one of these readers by Format and falls
 * back to the variant's own text when the reader gives nothing. coerceParameter uses the same
 * readers to turn what a caller gave into the type a ParamDef declares, and throws ReportError for
 * a date or number it cannot read. The only shared state is the function-local static regex and
 * format tables, which are built on first use.
 */
#include "platform/reports/ValueFormat.h"
#include "platform/reports/ReportError.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace orvan::reports {

namespace {

// Whole values print as integers, so 42.0 gives "42"; the 9e15 bound keeps llround inside qint64
// and inside the range where doubles hold integers exactly. Other values print with six decimals
// and trailing zeros stripped, so 2.5 gives "2.500000" and then "2.5".
QString plainNumber(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 9e15) return QString::number(qint64(std::llround(v)));
    QString s = QString::number(v, 'f', 6);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    // This happens when the fraction vanishes at six decimals: 3.0000001 gives "3.000000", then
    // "3.", then "3".
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

// This is an exact type match, so a variant that only converts to Money does not count.
bool isMoney(const QVariant& value) { return value.metaType() == QMetaType::fromType<Money>(); }

} // namespace

std::optional<QDateTime> toDateTimeValue(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid()) return std::nullopt;
        // A QDate becomes midnight with no time spec given, so it is in local time.
        return QDateTime(d, QTime(0, 0));
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) return std::nullopt;
        return dt;
    }
    // Only text goes on to the parsing below; any other type, such as an int, gives nothing.
    case QMetaType::QString:
    case QMetaType::QByteArray:
        break;
    default:
        return std::nullopt;
    }
    const QString s = value.toString().trimmed();
    if (s.isEmpty()) return std::nullopt;
    // The stored form ("2025-01-31T14:05:09.000") first, read field by field:
    // a report shows the date and time as stored, and going through the
    // local time zone for each of thousands of rows costs more than the rest.
    if (s.size() >= 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-')) {
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid()) {
            // A bare date becomes midnight in UTC, so no local zone shift applies.
            if (s.size() == 10) return QDateTime(d, QTime(0, 0), Qt::UTC);
            if (s[10] == QLatin1Char('T') || s[10] == QLatin1Char(' ')) {
                QString rest = s.mid(11);
                // Everything from the first Z, + or - is cut off, so "14:05:09+02:00" reads as
                // "14:05:09" and the offset is ignored.
                static const QRegularExpression zoneMark(QStringLiteral("[Z+-]"));
                const int zone = int(rest.indexOf(zoneMark));
                if (zone >= 0) rest.truncate(zone);
                const QTime t = QTime::fromString(rest, rest.contains(QLatin1Char('.')) ? Qt::ISODateWithMs : Qt::ISODate);
                // If the time part does not parse, control falls through to the looser forms below
                // instead of failing.
                if (t.isValid()) return QDateTime(d, t, Qt::UTC);
            }
        }
    }
    // The forms are tried in order and the first valid one wins; a date-only match gives midnight
    // local time.
    static const char* dateForms[] = {"M/d/yyyy", "yyyy/M/d", "yyyy-M-d"};
    for (const char* f : dateForms) {
        const QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    // These are tried only after every date-only form has failed; AP marks the 12-hour forms.
    static const char* dateTimeForms[] = {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss",
                                          "M/d/yyyy H:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                                          "yyyy/MM/dd HH:mm:ss"};
    for (const char* f : dateTimeForms) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid()) return dt;
    }
    // The ISO readers come last, with milliseconds first; unlike the fast path above, these keep
    // any zone the text gives.
    QDateTime iso = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!iso.isValid()) iso = QDateTime::fromString(s, Qt::ISODate);
    if (iso.isValid()) return iso;
    return std::nullopt;
}

std::optional<double> toNumberValue(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return std::nullopt;
    switch (value.metaType().id()) {
    // Bool counts as a number, so true gives 1.
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool:
        return value.toDouble();
    default:
        break;
    }
    QString s = value.toString().trimmed();
    if (s.isEmpty()) return std::nullopt;
    // Commas are dropped as digit grouping, so "1,250.50" reads as 1250.5.
    s.remove(QLatin1Char(','));
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

std::optional<Money> toMoneyValue(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Long:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool:
        // Integer types go through fromInt; unsigned 64-bit and floating types go through
        // fromDouble.
        return Money::fromInt(value.toLongLong());
    case QMetaType::ULongLong: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return Money::fromDouble(value.toDouble());
    default:
        break;
    }
    // Money is not in the switch above, so it reaches this check through the default case.
    if (isMoney(value)) return value.value<Money>();
    if (const auto m = Money::parse(value.toString())) return m;
    // Number text the exact reader does not take ("1E2") still counts, as it
    // always did.
    if (const auto d = toNumberValue(value)) return Money::fromDouble(*d);
    return std::nullopt;
}

QString formatValue(const QVariant& value, Format format) {
    if (value.isNull() || !value.isValid()) return {};
    // A Money skips the readers: Integer prints it with no decimals, Money prints it grouped with
    // two decimals, and every other format uses its short text.
    if (isMoney(value)) {
        const Money m = value.value<Money>();
        switch (format) {
        case Format::Integer: return m.toPlain(0);
        case Format::Money: return m.toGrouped(2);
        default: return m.toShortText();
        }
    }
    switch (format) {
    case Format::Text:
        // In Text format, dates and date-times get the program's US-style forms and doubles go
        // through plainNumber.
        if (value.metaType().id() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        if (value.metaType().id() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
        if (value.metaType().id() == QMetaType::Double) return plainNumber(value.toDouble());
        return value.toString();
    case Format::Integer: {
        const auto n = toNumberValue(value);
        // llround rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3; text that is no
        // number shows as it is.
        return n ? QString::number(qint64(std::llround(*n))) : value.toString();
    }
    case Format::Number: {
        const auto n = toNumberValue(value);
        return n ? plainNumber(*n) : value.toString();
    }
    case Format::Money: {
        // Round half away from zero at the cent, as the cashier would.
        const auto m = toMoneyValue(value);
        return m ? m->toGrouped(2) : value.toString();
    }
    case Format::Date: {
        const auto dt = toDateTimeValue(value);
        // The time part is dropped.
        return dt ? dt->date().toString(QStringLiteral("MM/dd/yyyy")) : value.toString();
    }
    case Format::DateTime: {
        const auto dt = toDateTimeValue(value);
        return dt ? dt->toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : value.toString();
    }
    case Format::Time: {
        const auto dt = toDateTimeValue(value);
        // The date part is dropped.
        return dt ? dt->time().toString(QStringLiteral("hh:mm AP")) : value.toString();
    }
    }
    // This line is reached only for a Format outside the enum's listed values.
    return value.toString();
}

QVariant coerceParameter(const QVariant& given, ParamType type, const QString& paramName) {
    if (given.isNull() || !given.isValid()) return {};
    // Whitespace-only text means no value for a date or number, but a Text parameter keeps it.
    if (given.metaType().id() == QMetaType::QString && given.toString().trimmed().isEmpty() && type != ParamType::Text)
        return {};
    switch (type) {
    case ParamType::Text:
        // A QString passes through untrimmed; any other type is rendered by the Text format, so a
        // QDate becomes "MM/dd/yyyy" text.
        if (given.metaType().id() == QMetaType::QString) return given;
        return formatValue(given, Format::Text);
    case ParamType::Date: {
        const auto dt = toDateTimeValue(given);
        if (!dt) throw ReportError(QStringLiteral("The report parameter %1 takes a date, not \"%2\".").arg(paramName, given.toString()));
        // Only the date is kept; any time part is dropped.
        return dt->date();
    }
    case ParamType::Number: {
        const auto n = toNumberValue(given);
        if (!n) throw ReportError(QStringLiteral("The report parameter %1 takes a number, not \"%2\".").arg(paramName, given.toString()));
        return *n;
    }
    }
    return given;
}

} // namespace orvan::reports
