// The program's start on the databases it is given: a database without the
// schema is named and left as it was; an older one gains this build's steps
// before the log-in.
#include "DbTest.h"
#include "RunProgram.h"
#include "platform/database/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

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
    void start(QProcess& p) { launch(p, QStringLiteral("orvan"), {QStringLiteral("--db"), options().toString()}); }

    // A program of the build folder started with no screen (the program on
    // the offscreen platform, which shows no message box).
    static void launch(QProcess& p, const QString& program, const QStringList& args, const QByteArray& input = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("ORVAN_DB"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORVAN_BIN_DIR "/") + program, args);
        ASSERT_TRUE(p.waitForStarted(10000));
        p.write(input);
        p.closeWriteChannel();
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
                out << rs.at(i, 0).toString();
            return out;
        }
        QStringList out;
        for (const QString& database : db::suiteDatabases()) {
            const bool overflow = database == QLatin1String("CARDIO") || database == QLatin1String("LABORATORY");
            const db::Recordset rs = db().query(
                QStringLiteral("SELECT name FROM %1.sqlite_master ORDER BY name").arg(overflow ? QStringLiteral("main") : database));
            for (int i = 0; i < rs.recordCount(); ++i)
                out << database + QLatin1Char('.') + rs.at(i, 0).toString();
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
    // The set-up tool beside the program, by the path the program was called by.
    EXPECT_TRUE(err.contains(QStringLiteral("orvan: There are no Orvan databases in %1. Create them with \"%2 --db %3 init\" "
                                            "(or \"demo\" for the demonstration hospital).")
                                 .arg(isPostgres() ? options().toString() : options().sqliteFolder,
                                      calledAs(QStringLiteral("orvan-admin")), options().toString())))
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

// A database busy past the timeout (on SQLite a file another program holds
// from before the start) and, on PostgreSQL, a log-in that may not read the
// log-in table's schema: the program and the set-up tool's commands wait
// once at most and say so in the sentence, has-schema ends with neither 0
// nor 3 (on which run.sh would load the demo over the databases), and
// nothing is made.  The program ends without reaching its log-in.
TEST_P(OrvanStart, ABusyDatabaseOrALogInWithoutTheRightIsSaidAndNotTakenForNoSchema) {
    db::Schema::upgrade(db());
    const QString holderName = QStringLiteral("orvan-start-holder");
    QSqlDatabase holder;
    std::unique_ptr<db::Connection> other;
    const QString role = QStringLiteral("orvan_t_nologin_%1").arg(QCoreApplication::applicationPid());
    const auto dropRole = [&] {
        auto a = openAnother();
        if (a->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {role}).toInt() == 0)
            return;
        a->execute(QStringLiteral("DROP OWNED BY ") + role);
        a->execute(QStringLiteral("DROP ROLE ") + role);
    };
    const auto dropped = qScopeGuard([&] {
        if (isPostgres())
            dropRole();
    });
    struct Case {
        const char* name;
        std::function<QString()> hold;   // the address the programs are given
        std::function<void()> release;
        QString sentence;
        bool upgradeMeetsIt;   // the upgrade reads no log-in table
        const char* failedStep;  // what the program's log line says failed, where it has one
    };
    std::vector<Case> cases;
    cases.push_back({"busy",
                     [&] {
                         if (isPostgres()) {
                             other = openAnother();
                             other->begin();
                             // Sent as it is: a lock statement cannot be prepared.
                             EXPECT_TRUE(QSqlQuery(other->raw()).exec(
                                 QStringLiteral("LOCK TABLE PASSWORD.tbPasswordMaster IN ACCESS EXCLUSIVE MODE")));
                         } else {
                             // Another program holds the section's file.
                             holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
                             holder.setDatabaseName(QDir(options().sqliteFolder).filePath(QStringLiteral("CLINICAL_AREA.db")));
                             EXPECT_TRUE(holder.open());
                             EXPECT_TRUE(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
                         }
                         return options().toString();
                     },
                     [&] {
                         if (other) {
                             other->rollback();
                             other.reset();
                         }
                         if (holder.isOpen()) {
                             QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
                             holder.close();
                         }
                         holder = QSqlDatabase();
                         QSqlDatabase::removeDatabase(holderName);
                     },
                     db::Connection::lockedText(), !isPostgres(),
                     // The lock on the log-in table meets the look for the schema.
                     isPostgres() ? "the databases could not be read: " : nullptr});
    if (isPostgres())
        cases.push_back({"a log-in without the right to the log-in table's schema",
                         [&] {
                             dropRole();
                             db().execute(QStringLiteral("CREATE ROLE ") + role + QStringLiteral(" LOGIN"));
                             db::ConnectionOptions o = options();
                             o.user = role;
                             return o.toString();
                         },
                         [] {},
                         db::Connection::noRightText(), true, "the databases could not be read: "});
    const QStringList before = made();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString where = c.hold();
        // Every command and the program at once: each waits its own time.
        struct Run {
            QString program;
            QStringList args;
            QByteArray input;
        };
        std::vector<Run> runs = {
            {QStringLiteral("orvan"), {QStringLiteral("--db"), where}, {}},
            {QStringLiteral("orvan-admin"), {QStringLiteral("--db"), where, QStringLiteral("has-schema")}, {}},
            {QStringLiteral("orvan-admin"),
             {QStringLiteral("--db"), where, QStringLiteral("user"), QStringLiteral("2002"), QStringLiteral("--last"),
              QStringLiteral("REYES"), QStringLiteral("--first"), QStringLiteral("ANA")},
             "secret\n"},
        };
        if (c.upgradeMeetsIt)
            runs.push_back({QStringLiteral("orvan-admin"), {QStringLiteral("--db"), where, QStringLiteral("upgrade")}, {}});
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const Run& r : runs) {
            processes.push_back(std::make_unique<QProcess>());
            launch(*processes.back(), r.program, r.args, r.input);
        }
        for (size_t i = 0; i < runs.size(); ++i) {
            QProcess& p = *processes[i];
            SCOPED_TRACE(runs[i].args.mid(2).join(QLatin1Char(' ')).toStdString());
            const bool ended = p.waitForFinished(150000);
            if (!ended) {
                p.kill();
                p.waitForFinished(10000);
            }
            const QString err = QString::fromUtf8(p.readAllStandardError());
            EXPECT_TRUE(ended) << "still running (at the log-in?): " << err.toStdString();
            EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
            if (runs[i].program == QLatin1String("orvan")) {
                EXPECT_TRUE(err.contains(QStringLiteral("orvan: ") + c.sentence + QLatin1Char('\n'))) << err.toStdString();
                if (c.failedStep) {
                    EXPECT_TRUE(err.contains(QStringLiteral("orvan: ") + QLatin1String(c.failedStep))) << err.toStdString();
                }
            }
            else
                EXPECT_EQ(err.toStdString(), (QStringLiteral("orvan-admin: ") + c.sentence + QLatin1Char('\n')).toStdString());
        }
        c.release();
        EXPECT_EQ(made(), before);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = '2002'")).toInt(), 0);
    }
}

// Two upgrades at once (two set-up tools, or two first starts) of databases
// from before the version table: the second waits for the first and finds
// its steps done.  Each ends in words of its own, no driver's, and the
// databases end whole at this build's versions with the release's rows.
TEST_P(OrvanStart, TwoUpgradesAtOnceOfAnOlderDatabaseEndWholeAndInWords) {
    const QMap<QString, int> latest = [&] {
        auto fresh = openScratch();
        db::Schema::upgrade(*fresh);
        return db::SchemaSet::installed(*fresh);
    }();
    ASSERT_FALSE(latest.isEmpty());
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        auto older = openScratch();
        db::Schema::runDdl(*older, releaseText(QStringLiteral("release-1.0-schema.sql")));
        db::Schema::runDdl(*older, releaseText(QStringLiteral("release-1.0-rows.sql")));
        ASSERT_TRUE(db::SchemaSet::installed(*older).isEmpty());
        const int requests = older->scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster")).toInt();
        ASSERT_GT(requests, 0);
        const QStringList args = {QStringLiteral("--db"), older->options().toString(), QStringLiteral("upgrade")};
        QProcess first, second;
        launch(first, QStringLiteral("orvan-admin"), args);
        launch(second, QStringLiteral("orvan-admin"), args);
        for (QProcess* p : {&first, &second}) {
            ASSERT_TRUE(p->waitForFinished(120000));
            const QString err = QString::fromUtf8(p->readAllStandardError());
            const QString out = QString::fromUtf8(p->readAllStandardOutput());
            EXPECT_EQ(p->exitCode(), 0) << err.toStdString();
            EXPECT_EQ(err.toStdString(), "");
            EXPECT_TRUE(out.startsWith(QStringLiteral("Upgraded ")) || out.startsWith(QStringLiteral("The databases are up to date")))
                << out.toStdString();
        }
        EXPECT_EQ(db::SchemaSet::installed(*older), latest);
        EXPECT_EQ(older->scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster")).toInt(), requests);
    }
}

ORVAN_BOTH_BACKENDS(OrvanStart);

} // namespace orvan::test
