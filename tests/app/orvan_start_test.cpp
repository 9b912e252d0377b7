// The program's start on the databases it is given: a database without the
// schema is named and left as it was; an older one gains this build's steps
// before the log-in.
#include "DbTest.h"
#include "platform/database/Schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace orvan::test {
namespace {

QString releaseText(const QString& name) {
    QFile f(QStringLiteral(ORVAN_SOURCE_DIR "/tests/platform/database/fixtures/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class OrvanStart : public DbTest {
protected:
    bool startsEmpty() const override { return true; }

    // The program started on the test's databases, with no screen.
    void start(QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("ORVAN_DB"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORVAN_BIN_DIR "/orvan"), {QStringLiteral("--db"), options().toString()});
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    // Every table and, on PostgreSQL, every schema of the test's databases.
    QStringList made() {
        if (isPostgres()) {
            const db::Recordset rs = db().query(QStringLiteral(
                "SELECT n.nspname || '.' || COALESCE(c.relname, '') FROM pg_catalog.pg_namespace n "
                "LEFT JOIN pg_catalog.pg_class c ON c.relnamespace = n.oid "
                "WHERE n.nspname NOT LIKE 'pg\\_%' AND n.nspname NOT IN ('information_schema', 'public') ORDER BY 1"));
            QStringList out;
            for (int i = 0; i < rs.recordCount(); ++i)
                out << rs.text(i, 0);
            return out;
        }
        QStringList out;
        for (const QString& database : db::suiteDatabases()) {
            const bool overflow = database == QLatin1String("CARDIO") || database == QLatin1String("LABORATORY");
            const db::Recordset rs = db().query(
                QStringLiteral("SELECT name FROM %1.sqlite_master ORDER BY name").arg(overflow ? QStringLiteral("main") : database));
            for (int i = 0; i < rs.recordCount(); ++i)
                out << database + QLatin1Char('.') + rs.text(i, 0);
        }
        out.removeDuplicates();
        return out;
    }
};

} // namespace

// An empty database (or a misspelt name that exists) is no database of the
// program's: the program says so, naming the set-up tool's commands, and
// makes nothing, as it does for a SQLite folder without its files.
TEST_P(OrvanStart, ADatabaseWithoutTheSchemaIsNamedAndLeftAsItWas) {
    QProcess p;
    start(p);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("orvan: ") + db::Connection::missingDatabasesMessage(options()))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("\"orvan-admin --db ") + options().toString() + QStringLiteral(" init\"")))
        << err.toStdString();
    EXPECT_EQ(made(), QStringList{});
}

// Databases of the release before versions gain every step before anyone
// logs in (the program then waits at its log-in window and is ended).
TEST_P(OrvanStart, AnOlderSchemaIsUpgradedBeforeTheLogIn) {
    db::Schema::runDdl(db(), releaseText(QStringLiteral("release-1.0-schema.sql")));
    db::Schema::runDdl(db(), releaseText(QStringLiteral("release-1.0-rows.sql")));
    ASSERT_TRUE(db::SchemaSet::installed(db()).isEmpty());
    // What databases made new by this build record.
    auto fresh = openScratch();
    db::Schema::upgrade(*fresh);
    const QMap<QString, int> latest = db::SchemaSet::installed(*fresh);
    ASSERT_FALSE(latest.isEmpty());
    fresh.reset();

    QProcess p;
    start(p);
    QElapsedTimer clock;
    clock.start();
    QMap<QString, int> have;
    while (have != latest && clock.elapsed() < 120000 && p.state() == QProcess::Running) {
        QThread::msleep(200);
        try {
            have = db::SchemaSet::installed(db());
        } catch (const db::DbError&) {
            // the version table is being made
        }
    }
    const bool stillRunning = p.state() == QProcess::Running;
    p.kill();
    p.waitForFinished(10000);
    EXPECT_TRUE(stillRunning) << p.readAllStandardError().toStdString();
    EXPECT_EQ(have, latest);
}

ORVAN_BOTH_BACKENDS(OrvanStart);

} // namespace orvan::test
