// Where the databases are: the address forms accepted, the folder the program
// refuses to create, and the print rows each session leaves behind.
#include "DbTest.h"
#include "platform/database/Connection.h"
#include "platform/database/Location.h"
#include "platform/database/PrintRows.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace orvan::db;
using orvan::test::DbTest;

TEST(ConnectionOptions, RefusesAnAddressOfNeitherKindAndPassesKnownPostgresOptions) {
    for (const char* text : {"/var/lib/orvan", "orvan.db", "mysql://h/db", "sqlite", ""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ConnectionOptions::parse(QString::fromLatin1(text)), DbError);
    }
    const auto pg = ConnectionOptions::parse(
        QStringLiteral("postgresql://orvan@db.example:6543/hospital?sslmode=verify-full&connect_timeout=5"
                       "&sslrootcert=/etc/orvan/root.crt"));
    EXPECT_EQ(pg.postgresOptions,
              (QStringList{QStringLiteral("sslmode=verify-full"), QStringLiteral("connect_timeout=5"),
                           QStringLiteral("sslrootcert=/etc/orvan/root.crt")}));
    // An option that names a password or another host must be refused. The same holds when the
    // host is percent-encoded inside another option's value, or when a value carries a semicolon.
    for (const char* text : {"postgresql://u@h/db?password=secret", "postgresql://u@h/db?host=evil",
                             "postgresql://u@h/db?sslmode=require%20host%3Devil", "postgresql://u@h/db?sslmode=a;b"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ConnectionOptions::parse(QString::fromLatin1(text)), DbError);
    }
}

// The text a connection hands on (to the components that open their own)
// is the whole address: parsed again it names the same server, database and
// log-in with the same options, and never a password.
TEST(ConnectionOptions, TheTextHandedOnKeepsTheWholeAddress) {
    for (const char* text : {"postgresql://orvan@db.example:6543/hospital?sslmode=verify-full&connect_timeout=5"
                             "&sslrootcert=/etc/orvan/root.crt",
                             "postgresql://postgres@localhost:5432/orvan?hostaddr=127.0.0.1",
                             "postgresql://orvan@[::1]:5433/orvan?application_name=orvan+ward-3&target_session_attrs=read-write",
                             "postgresql://db.example/orvan", "postgresql://orvan@db.example:6543/hospital"}) {
        SCOPED_TRACE(text);
        const auto given = ConnectionOptions::parse(QString::fromLatin1(text));
        const QString handedOn = given.toString();
        const auto again = ConnectionOptions::parse(handedOn);
        EXPECT_EQ(handedOn, QString::fromLatin1(text).replace(QStringLiteral("db.example/"), QStringLiteral("db.example:5432/")));
        EXPECT_EQ(again.host, given.host);
        EXPECT_EQ(again.port, given.port);
        EXPECT_EQ(again.user, given.user);
        EXPECT_EQ(again.database, given.database);
        EXPECT_EQ(again.postgresOptions, given.postgresOptions);
    }
    // A sqlite address is handed on exactly as written.
    EXPECT_EQ(ConnectionOptions::parse(QStringLiteral("sqlite:/tmp/orvan-x")).toString(), QStringLiteral("sqlite:/tmp/orvan-x"));
}

TEST(ConnectionOptions, TheProgramNeverCreatesAMissingFolderOrFiles) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("db"));
    // The folder lies inside a fresh temporary directory and does not exist yet. With
    // createMissing off, opening it must fail.
    auto o = ConnectionOptions::parse(QStringLiteral("sqlite:") + folder);
    o.createMissing = false;
    try {
        Connection::open(o);
        ADD_FAILURE() << "opened a folder without databases";
    } catch (const DbError& e) {
        // The message must be exactly Connection::missingDatabasesMessage for this folder. It must
        // also name the init command with the same --db address.
        EXPECT_EQ(e.message(), Connection::missingDatabasesMessage(folder));
        EXPECT_TRUE(e.message().contains(programWord(QStringLiteral("orvan-admin")) + QStringLiteral(" --db sqlite:") + folder +
                                         QStringLiteral(" init")));
    }
    // The failed open must not have created the folder.
    EXPECT_FALSE(QFileInfo::exists(folder));
    QDir().mkpath(folder);
    // A folder that exists but holds no databases is still refused, and the refused open leaves no
    // files in it.
    EXPECT_THROW(Connection::open(o), DbError);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "an empty folder stays empty";

    o.createMissing = true;   // what orvan-admin init does
    const QString made = home.filePath(QStringLiteral("made"));
    o.sqliteFolder = made;
    Connection::open(o);
    // A folder created by the open gets read, write and execute for its owner only.
    EXPECT_EQ(QFileInfo(made).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    const QStringList files = QDir(made).entryList(QDir::Files);
    // The eleven databases and the saves' queue beside them.
    EXPECT_EQ(files.size(), 12);
    EXPECT_TRUE(files.contains(QStringLiteral("SUITE.queue")));
    // Each created file is readable and writable by its owner only, with no execute bit.
    for (const QString& f : files)
        EXPECT_EQ(QFileInfo(QDir(made).filePath(f)).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser)
            << f.toStdString();
    // After the creating open, the presence check reports the folder as holding the databases.
    EXPECT_TRUE(Connection::sqliteDatabasesPresent(made));
}

// Fixture that inserts charge-slip rows under chosen session keys and reads every key back, run on
// each backend.
class PrintRowsTest : public DbTest {
protected:
    // ItemCode is a fixed placeholder because only SessionKey matters to the clearing code.
    void slipRow(const QString& key) {
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanChargeSlip (SessionKey, ItemCode) VALUES (?, 'X')"),
                     {key});
    }
    // Keys come back in no set order, so the test sorts both sides before comparing.
    QStringList keys() {
        const Recordset rs = db().query(
            QStringLiteral("SELECT SessionKey FROM CLINICAL_AREA.tbOrvanChargeSlip "));
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("SessionKey"));
        return out;
    }
};

TEST_P(PrintRowsTest, ASessionClearsItsOwnRowsAndStartUpClearsDayOldOnes) {
    const QDateTime now = QDateTime::currentDateTime();
    // The open connection's session key carries its start time, and sessionStart must read back a
    // time within two minutes of now.
    EXPECT_LE(qAbs(PrintRows::sessionStart(db().sessionKey()).secsTo(now)), 120);
    // Two keys in the timestamped form: one two days old and one an hour old. A third key has no
    // leading "S" and timestamp at all.
    const QString old = QStringLiteral("S") + now.addDays(-2).toString(QStringLiteral("yyyyMMddHHmmss")) + ":ws2:1:a";
    const QString recent = QStringLiteral("S") + now.addSecs(-3600).toString(QStringLiteral("yyyyMMddHHmmss")) + ":ws3:1:b";
    const QString unknown = QStringLiteral("ws4:77:c");
    for (const QString& k : {old, recent, unknown, db().sessionKey()})
        slipRow(k);
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    // Only the two-day-old row goes. The hour-old row, the key with no readable time and this
    // session's own row all stay.
    PrintRows::clearStale(db());
    EXPECT_EQ(sorted(keys()), sorted({db().sessionKey(), recent, unknown}));
    // clearSession then removes only the row under this connection's own key.
    PrintRows::clearSession(db());
    EXPECT_EQ(sorted(keys()), sorted({recent, unknown}));
}

// Instantiates the fixture's tests for each backend the macro covers.
ORVAN_BOTH_BACKENDS(PrintRowsTest);
