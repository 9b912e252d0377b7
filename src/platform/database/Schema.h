#pragma once
#include "Connection.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <QStringList>
#include <functional>

namespace orvan::db {

// The suite's tables, one area of the program at a time, each a list of
// numbered steps.  Step 1 is the area's first DDL (`SchemaArea::ddl`); every
// later change is a new step (`SchemaStep`), never an edit of an earlier one,
// because a database that already ran a step never runs it again.  The
// databases record each area's version (CLINICAL_AREA.tbOrvanSchemaVersion);
// `Schema::upgrade` runs the missing steps, one transaction per step.
//
//   // areas/requests.cpp
//   const bool schema = Schema::add({QStringLiteral("requests"), 60, QStringLiteral(R"(
//   CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbOrvanMaster (...);
//   )"), {}});
//   // later: a column and an index, as step 2 of the same area
//   const bool step2 = Schema::addStep({QStringLiteral("requests"), 2, QStringLiteral(R"(
//   ALTER TABLE CLINICAL_AREA.tbOrvanMaster ADD COLUMN Remarks VARCHAR(200);
//   CREATE INDEX IF NOT EXISTS ixOrvanMasterRemarks ON CLINICAL_AREA.tbOrvanMaster (Remarks);
//   )")});
//
// DDL is written once for both backends with a few words the layer translates:
//   KEY_AUTOID    an integer primary key drawn by the database
//   TYPE_MONEY    money (exact on PostgreSQL)
//   PATTERN_OPS   after an index column: usable by LIKE 'prefix%' on PostgreSQL
// Types that both accept as they are: INTEGER, BIGINT, VARCHAR(n), TEXT,
// TIMESTAMP (bind QDateTime), DATE, DOUBLE PRECISION.
// Tables are named DATABASE.table; `CREATE INDEX ix ON DATABASE.table (...)`.
// Statements are separated by a semicolon at the end of a line.
struct SchemaArea {
    QString name;          // "core", "patients", ...
    int order = 100;       // lower runs first
    QString ddl;           // step 1
    QStringList postgresOnly;   // statements of step 1 only PostgreSQL runs (functions)
};

// A later step of an area: DDL, then (optionally) C++ that fills or moves rows.
// Both run in the step's transaction on the step's connection.
struct SchemaStep {
    QString area;          // the SchemaArea it belongs to
    int number = 2;        // 2, 3, ... with no gaps
    QString ddl;
    QStringList postgresOnly = {};
    std::function<void(Connection&)> migrate = {};
    // Refuses, before any step of the upgrade runs, what the step could not
    // keep as it was: throws SchemaError with a sentence for the
    // administrator.  Run only when the step is still to come.
    std::function<void(Connection&)> check = {};
};

// A database made by a newer program, or a step that failed (its changes
// rolled back, the area left at the version before it).
class SchemaError : public DbError {
public:
    using DbError::DbError;
};

// A set of areas and their steps.  The program's own set is Schema::registered();
// tests build small ones.
class SchemaSet {
public:
    void add(SchemaArea area);
    void addStep(SchemaStep step);

    // The newest step the set knows of an area (0: unknown area).
    int latest(const QString& area) const;
    // What the databases record, area by area (empty before the first
    // upgrade).  Only reads: nothing is made.
    static QMap<QString, int> installed(Connection& c);
    // Runs every missing step, area by area (SchemaArea::order), each step in
    // a transaction of its own; returns "area N" for every step it ran.
    // Databases already up to date are only read: no schema or table is
    // made, so a log-in without the right to create, or a read-only
    // database, starts.
    // Throws SchemaError, before any step runs, when the databases hold a
    // newer version of an area than the set knows or a step to come refuses
    // them (SchemaStep::check), and when a step fails.
    QStringList upgrade(Connection& c) const;
    QString fingerprint() const;
    // Every table the set's DDL creates, as its SQL names it (DATABASE.table).
    QStringList tables() const;

private:
    struct Step {
        int number;
        QString ddl;
        QStringList postgresOnly;
        std::function<void(Connection&)> migrate;
        std::function<void(Connection&)> check;
    };
    struct Area {
        QString name;
        int order;
        QVector<Step> steps;   // sorted by number
    };
    QVector<Area> sorted() const;   // checked: steps 1..N without gaps or twins
    // The upgrade from the versions `have` (read under the upgrade's lock).
    QStringList upgradeFrom(Connection& c, const QVector<Area>& areas, const QMap<QString, int>& have) const;

    QVector<SchemaArea> m_areas;
    QVector<SchemaStep> m_steps;
};

class Schema {
public:
    static bool add(SchemaArea area);
    static bool addStep(SchemaStep step);
    static const SchemaSet& registered();
    // Brings the databases to the program's schema (SchemaSet::upgrade);
    // creates the schemas on PostgreSQL first when a step is to run.
    static QStringList upgrade(Connection& c);
    // Whether the databases hold the program's schema at all (of any
    // version): an empty database is not upgraded at start but made by the
    // set-up tool.  Reads the suite's log-in table: only a table that is not
    // there answers false; any other failure (a busy or lost database, a
    // log-in without the right to read it) is thrown with its sentence.
    static bool present(Connection& c);
    // The program's tables (DATABASE.table) that hold a row other than those
    // `init` writes (the schema's versions and the numbering it starts).
    // Tables that are not there are passed over, so databases of an older
    // shape or without some of their files are read as they are.  Only
    // reads; a busy or unreadable database is thrown with its sentence.
    static QStringList tablesWithRows(Connection& c);
    // The same look into a folder of SQLite files where some are missing,
    // reading only the files that are there: none is made.
    static QStringList tablesWithRows(const QString& sqliteFolder);
    // Databases that hold rows (`tables`) but no log-in table are neither
    // empty nor usable: the sentence that says what is missing.  `noFile`:
    // the log-in table's file is not in the folder.
    static QString withoutLogInText(const QStringList& tables, const QString& noFile = {});
    // The first tables of a list, and how many more, as a sentence names them.
    static QString namedTables(const QStringList& tables);
    // That sentence for these databases when they hold rows but no log-in
    // table; empty when the log-in table is there or nothing but what `init`
    // writes is.  The folder's form reads a SQLite folder missing some of
    // its files without making any; where PASSWORD.db is there, the files
    // the folder lacks are named instead of the log-in table.
    static QString heldWithoutLogIn(Connection& c);
    static QString heldWithoutLogIn(const QString& sqliteFolder);
    static void apply(Connection& c) { upgrade(c); }
    static QString fingerprint();   // changes whenever any DDL changes
    // Runs a block of DDL written in the words above, outside the steps (test
    // fixtures of older databases).
    static void runDdl(Connection& c, const QString& ddl);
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
    // The moment the demo is made: nothing it writes happens later.  The
    // caller gives it (orvan-admin the server's clock).
    QDateTime now = QDateTime::currentDateTime();
    quint32 seed = 20261213;

    QDate today() const { return now.date(); }
    // A time of `day` for a demo row: as given when it has passed at `now`,
    // else drawn into the part of today already gone, in the same order.
    QDateTime at(const QDate& day, const QTime& time) const;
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
