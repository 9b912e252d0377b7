// The two programs as a user starts them: help and version without a display,
// the set-up tool's command read before anything is made, the modes of the
// files it makes, and the program refusing a folder without databases.
#include "RunProgram.h"
#include "platform/database/Connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Outcome = orvan::test::ProgramOutcome;

// Forwards to the shared runner with empty standard input and no extra environment unless given;
// the outcome holds the exit code and the text written to standard output (out) and standard error
// (err).
Outcome run(const QString& program, const QStringList& args, const QByteArray& input = {},
        const QProcessEnvironment& extra = {}) {
    return orvan::test::runProgram(program, args, input, extra);
}

// Lists every entry of the folder, hidden ones included but not "." and "..". An empty list is how
// these tests show that a command created nothing under the temporary home.
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// No offscreen platform is passed here, unlike the refusal test below, so both answers must come
// before the program needs any display.
TEST(Programs, OrvanAnswersHelpAndVersionWithoutADisplay) {
    const Outcome help = run(QStringLiteral("orvan"), {QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: orvan"))) << help.out.toStdString();
    const Outcome version = run(QStringLiteral("orvan"), {QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    // ORVAN_VERSION is pasted into the literal, so the version line must begin with the program's
    // name, a space and exactly that version.
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("orvan " ORVAN_VERSION))) << version.out.toStdString();
}

// Every case runs against a folder that does not exist yet, and each one must leave it uncreated
// and the temporary home empty.
TEST(Programs, AdminHelpNoCommandOrAnUnknownOneCreateNothing) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("db"));
    const QString db = QStringLiteral("sqlite:") + folder;
    // code is the expected exit status. usageOnStdout picks the stream that must hold the usage
    // line: stdout for --help, stderr for the refusals.
    struct Case { const char* name; QStringList args; int code; bool usageOnStdout; };
    // --help wins wherever it stands beside --db (exit 0). A missing command, an unknown one, or a
    // demo site containing a tab is a usage error (exit 2). A valid command that needs databases
    // that are not there fails with exit 1.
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
        // The "secret" line on standard input means a command that asks for a password cannot
        // block waiting for one.
        const Outcome r = run(QStringLiteral("orvan-admin"), c.args, "secret\n");
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        // The usage check is waived for exit code 1: that failure is reported with its own message
        // rather than the usage line.
        EXPECT_TRUE((c.usageOnStdout ? r.out : r.err).contains(QStringLiteral("usage: orvan-admin")) || c.code == 1);
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_EQ(entries(home.path()), QStringList{});
    }
}

// The four addresses are a bare path with no scheme, a mysql URL, and two postgresql URLs carrying
// query options. All four must be rejected with exit 1, with an error line prefixed by the tool's
// name.
TEST(Programs, AdminRefusesAnAddressThatIsNeitherSqliteNorPostgres) {
    QTemporaryDir home;
    for (const QString& db : {home.filePath(QStringLiteral("plain")), QStringLiteral("mysql://host/db"),
                              QStringLiteral("postgresql://u@localhost/orvan?password=x"),
                              QStringLiteral("postgresql://u@localhost/orvan?sslmode=require%20host%3Devil")}) {
        SCOPED_TRACE(db.toStdString());
        const Outcome r = run(QStringLiteral("orvan-admin"), {QStringLiteral("--db"), db, QStringLiteral("init")});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("orvan-admin: "))) << r.err.toStdString();
        // Nothing may appear in the home either, including for the bare path, which points inside
        // it.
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
    // The offscreen platform lets the window program start and exit without a real display.
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Outcome refused = run(QStringLiteral("orvan"), {QStringLiteral("--db"), db}, {}, offscreen);
    EXPECT_EQ(refused.code, 1);
    // The refusal must name the exact init command with the same address the user gave, so it can
    // be run as written.
    EXPECT_TRUE(refused.err.contains(QStringLiteral("orvan-admin --db ") + db + QStringLiteral(" init")))
        << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
    // has-schema answers 3 while there are no databases, and asking must not create the folder
    // either. The same check after the demo answers 0.
    EXPECT_EQ(run(QStringLiteral("orvan-admin"), {QStringLiteral("--db"), db, QStringLiteral("has-schema")}).code, 3);
    EXPECT_FALSE(QFileInfo::exists(folder));

    const Outcome demo = run(QStringLiteral("orvan-admin"),
                         {QStringLiteral("--db"), db, QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("40")});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    // The folder's mode must be owner read, write and execute only. The Owner and User flags both
    // appear because the test runs as the owner, and the equality rules out any group or other
    // bit.
    EXPECT_EQ(QFileInfo(folder).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                  QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // The demo must leave at least 11 files, and each of them must be readable and writable by the
    // owner only.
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
        // The block limits the direct connection to this one check, before the next tool run.
        auto c = orvan::db::Connection::open(orvan::db::ConnectionOptions::parse(db));
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo")).toString(), QStringLiteral("TOV"));
    }
    // site without a code is a usage error and exits 2.
    EXPECT_EQ(run(QStringLiteral("orvan-admin"), {QStringLiteral("--db"), db, QStringLiteral("site")}).code, 2);

    // The demo's access code is long enough to resist offline guessing.
    const QString marker = QStringLiteral("Access code (signing dialogs): ");
    // The access code is the rest of the marker's line in the demo's output. For example, "Access
    // code (signing dialogs): ABCDEFGHIJ" followed by a newline gives ten characters.
    const qsizetype at = demo.out.indexOf(marker);
    ASSERT_GE(at, 0) << demo.out.toStdString();
    const QString code = demo.out.mid(at + marker.size()).section(QLatin1Char('\n'), 0, 0);
    EXPECT_GE(code.size(), 10);
}

// Every file of a folder with its bytes: what a refused command must leave
// as it was.
QMap<QString, QByteArray> filesOf(const QString& dir) {
    // Only the top level is read, hidden files included, keyed by file name. A file that cannot be
    // opened is stored as a marker so the comparison still notices it.
    QMap<QString, QByteArray> all;
    for (const QString& f : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(dir).filePath(f));
        all.insert(f, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return all;
}

// The exact sentence both programs and the script must print; the tests below compare standard
// error against it character for character.
const QString kNoAddress = QStringLiteral("The database address is missing: give it with --db TEXT.");

// A --db without its value (last, followed by another option, given as
// "--db=" or as a blank word, as a script's --db "$DB" gives it with DB
// unset) names no databases: every command of the set-up tool and the
// program refuse it with the sentence and their usage line, asking nothing,
// and neither the user's default folder nor ORVAN_DB's databases are made
// or changed in its stead.
TEST(Programs, ADbWithoutItsValueIsRefusedInEveryCommandAndTouchesNoOtherDatabases) {
    QTemporaryDir home;
    // data stands in for XDG_DATA_HOME, so any default folder the tools fall back on would be
    // created under it.
    const QString data = home.filePath(QStringLiteral("data"));
    const QString defaultFolder = data + QStringLiteral("/orvan/db");
    const QString envFolder = home.filePath(QStringLiteral("env-db"));
    const QString other = home.filePath(QStringLiteral("other-db"));
    // Real databases are made at envFolder and their bytes recorded first. This lets each run that
    // has ORVAN_DB pointing there be checked for changing nothing.
    const Outcome init = run(QStringLiteral("orvan-admin"), {QStringLiteral("--db"), QStringLiteral("sqlite:") + envFolder, QStringLiteral("init")});
    ASSERT_EQ(init.code, 0) << init.err.toStdString();
    const QMap<QString, QByteArray> envFiles = filesOf(envFolder);
    ASSERT_FALSE(envFiles.isEmpty());

    // usageLine is the text expected after "usage: orvan-admin [--db TEXT] " in each refusal.
    // words are the command with valid arguments, so the missing address is the only fault.
    const struct {
        const char* usageLine;
        QStringList words;
    } commands[] = {
        {"init", {QStringLiteral("init")}},
        {"upgrade", {QStringLiteral("upgrade")}},
        {"demo [--patients N] [--site CODE]", {QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("40")}},
        {"hospital NAME --address TEXT --site CODE",
         {QStringLiteral("hospital"), QStringLiteral("ST. ALDEN"), QStringLiteral("--address"), QStringLiteral("12 Pier Road"),
          QStringLiteral("--site"), QStringLiteral("ZOKEL")}},
        {"site CODE", {QStringLiteral("site"), QStringLiteral("TOV")}},
        {"user CODE [--last NAME] [--first NAME] [--middle NAME] [--dept ZQ]",
         {QStringLiteral("user"), QStringLiteral("2001"), QStringLiteral("--last"), QStringLiteral("A"), QStringLiteral("--first"),
          QStringLiteral("B")}},
        {"access-code CODE", {QStringLiteral("access-code"), QStringLiteral("1001")}},
        {"admin-password", {QStringLiteral("admin-password")}},
        {"scramble-key START", {QStringLiteral("scramble-key"), QStringLiteral("16")}},
        {"pay-assessment NUMBER", {QStringLiteral("pay-assessment"), QStringLiteral("ZQ1")}},
        {"has-schema", {QStringLiteral("has-schema")}},
    };
    // Where the --db goes: last; before the command's first option (before
    // another --db where the command has none); empty; a blank word.
    const auto placements = [&](const QStringList& words) {
        // When the command has an option, the bare --db goes right before it, so the option would
        // be mistaken for the value; {"demo","--patients","40"} becomes
        // {"demo","--db","--patients","40"}. Otherwise "--db --db=sqlite:<other-db>" is put in
        // front, so {"init"} becomes {"--db","--db=sqlite:…/other-db","init"}.
        QStringList beforeOption = words;
        const auto option = std::find_if(beforeOption.begin(), beforeOption.end(),
                                         [](const QString& w) { return w.startsWith(QLatin1String("--")); });
        if (option != beforeOption.end())
            beforeOption.insert(option, QStringLiteral("--db"));
        else
            beforeOption = QStringList{QStringLiteral("--db"), QStringLiteral("--db=sqlite:") + other} + words;
        // The other three forms are a bare --db at the end, "--db=" with an empty value, and a
        // value made of a single space.
        return std::vector<std::pair<const char*, QStringList>>{
            {"last", words + QStringList{QStringLiteral("--db")}},
            {"followed by an option", beforeOption},
            {"--db=", QStringList{QStringLiteral("--db=")} + words},
            {"a blank word", QStringList{QStringLiteral("--db"), QStringLiteral(" ")} + words},
        };
    };
    // The checks cover: no default folder under the data home or ~/.local, no other-db from a
    // following "--db=" being taken instead, and ORVAN_DB's files byte for byte unchanged.
    const auto nothingTouched = [&] {
        EXPECT_FALSE(QFileInfo::exists(data));
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral(".local"))));
        EXPECT_FALSE(QFileInfo::exists(other));
        EXPECT_TRUE(filesOf(envFolder) == envFiles) << "ORVAN_DB's databases changed";
    };
    // Running with and without ORVAN_DB shows that the variable is not used in place of a --db
    // that lacks its value.
    for (const bool withEnv : {false, true}) {
        SCOPED_TRACE(withEnv ? "ORVAN_DB set" : "no ORVAN_DB");
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (withEnv)
            env.insert(QStringLiteral("ORVAN_DB"), QStringLiteral("sqlite:") + envFolder);
        for (const auto& c : commands) {
            for (const auto& [where, args] : placements(c.words)) {
                SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
                // Two password lines are offered so a command that asks twice cannot block. The
                // empty standard output shows it was refused before asking anything.
                const Outcome r = run(QStringLiteral("orvan-admin"), args, "secret\nsecret\n", env);
                EXPECT_EQ(r.code, 2) << r.out.toStdString();
                EXPECT_EQ(r.err.toStdString(),
                          (kNoAddress + QStringLiteral("\nusage: orvan-admin [--db TEXT] ") + QLatin1String(c.usageLine) + QLatin1Char('\n'))
                              .toStdString());
                EXPECT_EQ(r.out.toStdString(), "");
                nothingTouched();
            }
        }
        // The program: refused before any log-in (on a screen, in a message box too).
        for (const QStringList& args : {QStringList{QStringLiteral("--db")},
                                        QStringList{QStringLiteral("--db"), QStringLiteral("--db=sqlite:") + other},
                                        QStringList{QStringLiteral("--db=")}, QStringList{QStringLiteral("--db"), QString()}}) {
            SCOPED_TRACE((QStringLiteral("orvan ") + args.join(QLatin1Char(' '))).toStdString());
            QProcess p;
            // The process is started by hand rather than through run, so a program that went on to
            // its log-in window can be killed.
            ASSERT_TRUE(orvan::test::startProgram(p, QStringLiteral("orvan"), args, {}, env));
            // Bounds only a program that went on to its log-in window.
            if (!p.waitForFinished(60000)) {
                p.kill();
                p.waitForFinished(10000);
                ADD_FAILURE() << "still running: " << p.readAllStandardError().toStdString();
            }
            const QString err = QString::fromUtf8(p.readAllStandardError());
            EXPECT_EQ(p.exitCode(), 2) << err.toStdString();
            // Standard error must contain the sentence and the usage line rather than equal them,
            // so other lines it writes do not fail the check.
            EXPECT_TRUE(err.contains(QStringLiteral("orvan: ") + kNoAddress + QStringLiteral("\nusage: orvan [--db TEXT]\n")))
                << err.toStdString();
            nothingTouched();
        }
    }
}

// ./run.sh reads its --db before it installs, builds or starts anything: a
// --db without its value is refused with the sentence, nothing run; a --db
// with its value (the first one given), else ORVAN_DB, else the user's
// default folder, is what the set-up tool and the program are given.  Run
// on a copy of the script beside stand-ins of what it calls, which write
// down how they were called.
TEST(Programs, RunShRefusesADbWithoutItsValueBeforeAnythingRuns) {
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("checkout"));
    const QString log = dir.filePath(QStringLiteral("calls.log"));
    const QString data = dir.filePath(QStringLiteral("data"));
    // The fake checkout mirrors the layout run.sh expects: a scripts folder, a build folder, and
    // the real script copied from the source tree.
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/scripts")) && QDir().mkpath(root + QStringLiteral("/build")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVAN_SOURCE_DIR "/run.sh"), root + QStringLiteral("/run.sh")));
    for (const char* stub : {"scripts/deps.sh", "scripts/build.sh", "build/orvan-admin", "build/orvan"}) {
        QFile f(root + QLatin1Char('/') + QLatin1String(stub));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"${0##*/} $*\" >>\"$ORVAN_STUB_LOG\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // This is the address expected when neither --db nor ORVAN_DB is given: the orvan/db folder
    // under XDG_DATA_HOME.
    const QString fallback = QStringLiteral("sqlite:") + data + QStringLiteral("/orvan/db");
    // These are the log lines of an accepted run, in order. deps.sh is called with no arguments
    // (hence the trailing space), then build.sh with both programs, then has-schema with the
    // chosen address, then orvan with --db and that address followed by the user's words. For db
    // sqlite:/x and args {--db, sqlite:/x}, the last line is "orvan --db sqlite:/x --db
    // sqlite:/x".
    const auto calls = [](const QString& db, const QStringList& args) {
        return QStringLiteral("deps.sh \nbuild.sh orvan orvan-admin\norvan-admin --db %1 has-schema\n%2\n")
            .arg(db, (QStringList{QStringLiteral("orvan --db"), db} + args).join(QLatin1Char(' ')));
    };
    // An empty calls means the case must be refused. "a second --db last" is refused even though
    // an earlier --db had a value, while among valued ones the first given (sqlite:/x over
    // sqlite:/y) is used.
    const struct {
        const char* name;
        QStringList args;
        QString orvanDb;
        QString calls;   // empty: refused
    } cases[] = {
        {"--db last", {QStringLiteral("--db")}, {}, {}},
        {"--db last with ORVAN_DB", {QStringLiteral("--db")}, QStringLiteral("sqlite:/env"), {}},
        {"--db followed by an option", {QStringLiteral("--db"), QStringLiteral("--db=sqlite:/x")}, {}, {}},
        {"--db=", {QStringLiteral("--db=")}, QStringLiteral("sqlite:/env"), {}},
        {"a blank word", {QStringLiteral("--db"), QStringLiteral(" ")}, {}, {}},
        {"an empty word", {QStringLiteral("--db"), QString()}, {}, {}},
        {"a second --db last", {QStringLiteral("--db=sqlite:/x"), QStringLiteral("--db")}, {}, {}},
        {"no --db", {}, {}, calls(fallback, {})},
        {"ORVAN_DB", {}, QStringLiteral("sqlite:/env"), calls(QStringLiteral("sqlite:/env"), {})},
        {"--db with its value", {QStringLiteral("--db"), QStringLiteral("sqlite:/x")}, QStringLiteral("sqlite:/env"),
         calls(QStringLiteral("sqlite:/x"), {QStringLiteral("--db"), QStringLiteral("sqlite:/x")})},
        {"--db=value, the first one given",
         {QStringLiteral("--db=sqlite:/x"), QStringLiteral("--db"), QStringLiteral("sqlite:/y")}, {},
         calls(QStringLiteral("sqlite:/x"), {QStringLiteral("--db=sqlite:/x"), QStringLiteral("--db"), QStringLiteral("sqlite:/y")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is removed before each case so a refused case cannot be credited with an earlier
        // case's calls.
        QFile::remove(log);
        // The system environment is kept so bash and its tools are found. HOME and XDG_DATA_HOME
        // are moved into the temporary folder, and any inherited ORVAN_DB is dropped before the
        // case sets its own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("ORVAN_STUB_LOG"), log);
        env.remove(QStringLiteral("ORVAN_DB"));
        if (!c.orvanDb.isEmpty())
            env.insert(QStringLiteral("ORVAN_DB"), c.orvanDb);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("bash"), QStringList{root + QStringLiteral("/run.sh")} + c.args);
        // Closing standard input gives any read in the script an immediate end of file instead of
        // a wait.
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QFile written(log);
        const QString ran = written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString();
        if (c.calls.isEmpty()) {
            EXPECT_EQ(p.exitCode(), 2);
            EXPECT_EQ(err.toStdString(),
                      (kNoAddress + QStringLiteral("\nusage: ") + root + QStringLiteral("/run.sh [--db TEXT]\n")).toStdString());
            EXPECT_EQ(ran.toStdString(), "") << "ran before the refusal";
        } else {
            EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
            EXPECT_EQ(ran.toStdString(), c.calls.toStdString());
        }
        EXPECT_FALSE(QFileInfo::exists(data));
    }
}

} // namespace
