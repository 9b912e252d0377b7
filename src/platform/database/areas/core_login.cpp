// The log-in rows with their action trail, the audit rows, and the users of
// the PASSWORD database that the log-in dialog checks.
#include "platform/database/Fixture.h"
#include <QRandomGenerator>
#include <QThread>
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"
#include "platform/database/SecretHash.h"

#include <sodium.h>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("core_login"), 10, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbVEK_UserLogin (
  LogSequence INTEGER NOT NULL,
  EmployeeID VARCHAR(20) NOT NULL,
  LogInDate TIMESTAMP,
  LogOutDate TIMESTAMP,
  Remarks TEXT,
  ExtraRemark VARCHAR(200)
);
CREATE UNIQUE INDEX IF NOT EXISTS uxVEK_UserLoginSequence ON CLINICAL_AREA.tbVEK_UserLogin (LogSequence);
CREATE INDEX IF NOT EXISTS ixVEK_UserLoginOpen ON CLINICAL_AREA.tbVEK_UserLogin (EmployeeID, LogOutDate, LogSequence);
CREATE INDEX IF NOT EXISTS ixVEK_UserLoginDate ON CLINICAL_AREA.tbVEK_UserLogin (LogInDate);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbVEK_UserLogs (
  LogID KEY_AUTOID,
  DeptID VARCHAR(10),
  EmployeeID VARCHAR(20),
  Remarks TEXT,
  TransDate TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixVEK_UserLogsEmployee ON CLINICAL_AREA.tbVEK_UserLogs (EmployeeID, TransDate);
CREATE INDEX IF NOT EXISTS ixVEK_UserLogsDate ON CLINICAL_AREA.tbVEK_UserLogs (TransDate);
CREATE TABLE IF NOT EXISTS PASSWORD.tbPasswordMaster (
  EmployeeID VARCHAR(20) NOT NULL PRIMARY KEY,
  Lastname VARCHAR(60),
  FirstName VARCHAR(60),
  Middlename VARCHAR(60),
  DeptID VARCHAR(10),
  Position VARCHAR(60),
  PasswordHash VARCHAR(255),
  DateSet TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixPasswordMasterDept ON PASSWORD.tbPasswordMaster (DeptID, EmployeeID);
CREATE INDEX IF NOT EXISTS ixPasswordMasterName ON PASSWORD.tbPasswordMaster (Lastname PATTERN_OPS);
)"), {}});

const QString kOpenRow = QStringLiteral(
    "LogSequence = (SELECT MAX(LogSequence) FROM CLINICAL_AREA.tbVEK_UserLogin "
    "WHERE EmployeeID = ? AND LogOutDate IS NULL)");

QDateTime dateArg(const QVariantList& a, int i) {
    const QVariant v = arg(a, i);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString s = v.toString().trimmed();
    for (const char* f : {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return QDateTime::fromString(s, Qt::ISODate);
}

// A log-in row.  The log sequence is drawn here, in the statement that adds
// the row, so two workstations starting at once never share one; the
// sequence the caller read beforehand is only a hint and is not trusted.
constexpr int kLogInAttempts = 8;

Recordset userLogin(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.SP_VEK_UserLogin");
    const QString employee = textArg(a, 1, proc, 20);
    const QString remarks = textArg(a, 2, proc);
    QDateTime logIn = dateArg(a, 3);
    if (!logIn.isValid())
        logIn = c.serverNow();
    const QString extra = textArg(a, 4, proc, 200);
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(c);
            c.execute(QStringLiteral(
                          "INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, Remarks, ExtraRemark) "
                          "SELECT COALESCE(MAX(LogSequence), 0) + 1, ?, ?, ?, ? FROM CLINICAL_AREA.tbVEK_UserLogin"),
                      {employee, logIn, remarks, extra});
            const QVariant seq = c.scalar(QStringLiteral(
                "SELECT MAX(LogSequence) FROM CLINICAL_AREA.tbVEK_UserLogin WHERE EmployeeID = ?"), {employee});
            tx.commit();
            return Recordset({QStringLiteral("LogSequence")}, {{seq}});
        } catch (const DbError& e) {
            // Another workstation took the same number first (unique index):
            // wait a moment, varied so that the two do not clash again.  Any
            // other failure (a locked or read-only file, a lost server) would
            // only fail again: it ends the log-in at once.
            if (!isUniqueClash(e) || attempt >= kLogInAttempts)
                throw;
            QThread::msleep(1 + QRandomGenerator::global()->bounded(10 * attempt));
        }
    }
}

// Stamps the log-out on the employee's newest open row.
Recordset userLoginUpdate(Connection& c, const QVariantList& a) {
    const QString employee = textArg(a, 0, QStringLiteral("CLINICAL_AREA.SP_VEK_UserLogin_Update"), 20);
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET LogOutDate = ? WHERE ") + kOpenRow,
              {c.serverNow(), employee});
    return {};
}

// Replaces the remarks of the employee's newest open row.
Recordset updateLogRemarks(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.sp_VEK_UpdateLogRemarks");
    const QString employee = textArg(a, 0, proc, 20);
    const QString remarks = textArg(a, 1, proc);
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = ? WHERE ") + kOpenRow,
              {remarks, employee});
    return {};
}

// Appends one note to the remarks of the employee's newest open row, in one
// statement, so two programs of the same employee never overwrite each
// other's notes.  A null remark counts as empty.
Recordset appendLogRemarks(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.sp_VEK_AppendLogRemarks");
    const QString employee = textArg(a, 0, proc, 20);
    const QString note = textArg(a, 1, proc);
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = COALESCE(Remarks, '') || ? WHERE ") + kOpenRow,
              {note, employee});
    return {};
}

// One audit row, stamped with the server's clock.
Recordset saveUserLogs(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.spSaveUserLogs");
    const QString dept = textArg(a, 0, proc, 10);
    const QString employee = textArg(a, 1, proc, 20);
    const QString remarks = textArg(a, 2, proc);
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogs (DeptID, EmployeeID, Remarks, TransDate) VALUES (?,?,?,?)"),
              {dept, employee, remarks, c.serverNow()});
    return {};
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.SP_VEK_UserLogin"),
                            {{QStringLiteral("@LogSequence")}, {QStringLiteral("@EmployeeID"), QMetaType::QString, 20},
                             {QStringLiteral("@Remarks")}, {QStringLiteral("@LogInDate"), QMetaType::QDateTime},
                             {QStringLiteral("@ExtraRemark"), QMetaType::QString, 200}},
                            userLogin});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.SP_VEK_UserLogin_Update"),
                            {{QStringLiteral("@EmployeeID"), QMetaType::QString, 20}}, userLoginUpdate});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_VEK_UpdateLogRemarks"),
                            {{QStringLiteral("@EmployeeID"), QMetaType::QString, 20}, {QStringLiteral("@Remarks")}},
                            updateLogRemarks});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_VEK_AppendLogRemarks"),
                            {{QStringLiteral("@EmployeeID"), QMetaType::QString, 20}, {QStringLiteral("@Note")}},
                            appendLogRemarks});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spSaveUserLogs"),
                            {{QStringLiteral("@DeptID"), QMetaType::QString, 10},
                             {QStringLiteral("@EmployeeID"), QMetaType::QString, 20}, {QStringLiteral("@Remarks")}},
                            saveUserLogs});
    return true;
}();

// The test user's hash, made once per process at the lowest cost libsodium
// allows: every test database gets the user, and a full-cost hash per
// database would slow every test down.  Only test databases load fixtures.
QString fixtureHash() {
    static const QString hash = [] {
        if (sodium_init() < 0)
            return QString();
        char out[crypto_pwhash_STRBYTES];
        const QByteArray pw = QByteArrayLiteral("zq-test-password");
        if (crypto_pwhash_str(out, pw.constData(), pw.size(), crypto_pwhash_OPSLIMIT_MIN,
                              crypto_pwhash_MEMLIMIT_MIN) != 0)
            return QString();
        return QString::fromLatin1(out);
    }();
    return hash;
}

// One user of department "ZQ" (password "zq-test-password") and one of
// another department, for the log-in tests.
const bool fixture = Fixture::add({QStringLiteral("core_login"), 10, [](Connection& c) {
    const QString sql = QStringLiteral(
        "INSERT INTO PASSWORD.tbPasswordMaster (EmployeeID, Lastname, FirstName, Middlename, DeptID, PasswordHash, DateSet) "
        "VALUES (?,?,?,?,?,?,?)");
    const QDateTime now = QDateTime::currentDateTime();
    c.execute(sql, {QStringLiteral("0001"), QStringLiteral("DELA PAZ"), QStringLiteral("MARIA"),
                    QStringLiteral("SANTOS"), QStringLiteral("ZQ"), fixtureHash(), now});
    c.execute(sql, {QStringLiteral("0900"), QStringLiteral("RIVERA"), QStringLiteral("JOSE"),
                    QStringLiteral("LUNA"), QStringLiteral("LB"), fixtureHash(), now});
}});


QString demoPassword() {
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < 10; ++i)
        s += QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    return s;
}

QString interactiveHash(const QString& password) { return hashSecret(password.toUtf8()); }

// More of the section's staff, and one user of another department.  Their
// passwords are made up here and never shown: orvan-admin user sets a known
// one when needed (the demo's own log-in user is made by orvan-admin demo).
const bool demo = Demo::add({QStringLiteral("core_login"), 10, [](Connection& c, const DemoOptions& o) {
    if (sodium_init() < 0)
        throw DbError(QStringLiteral("libsodium cannot start."));
    struct Staff { const char* code; const char* last; const char* first; const char* middle; const char* dept; };
    const Staff staff[] = {
        {"1002", "MARCOS", "DANILO", "CRUZ", "ZQ"},
        {"1003", "VILLANUEVA", "ROSARIO", "LIM", "ZQ"},
        {"1004", "OCAMPO", "FERDINAND", "TAN", "ZQ"},
        {"2001", "AQUINO", "LOURDES", "SY", "LB"},
    };
    for (const Staff& s : staff) {
        const QString code = QString::fromLatin1(s.code);
        const QString pw = demoPassword();
        c.execute(QStringLiteral("DELETE FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = ?"), {code});
        c.execute(QStringLiteral(
                      "INSERT INTO PASSWORD.tbPasswordMaster (EmployeeID, Lastname, FirstName, Middlename, DeptID, PasswordHash, DateSet) "
                      "VALUES (?,?,?,?,?,?,?)"),
                  {code, QString::fromLatin1(s.last), QString::fromLatin1(s.first), QString::fromLatin1(s.middle),
                   QString::fromLatin1(s.dept), interactiveHash(pw), o.now});
    }
}});

} // namespace
} // namespace orvan::db
