// The two programs as a user starts them: help and version without a display,
// the set-up tool's command read before anything is made, the modes of the
// files it makes, and the program refusing a folder without databases.
#include "RunProgram.h"
#include "platform/database/Connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

using Outcome = orvan::test::ProgramOutcome;

Outcome run(const QString& program, const QStringList& args, const QByteArray& input = {},
        const QProcessEnvironment& extra = {}) {
    return orvan::test::runProgram(program, args, input, extra);
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST(Programs, OrvanAnswersHelpAndVersionWithoutADisplay) {
    const Outcome help = run(QStringLiteral("orvan"), {QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: orvan"))) << help.out.toStdString();
    const Outcome version = run(QStringLiteral("orvan"), {QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("orvan " ORVAN_VERSION))) << version.out.toStdString();
}

TEST(Programs, AdminHelpNoCommandOrAnUnknownOneCreateNothing) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("db"));
    const QString db = QStringLiteral("sqlite:") + folder;
    struct Case { const char* name; QStringList args; int code; bool usageOnStdout; };
    const Case cases[] = {
        {"--help", {QStringLiteral("--db"), db, QStringLiteral("--help")}, 0, true},
        {"--help before --db", {QStringLiteral("--help"), QStringLiteral("--db"), db}, 0, true},
        {"no command", {QStringLiteral("--db"), db}, 2, false},
        {"unknown command", {QStringLiteral("--db"), db, QStringLiteral("destroy")}, 2, false},
        {"demo with a site it refuses",
         {QStringLiteral("--db"), db, QStringLiteral("demo"), QStringLiteral("--site"), QStringLiteral("ZO\tKEL")}, 2, false},
        {"a command that needs the databases", {QStringLiteral("--db"), db, QStringLiteral("admin-password")}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(QStringLiteral("orvan-admin"), c.args, "secret\n");
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE((c.usageOnStdout ? r.out : r.err).contains(QStringLiteral("usage: orvan-admin")) || c.code == 1);
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_EQ(entries(home.path()), QStringList{});
    }
}

TEST(Programs, AdminRefusesAnAddressThatIsNeitherSqliteNorPostgres) {
    QTemporaryDir home;
    for (const QString& db : {home.filePath(QStringLiteral("plain")), QStringLiteral("mysql://host/db"),
                              QStringLiteral("postgresql://u@localhost/orvan?password=x"),
                              QStringLiteral("postgresql://u@localhost/orvan?sslmode=require%20host%3Devil")}) {
        SCOPED_TRACE(db.toStdString());
        const Outcome r = run(QStringLiteral("orvan-admin"), {QStringLiteral("--db"), db, QStringLiteral("init")});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("orvan-admin: "))) << r.err.toStdString();
        EXPECT_EQ(entries(home.path()), QStringList{});
    }
}

TEST(Programs, DemoMakesAPrivateFolderAndFilesAndOrvanRefusesAnEmptyOne) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("db"));
    const QString db = QStringLiteral("sqlite:") + folder;

    // The program on a folder without databases says so, names the command
    // and creates nothing.
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Outcome refused = run(QStringLiteral("orvan"), {QStringLiteral("--db"), db}, {}, offscreen);
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("orvan-admin --db ") + db + QStringLiteral(" init")))
        << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(run(QStringLiteral("orvan-admin"), {QStringLiteral("--db"), db, QStringLiteral("has-schema")}).code, 3);
    EXPECT_FALSE(QFileInfo::exists(folder));

    const Outcome demo = run(QStringLiteral("orvan-admin"),
                         {QStringLiteral("--db"), db, QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("40")});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    EXPECT_EQ(QFileInfo(folder).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                  QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_GE(files.size(), 11);
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(f)).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    }
    EXPECT_EQ(run(QStringLiteral("orvan-admin"), {QStringLiteral("--db"), db, QStringLiteral("has-schema")}).code, 0);

    // The site of an existing demo is set without making anything again.
    const Outcome site = run(QStringLiteral("orvan-admin"), {QStringLiteral("--db"), db, QStringLiteral("site"), QStringLiteral("TOV")});
    EXPECT_EQ(site.code, 0) << site.err.toStdString();
    EXPECT_TRUE(site.out.contains(QStringLiteral("Site set to TOV"))) << site.out.toStdString();
    {
        auto c = orvan::db::Connection::open(orvan::db::ConnectionOptions::parse(db));
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo")).toString(), QStringLiteral("TOV"));
    }
    EXPECT_EQ(run(QStringLiteral("orvan-admin"), {QStringLiteral("--db"), db, QStringLiteral("site")}).code, 2);

    // The demo's access code is long enough to resist offline guessing.
    const QString marker = QStringLiteral("Access code (signing dialogs): ");
    const qsizetype at = demo.out.indexOf(marker);
    ASSERT_GE(at, 0) << demo.out.toStdString();
    const QString code = demo.out.mid(at + marker.size()).section(QLatin1Char('\n'), 0, 0);
    EXPECT_GE(code.size(), 10);
}

} // namespace
