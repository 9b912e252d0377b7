#pragma once
// Helpers of the patient-search procedures (patients_search*.cpp, ledger*.cpp,
// nebulization*.cpp).
#include "platform/database/Connection.h"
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

// "`column` begins with `text`" (case counts), as a condition with its
// values in order.  PostgreSQL takes LIKE with the escaped pattern.  SQLite
// plans a statement again each time a LIKE pattern is bound to it, which
// costs more than a list's whole read; there the prefix is an index range on
// the column, checked exactly by its leading characters.  `column` is a code
// constant (an aliased column or an expression of one).
struct Statement {
    QString sql;
    QVariantList values;
};
inline Statement beginsWith(Backend backend, const QString& column, const QString& text) {
    if (backend != Backend::Sqlite)
        return {column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {likePrefix(text)}};
    // The first text after every text that begins with `text`; past the
    // last character there is none, and a blob sorts after every text.
    QVariant after = QByteArray("\xff");
    QString upper = text;
    while (!upper.isEmpty() && (upper.back().isSurrogate() || upper.back().unicode() == 0xFFFF))
        upper.chop(1);
    if (!upper.isEmpty()) {
        upper.back() = QChar(char16_t(upper.back().unicode() + 1));
        after = upper;
    }
    // A null text would be bound as a null, which matches nothing.
    const QString prefix = text.isNull() ? QStringLiteral("") : text;
    return {QStringLiteral("(%1 >= ? AND %1 < ? AND substr(%1, 1, ?) = ?)").arg(column),
            {prefix, after, int(prefix.toUcs4().size()), prefix}};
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
