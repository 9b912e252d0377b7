// The administrator's commands off the README's path, run as processes on
// the test's databases: `hospital`, `site`, `user` and `demo --site` take
// what was meant or write nothing, `hospital` keeps the numbering a hospital
// has already, and `demo` never replaces a hospital's own records or
// secrets, while it loads into empty databases and over an earlier demo as
// before.
#include "DbTest.h"
#include "RunProgram.h"
#include "platform/database/Connection.h"

#include <QMap>

namespace orvan::test {
namespace {

const QString kUsageLine = QStringLiteral("usage: orvan-admin [--db TEXT] hospital NAME --address TEXT --site CODE\n");
const QString kSiteUsage = QStringLiteral("usage: orvan-admin [--db TEXT] site CODE\n");
const QString kDemoUsage = QStringLiteral("usage: orvan-admin [--db TEXT] demo [--patients N] [--site CODE]\n");
const QString kUserUsage =
    QStringLiteral("usage: orvan-admin [--db TEXT] user CODE --last NAME --first NAME [--middle NAME] [--dept ZQ]\n");

class AdminCommands : public DbTest {
protected:
    bool startsEmpty() const override { return true; }

    ProgramOutcome admin(const QStringList& args, const QByteArray& input = {}) {
        return runProgram(QStringLiteral("orvan-admin"), QStringList{QStringLiteral("--db"), options().toString()} + args, input);
    }
    void mustRun(const QStringList& args, const QByteArray& input = {}) {
        const ProgramOutcome r = admin(args, input);
        ASSERT_EQ(r.code, 0) << args.join(QLatin1Char(' ')).toStdString() << ": " << r.err.toStdString();
    }
    // Every row of each table, as text: what a command must leave as it was.
    QMap<QString, QStringList> contents(const QStringList& tables) {
        QMap<QString, QStringList> all;
        for (const QString& table : tables) {
            // The test's own list of table names: safe in the text.
            const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM ") + table);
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
    void expectKept(const QMap<QString, QStringList>& before) {
        const auto now = contents(before.keys());
        for (const QString& table : before.keys())
            EXPECT_TRUE(now.value(table) == before.value(table))
                << table.toStdString() << " changed: " << before.value(table).size() << " rows before, " << now.value(table).size()
                << " now";
    }
    QStringList hospitalArgs(const QString& name, const QString& address, const QString& site) {
        return {QStringLiteral("hospital"), name, QStringLiteral("--address"), address, QStringLiteral("--site"), site};
    }
};

const QStringList kSetUpTables = {
    QStringLiteral("PATIENT_DATA.tbHospitalInfo"),     QStringLiteral("CLINICAL_AREA.tbHospitalInfo"),
    QStringLiteral("CLINICAL_AREA.tbOrvanUserSettings"), QStringLiteral("CLINICAL_AREA.tbChargeSlipSetUp"),
    QStringLiteral("CLINICAL_AREA.tbOrvanCounter"),    QStringLiteral("CLINICAL_AREA.tbOrvanSlip"),
    QStringLiteral("CLINICAL_AREA.tbOrvanSecuritySettings"), QStringLiteral("PASSWORD.tbPasswordMaster")};

// Words the shell split (a name, an address or a code typed without quotes),
// a value longer than its column and a value holding a control character, to
// hospital, site, demo --site and user: refused with the command's usage
// line, nothing written and no password asked.  A value of its column's full
// width (in characters, not bytes) is stored whole.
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
        {"site with a tab", {QStringLiteral("site"), QStringLiteral("ZO\tKEL")}, refusal("--site", 20, "The client-site code"),
         kSiteUsage},
        {"site too long", {QStringLiteral("site"), longSite}, refusal("--site", 20, "The client-site code"), kSiteUsage},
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

// What the demo would replace and what holds a hospital's secrets.
const QStringList kHospitalTables = {
    QStringLiteral("PATIENT_DATA.tbHospitalInfo"), QStringLiteral("PATIENT_DATA.tbMaster"),
    QStringLiteral("PATIENT_DATA.tbPatient"),      QStringLiteral("PATIENT_DATA.tbOutPatient"),
    QStringLiteral("CLINICAL_AREA.tbHospitalInfo"), QStringLiteral("PASSWORD.tbPasswordMaster"),
    QStringLiteral("PASSWORD.tbUserAccessCode"),   QStringLiteral("CLINICAL_AREA.tbOrvanSecuritySettings"),
    QStringLiteral("CLINICAL_AREA.tbOrvanCounter")};
const QString kKept = QStringLiteral(" The demo loads only into empty databases or over an earlier demo: nothing was changed.\n");

// A hospital's own databases (its record, its user and secrets, a patient
// its other programs put in), and databases holding patients before any
// hospital record: `demo` refuses, with or without a site, and every row and
// secret stays.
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
    // made right after init): each refused alone, then taken away.
    db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbHospitalInfo"));
    const struct {
        const char* sentence;
        QStringList takenAway;
    } unrecorded[] = {
        {"The databases hold patients the demo did not load.",
         {QStringLiteral("DELETE FROM PATIENT_DATA.tbPatient"), QStringLiteral("DELETE FROM PATIENT_DATA.tbMaster")}},
        {"The databases hold users the demo did not load.", {QStringLiteral("DELETE FROM PASSWORD.tbPasswordMaster")}},
        {"The databases hold an administrator password the demo did not set.",
         {QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanSecuritySettings WHERE SettingName = 'AdminPasswordHash'")}},
        {"The databases hold access codes the demo did not set.", {QStringLiteral("DELETE FROM PASSWORD.tbUserAccessCode")}},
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
    // What is left (the set-up's numbering and key) is no reason to refuse.
    mustRun({QStringLiteral("demo"), QStringLiteral("--patients"), QStringLiteral("5")});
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

ORVAN_BOTH_BACKENDS(AdminCommands);

} // namespace
} // namespace orvan::test
