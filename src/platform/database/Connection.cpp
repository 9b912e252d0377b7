#include "Connection.h"
#include "Location.h"
#include "PgPipeline.h"
#include "ProcedureRegistry.h"
#include "SaveQueue.h"
#include "Schema.h"
#include "platform/Money.h"

#include <algorithm>
#include <chrono>
#include <QAtomicInt>
#include <QScopeGuard>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include "platform/database/DriverError.h"
#include "platform/database/Values.h"
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QtNumeric>
#include <optional>
#include <sqlite3.h>
#include <libpq-fe.h>
#include <QSysInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

namespace orvan::db {

namespace {
QAtomicInt g_connectionSerial;

// SQLite attaches at most ten files; the remaining suite databases live in the
// main file with their name as a table prefix.
const QStringList& attachedDatabases() {
    static const QStringList names = {
        QStringLiteral("CLINICAL_AREA"), QStringLiteral("PATIENT_DATA"), QStringLiteral("BUILD_FILE"),
        QStringLiteral("STATION"),       QStringLiteral("INVENTORY"),    QStringLiteral("BILLING"),
        QStringLiteral("PASSWORD"),      QStringLiteral("RADIOLOGY"),    QStringLiteral("HEMODIALYSIS"),
        QStringLiteral("REPORTS")};
    return names;
}
const QStringList& overflowDatabases() {
    static const QStringList names = {QStringLiteral("CARDIO"), QStringLiteral("LABORATORY")};
    return names;
}

// The place of a database's file in the save queue: the main file (which
// holds the overflow databases) first, then the attached ones as attached;
// -1 for a name that is no suite database.
int queuedFile(const QString& database) {
    if (overflowDatabases().contains(database, Qt::CaseInsensitive) ||
        database.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0)
        return 0;
    const qsizetype at = attachedDatabases().indexOf(database.toUpper());
    return at < 0 ? -1 : int(at) + 1;
}

bool isDdl(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("^\\s*(CREATE|DROP|ALTER|TRUNCATE|SET|PRAGMA|ANALYZE|VACUUM|GRANT|REVOKE|COMMENT)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}
} // namespace

const QStringList& suiteDatabases() {
    static const QStringList all = attachedDatabases() + overflowDatabases();
    return all;
}

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
QVariant nullNumber() { return QVariant(QMetaType::fromType<double>()); }
QVariant nullDateTime() { return QVariant(QMetaType::fromType<QDateTime>()); }

// ---------------------------------------------------------------------------
namespace {
// libpq's connection keywords that may follow `?`; a password never may.
bool knownPostgresOption(const QString& key) {
    static const QStringList known = {
        QStringLiteral("sslmode"), QStringLiteral("sslcert"), QStringLiteral("sslkey"), QStringLiteral("sslrootcert"),
        QStringLiteral("sslcrl"), QStringLiteral("sslcompression"), QStringLiteral("sslsni"),
        QStringLiteral("ssl_min_protocol_version"), QStringLiteral("ssl_max_protocol_version"),
        QStringLiteral("requirepeer"), QStringLiteral("channel_binding"), QStringLiteral("gssencmode"),
        QStringLiteral("krbsrvname"), QStringLiteral("connect_timeout"), QStringLiteral("application_name"),
        QStringLiteral("keepalives"), QStringLiteral("keepalives_idle"), QStringLiteral("keepalives_interval"),
        QStringLiteral("keepalives_count"), QStringLiteral("tcp_user_timeout"), QStringLiteral("target_session_attrs"),
        QStringLiteral("client_encoding"), QStringLiteral("passfile"), QStringLiteral("service"),
        QStringLiteral("hostaddr")};
    return known.contains(key);
}
} // namespace

ConnectionOptions ConnectionOptions::parse(const QString& text) {
    ConnectionOptions o;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("postgresql://")) || t.startsWith(QLatin1String("postgres://"))) {
        const QUrl url(t);
        if (!url.isValid() || url.host().isEmpty())
            throw DbError(QStringLiteral("Not a valid PostgreSQL address: %1").arg(url.toString(QUrl::RemovePassword)));
        if (!url.password().isEmpty())
            throw DbError(QStringLiteral("The connection text must not hold a password: put it in PGPASSWORD or ~/.pgpass."));
        o.backend = Backend::Postgres;
        o.host = url.host();
        o.port = url.port(5432);
        o.user = url.userName();
        o.database = url.path().mid(1);
        if (o.database.isEmpty())
            o.database = QStringLiteral("orvan");
        // The options reach libpq as key=value words: a value must stay one word.
        static const QRegularExpression plainValue(QStringLiteral("^[A-Za-z0-9_.,:/~@+-]+$"));
        const QUrlQuery query(url);
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
            if (!knownPostgresOption(key))
                throw DbError(QStringLiteral("Unknown PostgreSQL connection option: %1").arg(key));
            if (!plainValue.match(value).hasMatch())
                throw DbError(QStringLiteral("The PostgreSQL connection option %1 has a value that is not allowed.").arg(key));
            o.postgresOptions << key + QLatin1Char('=') + value;
        }
        return o;
    }
    if (!t.startsWith(QLatin1String("sqlite:")))
        throw DbError(QStringLiteral("Not a database address: give sqlite:FOLDER or postgresql://USER@HOST:PORT/DATABASE."));
    const QString folder = t.mid(7);
    if (folder.isEmpty())
        throw DbError(QStringLiteral("No database folder given."));
    o.backend = Backend::Sqlite;
    o.sqliteFolder = QDir(folder).absolutePath();
    return o;
}

QString ConnectionOptions::toString() const {
    if (backend == Backend::Sqlite)
        return QStringLiteral("sqlite:") + sqliteFolder;
    // The whole address, its options kept: every connection opened from
    // this text reaches the server the first one reached, as it did.
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    url.setHost(host);
    url.setPort(port);
    url.setPath(QLatin1Char('/') + database);
    if (!postgresOptions.isEmpty()) {
        QUrlQuery query;
        for (const QString& option : postgresOptions)
            query.addQueryItem(option.section(QLatin1Char('='), 0, 0), option.section(QLatin1Char('='), 1));
        url.setQuery(query);
    }
    return url.toString();
}

// ---------------------------------------------------------------------------
namespace {
// SQLite: what a statement's wait for a file another connection holds reads
// (waitWhileBusy): how long it may wait, and the connection's file layer,
// through which it sleeps between its tries as SQLite's own wait does.
struct BusyWait {
    int timeoutMs = 0;
    sqlite3_vfs* vfs = nullptr;
};
} // namespace

struct Connection::Cache {
    QHash<QString, QSqlQuery*> queries;
    // PostgreSQL: the kept rows' statements prepared as they went with a
    // commit (sendWithCommit), by their text.
    QHash<QString, QByteArray> piped;
    // SQLite: per database file, the statement that takes its write lock.
    QHash<QString, QSqlQuery*> locks;
    // SQLite: the saves' turns at the files (kept over a clear).
    std::unique_ptr<SaveQueue> queue;
    // What the outermost transaction read once and keeps: its moment and
    // its kept reads.
    QDateTime moment;
    struct KeptRead {
        QVariantList params;
        QVariant value;
    };
    QHash<QString, QList<KeptRead>> kept;   // by statement
    // PostgreSQL: the counters' rows' turn keys as counterTurnKey gives
    // them, by the row (they never change).
    struct TurnKey {
        QString table;
        QString where;
        QVariantList params;
        qint64 key;
    };
    QList<TurnKey> turnKeys;
    // PostgreSQL: the counters' turns this transaction holds.
    QSet<qint64> counterTurns;
    // What each statement's text says of it, read once a text (factsOf).
    QHash<QString, StatementFacts> facts;
    // SQLite: how long a statement waits for a file another connection
    // holds, and how it sleeps (what waitWhileBusy reads).
    BusyWait busyWait;
    void clear() {
        qDeleteAll(queries);
        queries.clear();
        piped.clear();
        qDeleteAll(locks);
        locks.clear();
    }
    ~Cache() { clear(); }
};

namespace {
// Values alike as a kept read tells them apart: each of one type and text.
bool sameValues(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].typeId() != b[i].typeId() || a[i].toString() != b[i].toString())
            return false;
    return true;
}
} // namespace

Connection::Connection(ConnectionOptions options)
    : m_options(std::move(options)), m_cache(std::make_unique<Cache>()) {
    m_name = QStringLiteral("orvan-%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    // The session's start leads the key, so rows of sessions long gone can be
    // told by their key alone (PrintRows::clearStale).
    m_sessionKey = QStringLiteral("S%1:%2:%3:%4")
                       .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
                       .arg(QSysInfo::machineHostName().left(16))
                       .arg(QCoreApplication::applicationPid())
                       .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

Connection::~Connection() {
    // The turn goes once the locks have.
    const std::unique_ptr<SaveQueue> queue = std::move(m_cache->queue);
    m_cache.reset();
    if (m_db.isOpen()) {
        if (m_depth > 0) {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("ROLLBACK"));
        }
        m_db.close();
    }
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

namespace {
// Every stored time becomes a local date-time when it is read.  With TZ unset
// the C library looks at the zone file again for each such conversion (a
// file-system call per value, the most of a date listing's cost); naming the
// same default zone once lets it keep what it read.  A zone the user set is
// left alone.
void pinLocalTimeZone() {
    static const bool pinned = [] {
        if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
            qputenv("TZ", ":/etc/localtime");
        return true;
    }();
    (void)pinned;
}
} // namespace

std::unique_ptr<Connection> Connection::open(const ConnectionOptions& options) {
    pinLocalTimeZone();
    std::unique_ptr<Connection> c(new Connection(options));
    if (options.backend == Backend::Sqlite)
        c->openSqlite();
    else
        c->openPostgres();
    return c;
}

QString Connection::missingDatabasesMessage(const QString& folder) {
    return QStringLiteral("There are no Orvan databases in %1. Create them with \"%2\" "
                          "(or \"demo\" for the demonstration hospital).")
        .arg(folder, adminCommand(QStringLiteral("sqlite:") + folder, QStringLiteral("init")));
}

QString Connection::missingDatabasesMessage(const ConnectionOptions& options) {
    if (options.backend == Backend::Sqlite)
        return missingDatabasesMessage(options.sqliteFolder);
    const QString where = options.toString();
    return QStringLiteral("There are no Orvan databases in %1. Create them with \"%2\" "
                          "(or \"demo\" for the demonstration hospital).")
        .arg(where, adminCommand(where, QStringLiteral("init")));
}

bool Connection::sqliteDatabasesPresent(const QString& folder) {
    return missingSqliteFiles(folder).isEmpty();
}

QStringList Connection::missingSqliteFiles(const QString& folder) {
    const QDir dir(folder);
    QStringList missing;
    for (const QString& name : attachedDatabases() + QStringList{QStringLiteral("SUITE")})
        if (!QFile::exists(dir.filePath(name + QStringLiteral(".db"))))
            missing << dir.filePath(name + QStringLiteral(".db"));
    return missing;
}

namespace {
// SQLite: a statement that finds a file held by another connection tries
// again until the busy timeout (a BusyWait at `wait`) has passed.  SQLite's
// own wait sleeps longer at each try, up to a tenth of a second, so a
// waiter could sleep on well past the moment the file is let go while the
// saves of the queue take it one after another; this one looks again every
// quarter of a millisecond, after the first hundredth of a second every
// millisecond, and takes the file soon after it is free.
int waitWhileBusy(void* wait, int tries) {
    using Clock = std::chrono::steady_clock;
    const auto& busy = *static_cast<const BusyWait*>(wait);
    thread_local Clock::time_point since;
    const Clock::time_point now = Clock::now();
    if (tries == 0)
        since = now;
    const auto limit = std::chrono::milliseconds(busy.timeoutMs);
    if (now - since >= limit)
        return 0;
    const auto nap = std::chrono::duration_cast<std::chrono::microseconds>(
        std::min<Clock::duration>(std::chrono::microseconds(tries < 40 ? 250 : 1000), limit - (now - since)));
    busy.vfs->xSleep(busy.vfs, int(nap.count()));
    return 1;
}
} // namespace

void Connection::openSqlite() {
    QDir dir(m_options.sqliteFolder);
    if (!m_options.createMissing && !sqliteDatabasesPresent(m_options.sqliteFolder))
        throw DbError(missingDatabasesMessage(m_options.sqliteFolder));
    if (!dir.exists()) {
        if (!dir.mkpath(QStringLiteral(".")))
            throw DbError(QStringLiteral("Cannot create the database folder %1").arg(m_options.sqliteFolder));
        // Patients' records: the folder is the user's alone.
        QFile::setPermissions(dir.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QStringList created;
    for (const QString& name : attachedDatabases() + QStringList{QStringLiteral("SUITE")})
        if (!QFile::exists(dir.filePath(name + QStringLiteral(".db"))))
            created << dir.filePath(name + QStringLiteral(".db"));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(dir.filePath(QStringLiteral("SUITE.db")));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    if (!m_db.open())
        throw DbError(QStringLiteral("Cannot open %1: %2").arg(m_db.databaseName(), m_db.lastError().text()));
    m_cache->busyWait.timeoutMs = m_busyTimeoutMs;
    if (const QVariant handle = m_db.driver()->handle(); handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* const h = *static_cast<sqlite3* const*>(handle.data());
        sqlite3_vfs* vfs = nullptr;
        if (sqlite3_file_control(h, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs)
            vfs = sqlite3_vfs_find(nullptr);
        m_cache->busyWait.vfs = vfs;
        sqlite3_busy_handler(h, waitWhileBusy, &m_cache->busyWait);
    }
    const auto closeCreated = qScopeGuard([&created] {
        // Files made here are the user's alone (journals take their mode).
        for (const QString& f : std::as_const(created))
            if (QFile::exists(f))
                QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    });
    m_cache->queue = std::make_unique<SaveQueue>(dir.filePath(QStringLiteral("SUITE.queue")), int(attachedDatabases().size()) + 1);
    QSqlQuery q(m_db);
    // LIKE matches case as on PostgreSQL, and can use a plain index for 'prefix%'.
    q.exec(QStringLiteral("PRAGMA case_sensitive_like = ON"));
    for (const QString& name : attachedDatabases()) {
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + name);
        q.bindValue(0, dir.filePath(name + QStringLiteral(".db")));
        if (!q.exec()) {
            // A file another program holds (locked past the busy timeout)
            // is said as busy: the start waits once and says why.
            if (failure(q.lastError(), q.lastQuery()).kind() == DbFailure::Busy)
                throw DbError(lockedText(), {}, DbFailure::Busy);
            throw DbError(QStringLiteral("Cannot attach %1: %2").arg(name, q.lastError().text()));
        }
    }
    const QVariant handle = m_db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        SqlFunctions::installSqlite(*static_cast<void* const*>(handle.data()), *this);
}

void Connection::openPostgres() {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    m_db.setHostName(m_options.host);
    m_db.setPort(m_options.port);
    m_db.setDatabaseName(m_options.database);
    if (!m_options.user.isEmpty())
        m_db.setUserName(m_options.user);
    QStringList options = m_options.postgresOptions;
    if (!std::any_of(options.cbegin(), options.cend(),
                     [](const QString& o) { return o.startsWith(QLatin1String("connect_timeout=")); }))
        options << QStringLiteral("connect_timeout=10");
    m_db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!m_db.open())
        throw DbError(QStringLiteral("Cannot connect to %1: %2").arg(m_options.toString(), m_db.lastError().text()));
    // PostgreSQL 13 keeps each transaction's outcome to be asked for
    // (pg_current_xact_id, pg_xact_status): a commit whose answer is lost
    // is settled with the server from then on.
    const QVariant handle = m_db.driver()->handle();
    m_xactStatus = false;
    if (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0)
        if (PGconn* const conn = *static_cast<PGconn* const*>(handle.constData()))
            m_xactStatus = PQserverVersion(conn) >= 130000;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("SET client_min_messages TO WARNING"));
    // The session keeps the time zone the server gives it (its own, or the
    // database's): LOCALTIMESTAMP, the clock of every save, is the server's
    // as it reads.  What is stored does not depend on that zone: a bound
    // date and time goes as its wall-clock text (boundValue).
    // A statement waits for another session's lock as long as SQLite waits
    // for a busy file, then fails as busy (lock_timeout: a statement timeout
    // would cut long reports and upgrades).  A session left idle inside a
    // transaction is ended by the server after some minutes.
    for (const QString& set : {QStringLiteral("SET lock_timeout = %1").arg(std::max(m_busyTimeoutMs, 1)),
                               QStringLiteral("SET idle_in_transaction_session_timeout = %1").arg(kIdleInTransactionMs)})
        if (!q.exec(set))
            throw DbError(QStringLiteral("Cannot connect to %1: %2").arg(m_options.toString(), q.lastError().text()), set);
}

int Connection::setBusyTimeout(int ms) {
    const int before = m_busyTimeoutMs;
    m_busyTimeoutMs = ms;
    if (m_options.backend == Backend::Postgres && isUsable() && ms != before) {
        // The session's own setting (0 would mean no limit at all).  A
        // connection that cannot take it now takes it when opened again.
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SET lock_timeout = %1").arg(std::max(ms, 1))))
            qInfo().noquote() << "orvan: database: the lock timeout was not set:" << q.lastError().text();
    }
    if (m_options.backend == Backend::Sqlite && m_db.isOpen()) {
        // The polls change it twice a tick: the connection's busy handler
        // reads it, without a statement each time.
        const QVariant handle = m_db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
            m_cache->busyWait.timeoutMs = ms;
        } else {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
        }
    }
    return before;
}

QString Connection::serverName() const {
    return m_options.backend == Backend::Sqlite ? QStringLiteral("(local)") : m_options.host;
}

QString Connection::translate(const QString& sql) const {
    if (m_options.backend != Backend::Sqlite)
        return sql;
    QString s = sql;
    static const QRegularExpression overflow(
        QStringLiteral("\\b(CARDIO|LABORATORY)\\.(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    s.replace(overflow, QStringLiteral("main.\\1_\\2"));
    // SQLite names the index's database, not the table's.
    static const QRegularExpression index(
        QStringLiteral("CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)\\s+ON\\s+(\\w+)\\.(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    s.replace(index, QStringLiteral("CREATE \\1INDEX \\2\\4.\\3 ON \\5"));
    return s;
}

QSqlQuery& Connection::prepared(const QString& sql) {
    auto it = m_cache->queries.find(sql);
    if (it != m_cache->queries.end())
        return **it;
    if (m_cache->queries.size() > 400) {
        qDeleteAll(m_cache->queries);
        m_cache->queries.clear();
    }
    auto* q = new QSqlQuery(m_db);
    q->setForwardOnly(true);
    // PostgreSQL hands NUMERIC values (the money columns) over as their exact
    // decimal text; query() turns them into what callers take (decimalValue).
    // SQLite's money columns are REAL: nothing to gain there.
    q->setNumericalPrecisionPolicy(m_options.backend == Backend::Postgres ? QSql::HighPrecision
                                                                           : QSql::LowPrecisionDouble);
    if (!q->prepare(translate(sql))) {
        const QSqlError err = q->lastError();
        delete q;
        throw failure(err, sql);
    }
    m_cache->queries.insert(sql, q);
    return *q;
}

DriverError Connection::failure(const QSqlError& e, const QString& sql) {
    const QString code = e.nativeErrorCode();
    const QString driverText = e.text();
    DbFailure kind = DbFailure::Statement;
    if (m_options.backend == Backend::Sqlite) {
        // SQLite's primary codes: 1 error (a missing table among others),
        // 5 busy, 6 locked, 8 read-only, 13 full, 14 cannot open (a file or
        // journal the folder no longer lets be made: a file system turned
        // read-only, a folder gone).
        const int primary = code.toInt() & 0xff;
        if (primary == 5 || primary == 6 || driverText.contains(QLatin1String("database is locked")))
            kind = DbFailure::Busy;
        else if (primary == 8 || primary == 14 || driverText.contains(QLatin1String("readonly database")))
            kind = DbFailure::ReadOnly;
        else if (primary == 13 || driverText.contains(QLatin1String("database or disk is full")))
            kind = DbFailure::DiskFull;
        else if (!isUsable())
            kind = DbFailure::Lost;
        else if (primary == 1 && driverText.contains(QLatin1String("no such table")))
            kind = DbFailure::NoTable;
    } else if (code == QLatin1String("53100")) {
        // disk_full: the server could not extend a file of the database.
        kind = DbFailure::DiskFull;
    } else if (code == QLatin1String("55P03")) {
        // lock_not_available: another session held a lock the statement
        // needed for longer than the lock timeout.
        kind = DbFailure::Busy;
    } else if (code == QLatin1String("25006")) {
        // read_only_sql_transaction: a read-only database, default or standby.
        kind = DbFailure::ServerReadOnly;
    } else if (code == QLatin1String("42501")) {
        // insufficient_privilege
        kind = DbFailure::NoRight;
    } else if (code == QLatin1String("42P01") || code == QLatin1String("3F000")) {
        // undefined_table, invalid_schema_name
        kind = DbFailure::NoTable;
    } else if (!isUsable() || e.type() == QSqlError::ConnectionError || code.startsWith(QLatin1String("57P")) ||
               code.startsWith(QLatin1String("08")) || code == QLatin1String("25P03")) {
        // Class 57P: the server ended the session (a stop, a restart, an
        // administrator's termination); class 08: the connection failed;
        // 25P03: the server ended a session idle inside its transaction.
        // The driver may still count the handle open until its next read:
        // it is known dead from here on, so the next statement outside a
        // transaction opens it again instead of meeting it.
        kind = DbFailure::Lost;
        m_lost = true;
    }
    QString text = driverText;
    switch (kind) {
    case DbFailure::Busy: text = lockedText(); break;
    case DbFailure::ReadOnly: text = readOnlyText(); break;
    case DbFailure::ServerReadOnly: text = serverReadOnlyText(); break;
    case DbFailure::DiskFull: text = diskFullText(); break;
    case DbFailure::NoRight: text = noRightText(); break;
    case DbFailure::Lost: text = lostConnectionText(); break;
    case DbFailure::Unsettled:
    case DbFailure::NoTable:
    case DbFailure::Statement: break;
    }
    if (text != driverText)
        qInfo().noquote() << "orvan: database:" << driverText;
    if (isDatabaseState(kind))
        m_stateFailure = kind;
    return DriverError(text, sql, code, kind);
}

namespace {
// SQLite: waits for the save's turn at the files of `writes` (every file
// when empty) behind the saves of every workstation that began before it;
// a turn that does not come within the busy timeout fails as busy.
void enterQueue(SaveQueue* queue, const QStringList& writes, int timeoutMs) {
    if (!queue)
        return;
    quint32 files = 0;
    if (writes.isEmpty())
        files = (1u << (attachedDatabases().size() + 1)) - 1;
    for (const QString& name : writes)
        if (const int f = queuedFile(name); f >= 0)
            files |= 1u << f;
    if (!queue->enter(files, std::chrono::milliseconds(timeoutMs))) {
        qInfo().noquote() << "orvan: database: the saves ahead did not finish within the busy timeout";
        throw DbError(Connection::lockedText(), {}, DbFailure::Busy);
    }
}
void leaveQueue(SaveQueue* queue) {
    if (queue)
        queue->leave();
}
} // namespace

DbFailure Connection::kindOf(const std::exception& e) {
    const auto* db = dynamic_cast<const DbError*>(&e);
    return db ? db->kind() : DbFailure::Statement;
}

bool Connection::isDatabaseState(DbFailure kind) {
    switch (kind) {
    case DbFailure::Lost:
    case DbFailure::Unsettled:
    case DbFailure::Busy:
    case DbFailure::ReadOnly:
    case DbFailure::ServerReadOnly:
    case DbFailure::DiskFull:
        return true;
    case DbFailure::Statement:
    case DbFailure::NoTable:
    case DbFailure::NoRight:
        return false;
    }
    return false;
}

void Connection::queueTurn(const QStringList& writes) {
    try {
        enterQueue(m_cache->queue.get(), writes, m_busyTimeoutMs);
    } catch (const DbError&) {
        m_stateFailure = DbFailure::Busy;
        throw;
    }
}

void Connection::reopenIfClosed() {
    if (isUsable())
        return;
    m_lost = false;
    m_depth = 0;
    m_writes.clear();
    m_batch.clear();
    forgetTransactionReads();
    leaveQueue(m_cache->queue.get());
    // The dropped connection's driver goes first, so the statements it had
    // prepared are let go without asking the server to free them.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_cache->clear();
    try {
        if (m_options.backend == Backend::Sqlite)
            openSqlite();
        else
            openPostgres();
    } catch (const DbError& e) {
        qInfo().noquote() << "orvan: database:" << e.message();
        m_stateFailure = DbFailure::Lost;
        throw DbError(lostConnectionText(), {}, DbFailure::Lost);
    }
}

namespace {
DbError unnamedWrite(const QString& database, const QString& sql = {}) {
    return DbError(QStringLiteral("This save writes %1, which its transaction did not name.").arg(database), sql);
}
} // namespace

namespace {
// The database a statement writes (INSERT, UPDATE, DELETE of a qualified
// table), or nothing.
QString writtenDatabase(const QString& sql) {
    static const QRegularExpression write(
        QStringLiteral("^\\s*(?:INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO|UPDATE(?:\\s+OR\\s+\\w+)?|DELETE\\s+FROM)\\s+(\\w+)\\."),
        QRegularExpression::CaseInsensitiveOption);
    // Most statements read: their first letter says so before the pattern.
    for (const QChar ch : sql) {
        if (ch.isSpace())
            continue;
        const char16_t first = ch.toUpper().unicode();
        if (first != u'I' && first != u'U' && first != u'D')
            return {};
        break;
    }
    const QRegularExpressionMatch m = write.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

// Whether a statement can bring the transaction's id back on its answer
// (`RETURNING pg_current_xact_id()` added): an update, or an insert of
// values, that returns nothing of its own.  A delete or an insert of a
// select's rows is left alone (a row back for each row it writes).
static bool carriesXactId(const QString& sql, const QString& written) {
    if (written.isEmpty())
        return false;
    QString unquoted;
    unquoted.reserve(sql.size());
    bool quoted = false;
    for (const QChar ch : sql) {
        if (ch == u'\'')
            quoted = !quoted;
        else if (!quoted)
            unquoted += ch;
    }
    static const QRegularExpression shape(QStringLiteral("^\\s*(UPDATE\\b|INSERT\\s+INTO\\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression values(QStringLiteral("\\bVALUES\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression refused(QStringLiteral("\\b(RETURNING|SELECT)\\b|;"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch head = shape.match(unquoted);
    if (!head.hasMatch() || refused.match(unquoted).hasMatch())
        return false;
    return head.captured(1).startsWith(u'U', Qt::CaseInsensitive) || values.match(unquoted).hasMatch();
}

// A save sends the same few texts again and again: what the patterns read
// of a text is kept by the text, as its prepared statement is.  Only what
// the text alone decides is kept; what also hangs on the moment (the
// databases a transaction named, a batch open, the rows kept) is asked of
// each statement anew.
const Connection::StatementFacts& Connection::factsOf(const QString& sql) const {
    const auto known = m_cache->facts.constFind(sql);
    if (known != m_cache->facts.cend())
        return *known;
    if (m_cache->facts.size() > 400)
        m_cache->facts.clear();
    const QString written = writtenDatabase(sql);
    return *m_cache->facts.insert(sql, StatementFacts{written, batchableInsert(sql), carriesXactId(sql, written)});
}

void Connection::checkWritten(const QString& sql) const {
    const QString& database = factsOf(sql).written;
    if (!database.isEmpty() && !m_writes.contains(database, Qt::CaseInsensitive))
        throw unnamedWrite(database, sql);
}

namespace {
// A date and time is sent as the wall-clock text it reads
// ("2026-12-16T16:38:23.000"), whatever its zone, and every column of the
// suite holds a date and time without a zone: each backend stores that text
// as it is and gives the same date and time back.  Bound as a QDateTime, the
// PostgreSQL driver would send an instant instead (the workstation's zone
// taken off), which the server turns into its own zone's clock as it stores
// it: hours off from what was written wherever the two zones differ.  SQLite
// is sent the same text its driver makes of a local date and time.  A null
// date-time is NULL; one that reads no date and time (a local reading the
// workstation's zone lacks) is never sent as NULL in its place: the
// statement fails.
QVariant boundValue(const QVariant& v, const QString& sql) {
    if (v.typeId() != QMetaType::QDateTime || v.isNull())
        return v;
    const QDateTime* at = static_cast<const QDateTime*>(v.constData());
    if (at->isNull())
        return v;
    if (!at->isValid())
        throw DbError(QStringLiteral("A date and time to be stored is not one the workstation's clock can read."), sql);
    return QVariant(wallClockText(*at));
}
} // namespace

void Connection::run(QSqlQuery& q, const QString& sql, const QVariantList& params) {
    if (!m_writes.isEmpty())
        checkWritten(sql);
    // A write outside a transaction is a save of its own: it waits its turn
    // at its file like any other.
    SaveQueue* const queue = m_cache->queue.get();
    QString alone;
    if (m_depth == 0 && queue && !queue->standsAside())
        alone = factsOf(sql).written;
    m_stateFailure = DbFailure::Statement;
    if (!alone.isEmpty())
        queueTurn({alone});
    const auto left = qScopeGuard([&] {
        if (!alone.isEmpty())
            leaveQueue(queue);
    });
    ++m_statementCount;
    if (m_statementHook)
        m_statementHook(sql);
    if (m_failCountdown > 0 && --m_failCountdown == 0)
        throw DbError(QStringLiteral("Injected fault"), sql);
    if (m_depth > 0 && !factsOf(sql).written.isEmpty())
        m_wrote = true;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, boundValue(params[i], sql));
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        q.finish();
        throw failure(e, sql);
    }
}

namespace {
// A NUMERIC value PostgreSQL sent as decimal text.  Callers have always been
// handed a double (their toInt(), toDouble() and toString() rely on it), and
// they still are wherever the double reads back as the same amount; a money
// amount a double cannot hold to the 1/10,000 (past about 550 billion) comes
// as the exact Money instead, which converts as a number too.
QVariant decimalValue(const QVariant& v) {
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString text = v.toString();
    const qsizetype point = text.indexOf(u'.');
    if (point < 0 || text.size() - point - 1 <= 4) {
        if (const std::optional<Money> exact = Money::parse(text)) {
            // The double nearest the amount: what the driver's decimal
            // reader gives for the same text.
            const double d = exact->toDouble();
            if (Money::fromDouble(d) == *exact)
                return d;
            return QVariant::fromValue(*exact);
        }
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (ok)
        return d;
    if (text == QLatin1String("NaN")) return qQNaN();
    if (text == QLatin1String("Infinity")) return qInf();
    if (text == QLatin1String("-Infinity")) return -qInf();
    return {};
}
} // namespace

namespace {
// The date and time of the text the driver writes for a bound QDateTime
// ("2026-12-14T08:00:00.000"), as SQLite keeps it; false for any other text.
// Read digit by digit: a list reads one of these a row, and the general ISO
// parser costs more than the row's other values together.
bool storedDateTime(const QString& text, QDate& date, QTime& time) {
    if ((text.size() != 19 && text.size() != 23) || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' ||
        text[13] != u':' || text[16] != u':' || (text.size() == 23 && text[19] != u'.'))
        return false;
    bool ok = true;
    const auto number = [&](int at, int length) {
        int n = 0;
        for (int k = at; k < at + length; ++k) {
            const char16_t ch = text[k].unicode();
            ok = ok && ch >= u'0' && ch <= u'9';
            n = n * 10 + int(ch - u'0');
        }
        return n;
    };
    date = QDate(number(0, 4), number(5, 2), number(8, 2));
    time = QTime(number(11, 2), number(14, 2), number(17, 2), text.size() == 23 ? number(20, 3) : 0);
    return ok && date.isValid() && time.isValid();
}

// A date and time SQLite keeps as that text is read back as the date and
// time it is, as PostgreSQL hands it, so no list or report shows the stored
// text.  Only that exact shape is taken; any other text stays text.  In
// place: most values are no such text, and a copy of each costs a list more
// than the test.
void sqliteDateTime(QVariant& v) {
    if (v.typeId() != QMetaType::QString)
        return;
    QDate date;
    QTime time;
    if (storedDateTime(*static_cast<const QString*>(v.constData()), date, time))
        v = QVariant(wallClock(date, time));
}
} // namespace

// What a select's columns are called, and which of them come as exact
// decimal text (only where the statement was prepared for it: PostgreSQL)
// or as a date and time the server sent as its text (PostgreSQL's
// timestamps; SQLite's are texts).
QStringList Connection::columnsOf(QSqlQuery& q, QVector<ColumnKind>& kinds, bool sqlite) {
    const QSqlRecord rec = q.record();
    const bool exact = q.numericalPrecisionPolicy() == QSql::HighPrecision;
    QStringList names;
    names.reserve(rec.count());
    kinds = QVector<ColumnKind>(rec.count(), ColumnKind::Plain);
    for (int i = 0; i < rec.count(); ++i) {
        names << rec.fieldName(i);
        const int type = rec.field(i).metaType().id();
        if (exact && type == QMetaType::Double)
            kinds[i] = ColumnKind::Decimal;
        else if (!sqlite && type == QMetaType::QDateTime)
            kinds[i] = ColumnKind::DateTime;
    }
    return names;
}

Recordset Connection::query(const QString& sql, const QVariantList& params) {
    if (m_depth == 0)
        reopenIfClosed();
    sendBatch();
    // A statement already prepared is no schema statement: those are never
    // kept, and the pattern test costs more than a point look-up's read.
    const QString carried = carrying(sql);
    const auto cached = m_cache->queries.constFind(carried.isEmpty() ? sql : carried);
    if (cached == m_cache->queries.cend() && isDdl(sql)) {
        QSqlQuery local(m_db);
        // DDL takes no values and cannot be prepared on every backend.
        if (!params.isEmpty())
            throw DbError(QStringLiteral("A schema statement takes no values."), sql);
        m_cache->clear();
        ++m_statementCount;
        m_stateFailure = DbFailure::Statement;
        if (m_failCountdown > 0 && --m_failCountdown == 0)
            throw DbError(QStringLiteral("Injected fault"), sql);
        if (!local.exec(translate(sql)))
            throw failure(local.lastError(), sql);
        return {};
    }
    QSqlQuery& q = cached != m_cache->queries.cend() ? **cached : prepared(carried.isEmpty() ? sql : carried);
    run(q, sql, params);
    if (!carried.isEmpty()) {
        // A write that returns nothing of its own: only the id came back.
        keepXactId(q);
        q.finish();
        return Recordset(QStringList(), {});
    }
    // The rows as callers take them: SQLite's stored date-times as
    // date-times, PostgreSQL's NUMERIC values as decimalValue gives them and
    // its timestamps as the readings the server sent.
    const auto finished = qScopeGuard([&q] { q.finish(); });
    if (!q.isSelect())
        return Recordset(QStringList(), {});
    QVector<ColumnKind> kinds;
    const bool sqlite = backend() == Backend::Sqlite;
    QStringList names = columnsOf(q, kinds, sqlite);
    const bool anyKind = std::any_of(kinds.cbegin(), kinds.cend(), [](ColumnKind k) { return k != ColumnKind::Plain; });
    const qsizetype width = names.size();
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> values;
        values.reserve(width);
        for (int i = 0; i < width; ++i) {
            if (anyKind && kinds[i] == ColumnKind::DateTime) {
                values.emplaceBack(serverDateTime(q, i));
                continue;
            }
            QVariant& v = values.emplaceBack(q.value(i));
            if (sqlite)
                sqliteDateTime(v);
            else if (anyKind && kinds[i] == ColumnKind::Decimal)
                v = decimalValue(v);
        }
        rows.push_back(std::move(values));
    }
    return Recordset(std::move(names), std::move(rows));
}

void Connection::forEachRow(const QString& sql, const QVariantList& params,
                            const std::function<void(const QStringList&)>& names,
                            const std::function<void(const StreamedRow&)>& row) {
    if (m_depth == 0)
        reopenIfClosed();
    sendBatch();
    QSqlQuery& q = prepared(sql);
    run(q, sql, params);
    const auto finished = qScopeGuard([&q] { q.finish(); });
    if (!q.isSelect())
        return;
    QVector<ColumnKind> kinds;
    const bool sqlite = backend() == Backend::Sqlite;
    names(columnsOf(q, kinds, sqlite));
    const StreamedRow current(q, sqlite, kinds);
    while (q.next())
        row(current);
}

QVariant StreamedRow::value(int column) const {
    const ColumnKind kind = m_kinds.value(column, ColumnKind::Plain);
    if (kind == ColumnKind::DateTime)
        return serverDateTime(m_q, column);
    QVariant v = m_q.value(column);
    if (m_sqlite)
        sqliteDateTime(v);
    else if (kind == ColumnKind::Decimal)
        v = decimalValue(v);
    return v;
}

QString StreamedRow::text(int column) const {
    return textOf(value(column));
}

QVariant StreamedRow::textValue(int column) const {
    QVariant v = value(column);
    if (v.typeId() == QMetaType::QString && !v.isNull())
        return v;
    return QVariant(textOf(v));
}

Money StreamedRow::money(int column) const {
    if (!m_sqlite && m_kinds.value(column) == ColumnKind::Decimal) {
        const QVariant v = m_q.value(column);
        if (v.typeId() == QMetaType::QString) {
            // The amounts decimalValue hands on as a double or as the Money
            // itself: either way this same Money.
            const QString& text = *static_cast<const QString*>(v.constData());
            const qsizetype point = text.indexOf(u'.');
            if (point < 0 || text.size() - point - 1 <= 4)
                if (const std::optional<Money> exact = Money::parse(text))
                    return *exact;
        }
        return Money::fromVariant(decimalValue(v));
    }
    return Money::fromVariant(value(column));
}

QDate StreamedRow::date(int column) const {
    if (m_sqlite) {
        const QVariant v = m_q.value(column);
        QDate date;
        QTime time;
        if (v.typeId() == QMetaType::QString && storedDateTime(*static_cast<const QString*>(v.constData()), date, time))
            return date;
        return Recordset::toDateTime(v).date();
    }
    return Recordset::toDateTime(value(column)).date();
}

int Connection::execute(const QString& sql, const QVariantList& params) {
    // Opened again before the look-up: opening empties the cache.
    if (m_depth == 0)
        reopenIfClosed();
    if (m_batching > 0 && m_depth > 0 && m_options.backend == Backend::Postgres) {
        const QString table = factsOf(sql).batchTable;
        if (!table.isEmpty()) {
            if (!m_writes.isEmpty())
                checkWritten(sql);
            if (std::any_of(m_batch.cbegin(), m_batch.cend(), [&](const KeptInsert& k) { return k.table == table; }))
                sendBatch();
            ++m_statementCount;
            if (m_statementHook)
                m_statementHook(sql);
            if (m_failCountdown > 0 && --m_failCountdown == 0)
                throw DbError(QStringLiteral("Injected fault"), sql);
            m_wrote = true;
            m_batch.append({sql, params, table});
            return 1;
        }
    }
    sendBatch();
    const QString carried = carrying(sql);
    const QString& text = carried.isEmpty() ? sql : carried;
    const auto cached = m_cache->queries.constFind(text);
    if (cached == m_cache->queries.cend() && isDdl(sql)) {
        query(sql, params);
        return 0;
    }
    QSqlQuery& q = cached != m_cache->queries.cend() ? **cached : prepared(text);
    run(q, sql, params);
    const int n = carried.isEmpty() ? q.numRowsAffected() : keepXactId(q);
    q.finish();
    return n;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    const Recordset rs = query(sql, params);
    if (rs.isEmpty() || rs.fieldCount() == 0)
        return {};
    return rs.at(0, 0);
}

Recordset Connection::callProcedure(const QString& name, const QVariantList& args) {
    const Procedure* p = ProcedureRegistry::find(name);
    if (!p)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    return p->fn(*this, p->checkedArgs(args));
}

qint64 Connection::counterTurnKey(const QString& table, const QString& where, const QVariantList& params) {
    // The key names the row: its table, its condition and the values bound.
    QByteArray row = table.toUpper().toUtf8() + '\x1f' + where.toUtf8();
    for (const QVariant& v : params)
        row += '\x1f' + v.toString().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(row, QCryptographicHash::Sha1);
    quint64 key = 0;
    for (int i = 0; i < 8; ++i)
        key = (key << 8) | quint8(digest[i]);
    return qint64(key);
}

qint64 Connection::turnKeyOf(const QString& table, const QString& where, const QVariantList& params) {
    for (const Cache::TurnKey& t : std::as_const(m_cache->turnKeys))
        if (t.table == table && t.where == where && sameValues(t.params, params))
            return t.key;
    const qint64 key = counterTurnKey(table, where, params);
    if (m_cache->turnKeys.size() >= 64)
        m_cache->turnKeys.clear();
    m_cache->turnKeys.append({table, where, params, key});
    return key;
}

void Connection::takeCounterTurn(const QString& table, const QString& where, const QVariantList& params) {
    if (m_options.backend != Backend::Postgres || m_depth == 0)
        return;
    const qint64 key = turnKeyOf(table, where, params);
    if (m_cache->counterTurns.contains(key))
        return;
    query(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {key});
    m_cache->counterTurns.insert(key);
}

qint64 Connection::drawCounter(const QString& table, const QString& column,
                               const QString& where, const QVariantList& params) {
    QString sql = QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1").arg(table, column);
    QVariantList values = params;
    // On PostgreSQL the first draw of a transaction takes the counter's turn
    // in the same statement, before the row is locked: the statement that
    // waits for the turn draws as soon as it comes, and the saves waiting
    // behind get it one statement sooner.  The row the statement read
    // before its wait is read again at its newest once the turn has come
    // (an update of a row another session changed meanwhile).
    std::optional<qint64> turn;
    if (m_options.backend == Backend::Postgres && m_depth > 0) {
        const qint64 key = turnKeyOf(table, where, params);
        if (!m_cache->counterTurns.contains(key)) {
            if (!m_writes.isEmpty())
                checkWritten(sql);   // the statement below no longer begins with its write
            turn = key;
            sql = QStringLiteral("WITH turn AS (SELECT pg_advisory_xact_lock(?)) ") + sql + QStringLiteral(" FROM turn");
            values.prepend(key);
        }
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" RETURNING %1 - 1 AS CounterValue").arg(column);
    // The draw brings the transaction's id back while none has.
    const bool carries = m_xactStatus && m_depth > 0 && m_xactId.isEmpty();
    if (carries)
        sql += QStringLiteral(", pg_current_xact_id() AS XactId");
    const Recordset rs = query(sql, values);
    if (m_depth > 0)
        m_wrote = true;
    if (rs.isEmpty())
        throw DbError(QStringLiteral("The counter %1.%2 has no row.").arg(table, column), sql);
    if (turn)
        m_cache->counterTurns.insert(*turn);
    if (carries)
        m_xactId = rs.text(0, QStringLiteral("XactId"));
    return rs.integer(0, QStringLiteral("CounterValue"));
}

QList<qint64> Connection::drawCounters(const QString& table, const QString& column, const QString& keyColumn,
                                      const QStringList& keys) {
    const QString where = keyColumn + QStringLiteral(" = ?");
    QList<qint64> drawn;
    if (m_options.backend != Backend::Postgres || keys.size() < 2) {
        for (const QString& key : keys)
            drawn << drawCounter(table, column, where, {key});
        return drawn;
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1").arg(table, column);
    QVariantList values;
    QStringList turns;
    QList<qint64> taken;
    if (m_depth > 0)
        for (const QString& key : keys) {
            const qint64 turn = turnKeyOf(table, where, {key});
            if (!m_cache->counterTurns.contains(turn)) {
                turns << QStringLiteral("pg_advisory_xact_lock(?)");
                values << turn;
                taken << turn;
            }
        }
    if (!turns.isEmpty()) {
        if (!m_writes.isEmpty())
            checkWritten(sql);   // the statement below no longer begins with its write
        sql = QStringLiteral("WITH turn AS (SELECT %1) ").arg(turns.join(QStringLiteral(", "))) + sql + QStringLiteral(" FROM turn");
    }
    QStringList marks;
    for (const QString& key : keys) {
        marks << QStringLiteral("?");
        values << key;
    }
    sql += QStringLiteral(" WHERE %1 IN (%2) RETURNING %1 AS CounterKey, %3 - 1 AS CounterValue")
               .arg(keyColumn, marks.join(QStringLiteral(", ")), column);
    const bool carries = m_xactStatus && m_depth > 0 && m_xactId.isEmpty();
    if (carries)
        sql += QStringLiteral(", pg_current_xact_id() AS XactId");
    const Recordset rs = query(sql, values);
    if (m_depth > 0)
        m_wrote = true;
    if (carries && !rs.isEmpty())
        m_xactId = rs.text(0, QStringLiteral("XactId"));
    for (const QString& key : keys) {
        std::optional<qint64> value;
        for (int i = 0; i < rs.recordCount() && !value; ++i)
            if (rs.text(i, QStringLiteral("CounterKey")).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                value = rs.integer(i, QStringLiteral("CounterValue"));
        if (!value)
            throw DbError(QStringLiteral("The counter %1.%2 has no row %3.").arg(table, column, key), sql);
        drawn << *value;
    }
    for (const qint64 turn : std::as_const(taken))
        m_cache->counterTurns.insert(turn);
    return drawn;
}

void Connection::plain(const QString& sql) {
    sendBatch();
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        throw failure(q.lastError(), sql);
}

void Connection::begin(const QStringList& writes) {
    for (const QString& name : writes)
        if (!suiteDatabases().contains(name, Qt::CaseInsensitive))
            throw DbError(QStringLiteral("There is no database %1.").arg(name));
    if (m_depth == 0) {
        m_stateFailure = DbFailure::Statement;
        const bool sqlite = m_options.backend == Backend::Sqlite;
        const QString sql = sqlite && writes.isEmpty() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
        reopenIfClosed();
        // Found before the transaction begins: finding them reads the
        // files' schemas, and a file read inside the transaction before its
        // lock is taken could no longer wait for another workstation's.
        QList<QSqlQuery*> locks = sqlite ? writeLocks(writes) : QList<QSqlQuery*>();
        // The save's turn at its files comes before it takes their locks.
        if (sqlite)
            queueTurn(writes);
        auto leave = qScopeGuard([this] { leaveQueue(m_cache->queue.get()); });
        try {
            plain(sql);
        } catch (const DbError&) {
            // The first statement after the server dropped the connection
            // is the one that finds out: nothing had begun, so open it
            // again and begin there.
            if (isUsable())
                throw;
            reopenIfClosed();
            locks = sqlite ? writeLocks(writes) : QList<QSqlQuery*>();
            if (sqlite)
                queueTurn(writes);
            plain(sql);
        }
        for (QSqlQuery* lock : locks) {
            const bool taken = lock->exec();
            const QSqlError e = lock->lastError();
            lock->finish();
            if (!taken) {
                QSqlQuery q(m_db);
                q.exec(QStringLiteral("ROLLBACK"));
                throw failure(e, lock->lastQuery());
            }
        }
        leave.dismiss();
        m_writes = writes;
        forgetTransactionReads();
    } else {
        for (const QString& name : writes)
            if (!m_writes.isEmpty() && !m_writes.contains(name, Qt::CaseInsensitive))
                throw unnamedWrite(name);
        plain(QStringLiteral("SAVEPOINT orvan_sp%1").arg(m_depth));
    }
    ++m_depth;
}

QList<QSqlQuery*> Connection::writeLocks(const QStringList& writes) {
    // The files in the order every transaction locks them (the main file,
    // which holds the overflow databases, then the attached ones as
    // attached), so two never wait on each other's locks.
    QStringList files;
    for (const QString& name : writes) {
        const QString file = overflowDatabases().contains(name, Qt::CaseInsensitive) ? QStringLiteral("main") : name.toUpper();
        if (!files.contains(file))
            files << file;
    }
    const auto place = [](const QString& file) { return file == QLatin1String("main") ? -1 : int(attachedDatabases().indexOf(file)); };
    std::sort(files.begin(), files.end(), [&](const QString& a, const QString& b) { return place(a) < place(b); });
    QList<QSqlQuery*> locks;
    for (const QString& file : std::as_const(files)) {
        QSqlQuery* lock = m_cache->locks.value(file);
        if (!lock) {
            // A delete that matches nothing still opens a write on its file,
            // and on that file only.
            QSqlQuery table(m_db);
            table.setForwardOnly(true);
            if (!table.exec(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                           "'sqlite%' ORDER BY name LIMIT 1").arg(file)))
                throw failure(table.lastError(), table.lastQuery());
            if (!table.next())
                continue;   // no table there, so nothing to write
            const QString name = table.value(0).toString().replace(u'"', QStringLiteral("\"\""));
            table.finish();
            auto owned = std::make_unique<QSqlQuery>(m_db);
            if (!owned->prepare(QStringLiteral("DELETE FROM %1.\"%2\" WHERE 0").arg(file, name)))
                throw failure(owned->lastError(), owned->lastQuery());
            lock = owned.release();
            m_cache->locks.insert(file, lock);
        }
        locks << lock;
    }
    return locks;
}

void Connection::commit() {
    if (m_depth == 0)
        throw DbError(QStringLiteral("Commit without a transaction."));
    if (m_depth == 1) {
        // Results still open would keep SQLite's locks: close them first.
        for (QSqlQuery* q : std::as_const(m_cache->queries))
            q->finish();
        m_writes.clear();
        const QString xact = m_xactId;
        const bool wrote = m_wrote || !m_batch.isEmpty();
        const QString saveName = m_saveName;
        forgetTransactionReads();
        const auto leave = qScopeGuard([this] { leaveQueue(m_cache->queue.get()); });
        bool sent = false;   // whether the COMMIT went to the server
        try {
            if (!commitWithBatch(sent)) {
                sendBatch();
                if (m_commitHook && m_options.backend == Backend::Postgres)
                    m_commitHook();
                sent = true;
                plain(QStringLiteral("COMMIT"));
            }
        } catch (const DbError& e) {
            m_depth = 0;
            m_batch.clear();
            // The connection was lost once the COMMIT had gone: whether it
            // committed is the server's to say, never a guess.
            if (sent && e.kind() == DbFailure::Lost && m_options.backend == Backend::Postgres) {
                settleLostCommit(xact, wrote, saveName);
                return;
            }
            if (isUsable()) {
                QSqlQuery q(m_db);
                q.exec(QStringLiteral("ROLLBACK"));
            }
            throw;
        } catch (...) {
            m_depth = 0;
            // Rows still kept (a value refused before they went) go with the
            // transaction, never into the next one.
            m_batch.clear();
            // A dropped connection took its transaction with it.
            if (isUsable()) {
                QSqlQuery q(m_db);
                q.exec(QStringLiteral("ROLLBACK"));
            }
            throw;
        }
        m_depth = 0;
        return;
    }
    // The savepoint's kept rows go before it ends: a row that fails then
    // fails the savepoint, whose rollback undoes its rows alone.
    sendBatch();
    --m_depth;
    plain(QStringLiteral("RELEASE SAVEPOINT orvan_sp%1").arg(m_depth));
}

void Connection::rollback() {
    if (m_depth == 0)
        return;
    m_batch.clear();
    for (QSqlQuery* q : std::as_const(m_cache->queries))
        q->finish();
    if (m_depth == 1) {
        m_depth = 0;
        m_writes.clear();
        forgetTransactionReads();
        const auto leave = qScopeGuard([this] { leaveQueue(m_cache->queue.get()); });
        // A dropped connection took its transaction with it.
        if (isUsable())
            plain(QStringLiteral("ROLLBACK"));
        return;
    }
    --m_depth;
    // A turn taken inside the savepoint goes with it.
    m_cache->counterTurns.clear();
    plain(QStringLiteral("ROLLBACK TO SAVEPOINT orvan_sp%1").arg(m_depth));
    plain(QStringLiteral("RELEASE SAVEPOINT orvan_sp%1").arg(m_depth));
}

// The server's clock as it reads: PostgreSQL's LOCALTIMESTAMP in the
// server's own time zone (SQLite's is the workstation's), a date and time
// stored as it reads whatever the workstation's zone, as every bound one is.
// The reading passes through no zone's rules (wallClock): an hour the
// workstation's clocks skip is still the server's hour.
QDateTime Connection::serverNow() {
    if (m_depth > 0 && m_cache->moment.isValid())
        return m_cache->moment;
    QDateTime now;
    if (m_options.backend == Backend::Sqlite) {
        if (!m_clockReading.isEmpty()) {
            now = wallClockOf(m_clockReading);
        } else {
            now = QDateTime::currentDateTime();
            now = now.addMSecs(-now.time().msec());
        }
    } else {
        if (m_depth == 0)
            reopenIfClosed();
        sendBatch();
        const QString sql = m_clockReading.isEmpty() ? QStringLiteral("SELECT LOCALTIMESTAMP(0)")
                                                     : QStringLiteral("SELECT CAST(CAST(? AS VARCHAR) AS TIMESTAMP(0))");
        if (m_statementHook)
            m_statementHook(sql);
        QSqlQuery& q = prepared(sql);
        if (!m_clockReading.isEmpty())
            q.bindValue(0, m_clockReading);
        if (!q.exec() || !q.next()) {
            const QSqlError e = q.lastError();
            q.finish();
            throw failure(e, sql);
        }
        // The server's clock in its own zone (LOCALTIMESTAMP, the session
        // being left in the zone the server gives it), taken from the text
        // the server sent: bound again it is stored as that same text.
        now = serverDateTime(q, 0).toDateTime();
        q.finish();
    }
    if (!now.isValid())
        throw DbError(QStringLiteral("The server's clock gave no date and time."));
    if (m_depth > 0)
        m_cache->moment = now;
    return now;
}

QVariant Connection::keptScalar(const QString& sql, const QVariantList& params) {
    if (m_depth == 0)
        return scalar(sql, params);
    QList<Cache::KeptRead>& reads = m_cache->kept[sql];
    for (const Cache::KeptRead& read : std::as_const(reads))
        if (sameValues(read.params, params))
            return read.value;
    const QVariant v = scalar(sql, params);
    m_cache->kept[sql].append({params, v});
    return v;
}

QString Connection::batchableInsert(const QString& sql) {
    static const QRegularExpression head(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([\\w.]+)\\s*\\([^()']*\\)\\s*VALUES\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(sql);
    if (!m.hasMatch())
        return {};
    // One row: its values run to the parenthesis closing the one opened
    // above, and nothing follows it.  Values that read a table are sent at
    // once: the parts of one statement all read the database as it was
    // before the statement, so they would miss the rows kept before them.
    int depth = 1;
    bool quoted = false;
    QString unquoted;
    qsizetype i = m.capturedEnd();
    for (; i < sql.size() && depth > 0; ++i) {
        const QChar ch = sql[i];
        if (ch == u'\'')
            quoted = !quoted;
        else if (!quoted && ch == u'(')
            ++depth;
        else if (!quoted && ch == u')')
            --depth;
        unquoted += quoted ? u' ' : ch;
    }
    if (depth != 0 || !QStringView(sql).mid(i).trimmed().isEmpty())
        return {};
    static const QRegularExpression reads(QStringLiteral("\\b(SELECT|WITH|VALUES|TABLE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (reads.match(unquoted).hasMatch())
        return {};
    return m.captured(1).toUpper();
}

QString Connection::batchedInserts(const QStringList& inserts) {
    if (inserts.size() == 1)
        return inserts.front();
    QString sql = QStringLiteral("WITH ");
    for (qsizetype i = 0; i + 1 < inserts.size(); ++i)
        sql += QStringLiteral("orvan_w%1 AS (%2), ").arg(i + 1).arg(inserts[i]);
    sql.chop(2);
    return sql + u' ' + inserts.back();
}

void Connection::sendBatch() {
    if (m_batch.isEmpty())
        return;
    const QList<KeptInsert> kept = std::exchange(m_batch, {});
    QStringList inserts;
    QVariantList params;
    for (const KeptInsert& k : kept) {
        inserts << k.sql;
        params += k.params;
    }
    const QString sql = batchedInserts(inserts);
    m_stateFailure = DbFailure::Statement;
    QSqlQuery& q = prepared(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, boundValue(params[i], sql));
    const bool sent = q.exec();
    const QSqlError e = q.lastError();
    q.finish();
    if (!sent)
        throw failure(e, sql);
}

// On PostgreSQL the kept rows and the COMMIT go in one round trip: a save
// that wrote them after drawing its numbers holds the counters' turns, which
// the other workstations' saves wait for, until the commit's answer, so one
// wait less there is one less for every save queued behind it.  False, with
// nothing sent, where the pipeline cannot carry them (SQLite, no kept rows, a
// value of a kind it does not send): the caller then commits as before.
bool Connection::commitWithBatch(bool& sent) {
    if (m_options.backend != Backend::Postgres || m_batch.isEmpty())
        return false;
    QStringList inserts;
    QVariantList params;
    for (const KeptInsert& k : std::as_const(m_batch)) {
        inserts << k.sql;
        params += k.params;
    }
    const QString sql = batchedInserts(inserts);
    for (QVariant& v : params)
        v = boundValue(v, sql);
    m_stateFailure = DbFailure::Statement;
    if (m_commitHook)
        m_commitHook();
    const PipedCommit piped = sendWithCommit(m_db, translate(sql), params, &m_cache->piped);
    if (!piped.sent)
        return false;
    sent = true;
    m_batch.clear();
    if (piped.error.isValid())
        throw failure(piped.error, sql);
    return true;
}

QString Connection::carrying(const QString& sql) const {
    if (!m_xactStatus || m_depth == 0 || !m_xactId.isEmpty() || !factsOf(sql).carries)
        return {};
    return sql + QStringLiteral(" RETURNING pg_current_xact_id()");
}

int Connection::keepXactId(QSqlQuery& q) {
    int rows = 0;
    while (q.next()) {
        if (rows++ == 0 && m_xactId.isEmpty())
            m_xactId = q.value(0).toString();
    }
    return rows;
}

QString Connection::mayHaveBeenStoredText(const QString& what) {
    const QString lost = QStringLiteral("The connection to the database server was lost as the save was being stored, "
                                        "so it may have been stored. ");
    if (what.isEmpty())
        return lost + QStringLiteral("Please look for it before saving again.");
    return lost + QStringLiteral("Please look up %1 before saving again.").arg(what);
}

void Connection::settleLostCommit(const QString& xact, bool wrote, const QString& saveName) {
    const auto unsettled = [&] {
        m_stateFailure = DbFailure::Unsettled;
        qInfo().noquote() << "orvan: database: whether the lost commit of" << (saveName.isEmpty() ? QStringLiteral("a save") : saveName)
                          << "committed is not known";
        return DbError(mayHaveBeenStoredText(saveName), {}, DbFailure::Unsettled);
    };
    if (xact.isEmpty()) {
        // A transaction that wrote nothing lost nothing; one that wrote on a
        // server that keeps no outcome (before PostgreSQL 13), or whose id
        // never came back, may have been stored.
        if (!wrote)
            throw DbError(lostConnectionText(), {}, DbFailure::Lost);
        throw unsettled();
    }
    const QString sql = QStringLiteral("SELECT pg_xact_status(CAST(? AS xid8))");
    QElapsedTimer asking;
    asking.start();
    for (int ask = 0;; ++ask) {
        if (m_settleHook)
            m_settleHook(ask);
        QString status;
        try {
            // A new connection: the lost one's session is gone.
            reopenIfClosed();
            QSqlQuery q(m_db);
            if (q.prepare(sql)) {
                q.addBindValue(xact);
                if (q.exec() && q.next())
                    status = q.value(0).toString();
            }
            if (status.isEmpty() && q.lastError().isValid())
                failure(q.lastError(), sql);   // a connection lost again is opened again at the next ask
        } catch (const DbError&) {
            // Not reachable now: asked again while there is time.
        }
        if (status == QLatin1String("committed")) {
            qInfo().noquote() << "orvan: database: a commit whose answer was lost had committed";
            m_stateFailure = DbFailure::Statement;
            return;
        }
        if (status == QLatin1String("aborted")) {
            m_stateFailure = DbFailure::Lost;
            throw DbError(lostConnectionText(), {}, DbFailure::Lost);
        }
        // In progress (the ended session not yet gone), no answer, or an
        // id the server no longer knows.
        if ((!status.isEmpty() && status != QLatin1String("in progress")) || asking.elapsed() >= m_settleMs)
            throw unsettled();
        QThread::msleep(20);
    }
}

void Connection::forgetTransactionReads() {
    m_xactId.clear();
    m_wrote = false;
    m_saveName.clear();
    m_cache->moment = QDateTime();
    m_cache->kept.clear();
    m_cache->counterTurns.clear();
}

} // namespace orvan::db
