#pragma once
#include "Connection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace orvan::db {

// The suite's tables, one block of DDL per area of the program.  DDL is
// written once for both backends with a few words the layer translates:
//   KEY_AUTOID    an integer primary key drawn by the database
//   TYPE_MONEY    money (two decimals)
//   PATTERN_OPS   after an index column: usable by LIKE 'prefix%' on PostgreSQL
// Types that both accept as they are: INTEGER, BIGINT, VARCHAR(n), TEXT,
// TIMESTAMP (bind QDateTime), DATE, DOUBLE PRECISION.
// Tables are named DATABASE.table; `CREATE INDEX ix ON DATABASE.table (...)`.
// Statements are separated by a semicolon at the end of a line.
struct SchemaArea {
    QString name;          // "core", "patients", ...
    int order = 100;       // lower runs first
    QString ddl;
    QStringList postgresOnly;   // statements only PostgreSQL runs (functions)
};

class Schema {
public:
    static bool add(SchemaArea area);
    // Creates the schemas (PostgreSQL) and every area's tables; idempotent.
    static void apply(Connection& c);
    static QString fingerprint();   // changes whenever any DDL changes
};

// A function that the suite's SQL calls inside a statement (fn_IsHMO).  On
// PostgreSQL it is defined by an area's postgresOnly DDL in schema public; on
// SQLite it is this C++ function, registered on every connection.  Statement
// text calls it unqualified: fn_IsHMO(x).
struct SqliteContext {
    void* db;   // sqlite3*
    // Runs a read-only statement on the same connection; first column of the
    // first row, or null.
    QVariant scalar(const QString& sql, const QVariantList& params) const;
};
struct SqlFunction {
    QString name;
    int argCount = 1;
    std::function<QVariant(const SqliteContext&, const QVariantList&)> sqlite;
};
class SqlFunctions {
public:
    static bool add(SqlFunction f);
    static void installSqlite(void* sqliteHandle, const Connection& c);
};

// Demo data, one loader per area, run by `orvan-admin demo` in order.
struct DemoOptions {
    int patients = 300;         // size of the sample hospital
    QString site = QStringLiteral("ZOKEL");
    QDate today = QDate::currentDate();
    quint32 seed = 20261213;
};
struct DemoArea {
    QString name;
    int order = 100;
    std::function<void(Connection&, const DemoOptions&)> load;
};
class Demo {
public:
    static bool add(DemoArea area);
    static void load(Connection& c, const DemoOptions& options);
};

} // namespace orvan::db
