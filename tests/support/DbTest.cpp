/*
 * Gives each database test a fresh copy of the suite's databases, on SQLite or PostgreSQL as the
 * test parameter says. A template holding the schema and fixture rows is built once per key and
 * guarded across processes. SetUp copies it into the test's own temporary folder or database, and
 * TearDown drops whatever SetUp and openScratch made. openScratch and openAnother add further
 * connections that are released with the test.
 */
#include "DbTest.h"
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QUrl>

namespace orvan::test {

using namespace orvan::db;

namespace {
// The template is built once per test binary build and schema: every test
// copies it, which is much faster than applying the schema each time.
QString templateKey() {
    // The key hashes the executable's path, modification time and size with the schema
    // fingerprint. A rebuilt binary or a changed schema therefore gets a new template and never
    // reuses a stale one. Only the first 16 hex characters of the SHA-1 are kept.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(exe.absoluteFilePath().toUtf8());
    h.addData(QByteArray::number(exe.lastModified().toMSecsSinceEpoch()));
    h.addData(QByteArray::number(exe.size()));
    h.addData(Schema::fingerprint().toUtf8());
    return QString::fromLatin1(h.result().toHex().left(16));
}

void buildTemplate(Connection& c) {
    Schema::apply(c);
    Fixture::load(c);
}

QString sqliteTemplate() {
    const QString base = QDir::temp().filePath(QStringLiteral("orvan-tmpl-") + templateKey());
    QLockFile lock(base + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    // The ready marker is written only after the build finishes. A run interrupted mid-build
    // leaves no marker, so the next caller wipes the half-built folder and starts over.
    if (!QFileInfo::exists(base + QStringLiteral("/ready"))) {
        QDir(base).removeRecursively();
        {
            // The connection is scoped so that it closes, and its files are complete, before the
            // marker says the template can be copied.
            auto c = Connection::open(ConnectionOptions::parse(QStringLiteral("sqlite:") + base));
            buildTemplate(*c);
        }
        QFile ready(base + QStringLiteral("/ready"));
        ready.open(QIODevice::WriteOnly);
    }
    return base;
}

// Counts databases made by this process; together with the pid it makes each PostgreSQL name
// unique across parallel test processes.
int g_serial = 0;
} // namespace

// Becomes the instance's suffix in test names, e.g. "Db/Suite.Case/Sqlite".
std::string backendName(const ::testing::TestParamInfo<db::Backend>& info) {
    return info.param == db::Backend::Sqlite ? "Sqlite" : "Postgres";
}

void DbTest::SetUp() {
    if (GetParam() == Backend::Sqlite) {
        m_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dir->isValid());
        // Upgrade-style fixtures get an empty folder, with no schema and no fixture rows.
        if (startsEmpty()) {
            m_options = ConnectionOptions::parse(QStringLiteral("sqlite:") + m_dir->path());
            m_conn = Connection::open(m_options);
            ui.watch(m_conn.get());
            return;
        }
        const QString tmpl = sqliteTemplate();
        // Only the *.db files are copied, so the ready marker and anything else in the template
        // folder stay behind.
        for (const QFileInfo& f : QDir(tmpl).entryInfoList({QStringLiteral("*.db")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(f.absoluteFilePath(), m_dir->filePath(f.fileName())));
        m_options = ConnectionOptions::parse(QStringLiteral("sqlite:") + m_dir->path());
        m_conn = Connection::open(m_options);
        ui.watch(m_conn.get());
        return;
    }
    const QString server = qEnvironmentVariable("ORVAN_TEST_PG");
    if (server.isEmpty()) {
        // Under CI a missing server is a failure rather than a skip, so PostgreSQL coverage cannot
        // vanish silently.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "ORVAN_TEST_PG is not set: the PostgreSQL tests cannot run";
        GTEST_SKIP() << "ORVAN_TEST_PG not set";
    }
    const ConnectionOptions admin = ConnectionOptions::parse(server);
    auto a = Connection::open(admin);
    if (startsEmpty()) {
        m_pgDatabase = QStringLiteral("orvan_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_serial);
        // Dropping first clears a database left behind by an earlier process that had the same
        // pid.
        a->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase);
        a->execute(QStringLiteral("CREATE DATABASE ") + m_pgDatabase);
        m_options = admin;
        m_options.database = m_pgDatabase;
        m_conn = Connection::open(m_options);
        ui.watch(m_conn.get());
        return;
    }
    // Names below are made here, never typed: safe to place in the statements.
    // The template is built once, under a lock; once it exists, tests copy it
    // side by side (a copy only reads it).
    const QString tmpl = QStringLiteral("orvan_tmpl_") + templateKey();
    // The template is checked again after taking the lock, because another process may have
    // finished building it while this one waited.
    const auto templateExists = [&] {
        return !a->query(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {tmpl}).isEmpty();
    };
    if (!templateExists()) {
        a->execute(QStringLiteral("SELECT pg_advisory_lock(7401)"));
        try {
            if (!templateExists()) {
                // The template is built under a "_new" name and renamed only once complete. Copies
                // therefore never see a partial template, and a leftover "_new" from a crashed
                // build is dropped here.
                a->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + tmpl + QStringLiteral("_new"));
                a->execute(QStringLiteral("CREATE DATABASE ") + tmpl + QStringLiteral("_new"));
                {
                    ConnectionOptions o = admin;
                    o.database = tmpl + QStringLiteral("_new");
                    auto c = Connection::open(o);
                    buildTemplate(*c);
                }
                a->execute(QStringLiteral("ALTER DATABASE ") + tmpl + QStringLiteral("_new RENAME TO ") + tmpl);
            }
        } catch (...) {
            // The advisory lock is released before rethrowing, so processes waiting on it are not
            // blocked by this failure.
            a->execute(QStringLiteral("SELECT pg_advisory_unlock(7401)"));
            throw;
        }
        a->execute(QStringLiteral("SELECT pg_advisory_unlock(7401)"));
    }
    m_pgDatabase = QStringLiteral("orvan_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_serial);
    a->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase);
    // A copy only reads the template, so several tests may clone it at the same time.
    a->execute(QStringLiteral("CREATE DATABASE ") + m_pgDatabase + QStringLiteral(" TEMPLATE ") + tmpl +
               QStringLiteral(" STRATEGY = FILE_COPY"));
    m_options = admin;
    m_options.database = m_pgDatabase;
    m_conn = Connection::open(m_options);
    ui.watch(m_conn.get());
}

void DbTest::TearDown() {
    // The UI stops watching before the connection is destroyed, so it never holds a dangling
    // pointer.
    ui.watch(nullptr);
    // The test's own session closes first. The drop then has no session of ours to end; FORCE ends
    // any left open, such as openAnother's.
    m_conn.reset();
    QStringList drop = m_scratchDatabases;
    if (!m_pgDatabase.isEmpty())
        drop << m_pgDatabase;
    if (!drop.isEmpty()) {
        // Errors are swallowed so that cleanup never turns a finished test into a failure.
        try {
            auto a = Connection::open(ConnectionOptions::parse(qEnvironmentVariable("ORVAN_TEST_PG")));
            for (const QString& name : drop)
                a->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
        } catch (...) {
        }
    }
    m_scratchDirs.clear();
    m_dir.reset();
}

// The SQLite folder lives until TearDown. On PostgreSQL the name is recorded for TearDown to drop.
std::unique_ptr<Connection> DbTest::openScratch(const QString& pgEncoding) {
    if (GetParam() == Backend::Sqlite) {
        m_scratchDirs.push_back(std::make_unique<QTemporaryDir>());
        return Connection::open(ConnectionOptions::parse(QStringLiteral("sqlite:") + m_scratchDirs.back()->path()));
    }
    const ConnectionOptions admin = ConnectionOptions::parse(qEnvironmentVariable("ORVAN_TEST_PG"));
    auto a = Connection::open(admin);
    const QString name = QStringLiteral("orvan_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_serial);
    a->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    // The encoding is the test's own word, never typed by a user.
    a->execute(QStringLiteral("CREATE DATABASE ") + name +
               (pgEncoding.isEmpty() ? QString()
                                     : QStringLiteral(" ENCODING '%1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0").arg(pgEncoding)));
    m_scratchDatabases << name;
    ConnectionOptions o = admin;
    o.database = name;
    return Connection::open(o);
}

std::unique_ptr<Connection> DbTest::openAnother() const {
    return Connection::open(m_options);
}

} // namespace orvan::test
