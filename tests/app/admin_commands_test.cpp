// The administrator's commands off the README's path, run as processes on
// the test's databases: `hospital`, `site`, `user` and `demo --site` take
// what was meant or write nothing, `hospital` keeps the numbering a hospital
// has already, and `demo` never replaces a hospital's own records or
// secrets, while it loads into empty databases and over an earlier demo as
// before.
#include "DbTest.h"
#include "RunProgram.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/database/SaveQueue.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace orvan::test {
namespace {

const QString kUsageLine = QStringLiteral("usage: orvan-admin [--db TEXT] hospital NAME --address TEXT --site CODE\n");
const QString kSiteUsage = QStringLiteral("usage: orvan-admin [--db TEXT] site CODE\n");
const QString kDemoUsage = QStringLiteral("usage: orvan-admin [--db TEXT] demo [--patients N] [--site CODE]\n");
const QString kUserUsage =
    QStringLiteral("usage: orvan-admin [--db TEXT] user CODE [--last NAME] [--first NAME] [--middle NAME] [--dept ZQ]\n");

class AdminCommands : public DbTest {
protected:
    bool startsEmpty() const override { return true; }

    ProgramOutcome admin(const QStringList& args, const QByteArray& input = {}, const QString& where = {}) {
        return runProgram(QStringLiteral("orvan-admin"),
                          QStringList{QStringLiteral("--db"), where.isEmpty() ? options().toString() : where} + args, input);
    }
    void mustRun(const QStringList& args, const QByteArray& input = {}) {
        const ProgramOutcome r = admin(args, input);
        ASSERT_EQ(r.code, 0) << args.join(QLatin1Char(' ')).toStdString() << ": " << r.err.toStdString();
    }
    // Every row of each table, as text: what a command must leave as it was.
    QMap<QString, QStringList> contents(const QStringList& tables) { return contents(db(), tables); }
    static QMap<QString, QStringList> contents(db::Connection& c, const QStringList& tables) {
        QMap<QString, QStringList> all;
        for (const QString& table : tables) {
            // The test's own list of table names: safe in the text.
            const db::Recordset rs = c.query(QStringLiteral("SELECT * FROM ") + table);
            QStringList rows;
            for (const auto& row : rs.rows()) {
                QStringList values;
                for (const QVariant& v : row)
                    values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                rows << values.join(QLatin1Char('|'));
            }
            rows.sort();
            all.insert(table, rows);
        }
        return all;
    }
    // Each table as `before` holds it, named where it changed.
    void expectKept(const QMap<QString, QStringList>& before) { expectKept(db(), before); }
    static void expectKept(db::Connection& c, const QMap<QString, QStringList>& before) {
        const auto now = contents(c, before.keys());
        for (const QString& table : before.keys())
            EXPECT_TRUE(now.value(table) == before.value(table))
                << table.toStdString() << " changed: " << before.value(table).size() << " rows before, " << now.value(table).size()
                << " now";
    }
    QStringList hospitalArgs(const QString& name, const QString& address, const QString& site) {
        return {QStringLiteral("hospital"), name, QStringLiteral("--address"), address, QStringLiteral("--site"), site};
    }
    // SQLite: how many places the saves' queue of the folder's first file
    // has given out (every transaction of the program draws one); 0 on
    // PostgreSQL.
    quint64 placesDrawn() {
        if (isPostgres())
            return 0;
        return db::SaveQueue(QDir(options().sqliteFolder).filePath(QStringLiteral("SUITE.queue")), 1).placesDrawn(0);
    }
    // Whether `n` of the commands started wait behind a lock the test holds:
    // on PostgreSQL sessions of the test's database waiting for a lock (the
    // record's turn or a table), on SQLite places drawn in the saves' queue
    // since `drawnBefore` (the test's transaction holds every file's turn).
    // Looked at until they do; false when one of `running` ends first, or
    // after a minute (the commands give up waiting after 30 s).
    bool waitBehindTheTest(int n, quint64 drawnBefore, const std::vector<QProcess*>& running) {
        std::unique_ptr<db::Connection> other = isPostgres() ? openAnother() : nullptr;
        const QDeadlineTimer giveUp(60000);
        while (!giveUp.hasExpired()) {
            const qint64 waiting =
                other ? other->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND database = "
                                                     "(SELECT oid FROM pg_database WHERE datname = current_database())"))
                            .toLongLong()
                      : qint64(placesDrawn() - drawnBefore);
            if (waiting >= n)
                return true;
            for (QProcess* p : running)
                if (p->state() == QProcess::NotRunning || p->waitForFinished(10))
                    return false;
        }
        return false;
    }
};

const QStringList kSetUpTables = {
    QStringLiteral("PATIENT_DATA.tbHospitalInfo"),     QStringLiteral("CLINICAL_AREA.tbHospitalInfo"),
    QStringLiteral("CLINICAL_AREA.tbOrvanUserSettings"), QStringLiteral("CLINICAL_AREA.tbChargeSlipSetUp"),
    QStringLiteral("CLINICAL_AREA.tbOrvanCounter"),    QStringLiteral("CLINICAL_AREA.tbOrvanSlip"),
    QStringLiteral("CLINICAL_AREA.tbOrvanSecuritySettings"), QStringLiteral("PASSWORD.tbPasswordMaster")};

// Words the shell split (a name, an address or a code typed without quotes),
// an option without its value (given last, or followed by another option),
// a value longer than its column and a value holding a control character, to
// hospital, site, demo --site and user, and the word a command takes left out
// or blank: refused with the command's usage line and a sentence naming what
// the command takes, nothing written and no password, code or key asked.  A value of its column's full width (in characters, not
// bytes) is stored whole.
TEST_P(AdminCommands, CommandsTakeWhatWasMeantOrNothing) {
    mustRun({QStringLiteral("init")});
    const auto refusal = [](const char* option, int width, const char* what) {
        return QStringLiteral("%1 is refused: %2 takes at most %3 characters and no tab, line break or other control character.")
            .arg(QLatin1String(what), QLatin1String(option))
            .arg(width);
    };
    const QString name = QStringLiteral("ST. ALDEN GENERAL HOSPITAL");
    const QString address = QStringLiteral("12 Pier Road, Port Alden");
    const auto user = [](const QString& code, const QString& last, const QString& first, const QStringList& more = {}) {
        return QStringList{QStringLiteral("user"), code, QStringLiteral("--last"), last, QStringLiteral("--first"), first} + more;
    };
    const QString longSite(30, QLatin1Char('S'));
    const auto missing = [](const char* what, const char* option) {
        return QStringLiteral("%1 is missing: give it with %2.").arg(QLatin1String(what), QLatin1String(option));
    };
    const auto missingWord = [](const char* what, const char* word) {
        return QStringLiteral("%1 is missing: give it as %2.").arg(QLatin1String(what), QLatin1String(word));
    };
    const struct {
        const char* name;
        QStringList args;
        QString sentence;
        QString usage = kUsageLine;
    } cases[] = {
        {"unquoted",
         {QStringLiteral("hospital"), QStringLiteral("ST."), QStringLiteral("ELSEWHERE"), QStringLiteral("GENERAL"),
          QStringLiteral("--address"), QStringLiteral("1"), QStringLiteral("MAIN"), QStringLiteral("ST"), QStringLiteral("--site"),
          QStringLiteral("ZOKEL")},
         QStringLiteral("Words left over: \"ELSEWHERE\" \"GENERAL\" \"MAIN\" \"ST\"; a name or an address of several words goes in "
                        "quotes.")},
        {"an option twice",
         hospitalArgs(name, address, QStringLiteral("ZOKEL")) << QStringLiteral("--site") << QStringLiteral("TOV"),
         QStringLiteral("Words left over: \"--site\" \"TOV\"; a name or an address of several words goes in quotes.")},
        {"a misspelt option",
         hospitalArgs(name, address, QStringLiteral("ZOKEL")) << QStringLiteral("--adress") << QStringLiteral("X"),
         QStringLiteral("Words left over: \"--adress\" \"X\"; a name or an address of several words goes in quotes.")},
        {"name too long", hospitalArgs(QString(101, QLatin1Char('N')), address, QStringLiteral("ZOKEL")),
         refusal("NAME", 100, "The hospital's name")},
        {"address too long", hospitalArgs(name, QString(201, QLatin1Char('A')), QStringLiteral("ZOKEL")),
         refusal("--address", 200, "The hospital's address")},
        {"site too long", hospitalArgs(name, address, QString(21, QLatin1Char('S'))),
         refusal("--site", 20, "The client-site code")},
        {"tab in the name", hospitalArgs(QStringLiteral("ST.\tALDEN"), address, QStringLiteral("ZOKEL")),
         refusal("NAME", 100, "The hospital's name")},
        {"line break in the address", hospitalArgs(name, QStringLiteral("12 Pier Road\nPort Alden"), QStringLiteral("ZOKEL")),
         refusal("--address", 200, "The hospital's address")},
        {"control character in the site", hospitalArgs(name, address, QStringLiteral("ZO\x01KEL")),
         refusal("--site", 20, "The client-site code")},
        {"line separator in the name", hospitalArgs(QStringLiteral("ST.") + QChar(0x2028) + QStringLiteral("ALDEN"), address,
                                                    QStringLiteral("ZOKEL")),
         refusal("NAME", 100, "The hospital's name")},
        {"site unquoted", {QStringLiteral("site"), QStringLiteral("ZO"), QStringLiteral("KEL")},
         QStringLiteral("Words left over: \"KEL\"; a code of several words goes in quotes."), kSiteUsage},
        {"address followed by another option",
         {QStringLiteral("hospital"), name, QStringLiteral("--address"), QStringLiteral("--site"), QStringLiteral("ZOKEL")},
         missing("The hospital's address", "--address TEXT")},
        {"site code given last without it", {QStringLiteral("hospital"), name, QStringLiteral("--address"), address, QStringLiteral("--site")},
         missing("The client-site code", "--site CODE")},
        {"site with a tab", {QStringLiteral("site"), QStringLiteral("ZO\tKEL")}, refusal("CODE", 20, "The client-site code"),
         kSiteUsage},
        {"site too long", {QStringLiteral("site"), longSite}, refusal("CODE", 20, "The client-site code"), kSiteUsage},
        {"demo site unquoted", {QStringLiteral("demo"), QStringLiteral("--site"), QStringLiteral("ZO"), QStringLiteral("KEL")},
         QStringLiteral("Words left over: \"KEL\"; a site code of several words goes in quotes."), kDemoUsage},
        {"demo site with a tab", {QStringLiteral("demo"), QStringLiteral("--site"), QStringLiteral("ZO\tKEL")},
         refusal("--site", 20, "The client-site code"), kDemoUsage},
        {"demo site too long", {QStringLiteral("demo"), QStringLiteral("--site"), longSite},
         refusal("--site", 20, "The client-site code"), kDemoUsage},
        {"user code too long", user(QString(21, QLatin1Char('7')), QStringLiteral("REYES"), QStringLiteral("ANA")),
         refusal("CODE", 20, "The employee code"), kUserUsage},
        {"last name too long", user(QStringLiteral("1001"), QString(61, QLatin1Char('R')), QStringLiteral("ANA")),
         refusal("--last", 60, "The last name"), kUserUsage},
        {"tab in the first name", user(QStringLiteral("1001"), QStringLiteral("REYES"), QStringLiteral("A\tNA")),
         refusal("--first", 60, "The first name"), kUserUsage},
        {"line break in the middle name",
         user(QStringLiteral("1001"), QStringLiteral("REYES"), QStringLiteral("ANA"), {QStringLiteral("--middle"), QStringLiteral("M\nS")}),
         refusal("--middle", 60, "The middle name"), kUserUsage},
        {"department too long",
         user(QStringLiteral("1001"), QStringLiteral("REYES"), QStringLiteral("ANA"), {QStringLiteral("--dept"), QString(11, QLatin1Char('Z'))}),
         refusal("--dept", 10, "The department"), kUserUsage},
        {"user name unquoted", user(QStringLiteral("1001"), QStringLiteral("DELA"), QStringLiteral("ANA"), {QStringLiteral("CRUZ")}),
         QStringLiteral("Words left over: \"CRUZ\"; a name of several words goes in quotes."), kUserUsage},
        {"middle name given last without it",
         user(QStringLiteral("1001"), QStringLiteral("REYES"), QStringLiteral("ANA"), {QStringLiteral("--middle")}),
         missing("The middle name", "--middle NAME"), kUserUsage},
        {"department given last without it",
         user(QStringLiteral("1001"), QStringLiteral("REYES"), QStringLiteral("ANA"), {QStringLiteral("--dept")}),
         missing("The department", "--dept ZQ"), kUserUsage},
        {"last name followed by another option",
         {QStringLiteral("user"), QStringLiteral("1001"), QStringLiteral("--last"), QStringLiteral("--first"), QStringLiteral("ANA")},
         missing("The last name", "--last NAME"), kUserUsage},
        {"no first name", {QStringLiteral("user"), QStringLiteral("1001"), QStringLiteral("--last"), QStringLiteral("REYES")},
         missing("The first name", "--first NAME"), kUserUsage},
        {"blank department", user(QStringLiteral("1001"), QStringLiteral("REYES"), QStringLiteral("ANA"), {QStringLiteral("--dept"), QStringLiteral(" ")}),
         missing("The department", "--dept ZQ"), kUserUsage},
        {"no employee code", {QStringLiteral("user"), QStringLiteral("--last"), QStringLiteral("REYES"), QStringLiteral("--first"), QStringLiteral("ANA")},
         missingWord("The employee code", "CODE"), kUserUsage},
        {"blank employee code", user(QStringLiteral(" "), QStringLiteral("REYES"), QStringLiteral("ANA")),
         missingWord("The employee code", "CODE"), kUserUsage},
        {"no site code", {QStringLiteral("site")}, missingWord("The client-site code", "CODE"), kSiteUsage},
        {"blank site code", {QStringLiteral("site"), QString()}, missingWord("The client-site code", "CODE"), kSiteUsage},
        {"no access-code user", {QStringLiteral("access-code")}, missingWord("The employee code", "CODE"),
         QStringLiteral("usage: orvan-admin [--db TEXT] access-code CODE\n")},
        {"blank assessment number", {QStringLiteral("pay-assessment"), QStringLiteral("\t")}, missingWord("The assessment number", "NUMBER"),
         QStringLiteral("usage: orvan-admin [--db TEXT] pay-assessment NUMBER\n")},
        {"no start value", {QStringLiteral("scramble-key")}, missingWord("The start value", "START"),
         QStringLiteral("usage: orvan-admin [--db TEXT] scramble-key START\n")},
    };
    const auto before = contents(kSetUpTables);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramOutcome r = admin(c.args, "a password\n");
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err.toStdString(), (c.sentence + QLatin1Char('\n') + c.usage).toStdString());
        EXPECT_EQ(r.out.toStdString(), "");
        expectKept(before);
    }

    // Each column's full width, in characters a byte apart from their UTF-8.
    const QString wholeName = QString(100, QChar(0x00D1));
    const QString wholeAddress = QString(199, QLatin1Char('A')) + QChar(0x00C9);
    const QString wholeSite = QString(20, QLatin1Char('Z'));
    const ProgramOutcome whole = admin(hospitalArgs(wholeName, wholeAddress, wholeSite));
    ASSERT_EQ(whole.code, 0) << whole.err.toStdString();
    const db::Recordset stored = db().query(QStringLiteral("SELECT Company, Address1, ClientName FROM PATIENT_DATA.tbHospitalInfo"));
    ASSERT_EQ(stored.recordCount(), 1);
    EXPECT_EQ(stored.text(0, QStringLiteral("Company")), wholeName);
    EXPECT_EQ(stored.text(0, QStringLiteral("Address1")), wholeAddress);
    EXPECT_EQ(stored.text(0, QStringLiteral("ClientName")), wholeSite);
    const QString otherSite = QString(19, QLatin1Char('T')) + QChar(0x00D1);
    mustRun({QStringLiteral("site"), otherSite});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo")).toString(), otherSite);
    const QString wholeCode = QString(19, QLatin1Char('7')) + QChar(0x00D1);
    const QString wholeLast = QString(60, QChar(0x00D1));
    const QString wholeFirst = QString(59, QLatin1Char('A')) + QChar(0x00C9);
    mustRun(user(wholeCode, wholeLast, wholeFirst), "a password\n");
    const db::Recordset users = db().query(QStringLiteral("SELECT EmployeeID, Lastname, FirstName FROM PASSWORD.tbPasswordMaster"));
    ASSERT_EQ(users.recordCount(), 1);
    EXPECT_EQ(users.text(0, QStringLiteral("EmployeeID")), wholeCode);
    EXPECT_EQ(users.text(0, QStringLiteral("Lastname")), wholeLast);
    EXPECT_EQ(users.text(0, QStringLiteral("FirstName")), wholeFirst);
}

// Databases whose numbering and section set-up exist already (a hospital
// that ran the section before, or another program that made them): the
// set-up adds the hospital record and keeps every number where it is.
TEST_P(AdminCommands, HospitalKeepsTheCountersAndSlipSetUpItFinds) {
    mustRun({QStringLiteral("init")});
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanCounter (CounterName, CounterValue) VALUES ('REQUESTNUM', 57)"));
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanCounter (CounterName, CounterValue) VALUES ('CHARGESLIP', 12)"));
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanSlip (SlipKey, ChargeSlip) VALUES (1, 9)"));
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbChargeSlipSetUp (DepartmentCode, IPDPrefix, OPDPrefix, IPDSlip, "
                                "OPDSlip, SlipDigits) VALUES ('ZQ', 'QI', 'QO', 33, 44, 6)"));
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbHospitalInfo (HolidayRate, IsMarkup) VALUES (25, 1)"));
    const QStringList kept = {QStringLiteral("CLINICAL_AREA.tbOrvanCounter"), QStringLiteral("CLINICAL_AREA.tbOrvanSlip"),
                              QStringLiteral("CLINICAL_AREA.tbChargeSlipSetUp"), QStringLiteral("CLINICAL_AREA.tbHospitalInfo")};
    const auto before = contents(kept);

    const ProgramOutcome r =
        admin(hospitalArgs(QStringLiteral("ST. ALDEN GENERAL HOSPITAL"), QStringLiteral("12 Pier Road"), QStringLiteral("ZOKEL")));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    expectKept(before);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Section set-up: the row already there is kept."))) << r.out.toStdString();
    for (const char* made : {"Request numbers", "Charge slips", "Cash charge slips", "Charge-slip set-up"})
        EXPECT_FALSE(r.out.contains(QString::fromLatin1(made))) << made << " in " << r.out.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Company FROM PATIENT_DATA.tbHospitalInfo")).toString(),
              QStringLiteral("ST. ALDEN GENERAL HOSPITAL"));
}

// Two set-ups of new databases at the same moment, ten times: the second
// waits for the first and gets the sentence a second run gets; one hospital
// record and one catalogue of rights stay.  The two meet in every round: the
// test holds the hospital record's table (on SQLite every file's turn) until
// both wait for it, then lets go.
TEST_P(AdminCommands, TwoHospitalSetUpsAtOnceMakeOneRecord) {
    mustRun({QStringLiteral("init")});
    const int rights = [&] {
        mustRun(hospitalArgs(QStringLiteral("FIRST"), QStringLiteral("1 Road"), QStringLiteral("ZOKEL")));
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanUserSettings")).toInt();
    }();
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        for (const char* table : {"PATIENT_DATA.tbHospitalInfo", "CLINICAL_AREA.tbHospitalInfo", "CLINICAL_AREA.tbOrvanUserSettings"})
            db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        QProcess one, two;
        const QStringList base{QStringLiteral("--db"), options().toString()};
        {
            db::Transaction held(db());
            if (isPostgres()) {   // sent as it is: a lock statement cannot be prepared
                ASSERT_TRUE(QSqlQuery(db().raw()).exec(QStringLiteral("LOCK TABLE PATIENT_DATA.tbHospitalInfo IN ACCESS EXCLUSIVE MODE")));
            }
            const quint64 drawn = placesDrawn();
            ASSERT_TRUE(startProgram(one, QStringLiteral("orvan-admin"),
                                     base + hospitalArgs(QStringLiteral("ST. ALDEN"), QStringLiteral("1 Pier Road"), QStringLiteral("ONE"))));
            ASSERT_TRUE(startProgram(two, QStringLiteral("orvan-admin"),
                                     base + hospitalArgs(QStringLiteral("ST. BRIGID"), QStringLiteral("2 Pier Road"), QStringLiteral("TWO"))));
            ASSERT_TRUE(waitBehindTheTest(2, drawn, {&one, &two})) << "the two set-ups did not both wait for the hospital record";
        }
        const ProgramOutcome r[] = {programOutcome(one), programOutcome(two)};
        ASSERT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo")).toInt(), 1);
        const QString site = db().scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo")).toString();
        const int won = site == QLatin1String("ONE") ? 0 : 1;
        EXPECT_EQ(r[won].code, 0) << r[won].err.toStdString();
        EXPECT_EQ(r[1 - won].code, 1);
        EXPECT_EQ(r[1 - won].err.toStdString(),
                  QStringLiteral("orvan-admin: The databases hold a hospital record already (%1, site %2); it is kept as it is. "
                                 "%4 --db %3 site CODE changes the site code.\n")
                      .arg(won == 0 ? QStringLiteral("ST. ALDEN") : QStringLiteral("ST. BRIGID"), site, options().toString(),
                           calledAs(QStringLiteral("orvan-admin")))
                      .toStdString());
        EXPECT_EQ(r[1 - won].out.toStdString(), "");
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanUserSettings")).toInt(), rights);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbHospitalInfo")).toInt(), 1);
    }
}

// A demo that runs while a hospital is being set up: it waits for the
// set-up's commit and is refused by the record it finds then, never
// replaces the record (the demo had found none before it began).
TEST_P(AdminCommands, ADemoAtOnceWithAHospitalSetUpKeepsItsRecord) {
    mustRun({QStringLiteral("init")});
    QProcess demo;
    {
        // The set-up's transaction, in the record's turn as `hospital` takes
        // it (on SQLite every file's turn in the saves' queue).
        db::Transaction setUp(db());
        db().takeCounterTurn(QStringLiteral("PATIENT_DATA.tbHospitalInfo"));
        const quint64 drawn = placesDrawn();
        ASSERT_TRUE(startProgram(demo, QStringLiteral("orvan-admin"),
                                 {QStringLiteral("--db"), options().toString(), QStringLiteral("demo"), QStringLiteral("--patients"),
                                  QStringLiteral("3")}));
        // Until the demo waits for that turn: it has looked for a record by
        // then, and found none.
        ASSERT_TRUE(waitBehindTheTest(1, drawn, {&demo})) << "the demo did not wait for the hospital record's turn";
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company, Address1, ClientName) VALUES "
                                    "('ST. ALDEN GENERAL HOSPITAL', '12 Pier Road', 'ZOKEL')"));
        setUp.commit();
    }
    const ProgramOutcome r = programOutcome(demo);
    EXPECT_EQ(r.code, 1) << r.out.toStdString();
    EXPECT_EQ(r.err.toStdString(),
              "The databases hold the hospital record of ST. ALDEN GENERAL HOSPITAL (site ZOKEL), which the demo did not load. "
              "The demo loads only into empty databases or over an earlier demo: nothing was changed.\n");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Company FROM PATIENT_DATA.tbHospitalInfo")).toString(),
              QStringLiteral("ST. ALDEN GENERAL HOSPITAL"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbMaster")).toInt(), 0);
}

// What the demo would replace and what holds a hospital's secrets.
const QStringList kHospitalTables = {
    QStringLiteral("PATIENT_DATA.tbHospitalInfo"), QStringLiteral("PATIENT_DATA.tbMaster"),
    QStringLiteral("PATIENT_DATA.tbPatient"),      QStringLiteral("PATIENT_DATA.tbOutPatient"),
    QStringLiteral("CLINICAL_AREA.tbHospitalInfo"), QStringLiteral("PASSWORD.tbPasswordMaster"),
    QStringLiteral("PASSWORD.tbUserAccessCode"),   QStringLiteral("CLINICAL_AREA.tbOrvanSecuritySettings"),
    QStringLiteral("CLINICAL_AREA.tbOrvanCounter"), QStringLiteral("INVENTORY.tbInvMaster"),
    QStringLiteral("INVENTORY.tbInvent")};
const QString kKept = QStringLiteral(" The demo loads only into empty databases or over an earlier demo: nothing was changed.\n");

// A hospital's own databases (its record, its user and secrets, a patient
// and an item in stock its other programs put in), and databases holding
// patients before any hospital record: `demo` refuses, with or without a
// site, and every row and secret stays.
TEST_P(AdminCommands, DemoNeverReplacesAHospitalsData) {
    mustRun({QStringLiteral("init")});
    mustRun(hospitalArgs(QStringLiteral("ST. ALDEN GENERAL HOSPITAL"), QStringLiteral("12 Pier Road"), QStringLiteral("ZOKEL")));
    mustRun({QStringLiteral("user"), QStringLiteral("1001"), QStringLiteral("--last"), QStringLiteral("REYES"),
             QStringLiteral("--first"), QStringLiteral("ANA")},
            "own password\n");
    mustRun({QStringLiteral("admin-password")}, "ZOKELown-admin\n");
    mustRun({QStringLiteral("access-code"), QStringLiteral("1001")}, "4321\n");
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('H100', 'DELA CRUZ', 'JUAN')"));
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID) VALUES ('240001', 'H100', '301')"));
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, Status) VALUES ('H-PH1', 'SALBUTAMOL NEB', 1)"));
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand) VALUES ('H-PH1', 'PH', 40)"));

    const auto before = contents(kHospitalTables);
    for (const QStringList& args : {QStringList{QStringLiteral("demo")},
                                    QStringList{QStringLiteral("demo"), QStringLiteral("--site"), QStringLiteral("TOV")}}) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const ProgramOutcome r = admin(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err.toStdString(), ("The databases hold the hospital record of ST. ALDEN GENERAL HOSPITAL (site ZOKEL), which "
                                        "the demo did not load." + kKept).toStdString());
        EXPECT_EQ(r.out.toStdString(), "");
        expectKept(before);
    }

    // Without a hospital record (patients the other programs put in before
    // the set-up; a user, the administrator password and an access code
    // made right after init; what the set-up wrote beside the hospital
    // record: the section's switches, the rights catalogue, the slips'
    // set-up and the key; the item master and stock the inventory's
    // programs keep, which the demo's inventory replaces): each refused
    // alone, then taken away.  What init writes alone is no reason to
    // refuse.
    db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbHospitalInfo"));
    const struct {
        const char* sentence;
        QStringList takenAway;
    } unrecorded[] = {
        {"The databases hold patients the demo did not load.", {QStringLiteral("DELETE FROM PATIENT_DATA.tbPatient")}},
        // A patient of the master list alone, never admitted.
        {"The databases hold patients the demo did not load.", {QStringLiteral("DELETE FROM PATIENT_DATA.tbMaster")}},
        {"The databases hold users the demo did not load.", {QStringLiteral("DELETE FROM PASSWORD.tbPasswordMaster")}},
        {"The databases hold an administrator password the demo did not set.",
         {QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanSecuritySettings WHERE SettingName = 'AdminPasswordHash'")}},
        {"The databases hold access codes the demo did not set.", {QStringLiteral("DELETE FROM PASSWORD.tbUserAccessCode")}},
        {"The databases hold rows the demo did not load (in CLINICAL_AREA.tbChargeSlipSetUp, CLINICAL_AREA.tbHospitalInfo, "
         "CLINICAL_AREA.tbOrvanSecuritySettings, CLINICAL_AREA.tbOrvanSlip, 3 more).",
         {QStringLiteral("DELETE FROM CLINICAL_AREA.tbHospitalInfo"), QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanUserSettings"),
          QStringLiteral("DELETE FROM CLINICAL_AREA.tbChargeSlipSetUp"), QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanCounter"),
          QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanSlip"), QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanSecuritySettings"),
          QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanUserRights"), QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogin")}},
        {"The databases hold rows the demo did not load (in INVENTORY.tbInvent, INVENTORY.tbInvMaster).",
         {QStringLiteral("DELETE FROM INVENTORY.tbInvent"), QStringLiteral("DELETE FROM INVENTORY.tbInvMaster")}},
    };
    for (const auto& u : unrecorded) {
        SCOPED_TRACE(u.sentence);
        const auto held = contents(kHospitalTables);
        const ProgramOutcome r = admin({QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("5")});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err.toStdString(), (QString::fromLatin1(u.sentence) + kKept).toStdString());
        expectKept(held);
        for (const QString& statement : u.takenAway)
            db().execute(statement);
    }
    const ProgramOutcome loaded = admin({QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("5")});
    EXPECT_EQ(loaded.code, 0) << loaded.err.toStdString();
}

// The demo loads into an empty schema and over an earlier demo, also one
// used since (a walk-in added) and with another site.
TEST_P(AdminCommands, DemoLoadsIntoEmptyDatabasesAndOverAnEarlierDemo) {
    mustRun({QStringLiteral("init")});
    mustRun({QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("20")});
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('W1', 'WALK', 'IN')"));
    const ProgramOutcome again =
        admin({QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("30"), QStringLiteral("--site"), QStringLiteral("TOV")});
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.startsWith(QStringLiteral("Demo hospital loaded (30 patients, site TOV)"))) << again.out.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo")).toString(), QStringLiteral("TOV"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbMaster")).toInt(), 30);
}

// What the databases are made of: the SQLite folder's files, or the
// PostgreSQL database's schemas and tables.
QStringList madeIn(db::Connection& c) {
    if (c.backend() == db::Backend::Sqlite)
        return QDir(c.options().sqliteFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QStringList all;
    const db::Recordset rs = c.query(QStringLiteral(
        "SELECT n.nspname || '.' || COALESCE(r.relname, '') AS made FROM pg_catalog.pg_namespace n "
        "LEFT JOIN pg_catalog.pg_class r ON r.relnamespace = n.oid "
        "WHERE n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema' ORDER BY 1"));
    for (int i = 0; i < rs.recordCount(); ++i)
        all << rs.text(i, QStringLiteral("made"));
    return all;
}

const QString kNoLogIn = QStringLiteral(
    "The databases hold rows (in PATIENT_DATA.tbHospitalInfo, PATIENT_DATA.tbMaster) but not the log-in table "
    "PASSWORD.tbPasswordMaster%1: they are no empty databases, and no demo is loaded over them. Restore the log-in table "
    "from the hospital's backup.\n");

// Databases that lost their log-in table but hold a hospital record and a
// patient of the master list (no admission): of today's shape, of the older
// shape (no schema versions), and on SQLite a folder whose PASSWORD.db was
// lost.  has-schema ends with 1 (so run.sh loads no demo and starts
// nothing), orvan says the same at its start, and demo refuses: every row
// kept, no file, schema or table made.
TEST_P(AdminCommands, RowsWithoutTheLogInTableAreNoEmptyDatabases) {
    const struct {
        const char* name;
        bool older;      // no schema versions
        bool fileLost;   // SQLite: PASSWORD.db gone from the folder
    } cases[] = {{"today's shape", false, false}, {"older shape", true, false}, {"today's shape, file lost", false, true},
                 {"older shape, file lost", true, true}};
    for (const auto& shape : cases) {
        if (shape.fileLost && isPostgres())
            continue;
        SCOPED_TRACE(shape.name);
        auto c = openScratch();
        const QString where = c->connectionString();
        const QString passwordFile = QDir(c->options().sqliteFolder).filePath(QStringLiteral("PASSWORD.db"));
        ASSERT_EQ(admin({QStringLiteral("init")}, {}, where).code, 0);
        c->execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company, Address1, ClientName) VALUES "
                                  "('ST. ALDEN GENERAL HOSPITAL', '12 Pier Road', 'ZOKEL')"));
        c->execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('H100', 'DELA CRUZ', 'JUAN')"));
        if (shape.older)
            c->execute(QStringLiteral("DROP TABLE CLINICAL_AREA.tbOrvanSchemaVersion"));
        if (shape.fileLost)
            ASSERT_TRUE(QFile::remove(passwordFile));   // the test's connection keeps its copy open
        else
            c->execute(QStringLiteral("DROP TABLE PASSWORD.tbPasswordMaster"));
        const QString sentence = kNoLogIn.arg(shape.fileLost ? QStringLiteral(" (there is no %1)").arg(passwordFile) : QString());
        const auto before = contents(*c, {QStringLiteral("PATIENT_DATA.tbHospitalInfo"), QStringLiteral("PATIENT_DATA.tbMaster")});
        const QStringList made = madeIn(*c);

        const ProgramOutcome schema = admin({QStringLiteral("has-schema")}, {}, where);
        EXPECT_EQ(schema.code, 1);
        EXPECT_EQ(schema.err.toStdString(), sentence.toStdString());
        for (const QStringList& args : {QStringList{QStringLiteral("demo")},
                                        QStringList{QStringLiteral("demo"), QStringLiteral("--site"), QStringLiteral("TOV")}}) {
            const ProgramOutcome r = admin(args, {}, where);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.err.toStdString(), sentence.toStdString());
            EXPECT_EQ(r.out.toStdString(), "");
        }
        QProcessEnvironment offscreen;
        offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const ProgramOutcome start = runProgram(QStringLiteral("orvan"), {QStringLiteral("--db"), where}, {}, offscreen);
        EXPECT_EQ(start.code, 1);
        EXPECT_TRUE(start.err.contains(QStringLiteral("orvan: ") + sentence)) << start.err.toStdString();
        expectKept(*c, before);
        EXPECT_EQ(madeIn(*c), made);
    }
}

// A folder that lost another file than PASSWORD.db (its log-in table and
// users are there): refused the same way, naming the file it lacks, never
// the log-in table; nothing is made.
TEST_P(AdminCommands, AFolderMissingAnotherFileNamesThatFile) {
    if (isPostgres())
        GTEST_SKIP() << "a SQLite folder's files";
    for (const char* lost : {"INVENTORY.db", "SUITE.db"}) {
        SCOPED_TRACE(lost);
        auto c = openScratch();
        const QString where = c->connectionString();
        ASSERT_EQ(admin({QStringLiteral("init")}, {}, where).code, 0);
        c->execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('H100', 'DELA CRUZ', 'JUAN')"));
        c->execute(QStringLiteral("INSERT INTO PASSWORD.tbPasswordMaster (EmployeeID, LastName, FirstName) VALUES ('U1', 'REYES', 'ANA')"));
        const QString file = QDir(c->options().sqliteFolder).filePath(QString::fromLatin1(lost));
        ASSERT_TRUE(QFile::remove(file));   // the test's connection keeps its copy open
        const QString sentence =
            QStringLiteral("The databases hold rows (in PASSWORD.tbPasswordMaster, PATIENT_DATA.tbMaster) but not all of their "
                           "files (there is no %1): they are no empty databases, and no demo is loaded over them. Restore the "
                           "missing files from the hospital's backup.\n")
                .arg(file);
        const QStringList made = madeIn(*c);
        for (const QStringList& args : {QStringList{QStringLiteral("has-schema")}, QStringList{QStringLiteral("demo")}}) {
            const ProgramOutcome r = admin(args, {}, where);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.err.toStdString(), sentence.toStdString());
        }
        QProcessEnvironment offscreen;
        offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const ProgramOutcome start = runProgram(QStringLiteral("orvan"), {QStringLiteral("--db"), where}, {}, offscreen);
        EXPECT_EQ(start.code, 1);
        EXPECT_TRUE(start.err.contains(QStringLiteral("orvan: ") + sentence)) << start.err.toStdString();
        EXPECT_EQ(madeIn(*c), made);
    }
}

// An init schema where the hospital's other programs put exams and doctors
// before any hospital record: demo refuses and keeps them.  On empty
// databases, an init schema and over a demo it loads as before, and
// has-schema tells the init schema (0) from empty databases (3).
TEST_P(AdminCommands, DemoRefusesMastersItDidNotLoad) {
    EXPECT_EQ(admin({QStringLiteral("has-schema")}).code, 3);
    mustRun({QStringLiteral("init")});
    EXPECT_EQ(admin({QStringLiteral("has-schema")}).code, 0);
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID) VALUES ('X1', 'ABG', 'ZQ')"));
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName) VALUES ('D1', 'SANTOS')"));
    const QStringList masters = {QStringLiteral("BUILD_FILE.tbCoVekExam"), QStringLiteral("BUILD_FILE.tbCoDoctor")};
    const auto before = contents(masters);
    const QStringList made = madeIn(db());
    const ProgramOutcome r = admin({QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("5")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.toStdString(),
              ("The databases hold rows the demo did not load (in BUILD_FILE.tbCoDoctor, BUILD_FILE.tbCoVekExam)." + kKept).toStdString());
    expectKept(before);
    EXPECT_EQ(madeIn(db()), made);
    EXPECT_EQ(admin({QStringLiteral("has-schema")}).code, 0);

    for (const QString& t : masters)
        db().execute(QStringLiteral("DELETE FROM ") + t);
    mustRun({QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("5")});
    EXPECT_EQ(admin({QStringLiteral("has-schema")}).code, 0);

    // Empty databases, no init: has-schema 3, and the demo loads.
    auto empty = openScratch();
    EXPECT_EQ(admin({QStringLiteral("has-schema")}, {}, empty->connectionString()).code, 3);
    const ProgramOutcome fresh = admin({QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("5")}, {}, empty->connectionString());
    ASSERT_EQ(fresh.code, 0) << fresh.err.toStdString();
    EXPECT_TRUE(fresh.out.startsWith(QStringLiteral("Demo hospital loaded (5 patients, site ZOKEL)"))) << fresh.out.toStdString();
    EXPECT_EQ(admin({QStringLiteral("has-schema")}, {}, empty->connectionString()).code, 0);
}

// The last commands' values and the databases' state, on a hospital's
// databases: a value a command cannot take (a count or a start value that is
// no number or out of range, a value too long or holding a tab, words left
// over) is refused with its sentence and the command's usage line; a user
// that is not there, and databases that are busy or (PostgreSQL) take no
// changes, are said before any secret is asked.  Nothing is written.
TEST_P(AdminCommands, LastCommandsRefuseWhatTheyCannotTakeBeforeAskingASecret) {
    mustRun({QStringLiteral("init")});
    mustRun(hospitalArgs(QStringLiteral("ST. ALDEN GENERAL HOSPITAL"), QStringLiteral("12 Pier Road"), QStringLiteral("ZOKEL")));
    mustRun({QStringLiteral("user"), QStringLiteral("1001"), QStringLiteral("--last"), QStringLiteral("REYES"),
             QStringLiteral("--first"), QStringLiteral("ANA")},
            "own password\n");
    mustRun({QStringLiteral("admin-password")}, "ZOKELown-admin\n");
    mustRun({QStringLiteral("access-code"), QStringLiteral("1001")}, "4321\n");
    const QStringList tables = kSetUpTables + QStringList{QStringLiteral("PASSWORD.tbUserAccessCode"),
                                                          QStringLiteral("BILLING.tbCashAssessment"),
                                                          QStringLiteral("PATIENT_DATA.tbMaster")};
    const auto before = contents(tables);
    const auto usageOf = [](const char* line) { return QStringLiteral("\nusage: orvan-admin [--db TEXT] %1\n").arg(QLatin1String(line)); };
    const QString patients = QStringLiteral("The number of patients is refused: --patients takes a whole number from 1 to 10000.") +
                             usageOf("demo [--patients N] [--site CODE]");
    const QString start = QStringLiteral("The start value is refused: START takes a whole number from 16 to 255.") +
                          usageOf("scramble-key START");
    const auto tooLong = [](const char* what, const char* option) {
        return QStringLiteral("%1 is refused: %2 takes at most 20 characters and no tab, line break or other control character.")
            .arg(QLatin1String(what), QLatin1String(option));
    };
    const struct {
        const char* name;
        QStringList args;
        QString err;
        int code = 2;
    } cases[] = {
        {"demo, patients no number", {QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("abc")}, patients},
        {"demo, patients below one", {QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("-5")}, patients},
        {"demo, no patients", {QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("0")}, patients},
        {"demo, too many patients", {QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("10001")}, patients},
        {"demo, patients without their number", {QStringLiteral("demo"), QStringLiteral("--site"), QStringLiteral("TOV"),
                                                 QStringLiteral("--patients")},
         QStringLiteral("The number of patients is missing: give it with --patients N.") + usageOf("demo [--patients N] [--site CODE]")},
        {"demo, site without its code", {QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("5"), QStringLiteral("--site")},
         QStringLiteral("The client-site code is missing: give it with --site CODE.") + usageOf("demo [--patients N] [--site CODE]")},
        {"pay-assessment, words left over", {QStringLiteral("pay-assessment"), QStringLiteral("7"), QStringLiteral("8")},
         QStringLiteral("Words left over: \"8\"; one assessment is paid at a time.") + usageOf("pay-assessment NUMBER")},
        {"pay-assessment, number too long", {QStringLiteral("pay-assessment"), QString(21, QLatin1Char('7'))},
         tooLong("The assessment number", "NUMBER") + usageOf("pay-assessment NUMBER")},
        {"access-code, words left over", {QStringLiteral("access-code"), QStringLiteral("1001"), QStringLiteral("4321")},
         QStringLiteral("Words left over: \"4321\"; the code itself is asked, never given on the command line.") +
             usageOf("access-code CODE")},
        {"access-code, code with a tab", {QStringLiteral("access-code"), QStringLiteral("10\t01")},
         tooLong("The employee code", "CODE") + usageOf("access-code CODE")},
        {"access-code, no such user", {QStringLiteral("access-code"), QStringLiteral("2002")},
         QStringLiteral("There is no user 2002: make the user with %2 --db %1 user CODE --last NAME --first NAME first.\n")
             .arg(options().toString(), calledAs(QStringLiteral("orvan-admin"))),
         1},
        {"scramble-key, words left over", {QStringLiteral("scramble-key"), QStringLiteral("20"), QStringLiteral("ABCDEFGHIJKLM")},
         QStringLiteral("Words left over: \"ABCDEFGHIJKLM\"; the key itself is asked, never given on the command line.") +
             usageOf("scramble-key START")},
        {"scramble-key, start no number", {QStringLiteral("scramble-key"), QStringLiteral("abc")}, start},
        {"scramble-key, start too small", {QStringLiteral("scramble-key"), QStringLiteral("15")}, start},
        {"scramble-key, start too large", {QStringLiteral("scramble-key"), QStringLiteral("256")}, start},
        {"admin-password, words left over", {QStringLiteral("admin-password"), QStringLiteral("secret")},
         QStringLiteral("Words left over: \"secret\"; the command takes none.") + usageOf("admin-password")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramOutcome r = admin(c.args, "ABCDEFGHIJKLM\n");
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err.toStdString(), c.err.toStdString());
        EXPECT_EQ(r.out.toStdString(), "");
        expectKept(before);
    }

    // The commands that ask a secret, on databases that cannot take it now:
    // all at once, each waiting its own time.
    const QList<QStringList> secretCommands = {
        {QStringLiteral("user"), QStringLiteral("1001"), QStringLiteral("--last"), QStringLiteral("REYES"), QStringLiteral("--first"),
         QStringLiteral("ANA")},
        {QStringLiteral("admin-password")},
        {QStringLiteral("access-code"), QStringLiteral("1001")},
        {QStringLiteral("scramble-key"), QStringLiteral("20")}};
    const auto allAtOnce = [&](const QString& sentence) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (const QStringList& args : secretCommands) {
            running.push_back(std::make_unique<QProcess>());
            ASSERT_TRUE(startProgram(*running.back(), QStringLiteral("orvan-admin"),
                                     QStringList{QStringLiteral("--db"), options().toString()} + args, "ABCDEFGHIJKLM\n"));
        }
        for (size_t i = 0; i < running.size(); ++i) {
            SCOPED_TRACE(secretCommands[qsizetype(i)].first().toStdString());
            const ProgramOutcome r = programOutcome(*running[i]);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.err.toStdString(), ("orvan-admin: " + sentence + "\n").toStdString());
            EXPECT_EQ(r.out.toStdString(), "");
        }
    };
    {
        SCOPED_TRACE("busy");
        // Another workstation holds the tables the commands write (reading them stays open).
        auto other = openAnother();
        QSqlDatabase holder;
        const QString holderName = QStringLiteral("admin-commands-holder");
        if (isPostgres()) {
            other->begin();
            // Sent as it is: a lock statement cannot be prepared.
            EXPECT_TRUE(QSqlQuery(other->raw()).exec(QStringLiteral(
                "LOCK TABLE PASSWORD.tbPasswordMaster, PASSWORD.tbUserAccessCode, CLINICAL_AREA.tbOrvanSecuritySettings "
                "IN EXCLUSIVE MODE")));
        } else {
            holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
            holder.setDatabaseName(QDir(options().sqliteFolder).filePath(QStringLiteral("PASSWORD.db")));
            EXPECT_TRUE(holder.open());
            EXPECT_TRUE(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")));
        }
        allAtOnce(db::Connection::lockedText());
        if (isPostgres()) {
            other->rollback();
        } else {
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
            holder.close();
            holder = QSqlDatabase();
            QSqlDatabase::removeDatabase(holderName);
        }
        expectKept(before);
    }
    if (isPostgres()) {
        SCOPED_TRACE("read-only");
        const QString name = db().scalar(QStringLiteral("SELECT quote_ident(current_database())")).toString();
        db().execute(QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(name));
        const auto writable = qScopeGuard(
            [&] { db().execute(QStringLiteral("ALTER DATABASE %1 RESET default_transaction_read_only").arg(name)); });
        allAtOnce(db::Connection::serverReadOnlyText());
        expectKept(before);
    }
}

// What init and hospital print as still to do, as lines to type: the set-up
// commands left, in the README's order, on the databases given; once they
// have run, User Rights while nobody holds a right (a grant that opens
// nothing counts as none); then nothing but the start.
const auto stepLines = [](const QString& where, const QStringList& steps) {
    QString lines = QStringLiteral("Next, in this order:\n");
    for (const QString& step : steps)
        lines += QStringLiteral("  ") + calledAs(QStringLiteral("orvan-admin")) + QStringLiteral(" --db ") + where + QLatin1Char(' ') +
                 step + QLatin1Char('\n');
    return lines;
};
const QString kRightsNext = QStringLiteral(
    "Next: User Rights, with the administrator password. Nobody holds a right yet, so every command stays closed: start the "
    "program, log in, click Quit Application, then User Rights, type the administrator password and grant the user's rights.\n"
    "  %2 --db %1\n");
const QString kNothingLeft = QStringLiteral("Nothing is left to set up. Start the program:\n  %2 --db %1\n");
const QString kHospitalStep = QStringLiteral("hospital NAME --address TEXT --site CODE");
const QString kUserStep = QStringLiteral("user CODE --last NAME --first NAME");

TEST_P(AdminCommands, InitNamesTheNextStepStillToDo) {
    const QString where = options().toString();
    const auto initSays = [&](const QString& expected) {
        const ProgramOutcome r = admin({QStringLiteral("init")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QString said = r.out.section(QLatin1Char('\n'), 1);
        EXPECT_EQ(said.toStdString(), expected.toStdString());
    };
    initSays(stepLines(where, {kHospitalStep, kUserStep, QStringLiteral("admin-password"), QStringLiteral("access-code CODE")}));
    mustRun(hospitalArgs(QStringLiteral("ST. ALDEN GENERAL HOSPITAL"), QStringLiteral("12 Pier Road"), QStringLiteral("ZOKEL")));
    initSays(stepLines(where, {kUserStep, QStringLiteral("admin-password"), QStringLiteral("access-code CODE")}));
    mustRun({QStringLiteral("user"), QStringLiteral("1001"), QStringLiteral("--last"), QStringLiteral("REYES"),
             QStringLiteral("--first"), QStringLiteral("ANA")},
            "own password\n");
    initSays(stepLines(where, {QStringLiteral("admin-password"), QStringLiteral("access-code CODE")}));
    mustRun({QStringLiteral("admin-password")}, "ZOKELown-admin\n");
    initSays(stepLines(where, {QStringLiteral("access-code CODE")}));
    mustRun({QStringLiteral("access-code"), QStringLiteral("1001")}, "4321\n");
    initSays(kRightsNext.arg(where, calledAs(QStringLiteral("orvan"))));
    // User Rights saved with nothing ticked, then with a right.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserRights (EmployeeID, EmployeeRights) VALUES ('1001', '')"));
    initSays(kRightsNext.arg(where, calledAs(QStringLiteral("orvan"))));
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanUserRights SET EmployeeRights = '|1' WHERE EmployeeID = '1001'"));
    initSays(kNothingLeft.arg(where, calledAs(QStringLiteral("orvan"))));
}

// hospital names the set-up steps still to do after it, as init does: none
// that the databases hold already.
TEST_P(AdminCommands, HospitalNamesTheStepsStillToDo) {
    mustRun({QStringLiteral("init")});
    const QString where = options().toString();
    const QStringList user{QStringLiteral("user"), QStringLiteral("1001"), QStringLiteral("--last"), QStringLiteral("REYES"),
                           QStringLiteral("--first"), QStringLiteral("ANA")};
    const auto hospitalSays = [&](const QString& expected) {
        const ProgramOutcome r = admin(hospitalArgs(QStringLiteral("ST. ALDEN GENERAL HOSPITAL"), QStringLiteral("12 Pier Road"),
                                                    QStringLiteral("ZOKEL")));
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const qsizetype next = r.out.indexOf(QRegularExpression(QStringLiteral("^(Next|Nothing)"), QRegularExpression::MultilineOption));
        EXPECT_EQ(r.out.mid(next).toStdString(), expected.toStdString());
        for (const char* table : {"PATIENT_DATA.tbHospitalInfo", "CLINICAL_AREA.tbHospitalInfo", "CLINICAL_AREA.tbOrvanUserSettings"})
            db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    };
    hospitalSays(stepLines(where, {kUserStep, QStringLiteral("admin-password"), QStringLiteral("access-code CODE")}));
    mustRun(user, "own password\n");
    hospitalSays(stepLines(where, {QStringLiteral("admin-password"), QStringLiteral("access-code CODE")}));
    mustRun({QStringLiteral("admin-password")}, "ZOKELown-admin\n");
    mustRun({QStringLiteral("access-code"), QStringLiteral("1001")}, "4321\n");
    hospitalSays(kRightsNext.arg(where, calledAs(QStringLiteral("orvan"))));
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserRights (EmployeeID, EmployeeRights) VALUES ('1001', '|1|2')"));
    hospitalSays(kNothingLeft.arg(where, calledAs(QStringLiteral("orvan"))));
}

// The lines init and hospital print, run as printed by a shell with their
// placeholders filled in as the administrator fills them, on databases
// whose text a shell must read quoted (a folder named with blanks, quotes
// and a shell's special characters; a PostgreSQL address with options):
// each reaches those databases, never the default folder, and the lines
// after the last command, read as the shell reads them, start the program
// on them too.  The administrator starts as the README does, in the
// checkout with the programs in the build folder ("build/orvan-admin"),
// neither of them on the shell's path.
TEST_P(AdminCommands, TheNextStepsPrintedRunAsShown) {
    QTemporaryDir home, folders;
    ASSERT_TRUE(home.isValid() && folders.isValid());
    const QString where = isPostgres() ? options().toString() + QStringLiteral("?sslmode=disable&connect_timeout=10")
                                       : QStringLiteral("sqlite:") + folders.filePath(QStringLiteral("ward 3's \"db\" $HOME & co"));
    const QFileInfo build(QStringLiteral(ORVAN_BIN_DIR));
    // A line as a shell runs it: in the folder that holds the build folder,
    // the build's programs not on the path, no databases named by the
    // environment, a home of its own.
    const auto shell = [&](const QString& line, const QByteArray& input = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"ORVAN_DB", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        env.insert(QStringLiteral("BUILD"), build.fileName());
        env.insert(QStringLiteral("WHERE"), where);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(build.path());
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
        if (!p.waitForStarted(10000))
            return ProgramOutcome{};
        p.write(input);
        p.closeWriteChannel();
        return programOutcome(p);
    };
    const QString init = QStringLiteral("\"$BUILD/orvan-admin\" --db \"$WHERE\" init");
    // The command lines shown: the lines set in by two blanks under what is
    // next to do ("Next ...", "Nothing is left ...").
    const auto linesShown = [](const QString& out) {
        QStringList lines;
        bool next = false;
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("  ")))
                next = line.startsWith(QLatin1String("Next")) || line.startsWith(QLatin1String("Nothing is left"));
            else if (next)
                lines << line.mid(2);
        }
        return lines;
    };
    // Each placeholder as the administrator fills it in, and what the command asks.
    const struct {
        QString shown, typed;
        QByteArray input;
    } fills[] = {
        {kHospitalStep, QStringLiteral("hospital 'ST. ALDEN GENERAL HOSPITAL' --address '12 Pier Road, Port Alden' --site ZOKEL"), {}},
        {kUserStep, QStringLiteral("user 1001 --last REYES --first ANA"), "own password\n"},
        {QStringLiteral("admin-password"), QStringLiteral("admin-password"), "ZOKELown-admin\n"},
        {QStringLiteral("access-code CODE"), QStringLiteral("access-code 1001"), "4321\n"},
    };

    const ProgramOutcome made = shell(init);
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    QStringList left = linesShown(made.out);
    ASSERT_EQ(left.size(), 4) << made.out.toStdString();
    QString hospitalLine;
    while (!left.isEmpty()) {
        const QString line = left.takeFirst();
        SCOPED_TRACE(line.toStdString());
        const auto fill = std::find_if(std::begin(fills), std::end(fills), [&](const auto& f) { return line.endsWith(f.shown); });
        ASSERT_NE(fill, std::end(fills));
        const ProgramOutcome r = shell(line.chopped(fill->shown.size()) + fill->typed, fill->input);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // The set-up says again what is left: the lines init printed after it.
        if (fill->shown == kHospitalStep) {
            EXPECT_EQ(linesShown(r.out), left);
            hospitalLine = line.chopped(fill->shown.size()) + fill->typed;
        }
    }
    // The set-up again keeps the record, and the line it names for the site
    // code changes it on the same databases.
    {
        const ProgramOutcome again = shell(hospitalLine);
        ASSERT_EQ(again.code, 1);
        static const QRegularExpression siteLine(QStringLiteral("it is kept as it is\\. (.*) CODE changes the site code\\.\n$"));
        const QRegularExpressionMatch m = siteLine.match(again.err);
        ASSERT_TRUE(m.hasMatch()) << again.err.toStdString();
        const ProgramOutcome site = shell(m.captured(1) + QStringLiteral(" TOV"));
        ASSERT_EQ(site.code, 0) << m.captured(1).toStdString() << ": " << site.err.toStdString();
    }
    // The start, read as the shell reads it.
    const auto startWords = [&] {
        const ProgramOutcome again = shell(init);
        const QStringList shown = linesShown(again.out);
        if (shown.size() != 1)
            return QStringList{again.out};
        return shell(QStringLiteral("set -- ") + shown.first() + QStringLiteral("; printf '%s\\n' \"$@\"")).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    // The program beside the tool, as the tool was called.
    const QStringList start{build.fileName() + QStringLiteral("/orvan"), QStringLiteral("--db"), where};
    EXPECT_EQ(startWords(), start);
    auto c = db::Connection::open(db::ConnectionOptions::parse(where));
    c->execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanUserRights (EmployeeID, EmployeeRights) VALUES ('1001', '|1')"));
    EXPECT_EQ(startWords(), start);

    // Every command reached the databases given, and nothing else was made.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Company FROM PATIENT_DATA.tbHospitalInfo")).toString(),
              QStringLiteral("ST. ALDEN GENERAL HOSPITAL"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo")).toString(), QStringLiteral("TOV"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = '1001'")).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanSecuritySettings "
                                       "WHERE SettingName = 'AdminPasswordHash'")).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD.tbUserAccessCode")).toInt(), 1);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The README's administrator commands on the demo, each line run as written
// (in the checkout, the databases named by ORVAN_DB as the program takes
// them), and the lines the demo prints run as shown.  `user 1001` sets a new
// password and keeps DEMO, USER and the rights the demo granted; a name given
// changes that name only.  A code that is no user is refused without its
// names before a password is asked, and a name given blank is refused.
TEST_P(AdminCommands, TheReadmesCommandsRunOnTheDemoAsWritten) {
    const ProgramOutcome demo = admin({QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("3")});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    const QString demoPassword = QRegularExpression(QStringLiteral("and password (\\S+)\n")).match(demo.out).captured(1);
    ASSERT_FALSE(demoPassword.isEmpty()) << demo.out.toStdString();
    const auto stored = [this](const QString& code) {
        const db::Recordset rs = db().query(QStringLiteral("SELECT Lastname, FirstName, DeptID FROM PASSWORD.tbPasswordMaster "
                                                           "WHERE EmployeeID = ?"),
                                            {code});
        return rs.isEmpty() ? QString()
                            : rs.text(0, QStringLiteral("Lastname")) + QLatin1Char('|') + rs.text(0, QStringLiteral("FirstName")) +
                                  QLatin1Char('|') + rs.text(0, QStringLiteral("DeptID"));
    };
    Halvex_User::clsCurrentUser::adoptConnection(&db());
    const auto release = qScopeGuard([] { Halvex_User::clsCurrentUser::releaseConnection(); });
    const auto logsIn = [](const QString& password) {
        Halvex_User::clsCurrentUser u;
        return u.logIn(QStringLiteral("1001"), password).isEmpty();
    };
    ASSERT_TRUE(logsIn(demoPassword));

    const ProgramOutcome reset = admin({QStringLiteral("user"), QStringLiteral("1001")}, "a new pass\n");
    ASSERT_EQ(reset.code, 0) << reset.err.toStdString();
    EXPECT_EQ(reset.out.toStdString(), "User 1001 saved. The user keeps the rights granted in User Rights.\n");
    EXPECT_EQ(stored(QStringLiteral("1001")), QStringLiteral("DEMO|USER|ZQ"));
    EXPECT_TRUE(logsIn(QStringLiteral("a new pass")));
    EXPECT_FALSE(logsIn(demoPassword));
    mustRun({QStringLiteral("user"), QStringLiteral("1001"), QStringLiteral("--first"), QStringLiteral("ANNA")}, "a new pass\n");
    EXPECT_EQ(stored(QStringLiteral("1001")), QStringLiteral("DEMO|ANNA|ZQ"));
    // A code typed with blanks about it is the stored code, and is said so.
    const ProgramOutcome padded = admin({QStringLiteral("user"), QStringLiteral(" 1001 ")}, "a new pass\n");
    EXPECT_EQ(padded.out.toStdString(), "User 1001 saved. The user keeps the rights granted in User Rights.\n");
    EXPECT_EQ(stored(QStringLiteral("1001")), QStringLiteral("DEMO|ANNA|ZQ"));

    const auto missing = [](const char* what, const char* option) {
        return QStringLiteral("%1 is missing: give it with %2.\n").arg(QLatin1String(what), QLatin1String(option)) + kUserUsage;
    };
    const struct {
        const char* name;
        QStringList args;
        QString err;
    } refused[] = {
        {"a new user without names", {QStringLiteral("user"), QStringLiteral("9999")}, missing("The last name", "--last NAME")},
        {"a new user without his first name",
         {QStringLiteral("user"), QStringLiteral("9999"), QStringLiteral("--last"), QStringLiteral("CRUZ")},
         missing("The first name", "--first NAME")},
        {"a new user without his last name",
         {QStringLiteral("user"), QStringLiteral("9999"), QStringLiteral("--first"), QStringLiteral("ANA")},
         missing("The last name", "--last NAME")},
        {"a blank last name", {QStringLiteral("user"), QStringLiteral("1001"), QStringLiteral("--last"), QStringLiteral(" ")},
         missing("The last name", "--last NAME")},
        {"a blank first name", {QStringLiteral("user"), QStringLiteral("1001"), QStringLiteral("--first"), QString()},
         missing("The first name", "--first NAME")},
    };
    const auto before = contents({QStringLiteral("PASSWORD.tbPasswordMaster")});
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        const ProgramOutcome o = admin(r.args, "a password\n");
        EXPECT_EQ(o.code, 2);
        // The whole of what it says: no password was asked for.
        EXPECT_EQ(o.err.toStdString(), r.err.toStdString());
        expectKept(before);
    }

    // A line as a shell runs it in the checkout, the build's programs where
    // the README names them.
    const QFileInfo build(QStringLiteral(ORVAN_BIN_DIR));
    const auto shell = [&](const QString& line) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("ORVAN_DB"), options().toString());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(build.path());
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
        if (!p.waitForStarted(10000))
            return ProgramOutcome{};
        p.write("a new secret\n");
        p.closeWriteChannel();
        return programOutcome(p);
    };
    // Every command of the README's text written out whole (no CODE, NAME,
    // NUMBER or START left to fill in).
    QFile readme(QStringLiteral(ORVAN_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(readme.readAll());
    QStringList written;
    static const QRegularExpression span(QStringLiteral("`build/orvan-admin ([^`]+)`"));
    static const QRegularExpression placeholder(QStringLiteral("\\b(CODE|NAME|NUMBER|START|TEXT|N)\\b"));
    for (auto m = span.globalMatch(text); m.hasNext();) {
        const QString words = m.next().captured(1);
        if (!placeholder.match(words).hasMatch())
            written << words;
    }
    for (const char* offered : {"user 1001", "access-code 1001", "admin-password"})
        EXPECT_TRUE(written.contains(QLatin1String(offered))) << offered;
    for (const QString& words : written) {
        SCOPED_TRACE(words.toStdString());
        const ProgramOutcome r = shell(QStringLiteral("\"") + build.fileName() + QStringLiteral("\"/orvan-admin ") + words);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("1001")), QStringLiteral("DEMO|ANNA|ZQ"));
    EXPECT_TRUE(logsIn(QStringLiteral("a new secret")));

    // The demo's own lines for new secrets, as it printed them.
    const QString shown = QRegularExpression(QStringLiteral("New ones are set with (.+)\\.\n")).match(demo.out).captured(1);
    const QStringList lines = shown.split(QRegularExpression(QStringLiteral(", | and ")));
    ASSERT_EQ(lines.size(), 3) << demo.out.toStdString();
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const ProgramOutcome r = shell(line);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
    }
}

ORVAN_BOTH_BACKENDS(AdminCommands);

} // namespace
} // namespace orvan::test
