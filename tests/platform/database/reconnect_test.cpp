// A connection that comes back: a PostgreSQL server stopped and started
// between two saves, a closed handle, and the sentences a locked or
// read-only SQLite database gives instead of the driver's text.
#include "DbTest.h"
#include "platform/database/Schema.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <unistd.h>

using namespace orvan::db;
using orvan::test::DbTest;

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

// A PostgreSQL server of the test's own, which it may stop and start.
class OwnServer {
public:
    OwnServer() {
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& v : versions)
            if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(v)))
                m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(v);
        if (m_bin.isEmpty() || !m_dir.isValid())
            return;
        m_port = 20000 + int(QRandomGenerator::global()->bounded(20000));
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), m_dir.path()});
        m_ready = run(QStringLiteral("initdb"), {QStringLiteral("-D"), data(), QStringLiteral("-A"), QStringLiteral("trust"),
                                                 QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--no-locale")}) &&
                  start();
    }
    ~OwnServer() {
        if (m_ready)
            stop();
    }
    bool binariesFound() const { return !m_bin.isEmpty(); }
    bool ready() const { return m_ready; }
    QString address() const { return QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres").arg(m_port); }
    bool start() {
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), data(), QStringLiteral("-w"), QStringLiteral("-l"), m_dir.filePath(QStringLiteral("log")),
                    QStringLiteral("-o"),
                    QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_port).arg(m_dir.path()),
                    QStringLiteral("start")});
    }
    bool stop() {
        return run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-w"), QStringLiteral("-m"),
                                              QStringLiteral("immediate"), QStringLiteral("stop")});
    }

private:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    bool run(const QString& tool, const QStringList& args) {
        QProcess p;
        if (::geteuid() == 0)
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                                           m_bin + tool} + args);
        else
            p.start(m_bin + tool, args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString m_bin;
    QTemporaryDir m_dir;
    int m_port = 0;
    bool m_ready = false;
};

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
// and one that cannot be written.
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
}

ORVAN_BOTH_BACKENDS(ReconnectTest);
