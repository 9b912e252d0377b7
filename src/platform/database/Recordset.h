#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace orvan::db {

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
