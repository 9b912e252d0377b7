/*
 * Turns stored column values into the picker's optional date-time, and that value into display
 * text and a procedure argument. setStored picks by the variant's type: date-times and dates go
 * straight to set, anything else is parsed from text. set empties the value whenever the result is
 * invalid, so text() and variant() then give an empty string or a Null date-time.
 */
#include "platform/widgets/DateTimePick.h"
#include "platform/database/Recordset.h"

#include <QDate>
#include <QLocale>

namespace orvan::ui {

namespace {

// Tries ISO, then fixed formats in the C locale, so AM/PM reads alike on every workstation. Each
// later attempt runs only while nothing has matched yet.
QDateTime parsed(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return {};
    QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(s, Qt::ISODate);
    const QLocale c = QLocale::c();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "MM/dd/yyyy hh:mm:AP", "M/d/yyyy h:mm:ss AP",
                          "M/d/yyyy h:mm AP", "M/d/yyyy HH:mm:ss", "M/d/yyyy HH:mm"}) {
        if (d.isValid()) break;
        d = c.toDateTime(s, QLatin1String(f));
    }
    // A reading the workstation's zone lacks (the hour its clocks skip) is
    // still a date and time, read as it reads.
    if (!d.isValid()) d = db::wallClockOf(s);
    for (const char* f : {"MM/dd/yyyy hh:mm:AP", "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy HH:mm:ss",
                          "M/d/yyyy HH:mm", "yyyy-MM-dd HH:mm"}) {
        if (d.isValid()) break;
        d = db::wallClockOf(s, QLatin1String(f));
    }
    if (!d.isValid()) {
        // Only after every date-time reading fails: a bare date such as 3/7/2024 becomes midnight
        // of that day.
        for (const char* f : {"yyyy-MM-dd", "M/d/yyyy"}) {
            const QDate day = c.toDate(s, QLatin1String(f));
            if (day.isValid()) return QDateTime(day, QTime(0, 0));
        }
    }
    return d;
}

} // namespace

QVariant DateTimePick::variant() const {
    return m_value ? QVariant(*m_value) : QVariant(QMetaType::fromType<QDateTime>());
}

QString DateTimePick::text(const QDateTime& value) {
    return value.isValid() ? QLocale::c().toString(value, displayFormat()) : QString();
}

QString DateTimePick::text() const { return m_value ? text(*m_value) : QString(); }

void DateTimePick::set(const QDateTime& value) {
    if (value.isValid()) m_value = value;
    else m_value.reset();
}

void DateTimePick::setStored(const QVariant& stored) {
    if (stored.isNull()) return clear();
    switch (stored.typeId()) {
    case QMetaType::QDateTime: return set(stored.toDateTime());
    // A date alone is taken at midnight.
    case QMetaType::QDate: return set(QDateTime(stored.toDate(), QTime(0, 0)));
    default: return set(parsed(stored.toString()));
    }
}

} // namespace orvan::ui
