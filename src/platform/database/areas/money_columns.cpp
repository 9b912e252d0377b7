// Money columns hold four decimals on PostgreSQL, as the suite's money type
// does: NUMERIC(19,4).  New tables get it from TYPE_MONEY; databases made
// while TYPE_MONEY was NUMERIC(14,2) have their columns widened here, every
// money column of every area at once (a column of another type is left
// alone).  SQLite keeps its REAL columns; the program reads them into Money.
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

const bool area = Schema::add({QStringLiteral("money_columns"), 990, QString(), {}});

const bool widen = Schema::addStep({QStringLiteral("money_columns"), 2, QString(), {}, [](Connection& c) {
    if (c.backend() != Backend::Postgres)
        return;
    const Recordset rs = c.query(QStringLiteral(
        "SELECT table_schema AS s, table_name AS t, column_name AS col FROM information_schema.columns "
        "WHERE data_type = 'numeric' AND numeric_precision = 14 AND numeric_scale = 2 "
        "AND table_schema NOT IN ('pg_catalog', 'information_schema') ORDER BY 1, 2, 3"));
    for (int r = 0; r < rs.recordCount(); ++r) {
        // Names read from the catalogue, quoted as identifiers: nothing typed
        // by a user reaches this text.
        auto quoted = [](QString name) { return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
        c.execute(QStringLiteral("ALTER TABLE %1.%2 ALTER COLUMN %3 TYPE NUMERIC(19,4)")
                      .arg(quoted(rs.text(r, QStringLiteral("s"))), quoted(rs.text(r, QStringLiteral("t"))),
                           quoted(rs.text(r, QStringLiteral("col")))));
    }
}});

} // namespace
} // namespace orvan::db
