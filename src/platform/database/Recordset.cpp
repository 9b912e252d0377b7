#include "Recordset.h"
#include "DbError.h"
#include "Values.h"

namespace orvan::db {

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
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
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
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) {
        const QDate day = QDate::fromString(s, Qt::ISODate);
        if (day.isValid())
            d = QDateTime(day, QTime(0, 0));
    }
    return d;
}

QDateTime Recordset::dateTime(int row, const QString& name) const {
    return toDateTime(value(row, name));
}

} // namespace orvan::db
