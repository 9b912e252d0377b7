#pragma once
// Helpers of the patient-search procedures (patients_search*.cpp, ledger*.cpp,
// nebulization*.cpp).
#include "platform/database/Recordset.h"

#include <QString>
#include <QStringList>

namespace orvan::db::patients_search {

// A LIKE pattern for "begins with `text`", escaped with '\' so that a typed
// '%' or '_' is matched as itself.  Use with  LIKE ? ESCAPE '\'.
inline QString likePrefix(QString text) {
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text + QLatin1Char('%');
}

// The result with the named columns turned into date-time values (null stays
// null), so every caller reads and shows dates the same way on both backends.
inline Recordset withDateTimes(const Recordset& rs, const QStringList& columns) {
    QVector<int> idx;
    for (const QString& c : columns)
        if (const int i = rs.fieldIndex(c); i >= 0)
            idx << i;
    QVector<QVector<QVariant>> rows = rs.rows();
    for (auto& row : rows)
        for (int i : idx)
            if (!row[i].isNull())
                row[i] = Recordset::toDateTime(row[i]);
    return Recordset(rs.fieldNames(), std::move(rows));
}

// The statement of the registered out-patient listing by last name (a text
// without a comma): one value, the LIKE pattern of likePrefix().  The
// benchmark sends it straight to the driver as the bare statement.
QString registeredOpdByNameSql(bool currentOnly);

// The most rows a name listing returns: enough to pick from, never the whole
// patient master.
constexpr int kListingLimit = 500;

} // namespace orvan::db::patients_search
