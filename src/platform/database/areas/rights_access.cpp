// Access codes: each employee's code for the signing dialogs, kept only as an
// Argon2id hash of the code in its scrambled form, and the three procedures
// that check a scrambled code sent by the program.  A code is verified, never
// read back.
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"
#include "platform/database/SecretHash.h"
#include "rights_shared.h"

#include <QHash>
#include <optional>
#include <sodium.h>

namespace orvan::db {
namespace {

const bool schemaRegistered = Schema::add({QStringLiteral("rights_access"), 121, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS PASSWORD.tbUserAccessCode (
    EmployeeID VARCHAR(20) NOT NULL PRIMARY KEY,
    AccessCodeHash VARCHAR(255) NOT NULL,
    DateSet TIMESTAMP
);
)"), {}});

// The section this program serves, and the suite's number for it in the
// station procedures' department argument.
const QString kSection = QStringLiteral("ZQ");
QString departmentOfNumber(const QString& number) {
    static const QHash<QString, QString> departments = {{QStringLiteral("29"), kSection}};
    return departments.value(number.trimmed());
}

// The user's names when he belongs to `department` and `scrambledCode`
// verifies against his stored hash; nullopt otherwise.
struct Signer { QVariant last, first, middle; };   // a null name stays null
std::optional<Signer> checkCode(Connection& c, const QString& employee, const QString& scrambledCode,
                                const QString& department) {
    if (employee.isEmpty() || department.isEmpty())
        return std::nullopt;
    const Recordset r = c.query(
        QStringLiteral("SELECT m.Lastname, m.FirstName, m.Middlename, a.AccessCodeHash "
                       "FROM PASSWORD.tbPasswordMaster m JOIN PASSWORD.tbUserAccessCode a ON a.EmployeeID = m.EmployeeID "
                       "WHERE m.EmployeeID = ? AND m.DeptID = ?"),
        {employee, department});
    if (r.isEmpty())
        return std::nullopt;
    if (sodium_init() < 0)
        throw DbError(QStringLiteral("libsodium cannot start."));
    if (!verifySecret(r.text(0, QStringLiteral("AccessCodeHash")).toLatin1(), scrambledCode.toUtf8()))
        return std::nullopt;
    return Signer{r.value(0, QStringLiteral("Lastname")), r.value(0, QStringLiteral("FirstName")),
                  r.value(0, QStringLiteral("Middlename"))};
}

Recordset signerRow(Connection& c, const QString& employee, const QString& code, const QString& department) {
    const QStringList names = {QStringLiteral("EmployeeID"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
                               QStringLiteral("MiddleName")};
    const auto signer = checkCode(c, employee, code, department);
    if (!signer)
        return Recordset(names, {});
    return Recordset(names, {{employee, signer->last, signer->first, signer->middle}});
}

// (user id, scrambled code): the signer's names when he is a user of the
// section with that code.
Recordset checkUserAccess(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.spOrvan_CheckUserAccess");
    return signerRow(c, textArg(a, 0, proc, 20), textArg(a, 1, proc, 400), kSection);
}

// (user id, scrambled code, department number): the same for the department
// the number names.
Recordset checkUserDepartmentAccess(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("STATION.sp_Check_User_Department_Access");
    return signerRow(c, textArg(a, 0, proc, 20), textArg(a, 1, proc, 400), departmentOfNumber(textArg(a, 2, proc, 10)));
}

// (department code, user id, scrambled code): `VerifyName` of a user of that
// department with that code.
Recordset checkIfCancel(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("CLINICAL_AREA.spOrvan_CheckIfCancel");
    const QString dept = textArg(a, 0, proc, 10);
    const QString employee = textArg(a, 1, proc, 20);
    const QString code = textArg(a, 2, proc, 400);
    const QStringList names = {QStringLiteral("EmployeeID"), QStringLiteral("VerifyName")};
    const auto signer = checkCode(c, employee, code, dept);
    if (!signer)
        return Recordset(names, {});
    return Recordset(names, {{employee, signer->last.toString() + QStringLiteral(", ") + signer->first.toString() +
                                            QLatin1Char(' ') + signer->middle.toString()}});
}

const bool procsRegistered = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_CheckUserAccess"),
                            {{QStringLiteral("@UserID"), QMetaType::QString, 20}, {QStringLiteral("@AccessCode")}},
                            checkUserAccess});
    ProcedureRegistry::add({QStringLiteral("STATION.sp_Check_User_Department_Access"),
                            {{QStringLiteral("@UserID"), QMetaType::QString, 20}, {QStringLiteral("@AccessCode")},
                             {QStringLiteral("@DepartmentNo"), QMetaType::QString, 10}},
                            checkUserDepartmentAccess});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_CheckIfCancel"),
                            {{QStringLiteral("@RevenueID"), QMetaType::QString, 10},
                             {QStringLiteral("@EmployeeID"), QMetaType::QString, 20}, {QStringLiteral("@AccessCode")}},
                            checkIfCancel});
    return true;
}();

// --- test fixture -------------------------------------------------------------
// Test databases get a scramble key, an administrator password and an access
// code for the section's test user "0001", all known to the tests (see
// rights_shared.h).  The hashes are made once per process at libsodium's
// lowest cost: only test databases load fixtures.
QString cheapHash(const QString& secret) {
    if (sodium_init() < 0)
        throw DbError(QStringLiteral("libsodium cannot start."));
    char out[crypto_pwhash_STRBYTES];
    const QByteArray b = secret.toUtf8();
    if (crypto_pwhash_str(out, b.constData(), b.size(), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
        throw DbError(QStringLiteral("Out of memory while hashing."));
    return QString::fromLatin1(out);
}

const bool fixtureRegistered = Fixture::add({QStringLiteral("rights_access"), 121, [](Connection& c) {
    static const QString adminHash = cheapHash(rights::kTestAdminPassword);
    static const QString codeHash = cheapHash(rights::kTestScrambledAccessCode);
    const QDateTime now = QDateTime::currentDateTime();
    const QString setting = QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbOrvanSecuritySettings (SettingName, SettingValue, DateSet) VALUES (?, ?, ?)");
    c.execute(setting, {QStringLiteral("ScrambleKey"), rights::kTestScrambleKey, now});
    c.execute(setting, {QStringLiteral("ScrambleStart"), QString::number(rights::kTestScrambleStart), now});
    c.execute(setting, {QStringLiteral("AdminPasswordHash"), adminHash, now});
    c.execute(QStringLiteral("INSERT INTO PASSWORD.tbUserAccessCode (EmployeeID, AccessCodeHash, DateSet) VALUES (?, ?, ?)"),
              {QStringLiteral("0001"), codeHash, now});
}});

// --- demo -------------------------------------------------------------------
// The demo site gets a scrambler key of its own, made at random when it has
// none yet (an existing key is kept, so codes set earlier stay valid).  No
// access code and no administrator password are made: orvan-admin sets them.
const bool demoRegistered = Demo::add({QStringLiteral("rights_access"), 121, [](Connection& c, const DemoOptions& o) {
    if (!c.scalar(QStringLiteral("SELECT SettingValue FROM CLINICAL_AREA.tbOrvanSecuritySettings WHERE SettingName = ?"),
                  {QStringLiteral("ScrambleKey")}).isNull())
        return;
    if (sodium_init() < 0)
        throw DbError(QStringLiteral("libsodium cannot start."));
    QString key;
    for (int i = 0; i < 13; ++i)
        key += QLatin1Char(char('A' + randombytes_uniform(26)));
    const int start = 16 + int(randombytes_uniform(240));
    const QDateTime now = o.now;
    const QString setting = QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbOrvanSecuritySettings (SettingName, SettingValue, DateSet) VALUES (?, ?, ?)");
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanSecuritySettings WHERE SettingName IN (?, ?)"),
              {QStringLiteral("ScrambleKey"), QStringLiteral("ScrambleStart")});
    c.execute(setting, {QStringLiteral("ScrambleKey"), key, now});
    c.execute(setting, {QStringLiteral("ScrambleStart"), QString::number(start), now});
    c.execute(QStringLiteral("DELETE FROM PASSWORD.tbUserAccessCode"));
}});

} // namespace
} // namespace orvan::db
