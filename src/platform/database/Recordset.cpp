#include "Recordset.h"
#include "DbError.h"
#include "Values.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlResult>
#include <libpq-fe.h>

namespace orvan::db {

QDateTime wallClock(const QDate& date, const QTime& time) {
    if (!date.isValid() || !time.isValid())
        return {};
    // Whatever the installed library makes of a reading the zone lacks
    // (nothing, or another hour), it is not this reading: UTC holds it.
    QDateTime local(date, time);
    if (local.isValid() && local.date() == date && local.time() == time)
        return local;
    return QDateTime(date, time, Qt::UTC);
}

QString wallClockText(const QDateTime& at) {
    const QDate d = at.date();
    const QTime t = at.time();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                             t.second(), t.msec());
}

QDateTime wallClockOf(QStringView text) {
    text = text.trimmed();
    if (text.size() < 19 || text[4] != u'-' || text[7] != u'-' || (text[10] != u'T' && text[10] != u' ') ||
        text[13] != u':' || text[16] != u':')
        return {};
    bool ok = true;
    const auto number = [&](qsizetype at, qsizetype length) {
        int n = 0;
        for (qsizetype k = at; k < at + length; ++k) {
            const char16_t ch = text[k].unicode();
            ok = ok && ch >= u'0' && ch <= u'9';
            n = n * 10 + int(ch - u'0');
        }
        return n;
    };
    int msec = 0;
    if (text.size() > 19) {
        // A fraction of a second, to the millisecond; nothing else may follow.
        if (text[19] != u'.' || text.size() == 20)
            return {};
        const qsizetype digits = text.size() - 20;
        const int fraction = number(20, qMin<qsizetype>(digits, 3));
        number(20, digits);
        msec = digits >= 3 ? fraction : digits == 2 ? fraction * 10 : fraction * 100;
    }
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2), msec);
    return ok ? wallClock(date, time) : QDateTime();
}

QDateTime wallClockOf(const QString& text, const QString& format) {
    // The date and the time each text reads in each format, kept: a save's
    // bill lines and stock cards send one text after another, and the
    // locale's parser costs more than the statement each goes into.  The
    // reading alone is kept; the workstation's zone is asked each time
    // (wallClock).
    struct Reading {
        QDate date;
        QTime time;
    };
    thread_local QHash<std::pair<QString, QString>, Reading> readings;
    const std::pair<QString, QString> key(text, format);
    if (const auto kept = readings.constFind(key); kept != readings.cend())
        return wallClock(kept->date, kept->time);
    Reading read;
    const QLocale c = QLocale::c();
    // The format's date and time part at its first space or 'T'.
    qsizetype split = -1;
    for (qsizetype i = 0; i < format.size() && split < 0; ++i)
        if (format[i] == u' ' || format[i] == u'T')
            split = i;
    if (split < 0) {
        read = {c.toDate(text, format), QTime(0, 0)};
    } else {
        // The text parts where the format does (a 'T' between, or blanks).
        const qsizetype at = format[split] == u'T' ? text.indexOf(u'T') : text.indexOf(u' ');
        if (at < 0)
            return {};
        read = {c.toDate(text.left(at), format.left(split)), c.toTime(text.mid(at + 1).trimmed(), format.mid(split + 1))};
    }
    if (readings.size() > 256)
        readings.clear();
    readings.insert(key, read);
    return wallClock(read.date, read.time);
}

QVariant serverDateTime(const QSqlQuery& q, int column) {
    // The driver's row is libpq's result; a forward-only query holds one row
    // at a time (single-row mode), any other holds them all.
    const QSqlResult* result = q.result();
    const QVariant handle = result ? result->handle() : QVariant();
    PGresult* const rows = handle.metaType().name() == QByteArrayView("pg_result*")
                               ? *static_cast<PGresult* const*>(handle.constData())
                               : nullptr;
    if (!rows)
        return q.value(column);
    const int row = q.isForwardOnly() ? 0 : q.at();
    if (PQgetisnull(rows, row, column))
        return QVariant(QMetaType::fromType<QDateTime>());
    const QDateTime read = wallClockOf(QString::fromLatin1(PQgetvalue(rows, row, column)));
    // A reading of no such shape (infinity, a year before 1 or past 9999)
    // is left to the driver.
    return read.isValid() ? QVariant(read) : q.value(column);
}

Recordset::Recordset(QStringList names, QVector<QVector<QVariant>> rows)
    : m_names(std::move(names)), m_rows(std::move(rows)) {}

// A walk over the names: a result has a few dozen columns at most, and most
// results are read by a handful of names, so a walk costs less than building
// and consulting a lower-cased index for every result.
int Recordset::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_names.size(); ++i)   // the first of two equal names wins
        if (m_names[i].size() == name.size() && m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::at(int row, int column) const {
    if (row < 0 || row >= m_rows.size())
        throw NoCurrentRecord(QStringLiteral("No current record (row %1 of %2)").arg(row).arg(m_rows.size()));
    if (column < 0 || column >= m_names.size())
        throw DbError(QStringLiteral("No column %1").arg(column));
    return m_rows[row][column];
}

QVariant Recordset::value(int row, const QString& name) const {
    const int c = fieldIndex(name);
    if (c < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    return at(row, c);
}

QString Recordset::text(int row, const QString& name) const {
    return textOf(value(row, name));
}

double Recordset::number(int row, const QString& name) const {
    return numberOf(value(row, name));
}

QString textOf(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime) {
        // The reading, never a zone's mark ("Z" after one kept in UTC).
        const QDateTime at = v.toDateTime();
        if (!at.isValid())
            return {};
        return at.date().toString(Qt::ISODate) + QLatin1Char('T') + at.time().toString(Qt::ISODate);
    }
    return v.toString();
}

double numberOf(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

qint64 Recordset::integer(int row, const QString& name) const {
    const QVariant v = value(row, name);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    return ok ? i : qint64(v.toDouble());
}

bool Recordset::flag(int row, const QString& name) const {
    const QVariant v = value(row, name);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return v.toDouble() != 0.0;
}

QDateTime Recordset::toDateTime(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return wallClock(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    // A stored reading is read as it reads, through no zone's rules.
    QDateTime d = wallClockOf(s);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate);
    if (!d.isValid()) {
        const QDate day = QDate::fromString(s, Qt::ISODate);
        if (day.isValid())
            d = wallClock(day, QTime(0, 0));
    }
    return d;
}

QDateTime Recordset::dateTime(int row, const QString& name) const {
    return toDateTime(value(row, name));
}

} // namespace orvan::db
