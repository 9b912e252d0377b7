// A connection that comes back: a PostgreSQL server stopped and started
// between two saves, a closed handle, and the sentences a locked or
// read-only SQLite database gives instead of the driver's text.
#include "DbTest.h"
#include "OwnServer.h"
#include "platform/database/Schema.h"
#include "support/LostAnswers.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace orvan::db;
using orvan::test::DbTest;
using orvan::test::OwnServer;

namespace {

const bool schemaRegistered = Schema::add({QStringLiteral("zz_reconnect_test"), 9001, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbReconnectProbe (Id KEY_AUTOID, Name VARCHAR(40));
)"), {}});

// One save: a row written in a transaction of its own.
void save(Connection& c, const QString& name) {
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbReconnectProbe (Name) VALUES (?)"), {name});
    tx.commit();
}

// What a failed save says (the message the failure helper shows).
QString saveFailure(Connection& c, const QString& name) {
    try {
        save(c, name);
    } catch (const DbError& e) {
        return e.message();
    }
    return QStringLiteral("(saved)");
}

int saved(Connection& c) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbReconnectProbe")).toInt();
}

} // namespace

// The server stopped and started between two saves: the second succeeds on
// a connection opened again with the same options; while the server is down
// every save says the connection was lost, never the driver's text nor an
// empty reason; once it is back the next save succeeds.
TEST(ServerRestart, TheConnectionComesBackWithTheServer) {
    OwnServer server;
    if (!server.binariesFound()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "the PostgreSQL server binaries are needed under CI";
        GTEST_SKIP() << "no PostgreSQL server binaries";
    }
    ASSERT_TRUE(server.ready());
    const ConnectionOptions options = ConnectionOptions::parse(server.address() + QStringLiteral("?application_name=orvan-test"));
    std::unique_ptr<Connection> c = Connection::open(options);
    c->query(QStringLiteral("CREATE SCHEMA CLINICAL_AREA"));
    c->query(QStringLiteral("CREATE TABLE CLINICAL_AREA.tbReconnectProbe (Id SERIAL PRIMARY KEY, Name VARCHAR(40))"));
    save(*c, QStringLiteral("before"));

    ASSERT_TRUE(server.stop());
    ASSERT_TRUE(server.start());
    EXPECT_EQ(saveFailure(*c, QStringLiteral("after the restart")), QStringLiteral("(saved)"));
    EXPECT_EQ(saved(*c), 2);
    EXPECT_EQ(c->options().toString(), options.toString());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT current_setting('application_name')")).toString(), QStringLiteral("orvan-test"));

    ASSERT_TRUE(server.stop());
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(saveFailure(*c, QStringLiteral("while down")), Connection::lostConnectionText()) << attempt;
    try {
        c->scalar(QStringLiteral("SELECT 1"));
        ADD_FAILURE() << "read while the server is down";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), Connection::lostConnectionText());
    }
    ASSERT_TRUE(server.start());
    // A read outside a transaction that finds the connection dropped says
    // so; the next one opens it again.
    QString first;
    try {
        c->scalar(QStringLiteral("SELECT 1"));
    } catch (const DbError& e) {
        first = e.message();
    }
    EXPECT_TRUE(first.isEmpty() || first == Connection::lostConnectionText()) << first.toStdString();
    EXPECT_EQ(saveFailure(*c, QStringLiteral("back")), QStringLiteral("(saved)"));
    EXPECT_EQ(saved(*c), 3);
}

// Every way a connection ends under the program: the server stopped as
// pg_ctl stops it by default (fast: each session told why) or at once
// (immediate) and started again, or the session ended by an administrator
// while the server stays up.  The driver still counts the handle open.  A
// read that meets it says the connection was lost, in the sentence; the
// statement cached before, run next outside a transaction, opens the
// connection again first and goes through; so does the save after it.
TEST(ServerRestart, EveryWayAConnectionEndsGivesTheSentenceAndThenWorks) {
    OwnServer server;
    if (!server.binariesFound()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "the PostgreSQL server binaries are needed under CI";
        GTEST_SKIP() << "no PostgreSQL server binaries";
    }
    ASSERT_TRUE(server.ready());
    const ConnectionOptions options = ConnectionOptions::parse(server.address());
    std::unique_ptr<Connection> c = Connection::open(options);
    c->query(QStringLiteral("CREATE SCHEMA CLINICAL_AREA"));
    c->query(QStringLiteral("CREATE TABLE CLINICAL_AREA.tbReconnectProbe (Id SERIAL PRIMARY KEY, Name VARCHAR(40))"));
    const QString insert = QStringLiteral("INSERT INTO CLINICAL_AREA.tbReconnectProbe (Name) VALUES (?)");
    const std::function<bool()> ends[] = {
        [&] { return server.stop(QStringLiteral("fast")) && server.start(); },
        [&] { return server.stop(QStringLiteral("immediate")) && server.start(); },
        [&] {
            const qint64 pid = c->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            return Connection::open(options)
                ->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 10000)"), {pid})
                .toBool();
        },
    };
    const char* names[] = {"fast", "immediate", "terminated"};
    int rows = 0;
    for (int i = 0; i < int(std::size(ends)); ++i) {
        SCOPED_TRACE(names[i]);
        c->execute(insert, {QStringLiteral("cached")});
        save(*c, QStringLiteral("saved"));
        rows += 2;
        ASSERT_TRUE(ends[i]());
        try {
            c->scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbReconnectProbe"));
            ADD_FAILURE() << "read on an ended connection";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), Connection::lostConnectionText());
        }
        EXPECT_NO_THROW(c->execute(insert, {QStringLiteral("cached, again")}));
        EXPECT_EQ(saveFailure(*c, QStringLiteral("saved, again")), QStringLiteral("(saved)"));
        rows += 2;
        EXPECT_EQ(saved(*c), rows);
    }
}

// The test's own server takes a port no socket holds, outside the range the
// kernel gives client connections (any of which may hold a port there when
// the server binds it); a start on a port held meanwhile is tried again
// until it comes free, and one that fails for good prints the server's log.
TEST(ServerRestart, TheOwnServerStartsOnAFreePortAndSaysWhyItCannotStart) {
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        const QStringList parts = QString::fromLatin1(range.readAll()).simplified().split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 2);
        for (int i = 0; i < 100; ++i) {
            const int port = OwnServer::freePort();
            EXPECT_TRUE(port > 0 && (port < parts[0].toInt() || port > parts[1].toInt())) << port;
        }
    }
    OwnServer server;
    if (!server.binariesFound()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "the PostgreSQL server binaries are needed under CI";
        GTEST_SKIP() << "no PostgreSQL server binaries";
    }
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(server.stop());
    // Another program listens on the server's port while it is down.
    const auto hold = [](int port) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(s, 1), 0);
        return s;
    };
    const int held = hold(server.port());
    ::testing::internal::CaptureStderr();
    const bool started = server.start();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(started);
    EXPECT_NE(said.find("the server did not start again on port " + std::to_string(server.port())), std::string::npos) << said;
    EXPECT_NE(said.find("Address already in use"), std::string::npos) << said;
    // Held a moment longer only: a later try finds it free.
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(held);
    });
    const bool startedLater = server.start();
    release.join();
    ASSERT_TRUE(startedLater);
    EXPECT_EQ(Connection::open(ConnectionOptions::parse(server.address()))->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

// Under a temporary folder of a long path (a build farm's TMPDIR, say) the
// server still starts, and the tests reach it.
TEST(ServerRestart, TheOwnServerStartsUnderATemporaryFolderOfALongPath) {
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString deep = top.filePath(QString(90, QLatin1Char('t')));
    ASSERT_TRUE(QDir().mkpath(deep));
    // The server's own user (when the test runs as root) goes through.
    QFile::setPermissions(top.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", deep.toUtf8());
    auto server = std::make_unique<OwnServer>();
    if (tmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    if (!server->binariesFound()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "the PostgreSQL server binaries are needed under CI";
        GTEST_SKIP() << "no PostgreSQL server binaries";
    }
    ASSERT_TRUE(server->ready());
    EXPECT_EQ(Connection::open(ConnectionOptions::parse(server->address()))->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    ASSERT_TRUE(server->stop());
    ASSERT_TRUE(server->start());
    EXPECT_EQ(Connection::open(ConnectionOptions::parse(server->address()))->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

class ReconnectTest : public DbTest {};

// A handle closed under the connection opens again before the next save,
// with every suite database where it was.
TEST_P(ReconnectTest, AClosedHandleOpensAgainBeforeTheNextSave) {
    save(db(), QStringLiteral("first"));
    db().raw().close();
    EXPECT_EQ(saveFailure(db(), QStringLiteral("second")), QStringLiteral("(saved)"));
    db().raw().close();
    EXPECT_EQ(saved(db()), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment WHERE 1 = 0")).toInt(), 0);
}

// SQLite's own failures in a sentence: a database another workstation holds,
// one that cannot be written, and one that is full.
TEST_P(ReconnectTest, ALockedOrReadOnlySqliteDatabaseSaysSo) {
    if (isPostgres())
        GTEST_SKIP() << "SQLite's file locks";
    std::unique_ptr<Connection> other = openAnother();
    other->begin();
    other->execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbReconnectProbe (Name) VALUES ('holder')"));
    const int wait = db().setBusyTimeout(50);
    EXPECT_EQ(saveFailure(db(), QStringLiteral("locked")), Connection::lockedText());
    try {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbReconnectProbe (Name) VALUES ('locked')"));
        ADD_FAILURE() << "written while locked";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), Connection::lockedText());
    }
    other->rollback();
    db().setBusyTimeout(wait);

    QSqlQuery(db().raw()).exec(QStringLiteral("PRAGMA query_only = ON"));
    EXPECT_EQ(saveFailure(db(), QStringLiteral("read-only")), Connection::readOnlyText());
    QSqlQuery(db().raw()).exec(QStringLiteral("PRAGMA query_only = OFF"));
    save(db(), QStringLiteral("writable again"));
    EXPECT_EQ(saved(db()), 1);

    // A database that can grow no more: its file, or the disk it is on, is full.
    QSqlQuery pages(db().raw());
    ASSERT_TRUE(pages.exec(QStringLiteral("PRAGMA CLINICAL_AREA.page_count")) && pages.next());
    QSqlQuery(db().raw()).exec(QStringLiteral("PRAGMA CLINICAL_AREA.max_page_count = %1").arg(pages.value(0).toInt()));
    pages.finish();
    const QString filling = QStringLiteral("INSERT INTO CLINICAL_AREA.tbReconnectProbe (Name) "
                                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                           "SELECT printf('%040d', i) FROM n");
    try {
        Transaction tx(db());
        db().execute(filling);
        tx.commit();
        ADD_FAILURE() << "written past the database's last page";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), Connection::diskFullText());
    }
    QSqlQuery(db().raw()).exec(QStringLiteral("PRAGMA CLINICAL_AREA.max_page_count = 1073741823"));
    save(db(), QStringLiteral("room again"));
    EXPECT_EQ(saved(db()), 2);
}

// PostgreSQL's disk full (SQLSTATE 53100, "could not extend file"): the
// same sentence as SQLite's, and the connection stays for the next save.
// The server's own failure is stood in for by a trigger raising its code.
TEST_P(ReconnectTest, AFullPostgresDiskSaysSo) {
    if (!isPostgres())
        GTEST_SKIP() << "SQLite's full file is the test above's";
    db().execute(QStringLiteral("CREATE FUNCTION CLINICAL_AREA.fnReconnectFull() RETURNS trigger LANGUAGE plpgsql AS "
                                "'BEGIN RAISE EXCEPTION ''could not extend file: No space left on device'' "
                                "USING ERRCODE = ''53100''; END'"));
    db().execute(QStringLiteral("CREATE TRIGGER trReconnectFull BEFORE INSERT ON CLINICAL_AREA.tbReconnectProbe "
                                "FOR EACH ROW EXECUTE FUNCTION CLINICAL_AREA.fnReconnectFull()"));
    EXPECT_EQ(saveFailure(db(), QStringLiteral("full")), Connection::diskFullText());
    db().execute(QStringLiteral("DROP TRIGGER trReconnectFull ON CLINICAL_AREA.tbReconnectProbe"));
    EXPECT_EQ(saveFailure(db(), QStringLiteral("room again")), QStringLiteral("(saved)"));
    EXPECT_EQ(saved(db()), 1);
}

// A commit whose answer is lost while the server still runs it (here its
// deferred check waits for a lock another session holds): the server says
// "in progress", and is asked again until it says committed.  Never done
// within the time the questions go on: the save may have been stored.
TEST_P(ReconnectTest, ALostCommitStillRunningIsAskedAgainForABoundedTime) {
    if (!isPostgres())
        GTEST_SKIP() << "a server's session";
    if (!db().settlesLostCommits())
        GTEST_SKIP() << "the server keeps no transaction's outcome (before PostgreSQL 13)";
    constexpr qint64 kHeld = 731131;
    db().execute(QStringLiteral("CREATE FUNCTION CLINICAL_AREA.fnReconnectWait() RETURNS trigger LANGUAGE plpgsql AS "
                                "'BEGIN PERFORM pg_advisory_xact_lock(%1); RETURN NULL; END'").arg(kHeld));
    db().execute(QStringLiteral("CREATE CONSTRAINT TRIGGER trReconnectWait AFTER INSERT ON CLINICAL_AREA.tbReconnectProbe "
                                "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION CLINICAL_AREA.fnReconnectWait()"));
    const std::unique_ptr<Connection> holder = openAnother();
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released ? "let go at the fourth question" : "never let go");
        holder->scalar(QStringLiteral("SELECT pg_advisory_lock(?)"), {kHeld});
        const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        int asked = 0;
        db().setCommitHook([&] { orvan::test::stopReading(db()); });
        db().setSettleHook([&](int ask) {
            asked = ask + 1;
            if (released && ask == 3)
                holder->scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {kHeld});
        });
        if (!released)
            db().setSettleTimeout(300);
        const QString said = saveFailure(db(), released ? QStringLiteral("let go") : QStringLiteral("held"));
        db().setCommitHook({});
        db().setSettleHook({});
        db().setSettleTimeout(Connection::kSettleMs);
        if (released) {
            EXPECT_EQ(said, QStringLiteral("(saved)"));
            EXPECT_GE(asked, 4) << "committed only once let go";
        } else {
            EXPECT_EQ(said, Connection::mayHaveBeenStoredText());
            EXPECT_GE(asked, 2);
            holder->scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {kHeld});
        }
        orvan::test::waitUntilSessionGone(*holder, pid);
    }
    EXPECT_EQ(saved(db()), 2);
}

ORVAN_BOTH_BACKENDS(ReconnectTest);
