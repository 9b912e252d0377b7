#pragma once
#include "DbError.h"
#include "DriverError.h"
#include "Recordset.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace orvan { class Money; }

namespace orvan::db {

enum class Backend { Sqlite, Postgres };

// Where the suite's databases are.  Written as one text so it can come from a
// command-line option or an environment variable:
//   sqlite:/path/to/folder                  (one file per suite database)
//   postgresql://user@host:port/dbname[?key=value&...]  (one schema per suite database)
// A PostgreSQL password is never part of the text: libpq takes it from
// PGPASSWORD or ~/.pgpass.
struct ConnectionOptions {
    Backend backend = Backend::Sqlite;
    QString sqliteFolder;
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
    QString user;
    // libpq options given after `?` (sslmode=require, connect_timeout=5, ...):
    // only known keywords, never a password.
    QStringList postgresOptions;
    // SQLite: whether a missing folder or database file may be created.  Only
    // the set-up tool creates them; the program refuses a folder without them.
    bool createMissing = true;

    // Refuses a text that is neither `sqlite:FOLDER` nor `postgresql://...`.
    static ConnectionOptions parse(const QString& text);   // throws DbError
    // The address as parse takes it, its options kept (parse(toString())
    // opens the same databases); never holds a password.
    QString toString() const;
};

// The suite's databases, each a schema-like name that SQL text qualifies its
// tables with (CLINICAL_AREA.tbOrvanMaster).
const QStringList& suiteDatabases();

// A typed SQL null, for binding.
QVariant nullText();
QVariant nullNumber();
QVariant nullDateTime();

// How a select's column is read: as the driver gives it, as PostgreSQL's
// exact decimal text, or as the date and time text PostgreSQL sent.
enum class ColumnKind : quint8 { Plain, Decimal, DateTime };

// One row of a select as Connection::forEachRow reads it.  A value is taken
// from the driver when it is asked for, as Connection::query() would have
// given it: SQLite's stored date-times as date-times, PostgreSQL's NUMERIC
// values as decimalValue gives them.  Valid only during the call it is
// handed to.
class StreamedRow {
public:
    QVariant value(int column) const;
    QString text(int column) const;          // textOf(value(column))
    // The same text held in a value, for a row handed on as a Recordset's:
    // a text the driver gave is passed on as it came, not copied twice.
    QVariant textValue(int column) const;
    // The exact amount of a money column: on PostgreSQL from the decimal
    // text the server sent, without the double value() gives.
    Money money(int column) const;
    // The day of a stored date and time (invalid for a null): read from
    // SQLite's stored text without making the date-time first.
    QDate date(int column) const;

private:
    friend class Connection;
    StreamedRow(class QSqlQuery& q, bool sqlite, const QVector<ColumnKind>& kinds)
        : m_q(q), m_sqlite(sqlite), m_kinds(kinds) {}
    class QSqlQuery& m_q;
    bool m_sqlite;
    const QVector<ColumnKind>& m_kinds;
};

// The program's one connection.  Every statement binds its values; nothing read
// or typed is ever pasted into SQL text.  Stored procedures are C++ functions
// (see ProcedureRegistry) run on this same connection, inside the caller's
// transaction.
class Connection {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the databases.  For SQLite the folder (mode 0700) and its files
    // (0600) are created when missing and the options allow it, else the open
    // fails naming the set-up command (the schema is applied separately:
    // Schema::apply).
    static std::unique_ptr<Connection> open(const ConnectionOptions& options);
    // Whether a folder holds the embedded databases, and what to say when not.
    static bool sqliteDatabasesPresent(const QString& folder);
    // The files of the embedded databases that the folder lacks (paths).
    static QStringList missingSqliteFiles(const QString& folder);
    static QString missingDatabasesMessage(const QString& folder);
    // The same for any address: a SQLite folder without its files, or a
    // PostgreSQL database without the schema (Schema::present).
    static QString missingDatabasesMessage(const ConnectionOptions& options);

    Backend backend() const { return m_options.backend; }
    const ConnectionOptions& options() const { return m_options; }
    QString connectionString() const { return m_options.toString(); }
    QString serverName() const;

    // Statements.  `?` placeholders, values bound in order.
    Recordset query(const QString& sql, const QVariantList& params = {});
    int execute(const QString& sql, const QVariantList& params = {});   // rows affected
    QVariant scalar(const QString& sql, const QVariantList& params = {}); // first column of first row, or null
    // A select whose rows are handed to `row` one at a time as they are read,
    // and not kept: for a procedure that turns many rows into fewer or other
    // rows of its own.  `names` gets the column names first, then `row` each
    // row, whose values are read from the driver only as it asks for them
    // (StreamedRow), so a column it does not need for a row is not converted.
    void forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const QStringList& names)>& names,
                    const std::function<void(const StreamedRow& row)>& row);

    // Runs the stored procedure registered under `name` (case-insensitive,
    // "CLINICAL_AREA.sp_orvanaddrequest") on this connection.
    Recordset callProcedure(const QString& name, const QVariantList& args = {});

    // Draws the next value of a counter column atomically: adds one and
    // returns the value before the increment.  `table` and `column` are code
    // constants; `where` may hold `?` placeholders bound to `params`.
    // Throws when no row matched.
    qint64 drawCounter(const QString& table, const QString& column,
                       const QString& where = {}, const QVariantList& params = {});
    // Draws the next value of several counters that are rows of one table,
    // told apart by `keyColumn` (a code constant) holding `keys`, as
    // drawCounter draws each: the values in the order of `keys`.  On
    // PostgreSQL one statement takes the counters' turns, in the order of
    // `keys` (name them in the order every save draws them), and draws them
    // all: a save that draws two numbers waits for the second turn without
    // going back to the workstation in between, and holds the first that
    // much less.  Throws when a key has no row.
    QList<qint64> drawCounters(const QString& table, const QString& column, const QString& keyColumn,
                               const QStringList& keys);
    // The transaction's turn at a counter's row (`table` and `where` as for
    // drawCounter), taken before the row is locked: on PostgreSQL a
    // transaction-level advisory lock of that row's own key, which the
    // server grants to waiting sessions in the order they asked, where a
    // row's own lock lets a late comer pass the sessions already waiting.
    // Taken once a transaction; drawCounter takes it itself, and a save that
    // locks the row before it draws takes it first.  Nothing on SQLite,
    // whose saves already wait in turn (the save queue).
    void takeCounterTurn(const QString& table, const QString& where = {}, const QVariantList& params = {});
    // The advisory lock's key of that row (the same on every workstation).
    static qint64 counterTurnKey(const QString& table, const QString& where = {}, const QVariantList& params = {});

    // PostgreSQL, inside a transaction, while a WriteBatch is open: each
    // execute() of a one-row INSERT ... VALUES whose values read no table is
    // kept and sent together with the ones after it, as one statement (every
    // one but the last a data-modifying WITH, batchedInserts), just before
    // the next statement of any other kind and a savepoint's end, or with
    // the commit in its round trip (sendWithCommit); a rollback drops them.
    // A save
    // that writes its rows after drawing its numbers then sends them in one
    // round trip, and the workstations waiting for the counter's turn it
    // holds get it that much sooner.  Each kept row counts as one affected
    // row; a failure of any of them fails the statement that sends them (and
    // so the save).  Two rows of one table are never sent together (the rows
    // of one statement are stored in no set order, and a table's serial
    // numbers follow that order), nor are they on SQLite, whose statements
    // cost no round trip.
    void beginWriteBatch() { ++m_batching; }
    void endWriteBatch() { --m_batching; }
    // The one statement that sends `inserts` (one-row INSERT ... VALUES, each
    // of another table) together: their values bound in the same order.
    static QString batchedInserts(const QStringList& inserts);
    // The table a one-row INSERT ... VALUES writes, or empty when `sql` is
    // none or its values read a table (a statement a WriteBatch sends at
    // once).
    static QString batchableInsert(const QString& sql);

    // Transactions nest: the outermost begin starts one, inner ones take a
    // savepoint.  A failed commit throws.  A connection the server dropped
    // (a restart, a network cut) or a closed handle is opened again, once,
    // with the same options before the next transaction or statement outside
    // one; while it cannot be, statements fail with lostConnectionText().
    //
    // `writes` names the databases the transaction writes.  On SQLite a
    // transaction takes its write locks as it begins, so that a save started
    // at another workstation waits for it instead of failing when it turns
    // from reading to writing: without names that is every database file,
    // and the commit then goes through SQLite's multi-file journal even when
    // one file changed; with names only those files are locked and
    // committed.  A statement that writes a database the outermost
    // transaction did not name is refused (on both backends, so tests find
    // it).  Two named transactions must not each read a database the other
    // writes without naming it, or their commits wait on each other until
    // the busy timeout.
    void begin(const QStringList& writes = {});
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }
    bool inTransaction() const { return m_depth > 0; }

    // The database server's clock (the workstation's for SQLite).  Inside a
    // transaction it is the transaction's moment, read once and kept until
    // the outermost transaction ends: every row of one save carries the same
    // date and time (PostgreSQL's clock stands still in a transaction too).
    QDateTime serverNow();

    // A read whose answer the transaction itself does not change (the
    // admission's room for each row of one save): inside a transaction it is
    // sent once for the same statement and values and its first value kept
    // until the outermost transaction ends; outside one it is sent each time.
    QVariant keptScalar(const QString& sql, const QVariantList& params = {});

    // Keeps one workstation's rows apart in print tables shared by all.
    const QString& sessionKey() const { return m_sessionKey; }

    // What a failure says when the cause is the connection or the database
    // file rather than the statement (the driver's text goes to the log).
    static QString lostConnectionText() {
        return QStringLiteral("The connection to the database server was lost. Please try again.");
    }
    // A commit whose answer was lost with the connection, when the server
    // could not be asked whether it committed, or did not tell in time: the
    // save may have been stored, and `what` names what to look up before
    // saving again ("charge slip C10098ZQ"; the save's nameSave), or nothing.
    static QString mayHaveBeenStoredText(const QString& what = {});
    static QString lockedText() {
        return QStringLiteral("The database is busy at another workstation. Please try again.");
    }
    static QString readOnlyText() {
        return QStringLiteral("The database cannot be written to. Please ask the administrator to check the database folder.");
    }
    static QString diskFullText() {
        return QStringLiteral("The database's disk is full. Please ask the administrator to free some space.");
    }
    // PostgreSQL: the server is in read-only mode (a read-only database or
    // transaction default, a standby) and takes no changes.
    static QString serverReadOnlyText() {
        return QStringLiteral("The database server takes no changes now. Please ask the administrator.");
    }
    // PostgreSQL: the log-in lacks the right (to a table, a schema, the
    // database) that the statement needs.
    static QString noRightText() {
        return QStringLiteral("The database server does not allow this log-in to do this. Please ask the administrator.");
    }
    // What a failure is (DbError::kind), `Statement` for one that is no
    // DbError.
    static DbFailure kindOf(const std::exception& e);
    // Whether a failure is the lost connection's (said once by the command
    // that met it: a note written beside it need not say it again).
    static bool isLostConnection(const std::exception& e) { return kindOf(e) == DbFailure::Lost; }
    // Whether a failure's cause is the connection or the database rather
    // than the statement: a lost connection, a busy, read-only or full
    // database, a server that takes no changes.  Every command meets it
    // alike, so the command says it and a note written beside it need not.
    static bool isDatabaseState(DbFailure kind);
    static bool isDatabaseState(const std::exception& e) { return isDatabaseState(kindOf(e)); }
    // Whether the database (or server) takes no changes: read, but not
    // written.
    static bool isReadOnly(const std::exception& e) {
        const DbFailure k = kindOf(e);
        return k == DbFailure::ReadOnly || k == DbFailure::ServerReadOnly;
    }
    // The kind of the failure this connection's last statement met when its
    // cause was the connection or the database (isDatabaseState), else
    // `Statement`: a note written after it neither says it again nor waits
    // again.
    DbFailure lastStateFailure() const { return m_stateFailure; }

    // Names what the transaction stores as the user would look it up
    // ("charge slip C10098ZQ"), for the sentence of a commit whose outcome
    // cannot be learned (mayHaveBeenStoredText); forgotten as the outermost
    // transaction ends.
    void nameSave(const QString& what) { m_saveName = what; }

    // PostgreSQL 13 and later: a commit whose answer is lost with the
    // connection is settled with the server.  The transaction's id comes
    // back on the answer of a statement the save makes anyway, read before
    // the COMMIT is sent (a counter's draw, or the first insert or update
    // of a transaction that draws none: `RETURNING pg_current_xact_id()`);
    // once the connection is lost after the COMMIT went (alone, or piped with
    // the kept rows), the connection is opened again and the server asked
    // (`pg_xact_status`): committed, the commit returns as any other;
    // aborted, it fails as a lost connection (lostConnectionText); still in
    // progress, it is asked again until kSettleMs have passed; the server
    // not reachable, or no answer in time, it fails with
    // mayHaveBeenStoredText (DbFailure::Unsettled).  An older server keeps no
    // such outcome: a commit lost there after it wrote is Unsettled.
    bool settlesLostCommits() const { return m_xactStatus; }
    static constexpr int kSettleMs = 5000;
    // Test hooks: called just before a COMMIT is sent on PostgreSQL (piped or
    // alone); called before each question about a lost commit's outcome
    // (0, 1, ...); how long the questions go on (kSettleMs unless set).
    void setCommitHook(std::function<void()> hook) { m_commitHook = std::move(hook); }
    void setSettleHook(std::function<void(int)> hook) { m_settleHook = std::move(hook); }
    void setSettleTimeout(int ms) { m_settleMs = ms; }

    // Test hook: the n-th statement from now (1 = the next) fails.
    void failNthStatement(int n) { m_failCountdown = n; }
    int statementCount() const { return m_statementCount; }
    // Test hook: called with each statement sent to the database (the
    // server's clock read included), as the caller wrote it.
    void setStatementHook(std::function<void(const QString&)> hook) { m_statementHook = std::move(hook); }
    // Test hook: the server's clock reads `reading` ("yyyy-MM-dd hh:mm:ss")
    // until it is set empty again.  PostgreSQL sends it back as a timestamp
    // of its own, read as the clock's reading is; SQLite's clock (the
    // workstation's) reads it as it is.
    void setClockReading(const QString& reading) { m_clockReading = reading; }

    // Rewrites a statement into this backend's dialect (overflow databases on
    // SQLite, index names).  Exposed for schema application and tests.
    QString translate(const QString& sql) const;

    QSqlDatabase& raw() { return m_db; }

private:
    explicit Connection(ConnectionOptions options);
    void openSqlite();
    // How long a statement waits for another workstation's lock.
    static constexpr int kBusyTimeoutMs = 30000;
    // PostgreSQL: a session that sits idle inside a transaction this long
    // (a workstation that hung or lost its network in the middle of a save)
    // is ended by the server, so its locks do not stay.  No path of the
    // program waits for the user inside a transaction.
    static constexpr int kIdleInTransactionMs = 5 * 60 * 1000;
public:
    // How long a note of the action trail (a write whose result no caller
    // checks) waits at most for another workstation's lock: the command it
    // goes with keeps the whole busy timeout.
    static constexpr int kNoteBusyTimeoutMs = 2000;
    // Sets how long statements wait for another workstation's lock, in
    // milliseconds (a poll waits briefly and skips its tick instead); the
    // previous value is returned.  SQLite's busy timeout and save queue, and
    // PostgreSQL's lock_timeout of the session: a statement that waits longer
    // for a lock fails with lockedText() and its transaction is undone.
    int setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyTimeoutMs; }
private:
    void openPostgres();
    // Opens the connection again when the driver closed it; throws
    // DbError(lostConnectionText()) when it cannot.
    void reopenIfClosed();
    // The failure of a statement or transaction step, in a sentence where the
    // cause is the connection or the database file.
    // A lost connection is marked so, for the next statement to open it again.
    DriverError failure(const class QSqlError& e, const QString& sql);
    // Open, and not found lost by a failure the driver has not noticed yet.
    bool isUsable() const { return !m_lost && m_db.isOpen(); }
    void plain(const QString& sql);
    // SQLite: the statements that take the named databases' write locks,
    // in the one order every transaction takes them.
    QList<class QSqlQuery*> writeLocks(const QStringList& writes);
    // What a statement's text alone says of it: the database it writes
    // (INSERT, UPDATE, DELETE of a qualified table), and the table of a
    // one-row insert a WriteBatch keeps (batchableInsert); empty for none.
    struct StatementFacts {
        QString written;
        QString batchTable;
        bool carries = false;   // may bring the transaction's id back (carrying)
    };
    const StatementFacts& factsOf(const QString& sql) const;
    // Refuses a statement writing a database the transaction did not name.
    void checkWritten(const QString& sql) const;
    // SQLite: waits for the save's turn at the files of `writes` (every
    // file when empty); fails as busy when it does not come in time.
    void queueTurn(const QStringList& writes);
    void run(class QSqlQuery& q, const QString& sql, const QVariantList& params);
    // The column names of an executed select, and which of them PostgreSQL
    // sends as exact decimal text (NUMERIC) or as a timestamp.
    static QStringList columnsOf(class QSqlQuery& q, QVector<ColumnKind>& kinds, bool sqlite);
    QSqlQuery& prepared(const QString& sql);
    // counterTurnKey of a row, worked out once a row.
    qint64 turnKeyOf(const QString& table, const QString& where, const QVariantList& params);
    // Forgets what the transaction kept (its moment, its kept reads).
    void forgetTransactionReads();
    // Sends the kept inserts of a WriteBatch, if any.
    void sendBatch();
    // Sends the kept inserts with the COMMIT, in one round trip; false when
    // it cannot (nothing sent).
    // `sent` tells whether the COMMIT went.
    bool commitWithBatch(bool& sent);
    // PostgreSQL: the statement that also brings the transaction's id back
    // (`RETURNING pg_current_xact_id()` added to a one-row insert or an
    // update without a RETURNING of its own), while the outermost
    // transaction has not learned it; empty for any other.
    QString carrying(const QString& sql) const;
    // Reads the id a carrying statement brought back, one row for each row
    // it wrote: how many rows that is.
    int keepXactId(class QSqlQuery& q);
    // After a COMMIT whose answer was lost with the connection: returns when
    // the server says the transaction `xact` committed, else throws.
    void settleLostCommit(const QString& xact, bool wrote, const QString& saveName);

    ConnectionOptions m_options;
    QString m_name;
    QSqlDatabase m_db;
    QString m_sessionKey;
    int m_depth = 0;
    QStringList m_writes;   // the outermost transaction's named databases, or empty
    int m_failCountdown = 0;
    int m_busyTimeoutMs = kBusyTimeoutMs;
    int m_statementCount = 0;
    bool m_lost = false;
    DbFailure m_stateFailure = DbFailure::Statement;
    std::function<void(const QString&)> m_statementHook;
    QString m_clockReading;
    int m_batching = 0;
    // PostgreSQL 13 or later: the server keeps each transaction's outcome
    // (pg_xact_status).
    bool m_xactStatus = false;
    // The outermost transaction's id as a carrying statement brought it back
    // (empty until one did), whether it wrote anything, and its name.
    QString m_xactId;
    bool m_wrote = false;
    QString m_saveName;
    std::function<void()> m_commitHook;
    std::function<void(int)> m_settleHook;
    int m_settleMs = kSettleMs;
    // The kept inserts (statement, values, table), in the order they came.
    struct KeptInsert {
        QString sql;
        QVariantList params;
        QString table;
    };
    QList<KeptInsert> m_batch;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

// Keeps a save's one-row inserts for one round trip (Connection::
// beginWriteBatch) while it lives.
class WriteBatch {
public:
    explicit WriteBatch(Connection& c) : m_c(c) { m_c.beginWriteBatch(); }
    ~WriteBatch() { m_c.endWriteBatch(); }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
private:
    Connection& m_c;
};

// Rolls back unless committed.  Nesting is safe: an inner guard is a savepoint.
class Transaction {
public:
    explicit Transaction(Connection& c, const QStringList& writes = {}) : m_c(c) { m_c.begin(writes); }
    ~Transaction() {
        if (!m_done) {
            try { m_c.rollback(); } catch (...) {}
        }
    }
    void commit() { m_c.commit(); m_done = true; }
    void rollback() { m_done = true; m_c.rollback(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    Connection& m_c;
    bool m_done = false;
};

} // namespace orvan::db
