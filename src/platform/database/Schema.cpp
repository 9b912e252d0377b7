/*
 * Keeps process-wide registries, built up by static add() calls, of schema areas and numbered
 * steps, demo and fixture loaders, and SQLite functions, and runs them against a Connection.
 * SchemaSet::sorted turns each declared area into step 1 and appends its numbered steps; upgrade
 * compares these with the versions stored in the version table and passes the pending ones to
 * upgradeFrom, which runs each step in its own transaction and records the step's number. The
 * tablesWithRows and heldWithoutLogIn pair finds databases that hold rows but lack the log-in
 * table or a file. SQLite functions reach their C++ bodies through callFunction, and demo and
 * fixture areas load in their declared order.
 */
#include "Schema.h"
#include "Fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <QScopeGuard>
#include <sqlite3.h>

namespace orvan::db {

namespace {
// One vector per type T, shared by the Demo and Fixture registries; being function-local, it is
// built on first call, so adds made while other files' statics initialise find it ready.
template <typename T>
QVector<T>& areas() {
    static QVector<T> v;
    return v;
}
template <typename T>
QVector<T> sortedAreas() {
    // Works on a copy, so the registration order is left as it was; stable_sort keeps the
    // registration order for entries with equal order and name. Example: orders 2, 1, 1 named B,
    // C, A come out as A(1), C(1), B(2).
    QVector<T> v = areas<T>();
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return v;
}

// Swaps the placeholder words for backend types: "Id KEY_AUTOID" becomes "Id INTEGER PRIMARY KEY
// AUTOINCREMENT" on SQLite and "Id BIGSERIAL PRIMARY KEY" on PostgreSQL. The \b anchors leave
// longer words such as KEY_AUTOIDX alone, and PATTERN_OPS is dropped together with the whitespace
// before it on SQLite.
QString translateDdl(const QString& ddl, Backend b) {
    QString s = ddl;
    const bool lite = b == Backend::Sqlite;
    s.replace(QRegularExpression(QStringLiteral("\\bKEY_AUTOID\\b")),
              lite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("BIGSERIAL PRIMARY KEY"));
    s.replace(QRegularExpression(QStringLiteral("\\bTYPE_MONEY\\b")),
              lite ? QStringLiteral("REAL") : QStringLiteral("NUMERIC(19,4)"));
    s.replace(QRegularExpression(QStringLiteral("\\s+PATTERN_OPS\\b")),
              lite ? QString() : QStringLiteral(" text_pattern_ops"));
    return s;
}

// Splits by line: a statement ends at a line whose trimmed text ends in ';', so a ';' in the
// middle of a line does not split. Only whole lines starting with "--" are skipped. Example:
// "CREATE TABLE a (x INT);\n-- note\nCREATE INDEX i ON a(x);" gives two statements without their
// semicolons, and unterminated text at the end becomes a last statement.
QStringList splitStatements(const QString& ddl) {
    QStringList out;
    QString cur;
    const QStringList lines = ddl.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("--")))
            continue;
        cur += line + QLatin1Char('\n');
        if (t.endsWith(QLatin1Char(';'))) {
            cur = cur.trimmed();
            // Drops the closing ';'; a line holding only ';' leaves an empty statement, which is
            // not kept.
            cur.chop(1);
            if (!cur.trimmed().isEmpty())
                out << cur;
            cur.clear();
        }
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}
} // namespace

// --- schema steps ------------------------------------------------------------
namespace {
SchemaSet& registeredSet() {
    static SchemaSet s;
    return s;
}

// One row per area, whose Version is the number of the highest step applied to it.
const char* kVersionTable = "CLINICAL_AREA.tbOrvanSchemaVersion";

// The translated statements run in order; the postgresOnly ones run untranslated afterwards, and
// only on PostgreSQL.
void runStatements(Connection& c, const QString& ddl, const QStringList& postgresOnly) {
    for (const QString& st : splitStatements(translateDdl(ddl, c.backend())))
        c.execute(st);
    if (c.backend() == Backend::Postgres)
        for (const QString& st : postgresOnly)
            c.execute(st);
}

// Whether the version table is there, found in the catalogue: a select on a
// missing table would end a PostgreSQL transaction.
bool versionTablePresent(Connection& c) {
    // PostgreSQL's catalogue stores unquoted names in lower case, hence the lower-case literals;
    // SQLite looks in the sqlite_master of the attached CLINICAL_AREA database.
    if (c.backend() == Backend::Postgres)
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = 'clinical_area' "
                                       "AND tablename = 'tborvanschemaversion'")).toInt() > 0;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.sqlite_master WHERE type = 'table' "
                                   "AND name = 'tbOrvanSchemaVersion'")).toInt() > 0;
}

// Made only when a step is to run, under the upgrade's lock (SchemaSet::upgrade).
void ensureVersionTable(Connection& c) {
    if (versionTablePresent(c))
        return;
    Transaction tx(c);
    // On PostgreSQL the CLINICAL_AREA schema must exist before the table can be made in it, so
    // every suite database's schema is made here.
    if (c.backend() == Backend::Postgres) {
        for (const QString& db : suiteDatabases())
            c.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + db);
    }
    c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Area VARCHAR(60) NOT NULL PRIMARY KEY, "
                             "Version INTEGER NOT NULL, UpgradedAt TIMESTAMP)").arg(QLatin1String(kVersionTable)));
    tx.commit();
}

int installedVersion(Connection& c, const QString& area) {
    // toInt() turns a null result into 0, so an area that has no row reads as version 0.
    return c.scalar(QStringLiteral("SELECT Version FROM %1 WHERE Area = ?").arg(QLatin1String(kVersionTable)), {area}).toInt();
}
} // namespace

void SchemaSet::add(SchemaArea area) {
    m_areas.push_back(std::move(area));
}

void SchemaSet::addStep(SchemaStep step) {
    m_steps.push_back(std::move(step));
}

// Each declared area becomes step 1, with its own ddl and postgresOnly statements and no migrate
// or check. Added steps must then follow as 2, 3 ... Example: steps 3 and 2 sort to 1, 2, 3 and
// pass; steps 2 and 4 throw ("step 3 found as number 4"); duplicate numbers 1, 2, 2 throw at the
// third step. A repeated area name or a step naming an undeclared area also throws.
QVector<SchemaSet::Area> SchemaSet::sorted() const {
    QVector<Area> out;
    QHash<QString, int> index;
    for (const SchemaArea& a : m_areas) {
        if (index.contains(a.name))
            throw SchemaError(QStringLiteral("The schema area %1 is declared twice.").arg(a.name));
        index.insert(a.name, int(out.size()));
        out.push_back({a.name, a.order, {{1, a.ddl, a.postgresOnly, {}, {}}}});
    }
    for (const SchemaStep& s : m_steps) {
        const auto it = index.constFind(s.area);
        if (it == index.constEnd())
            throw SchemaError(QStringLiteral("Schema step %1 names the unknown area %2.").arg(s.number).arg(s.area));
        out[*it].steps.push_back({s.number, s.ddl, s.postgresOnly, s.migrate, s.check});
    }
    for (Area& a : out) {
        std::stable_sort(a.steps.begin(), a.steps.end(), [](const Step& x, const Step& y) { return x.number < y.number; });
        for (int i = 0; i < a.steps.size(); ++i)
            if (a.steps[i].number != i + 1)
                throw SchemaError(QStringLiteral("The steps of schema area %1 are not numbered 1, 2, 3 ... (step %2 found as number %3).")
                                      .arg(a.name).arg(i + 1).arg(a.steps[i].number));
    }
    std::stable_sort(out.begin(), out.end(), [](const Area& a, const Area& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return out;
}

// Gives 0 for an area that is not declared, 1 for a declared area without steps, and otherwise the
// highest step number; unlike sorted() it does not check the numbering.
int SchemaSet::latest(const QString& area) const {
    int n = 0;
    for (const SchemaArea& a : m_areas)
        if (a.name == area)
            n = std::max(n, 1);
    for (const SchemaStep& s : m_steps)
        if (s.area == area)
            n = std::max(n, s.number);
    return n;
}

// Returns an empty map when the version table is missing, and never makes the table.
QMap<QString, int> SchemaSet::installed(Connection& c) {
    QMap<QString, int> out;
    if (!versionTablePresent(c))
        return out;
    const Recordset rs = c.query(QStringLiteral("SELECT Area, Version FROM %1").arg(QLatin1String(kVersionTable)));
    for (int i = 0; i < rs.recordCount(); ++i)
        out.insert(rs.text(i, QStringLiteral("Area")), int(rs.integer(i, QStringLiteral("Version"))));
    return out;
}

QStringList SchemaSet::upgrade(Connection& c) const {
    if (c.inTransaction())
        throw SchemaError(QStringLiteral("The databases cannot be upgraded inside a transaction."));
    const QVector<Area> areas = sorted();
    const QMap<QString, int> have = installed(c);
    // Refused before anything runs: an older program must not write to tables
    // it does not know the shape of.
    for (const Area& a : areas) {
        // An area never installed reads as 0. Example: a database at version 5 against a program
        // that knows 4 steps throws here, before any step runs.
        const int v = have.value(a.name);
        if (v > a.steps.size())
            throw SchemaError(QStringLiteral("The databases were upgraded by a newer version of Orvan (%1 is at version %2; "
                                             "this program knows version %3). Please use the newer program.")
                                  .arg(a.name).arg(v).arg(a.steps.size()));
    }
    // Up to date: nothing is made, not even the version table's schema.
    const auto pendingIn = [&areas](const QMap<QString, int>& versions) {
        return std::any_of(areas.cbegin(), areas.cend(),
                           [&versions](const Area& a) { return versions.value(a.name) < a.steps.size(); });
    };
    // Example: with {LAB: 3} stored and LAB knowing 3 steps, nothing is pending, and the empty
    // list returns without making the version table.
    if (!pendingIn(have))
        return {};
    // Two workstations upgrading at once: on PostgreSQL the second waits
    // here for the first to finish, then reads the versions it left, so the
    // version table, the checks and the steps are each made by one of them
    // (two makers of one table meet each other's half-made catalogue rows).
    // The lock is the session's, let go at the end; SQLite's transactions
    // each take every file's write lock and wait for one another already.
    QMap<QString, int> now = have;
    bool locked = false;
    // Runs on every exit of upgrade, including throws and the early return below, and gives back
    // the session lock only if it was taken.
    const auto unlock = qScopeGuard([&c, &locked] {
        if (!locked)
            return;
        try {
            c.query(QStringLiteral("SELECT pg_advisory_unlock(7402)"));
        } catch (const DbError&) {
            // a lost connection took its locks with it
        }
    });
    if (c.backend() == Backend::Postgres) {
        c.query(QStringLiteral("SELECT pg_advisory_lock(7402)"));
        locked = true;
        // Read again after the lock is held, because a workstation that held the lock first may
        // already have applied the steps.
        now = installed(c);
        if (!pendingIn(now))
            return {};
    }
    // On SQLite `now` is still the snapshot read before.
    return upgradeFrom(c, areas, now);
}

QStringList SchemaSet::upgradeFrom(Connection& c, const QVector<Area>& areas, const QMap<QString, int>& have) const {
    // Every pending step's check runs before any step does, so a check that throws stops the
    // upgrade before anything has changed. Steps are compared with the `have` snapshot but read
    // again inside each transaction.
    ensureVersionTable(c);
    for (const Area& a : areas)
        for (const Step& s : a.steps)
            if (s.check && s.number > have.value(a.name))
                s.check(c);
    QStringList applied;
    for (const Area& a : areas) {
        for (const Step& s : a.steps) {
            if (s.number <= have.value(a.name))
                continue;
            try {
                Transaction tx(c);
                // Two workstations starting at once: the second waits for
                // the first's step and then finds it done.
                if (c.backend() == Backend::Postgres)
                    c.query(QStringLiteral("SELECT pg_advisory_xact_lock(7402)"));
                // Read inside the step's transaction: when another workstation has already reached
                // this step, the `continue` leaves without committing and without adding the step
                // to `applied`, so the list names only the steps this call ran.
                const int now = installedVersion(c, a.name);
                if (now > a.steps.size())
                    throw SchemaError(QStringLiteral("The databases were upgraded by a newer version of Orvan while this one was starting."));
                if (now >= s.number)
                    continue;
                runStatements(c, s.ddl, s.postgresOnly);
                if (s.migrate)
                    s.migrate(c);
                // The upsert form is accepted by both SQLite and PostgreSQL. Recording the step's
                // own number inside its transaction means a failure later on leaves the version at
                // the last step that committed.
                c.execute(QStringLiteral("INSERT INTO %1 (Area, Version, UpgradedAt) VALUES (?, ?, ?) "
                                         "ON CONFLICT (Area) DO UPDATE SET Version = excluded.Version, UpgradedAt = excluded.UpgradedAt")
                              .arg(QLatin1String(kVersionTable)),
                          {a.name, s.number, c.serverNow()});
                tx.commit();
            } catch (const SchemaError&) {
                throw;
            } catch (const DbError& e) {
                throw SchemaError(QStringLiteral("Upgrading the databases failed at step %1 of %2, which was undone: %3")
                                      .arg(s.number).arg(a.name, e.message()),
                                  e.statement());
            } catch (const std::exception& e) {
                throw SchemaError(QStringLiteral("Upgrading the databases failed at step %1 of %2, which was undone: %3")
                                      .arg(s.number).arg(a.name, QString::fromUtf8(e.what())));
            }
            applied << QStringLiteral("%1 %2").arg(a.name).arg(s.number);
        }
    }
    return applied;
}

// Hashes the sorted areas' names, step numbers, DDL and postgresOnly text, so registration order
// does not change the result, but migrate and check bodies are not part of it. It gives the first
// 12 hex digits of the SHA-1.
QString SchemaSet::fingerprint() const {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const Area& a : sorted()) {
        h.addData(a.name.toUtf8());
        for (const Step& s : a.steps) {
            h.addData(QByteArray::number(s.number));
            h.addData(s.ddl.toUtf8());
            for (const QString& p : s.postgresOnly)
                h.addData(p.toUtf8());
        }
    }
    return QString::fromLatin1(h.result().toHex().left(12));
}

// Forwards to the process-wide set and always returns true.
bool Schema::add(SchemaArea area) {
    registeredSet().add(std::move(area));
    return true;
}

bool Schema::addStep(SchemaStep step) {
    registeredSet().addStep(std::move(step));
    return true;
}

const SchemaSet& Schema::registered() {
    return registeredSet();
}

QStringList Schema::upgrade(Connection& c) {
    return registeredSet().upgrade(c);
}

// Probes the log-in table: NoTable means false, and any other failure propagates.
bool Schema::present(Connection& c) {
    try {
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD.tbPasswordMaster"));
        return true;
    } catch (const DbError& e) {
        if (e.kind() != DbFailure::NoTable)
            throw;
        return false;
    }
}

// Collects only schema-qualified names (schema.table) that follow CREATE TABLE, with or without IF
// NOT EXISTS. Names are deduplicated case-insensitively, keeping the first spelling, in area then
// step registration order.
QStringList SchemaSet::tables() const {
    static const QRegularExpression create(QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+\\.\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    const auto collect = [&](const QString& ddl) {
        for (auto it = create.globalMatch(ddl); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!out.contains(name, Qt::CaseInsensitive))
                out << name;
        }
    };
    for (const SchemaArea& a : m_areas)
        collect(a.ddl);
    for (const SchemaStep& s : m_steps)
        collect(s.ddl);
    return out;
}

namespace {
// What `init` writes itself: the schema's versions and the numbering it
// starts.  Rows there tell nothing of a hospital's.
bool initsOwn(const QString& table) {
    // Matched case-insensitively against the names collected from the DDL.
    static const QStringList own = {QLatin1String(kVersionTable), QStringLiteral("CLINICAL_AREA.tbOrvanCounter"),
                                    QStringLiteral("BILLING.tbAssessmentNum"), QStringLiteral("BILLING.tbAssessmentReceiptNum"),
                                    QStringLiteral("INVENTORY.tbInvCreditMemoCounter")};
    return own.contains(table, Qt::CaseInsensitive);
}
} // namespace

// Probes each declared table, apart from init's own, with LIMIT 1. Missing tables are skipped and
// any other failure is thrown; the result is sorted case-insensitively.
QStringList Schema::tablesWithRows(Connection& c) {
    QStringList held;
    for (const QString& table : registeredSet().tables()) {
        if (initsOwn(table))
            continue;
        try {
            // The program's own table names: safe in the text.
            if (!c.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table)).isEmpty())
                held << table;
        } catch (const DbError& e) {
            if (e.kind() != DbFailure::NoTable)
                throw;
        }
    }
    held.sort(Qt::CaseInsensitive);
    return held;
}

// Reads each suite database file, plus SUITE.db, straight through SQLite in read-only mode,
// without a Connection. Absent files are skipped, and every table found in a file is probed,
// declared or not.
QStringList Schema::tablesWithRows(const QString& sqliteFolder) {
    const QDir dir(sqliteFolder);
    QStringList held;
    for (const QString& database : suiteDatabases() + QStringList{QStringLiteral("SUITE")}) {
        const QString file = dir.filePath(database + QStringLiteral(".db"));
        if (!QFileInfo(file).isFile())
            continue;
        sqlite3* h = nullptr;
        // Closes the handle on every exit, including after a failed open, which can still leave a
        // handle; closing a null handle does nothing.
        const auto closed = qScopeGuard([&h] { sqlite3_close_v2(h); });
        const auto failed = [&] {
            // Built from the handle's last error: a busy or locked file becomes DbFailure::Busy
            // with the connection's own locked text.
            const bool busy = h && (sqlite3_errcode(h) == SQLITE_BUSY || sqlite3_errcode(h) == SQLITE_LOCKED);
            if (busy)
                return DbError(Connection::lockedText(), {}, DbFailure::Busy);
            return DbError(QStringLiteral("Cannot read %1: %2").arg(file, h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString()));
        };
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw failed();
        sqlite3_busy_timeout(h, 30000);   // as long as a connection waits for a busy file
        QStringList names;
        sqlite3_stmt* st = nullptr;
        // In SQL the pattern reads sqlite\_% with '\' as escape, so only names starting with the
        // literal "sqlite_" (SQLite's internal tables) are left out.
        if (sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                               -1, &st, nullptr) != SQLITE_OK)
            throw failed();
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(st)) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (step != SQLITE_DONE)
            throw failed();
        for (const QString& name : std::as_const(names)) {
            // The main file holds the databases SQLite cannot attach, as DATABASE_table.
            QString table = database + QLatin1Char('.') + name;
            // In SUITE.db a name such as "INVENTORY_tbItem" maps to INVENTORY.tbItem; a name with
            // no '_' or starting with one, such as "tbLocal", is skipped, and so is a prefix that
            // is not a suite database.
            if (database == QLatin1String("SUITE")) {
                const qsizetype cut = name.indexOf(QLatin1Char('_'));
                if (cut <= 0 || !suiteDatabases().contains(name.left(cut), Qt::CaseInsensitive))
                    continue;
                table = name.left(cut) + QLatin1Char('.') + name.mid(cut + 1);
            }
            if (initsOwn(table))
                continue;
            // The name is quoted as an identifier, with any '"' doubled.
            const QByteArray sql = "SELECT 1 FROM \"" + name.toUtf8().replace('"', "\"\"") + "\" LIMIT 1";
            if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
                throw failed();
            step = sqlite3_step(st);
            sqlite3_finalize(st);
            if (step == SQLITE_ROW)
                held << table;
            else if (step != SQLITE_DONE)
                throw failed();
        }
    }
    held.sort(Qt::CaseInsensitive);
    return held;
}

// Names at most four tables. Example: six tables give "a, b, c, d, 2 more".
QString Schema::namedTables(const QStringList& tables) {
    QStringList named = tables.mid(0, 4);
    if (tables.size() > named.size())
        named << QStringLiteral("%1 more").arg(tables.size() - named.size());
    return named.join(QStringLiteral(", "));
}

QString Schema::withoutLogInText(const QStringList& tables, const QString& noFile) {
    return QStringLiteral("The databases hold rows (in %1) but not the log-in table PASSWORD.tbPasswordMaster%2: they are "
                          "no empty databases, and no demo is loaded over them. Restore the log-in table from the hospital's "
                          "backup.")
        .arg(namedTables(tables),
             noFile.isEmpty() ? QString() : QStringLiteral(" (there is no %1)").arg(noFile));
}

// Empty when the log-in table is there, or when no table holds rows.
QString Schema::heldWithoutLogIn(Connection& c) {
    if (present(c))
        return {};
    const QStringList held = tablesWithRows(c);
    return held.isEmpty() ? QString() : withoutLogInText(held);
}

// Rows are looked for first. When PASSWORD.db is absent, the text names that file; otherwise it
// names the files the folder lacks, or gives the log-in text alone when none is missing.
QString Schema::heldWithoutLogIn(const QString& sqliteFolder) {
    const QStringList held = tablesWithRows(sqliteFolder);
    if (held.isEmpty())
        return {};
    const QString passwords = QDir(sqliteFolder).filePath(QStringLiteral("PASSWORD.db"));
    if (!QFileInfo::exists(passwords))
        return withoutLogInText(held, passwords);
    // The log-in table's file is there: what the folder lacks is another
    // file, and that is what is said (the log-in table is not missing).
    const QStringList missing = Connection::missingSqliteFiles(sqliteFolder);
    if (missing.isEmpty())
        return withoutLogInText(held);
    return QStringLiteral("The databases hold rows (in %1) but not all of their files (there is no %2): they are no empty "
                          "databases, and no demo is loaded over them. Restore the missing files from the hospital's backup.")
        .arg(namedTables(held), missing.join(QStringLiteral(", ")));
}

QString Schema::fingerprint() {
    return registeredSet().fingerprint();
}

// All statements run in one transaction after the PostgreSQL schemas are made; postgresOnly
// statements have no place here.
void Schema::runDdl(Connection& c, const QString& ddl) {
    Transaction tx(c);
    if (c.backend() == Backend::Postgres)
        for (const QString& db : suiteDatabases())
            c.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + db);
    runStatements(c, ddl, {});
    tx.commit();
}

// --- SQLite functions ---------------------------------------------------------
namespace {
QVector<SqlFunction>& functions() {
    static QVector<SqlFunction> v;
    return v;
}

// Text and blobs both take the default branch, so a blob is read as UTF-8 text.
QVariant fromSqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
    }
}

// Bool and the integer types go as 64-bit integers and anything else as text; SQLITE_TRANSIENT
// makes SQLite copy `b`, which is destroyed on return.
void toSqlite(sqlite3_context* ctx, const QVariant& v) {
    if (v.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        sqlite3_result_int64(ctx, v.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_result_double(ctx, v.toDouble());
        return;
    default: {
        const QByteArray b = v.toString().toUtf8();
        sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    }
}

// The user data points at the registered SqlFunction; any std::exception becomes an SQL error
// carrying its message.
void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* f = static_cast<const SqlFunction*>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i)
        args << fromSqlite(argv[i]);
    try {
        // Wraps the calling connection's handle, so the function body can query the same
        // connection.
        SqliteContext sc{sqlite3_context_db_handle(ctx)};
        toSqlite(ctx, f->sqlite(sc, args));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}
} // namespace

// Parameters are bound by position from 1; types not listed, such as UInt, go as text. Only the
// first column of the first row comes back, and a null QVariant comes back when the step gives no
// row.
QVariant SqliteContext::scalar(const QString& sql, const QVariantList& params) const {
    auto* h = static_cast<sqlite3*>(db);
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), sql);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.isNull())
            sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else {
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
    QVariant out;
    if (sqlite3_step(st) == SQLITE_ROW)
        out = fromSqlite(sqlite3_column_value(st, 0));
    sqlite3_finalize(st);
    return out;
}

bool SqlFunctions::add(SqlFunction f) {
    functions().push_back(std::move(f));
    return true;
}

// Registers every function on the handle, passing argCount as SQLite's argument count and the
// entry's address as user data.
void SqlFunctions::installSqlite(void* handle, const Connection&) {
    auto* h = static_cast<sqlite3*>(handle);
    for (const SqlFunction& f : functions()) {
        const QByteArray name = f.name.toUtf8();
        sqlite3_create_function_v2(h, name.constData(), f.argCount, SQLITE_UTF8,
                                   const_cast<SqlFunction*>(&f), callFunction, nullptr, nullptr, nullptr);
    }
}

// --- demo and fixture ------------------------------------------------------------
bool Demo::add(DemoArea area) {
    areas<DemoArea>().push_back(std::move(area));
    return true;
}

// Example: at now = today 12:00, a wanted 18:00 today gives gone = 43,200,000 ms; 18:00 is
// 64,800,000 ms, 0.75 of the day, so the row lands at 09:00. A later day gives now, and past times
// stay as they are.
QDateTime DemoOptions::at(const QDate& day, const QTime& time) const {
    const QDateTime wanted(day, time);
    if (wanted <= now)
        return wanted;
    const QDateTime midnight(now.date(), QTime(0, 0));
    if (day > now.date())
        return now;
    // Later today: the day's hours shrink into those gone by, so rows keep
    // their order among themselves and stay on today.
    const qint64 gone = midnight.msecsTo(now);
    return midnight.addMSecs(qint64(double(time.msecsSinceStartOfDay()) / 86400000.0 * double(gone)));
}

// Each area commits in its own transaction before the next begins, so a failing area leaves the
// areas before it loaded.
void Demo::load(Connection& c, const DemoOptions& options) {
    for (const DemoArea& a : sortedAreas<DemoArea>()) {
        Transaction tx(c);
        a.load(c, options);
        tx.commit();
    }
}

bool Fixture::add(FixtureArea area) {
    areas<FixtureArea>().push_back(std::move(area));
    return true;
}

// Unlike the demo, all fixture areas load in one transaction.
void Fixture::load(Connection& c) {
    Transaction tx(c);
    for (const FixtureArea& a : sortedAreas<FixtureArea>())
        a.load(c);
    tx.commit();
}

} // namespace orvan::db
