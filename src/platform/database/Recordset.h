#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace orvan::db {

// A date and time as a clock reads it, with no zone: the server's clock, a
// stored date and time.  It is the workstation's local date-time where the
// workstation's zone has that reading, so it compares with the workstation's
// own; a reading the zone lacks (the hour its clocks skip in spring) is kept
// in UTC, where every reading exists.  Either way its date() and time() are
// the reading, it is bound as that text and a list shows it as it reads.
QDateTime wallClock(const QDate& date, const QTime& time);
// The text a date and time is bound as: its reading,
// "yyyy-MM-ddThh:mm:ss.zzz", whatever its zone.
QString wallClockText(const QDateTime& at);
// The reading of a "yyyy-MM-dd hh:mm:ss" text (a 'T' between the two, and
// a fraction of a second, allowed), with no zone rules; invalid for any
// other text.
QDateTime wallClockOf(QStringView text);
// The reading of a text in a QLocale::c() date-and-time `format` (its date
// and its time apart at the format's first space or 'T'; a format of a date
// alone reads midnight), with no zone rules; invalid when it does not read.
QDateTime wallClockOf(const QString& text, const QString& format);
// A date-time column of the row PostgreSQL sent (a timestamp), read from
// the text the server sent: the reading as wallClock gives it, or a null
// date-time.  The driver's own reading goes through the workstation's zone
// and loses a time in the hour that zone skips.
QVariant serverDateTime(const QSqlQuery& q, int column);

// A fully fetched result.  The count is exact, field names are found whatever
// their case, and a null stays apart from the empty text.  It also keeps a
// cursor (eof / moveNext) for code that walks rows one at a time.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList names, QVector<QVector<QVariant>> rows);

    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int fieldCount() const { return int(m_names.size()); }
    const QStringList& fieldNames() const { return m_names; }
    QString fieldName(int column) const { return m_names.value(column); }
    int fieldIndex(const QString& name) const;   // -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // Cursor.
    bool eof() const { return m_pos >= m_rows.size(); }
    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    void moveFirst() { m_pos = 0; }
    void moveNext() { if (m_pos < m_rows.size()) ++m_pos; }
    void move(int row) { m_pos = row; }
    int position() const { return int(m_pos); }

    // Values of the current row.  A missing field throws DbError.
    QVariant value(const QString& name) const { return value(int(m_pos), name); }
    QVariant value(int column) const { return at(int(m_pos), column); }
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString text(const QString& name) const { return text(int(m_pos), name); }
    double number(const QString& name) const { return number(int(m_pos), name); }
    qint64 integer(const QString& name) const { return integer(int(m_pos), name); }
    bool flag(const QString& name) const { return flag(int(m_pos), name); }
    QDateTime dateTime(const QString& name) const { return dateTime(int(m_pos), name); }

    // Values of any row.
    QVariant value(int row, const QString& name) const;
    QVariant at(int row, int column) const;
    QString text(int row, const QString& name) const;     // null -> ""
    double number(int row, const QString& name) const;    // null -> 0
    qint64 integer(int row, const QString& name) const;   // null -> 0
    bool flag(int row, const QString& name) const;        // 0 false, other numbers true
    QDateTime dateTime(int row, const QString& name) const;

    const QVector<QVariant>& row(int r) const { return m_rows[r]; }
    const QVector<QVector<QVariant>>& rows() const { return m_rows; }

    static QDateTime toDateTime(const QVariant& v);

private:
    QStringList m_names;
    QVector<QVector<QVariant>> m_rows;
    qsizetype m_pos = 0;
};

} // namespace orvan::db
