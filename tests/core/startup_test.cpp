// Start-up: the log-in, the log-in row, the components and the main window.
#include "StartupFixture.h"

#include "platform/database/Location.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Hollan.h"
#include "platform/suite/Ostrel.h"
#include "platform/suite/Pelvar.h"
#include "platform/suite/Wenlo.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <atomic>
#include <functional>
#include <thread>

namespace orvan::test {
namespace {

// Stands in for the master patient search and refuses its connection without opening one, so
// start-up meets a refusal at that step.
class RefusingSearch : public Dravik::clsPatientSearch {
public:
    bool InitConnection(const QString&, const QString&) override { return false; }
};
// Refuses the patient-info component's connection in the same way.
class RefusingPatientInfo : public Pelvar::Patient {
public:
    bool InitConnect(const QString&) override { return false; }
};
// Records whether start-up reached this component, then opens as the real one does, so the flag
// shows how far the chain went.
class WatchedIssuedMedicines : public Ostrel::clsIssuedMedicines {
public:
    bool InitConnection(const QString& text) override {
        called = true;
        return Ostrel::clsIssuedMedicines::InitConnection(text);
    }
    bool called = false;
};

// A component as start-up hands it its connection text: the text, and
// whether the component opened its connection from it.
struct Handed {
    // Kept before the base call runs, so it is there even when opening fails.
    QString text;
    bool opened = false;
};
// Each Handed class writes into a Handed that the test owns and then opens as its base class does;
// the test must keep that Handed alive for as long as the component exists.
class HandedSearch : public Dravik::clsPatientSearch {
public:
    explicit HandedSearch(Handed& h) : m_h(h) {}
    bool InitConnection(const QString& text, const QString& unused) override {
        m_h.text = text;
        // The assignment both records the base result and returns it, so start-up sees the real
        // outcome; the second argument passes through as given.
        return m_h.opened = Dravik::clsPatientSearch::InitConnection(text, unused);
    }
    Handed& m_h;
};
class HandedPatient : public Wenlo::clsPatient {
public:
    explicit HandedPatient(Handed& h) : m_h(h) {}
    bool OpenConnection(const QString& text) override {
        m_h.text = text;
        return m_h.opened = Wenlo::clsPatient::OpenConnection(text);
    }
    Handed& m_h;
};
class HandedPatientInfo : public Pelvar::Patient {
public:
    explicit HandedPatientInfo(Handed& h) : m_h(h) {}
    bool InitConnect(const QString& text) override {
        m_h.text = text;
        return m_h.opened = Pelvar::Patient::InitConnect(text);
    }
    Handed& m_h;
};
class HandedIssuedMedicines : public Ostrel::clsIssuedMedicines {
public:
    explicit HandedIssuedMedicines(Handed& h) : m_h(h) {}
    bool InitConnection(const QString& text) override {
        m_h.text = text;
        return m_h.opened = Ostrel::clsIssuedMedicines::InitConnection(text);
    }
    Handed& m_h;
};

using Startup = StartupTest;

TEST_P(Startup, CancelledLogInEndsWithoutWritingOrShowingAnything) {
    // Answers the log-in dialog by pressing Cancel once it is shown modally.
    ui.onModal(QStringLiteral("frmLogIn"), [](QDialog* d) {
        static_cast<Halvex_User::frmLogIn*>(d)->cmdCancel->click();
    });
    // Counted before Main, so the comparison below covers every statement start-up could run.
    const int before = db().statementCount();
    modMain::Main();
    EXPECT_EQ(modMain::MainWindow(), nullptr);
    EXPECT_TRUE(ui.modelessForms().isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(db().statementCount(), before) << "nothing may reach the database before the log-in";
    EXPECT_EQ(loginRows(), 0);
    // After a cancel neither connection global is set and no employee code remains.
    EXPECT_EQ(modGlobals.gcnClinical, nullptr);
    EXPECT_EQ(modGlobals.gcnUserLog, nullptr);
    EXPECT_TRUE(modGlobals.gstrEmployeeCode.isEmpty());
}

TEST_P(Startup, LogInWritesTheRowAndOpensTheMainWindow) {
    logInAsTestUser();
    // The local clock, one second early, bounds the log-in date that is read back below.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    modMain::Main();

    ASSERT_NE(modMain::MainWindow(), nullptr);
    // The main menu is the only modeless form open.
    EXPECT_EQ(ui.modelessForms(), QStringList{QStringLiteral("frmMainMenu")});
    EXPECT_TRUE(ui.messages().isEmpty());

    const ModGlobals& g = modGlobals;
    EXPECT_EQ(g.gstrRevenueID, QStringLiteral("ZQ"));
    EXPECT_EQ(g.gstrDeptID, QStringLiteral("ZQ"));
    EXPECT_EQ(g.gstrLogInRemark, QStringLiteral("LogIn:"));
    EXPECT_FALSE(g.gstrLogInDate.isEmpty());
    EXPECT_EQ(g.gstrEmployeeCode, QStringLiteral("0001"));
    // One connection, three references.
    EXPECT_EQ(g.gcnClinical, &db());
    EXPECT_EQ(g.gcnUserLog, &db());
    EXPECT_EQ(g.gobjCurrentUser->SQLConnection(), &db());
    EXPECT_EQ(g.gstrCompany, QStringLiteral("TEST GENERAL HOSPITAL"));

    // Asserted rather than expected, so a missing component stops the test before the dereferences
    // below.
    ASSERT_TRUE(g.gobjKeyPress && g.gobjPatient && g.gobjPatientSearch && g.gobjCodeSearch && g.gobjDeptSearch);
    ASSERT_TRUE(g.gobjDrug && g.gobjChargeSlipList && g.gobjIssuedMedicines && g.gobjPatientInfo && g.gobjListDrugsMain);
    ASSERT_TRUE(g.gobjFSO);
    EXPECT_EQ(g.gobjCodeSearch->Connection, &db());
    EXPECT_EQ(g.gobjCodeSearch->CompanyName, g.gstrCompany);
    EXPECT_TRUE(g.gobjCodeSearch->SearchMode);
    EXPECT_EQ(g.gobjDeptSearch->InitConnection, &db());
    EXPECT_EQ(g.gobjDeptSearch->Hospital, g.gstrCompany);
    EXPECT_EQ(g.gobjDeptSearch->RevenueID, QStringLiteral("ZQ"));
    // The admission and patient-master globals point into the patient component, not at separate
    // objects.
    EXPECT_EQ(g.gobjAdmission, &g.gobjPatient->clsAdmission);
    EXPECT_EQ(g.gobjPatientMaster, &g.gobjPatient->clsPatientMaster);
    EXPECT_NE(g.gobjPatientSearch->connection(), nullptr);
    EXPECT_NE(g.gobjPatientSearch->connection(), &db()) << "the master search works on a connection of its own";
    // A full start-up turns this off; when patient info refuses, in a later test, it keeps its
    // default of true.
    EXPECT_FALSE(g.gobjListDrugsMain->DrugsORCSR);

    // The log-in row: sequence 1 in an empty table, the log-in remark, open.
    db::Recordset rs = db().query(QStringLiteral(
        "SELECT LogSequence, EmployeeID, Remarks, LogInDate, LogOutDate FROM CLINICAL_AREA.tbVEK_UserLogin"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.integer(0, QStringLiteral("LogSequence")), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("EmployeeID")), QStringLiteral("0001"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Remarks")), QStringLiteral("LogIn:"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("LogOutDate")));
    const QDateTime logIn = rs.dateTime(0, QStringLiteral("LogInDate"));
    EXPECT_GE(logIn, before);
    // The log-in date must fall between one second before Main and one second after it, by the
    // local clock.
    EXPECT_LE(logIn, QDateTime::currentDateTime().addSecs(1));
}

// An address with options reaches the server through them (here the
// server's address given apart from a host name no resolver knows): the
// log-in reaches the main window, every component that opens a connection
// of its own is handed the whole address and opens it, and the master
// patient search finds an admission on it.
TEST_P(Startup, AnAddressWithOptionsReachesEveryComponent) {
    // Connection options exist only for the PostgreSQL backend.
    if (!isPostgres())
        GTEST_SKIP() << "a SQLite folder takes no options";
    // hostaddr needs a numeric address, so a server given by name cannot be used here.
    if (!QRegularExpression(QStringLiteral("^[0-9.]+$")).match(options().host).hasMatch())
        GTEST_SKIP() << "the test server is named, not given by its address";
    // The address as typed after --db.
    const QString address = QStringLiteral("postgresql://%1@orvan-db.invalid:%2/%3?hostaddr=%4&application_name=orvan-ward-3")
                                .arg(options().user)
                                .arg(options().port)
                                .arg(options().database, options().host);
    // The host is a name under .invalid, which never resolves, and hostaddr carries the real
    // address, so a component reaches the server only if the options travel with the address;
    // application_name adds a second option that must travel too.
    const db::ConnectionOptions o = db::ConnectionOptions::parse(address);
    // A patient and an admission, so the master search has something to find at the end.
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('00100001', 'TOMAS', 'CARLOS')"));
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate) VALUES ('240003', '00100001', ?)"),
                 {QDateTime(QDate(2024, 3, 7), QTime(13, 5))});
    Handed search, patient, info, issued;
    // Start-up builds its components from these factories; each lambda hands its component the
    // matching Handed above, by reference.
    modMain::startupFactory().patientSearch = [&] { return std::make_shared<HandedSearch>(search); };
    modMain::startupFactory().patient = [&] { return std::make_shared<HandedPatient>(patient); };
    modMain::startupFactory().patientInfo = [&] { return std::make_shared<HandedPatientInfo>(info); };
    modMain::startupFactory().issuedMedicines = [&] { return std::make_shared<HandedIssuedMedicines>(issued); };
    // The program's connection, opened from the address as the program opens it.
    auto cn = db::Connection::open(o);
    // Declared after the Handed records and cn, so it runs before they are destroyed: the main
    // window and the globals, whose components refer to both, go first, and the current user is
    // pointed back at db() before cn closes.
    const auto restore = qScopeGuard([&] {
        delete window.data();
        resetGlobals();
        Halvex_User::clsCurrentUser::adoptConnection(&db());
    });
    // The current user must take cn before the log-in, so start-up opens everything from the
    // connection that carries the options.
    Halvex_User::clsCurrentUser::adoptConnection(cn.get());
    logInAsTestUser();
    modMain::Main();

    ASSERT_NE(modMain::MainWindow(), nullptr) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui.messages().isEmpty());
    // The clinical global is the connection opened from the address, not the fixture's db().
    EXPECT_EQ(modGlobals.gcnClinical, cn.get());
    // Each component must have opened, and its text must parse back to the same host, port, user,
    // database and PostgreSQL options; with an unresolvable host, opened is true only if hostaddr
    // came through.
    for (const auto& [name, h] : {std::pair{"patient search", &search}, {"patient", &patient}, {"patient info", &info},
                                  {"issued medicines", &issued}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(h->opened) << h->text.toStdString();
        const db::ConnectionOptions handed = db::ConnectionOptions::parse(h->text);
        EXPECT_EQ(handed.host, o.host);
        EXPECT_EQ(handed.port, o.port);
        EXPECT_EQ(handed.user, o.user);
        EXPECT_EQ(handed.database, o.database);
        EXPECT_EQ(handed.postgresOptions, o.postgresOptions);
    }
    EXPECT_FALSE(modGlobals.gobjListDrugsMain->DrugsORCSR);
    // The search works on its own connection and must still find the admission inserted above,
    // with its patient's name.
    ASSERT_TRUE(modGlobals.gobjPatientSearch->ValidateAdmission(QStringLiteral("240003")));
    EXPECT_EQ(modGlobals.gobjPatientSearch->Admission.Patient.LastName, QStringLiteral("TOMAS"));
    EXPECT_TRUE(modGlobals.gobjPatient->clsAdmission.OpenAdmission(QStringLiteral("240003")));
}

TEST_P(Startup, RefusingMasterSearchEndsAfterStampingTheNewLogInRow) {
    // The master search now refuses, which ends start-up after the log-in row is written.
    modMain::startupFactory().patientSearch = [] { return std::make_shared<RefusingSearch>(); };
    // An earlier log-in of the same user that was never closed stays as it was.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, Remarks) "
                                "VALUES (7, '0001', ?, 'LogIn:old')"),
                 {QDateTime::currentDateTime().addDays(-1)});
    logInAsTestUser();
    modMain::Main();

    // Start-up ends with no window, no message and the clinical connection cleared.
    EXPECT_EQ(modMain::MainWindow(), nullptr);
    EXPECT_TRUE(ui.modelessForms().isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(modGlobals.gcnClinical, nullptr);
    db::Recordset rs = db().query(QStringLiteral(
        "SELECT LogSequence, Remarks, LogOutDate FROM CLINICAL_AREA.tbVEK_UserLogin ORDER BY LogSequence"));
    // Both rows are there: the old sequence 7 is still open, and the new row takes 7 + 1 = 8, with
    // the log-in remark and a log-out date set as start-up ends.
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_TRUE(rs.value(0, QStringLiteral("LogOutDate")).isNull());
    EXPECT_EQ(rs.integer(1, QStringLiteral("LogSequence")), 8);
    EXPECT_EQ(rs.text(1, QStringLiteral("Remarks")), QStringLiteral("LogIn:"));
    EXPECT_FALSE(rs.value(1, QStringLiteral("LogOutDate")).isNull());
}

TEST_P(Startup, RefusingSecondPatientComponentStillOpensTheMainWindow) {
    auto issued = std::make_shared<WatchedIssuedMedicines>();
    // Patient info refuses; issued medicines is a single shared object, so the test can read its
    // flag afterwards.
    modMain::startupFactory().patientInfo = [] { return std::make_shared<RefusingPatientInfo>(); };
    modMain::startupFactory().issuedMedicines = [issued] { return issued; };
    logInAsTestUser();
    modMain::Main();

    EXPECT_NE(modMain::MainWindow(), nullptr);
    EXPECT_EQ(ui.modelessForms(), QStringList{QStringLiteral("frmMainMenu")});
    // Issued medicines is never asked to connect, so the chain stops at patient info, yet the main
    // window opens and one log-in row is written.
    EXPECT_FALSE(issued->called);
    EXPECT_TRUE(modGlobals.gobjListDrugsMain->DrugsORCSR) << "the drug list keeps its default";
    EXPECT_EQ(loginRows(), 1);
}

TEST_P(Startup, UnreadableSiteSettingsEndWithOneMessage) {
    struct Case {
        const char* name;
        const char* breakIt;
        QString message;
    };
    // Each case breaks one thing the site-settings read depends on: a null value, or a missing row
    // in either table; for a missing site row the message also gives the set-up command, built
    // from the program word and the connection's own options.
    const Case cases[] = {
        {"null client name", "UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = NULL",
         QStringLiteral("The site settings cannot be read: PATIENT_DATA.tbHospitalInfo holds no value in ClientName.")},
        {"null switch", "UPDATE CLINICAL_AREA.tbHospitalInfo SET isForBIR = NULL",
         QStringLiteral("The site settings cannot be read: CLINICAL_AREA.tbHospitalInfo holds no value in isForBIR.")},
        {"null holiday rate", "UPDATE CLINICAL_AREA.tbHospitalInfo SET HolidayRate = NULL",
         QStringLiteral("The site settings cannot be read: CLINICAL_AREA.tbHospitalInfo holds no value in HolidayRate.")},
        {"no site row", "DELETE FROM PATIENT_DATA.tbHospitalInfo",
         QStringLiteral("The site settings cannot be read: PATIENT_DATA.tbHospitalInfo has no row. Set the hospital up "
                        "with %1 --db %2 hospital NAME --address TEXT --site CODE.")
             .arg(db::programWord(QStringLiteral("orvan-admin")), options().toString())},
        {"no switch row", "DELETE FROM CLINICAL_AREA.tbHospitalInfo",
         QStringLiteral("The site settings cannot be read: CLINICAL_AREA.tbHospitalInfo has no row.")},
    };
    // The test's own transaction only undoes its broken row afterwards: it is
    // not one of the program's, so its messages are not dialogs inside one.
    ui.watch(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in a transaction that is rolled back at its end, so the break never
        // reaches the next case.
        db::Transaction tx(db());
        db().execute(QString::fromLatin1(c.breakIt));
        // Messages and globals are cleared for each case, so each case expects exactly its own
        // single message.
        ui.clear();
        resetGlobals();
        logInAsTestUser();
        modMain::Main();
        EXPECT_EQ(modMain::MainWindow(), nullptr);
        // Exactly one text, shown as a critical message, and no log-in row remains.
        EXPECT_EQ(ui.texts(), QStringList{c.message});
        ASSERT_FALSE(ui.messages().isEmpty());
        EXPECT_EQ(ui.messages().front().icon, ui::Icon::Critical);
        EXPECT_EQ(loginRows(), 0);
        tx.rollback();
    }
}

TEST_P(Startup, NextLogSequenceIsNullOnAnEmptyTableThenMaxPlusOne) {
    logInAsTestUser();
    // A fresh current user, connected by showmain, gives GetNextLogSequence a connection without
    // running Main.
    modGlobals.gobjCurrentUser = std::make_shared<Halvex_User::clsCurrentUser>();
    modGlobals.gobjCurrentUser->showmain();
    ASSERT_TRUE(modGlobals.gobjCurrentUser->Connected());
    // An empty table gives null rather than 1, though the first log-in row of a full start-up
    // still gets 1.
    EXPECT_TRUE(modMain::GetNextLogSequence().isNull());
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID) VALUES (41, 'X')"));
    // With 41 the highest sequence, the next one is 41 + 1 = 42.
    EXPECT_EQ(modMain::GetNextLogSequence().toLongLong(), 42);
}

TEST_P(Startup, DepartmentConstantsOnlyForCodeEight) {
    // Only the exact text 8 sets both IDs to ZQ; 9, an empty text and a leading blank clear them,
    // so no trimming happens.
    const struct { const char* code; const char* expected; } cases[] = {{"8", "ZQ"}, {"9", ""}, {"", ""}, {" 8", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        resetGlobals();
        modGlobals.SetDepartmentConstants(QString::fromLatin1(c.code));
        EXPECT_EQ(modGlobals.gstrRevenueID, QString::fromLatin1(c.expected));
        EXPECT_EQ(modGlobals.gstrDeptID, QString::fromLatin1(c.expected));
    }
}

// Workstations starting at the same moment each get a sequence of their own.
TEST_P(Startup, ConcurrentLogInsNeverShareASequence) {
    // Four workstations with eight log-ins each make 32 procedure calls, each thread on its own
    // connection.
    constexpr int kStations = 4;
    constexpr int kEach = 8;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kStations; ++t) {
        // Exceptions are caught inside the thread, because one that escapes a std::thread calls
        // std::terminate; the atomic counter reports them to the test thread.
        threads.emplace_back([&, t] {
            try {
                auto c = db::Connection::open(options());
                for (int i = 0; i < kEach; ++i)
                    c->callProcedure(QStringLiteral("CLINICAL_AREA.SP_VEK_UserLogin"),
                                     {QString(), QStringLiteral("W%1").arg(t), QStringLiteral("LogIn:"),
                                      QDateTime::currentDateTime(), QString()});
            } catch (const std::exception&) {
                ++failures;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    db::Recordset rs = db().query(QStringLiteral(
        "SELECT COUNT(*) AS n, COUNT(DISTINCT LogSequence) AS d, MIN(LogSequence) AS lo, MAX(LogSequence) AS hi "
        "FROM CLINICAL_AREA.tbVEK_UserLogin"));
    // 32 rows with 32 distinct sequences running from 1 to 32 means no two calls shared a sequence
    // and none was skipped.
    EXPECT_EQ(rs.integer(0, QStringLiteral("n")), kStations * kEach);
    EXPECT_EQ(rs.integer(0, QStringLiteral("d")), kStations * kEach);
    EXPECT_EQ(rs.integer(0, QStringLiteral("lo")), 1);
    EXPECT_EQ(rs.integer(0, QStringLiteral("hi")), kStations * kEach);
}

// Only a clash of the log sequence is retried: a database another
// workstation holds fails once its busy wait is over (one wait, not one a
// try), a database that refuses writes fails at once, each with one message
// and no main window.  A log-in row that cannot be written ends start-up,
// with the sentence, unless the database takes no changes at all (then the
// user works with the log-in unrecorded, the failure in the program's log).
// The bounds leave a loaded machine room: the wait that must come once is
// long enough that a second one passes the bound by seconds, and the cases
// that must not wait at all could wait far beyond theirs.
TEST_P(Startup, LogInRowFailuresOtherThanAClashEndStartUpAtOnce) {
    // The backend's own disk-full text, raised later by a trigger, so the failure reads as a real
    // full disk.
    const QString full = isPostgres() ? QStringLiteral("could not extend file: No space left on device")
                                      : QStringLiteral("database or disk is full");
    // PostgreSQL triggers need a function; this one raises the disk-full text with an error code,
    // and the doubled quotes escape inside the function body.
    if (isPostgres())
        db().execute(QStringLiteral("CREATE FUNCTION CLINICAL_AREA.fnFullDisk() RETURNS trigger LANGUAGE plpgsql AS "
                                    "'BEGIN RAISE EXCEPTION ''%1'' USING ERRCODE = ''53100''; END'").arg(full));
    // With a 6 s busy wait and a 12 s bound, one wait fits and a second would reach the bound.
    constexpr int kOneWaitMs = 6000;
    // A 20 s busy wait against a 5 s bound: if either no-wait case waited even once, it would miss
    // the bound.
    constexpr int kNoWaitBusyMs = 20000;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<db::Connection>()> block;   // returns what holds the block
        std::function<void()> unblock;
        // Busy timeout set on db() for this case.
        int busyMs;
        qint64 withinMs;
        // Whether the main window must open with no message.
        bool starts;
    };
    const Case cases[] = {
        {"held by another workstation",
         [this]() -> std::unique_ptr<db::Connection> {
             auto other = openAnother();
             // The other connection's open transaction holds its lock until the returned holder is
             // reset after Main.
             other->begin();
             // SQLite: the file's write lock; PostgreSQL: the log-in table's,
             // as a workstation that hung in the middle of a write holds them.
             if (isPostgres())
                 EXPECT_TRUE(QSqlQuery(other->raw()).exec(QStringLiteral("LOCK TABLE CLINICAL_AREA.tbVEK_UserLogin IN EXCLUSIVE MODE")));
             else
                 other->execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET isForBIR = isForBIR"));
             return other;
         },
         [] {}, kOneWaitMs, 2 * kOneWaitMs, false},
        {"disk full",
         [&]() -> std::unique_ptr<db::Connection> {
             // A trigger aborts every insert into the log-in table with the disk-full text; SQLite
             // puts the schema on the trigger name and names the table bare, since a trigger lives
             // in its table's schema.
             db().execute(isPostgres() ? QStringLiteral("CREATE TRIGGER trFullLogIn BEFORE INSERT ON CLINICAL_AREA.tbVEK_UserLogin "
                                                        "FOR EACH ROW EXECUTE FUNCTION CLINICAL_AREA.fnFullDisk()")
                                       : QStringLiteral("CREATE TRIGGER CLINICAL_AREA.trFullLogIn BEFORE INSERT ON tbVEK_UserLogin "
                                                        "BEGIN SELECT RAISE(ABORT, '%1'); END").arg(full));
             return nullptr;
         },
         [&] {
             db().execute(isPostgres() ? QStringLiteral("DROP TRIGGER trFullLogIn ON CLINICAL_AREA.tbVEK_UserLogin")
                                       : QStringLiteral("DROP TRIGGER CLINICAL_AREA.trFullLogIn"));
         },
         kNoWaitBusyMs, 5000, false},
        {"taking no changes",
         [this]() -> std::unique_ptr<db::Connection> {
             // Turns db()'s session read-only, so every write fails while reads still work;
             // start-up must still open the main window.
             db().execute(isPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                                       : QStringLiteral("PRAGMA query_only = ON"));
             return nullptr;
         },
         [this] {
             db().execute(isPostgres() ? QStringLiteral("SET default_transaction_read_only = off")
                                       : QStringLiteral("PRAGMA query_only = OFF"));
         },
         kNoWaitBusyMs, 5000, true},
    };
    // Kept so the fixture's busy timeout is restored after the cases.
    const int busyBefore = db().busyTimeout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        resetGlobals();
        db().setBusyTimeout(c.busyMs);
        // Whatever the case returns stays alive through Main and holds the block.
        auto holder = c.block();
        logInAsTestUser();
        QElapsedTimer clock;
        clock.start();
        modMain::Main();
        // Each case must finish within its own bound, measured around Main alone.
        EXPECT_LT(clock.elapsed(), c.withinMs);
        if (c.starts) {
            EXPECT_NE(modMain::MainWindow(), nullptr);
            EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
            // Closes the main window so the next case starts without one.
            delete window.data();
        } else {
            EXPECT_EQ(modMain::MainWindow(), nullptr);
            // Exactly one message, and it begins with the log-in sentence on its own line.
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The log-in cannot be recorded.\n"))) << ui.lastText().toStdString();
        }
        // The holding connection is released before the case's undo runs.
        holder.reset();
        c.unblock();
        // No log-in row remains in any case, including the read-only one that starts.
        EXPECT_EQ(loginRows(), 0);
    }
    db().setBusyTimeout(busyBefore);
}

// Runs each TEST_P above on both backends.
ORVAN_BOTH_BACKENDS(Startup);

} // namespace
} // namespace orvan::test
