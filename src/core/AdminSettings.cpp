/*
 * Stores and reads the site's security settings as name/value rows of one settings table, and each
 * employee's access-code hash in a table of its own. Each setter validates its input first, then
 * writes inside one transaction that it commits itself. putSetting updates an existing row and
 * inserts only when no row matched. An access code is hashed in the scrambled, trimmed form that
 * AccessCodes sends, so the scramble key must be stored before any code can be set. scrambleKey
 * applies on read the same range rules that setScrambleKey applies on write, so a malformed stored
 * pair reads as no key.
 */
#include "AdminSettings.h"
#include "platform/database/SecretHash.h"
#include "modEncryption.h"
#include "platform/database/Connection.h"

#include <sodium.h>
#include <stdexcept>

namespace AdminSettings {

namespace {

const QString kKeyName = QStringLiteral("ScrambleKey");
const QString kStartName = QStringLiteral("ScrambleStart");
const QString kAdminName = QStringLiteral("AdminPasswordHash");

void startSodium()
{
    // sodium_init returns a negative value only on failure and 1 when libsodium is already
    // started, so only a negative result is an error and repeated calls do no harm.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

QString argonHash(const QByteArray& secret) { return orvan::db::hashSecret(secret); }

void putSetting(orvan::db::Connection& c, const QString& name, const QString& value)
{
    const QDateTime now = c.serverNow();
    // execute returns the number of affected rows. Zero means no row of that name exists yet, so
    // the insert adds one. The time stamp comes from the server clock, not the workstation's.
    if (c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanSecuritySettings SET SettingValue = ?, DateSet = ? "
                                 "WHERE SettingName = ?"),
                  {value, now, name}) == 0)
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanSecuritySettings (SettingName, SettingValue, DateSet) "
                                 "VALUES (?, ?, ?)"),
                  {name, value, now});
}

QVariant getSetting(orvan::db::Connection& c, const QString& name)
{
    return c.scalar(QStringLiteral("SELECT SettingValue FROM CLINICAL_AREA.tbOrvanSecuritySettings WHERE SettingName = ?"),
                    {name});
}

bool isKey(const QString& key)
{
    // Example: "ABCDEFGHIJKLM" passes, while twelve letters, any lower-case letter or any digit
    // fails.
    if (key.size() != 13)
        return false;
    for (QChar ch : key)
        if (ch < QLatin1Char('A') || ch > QLatin1Char('Z'))
            return false;
    return true;
}

} // namespace

void setScrambleKey(orvan::db::Connection& c, const QString& key13, int start)
{
    if (!isKey(key13))
        throw std::invalid_argument("the scramble key must be 13 upper-case letters A to Z");
    if (start < 16 || start > 255)
        throw std::invalid_argument("the scramble start value must lie from 16 to 255");
    // The key and the start value together decide the scrambled form, so both rows are written
    // inside one transaction and committed together.
    orvan::db::Transaction tx(c);
    putSetting(c, kKeyName, key13);
    putSetting(c, kStartName, QString::number(start));
    tx.commit();
}

void setAdminPassword(orvan::db::Connection& c, const QString& password)
{
    if (password.isEmpty())
        throw std::invalid_argument("the administrator password must not be empty");
    const QString hash = argonHash(password.toUtf8());
    orvan::db::Transaction tx(c);
    putSetting(c, kAdminName, hash);
    tx.commit();
}

void setAccessCode(orvan::db::Connection& c, const QString& employeeCode, const QString& code)
{
    // The dialogs trim what is typed and drop apostrophes, so a code with
    // either could never be signed with.
    const QString typed = code.trimmed();
    // Example: " 1234" trims to "1234", which differs from the code as given, so it is rejected.
    // "12'34" is rejected for its apostrophe.
    if (typed.isEmpty() || typed != code || code.contains(QLatin1Char('\'')))
        throw std::invalid_argument("an access code must not be empty, start or end with a blank, or hold an apostrophe");
    const QString employee = employeeCode.trimmed();
    // An empty employee code is rejected before any query runs. Otherwise the employee must have a
    // row in the password master table.
    if (employee.isEmpty()
        || c.scalar(QStringLiteral("SELECT EmployeeID FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = ?"), {employee})
               .isNull())
        throw std::invalid_argument("no user with that employee code");
    const auto key = scrambleKey(c);
    if (!key)
        throw std::runtime_error("the scramble key is not set");
    // The hash is taken over exactly the text AccessCodes sends: the code scrambled with the
    // stored key and start, then trimmed.
    const QString hash = argonHash(modEncryption::Scramble(QStringLiteral("E"), key->key, typed, key->start).trimmed().toUtf8());
    const QDateTime now = c.serverNow();
    orvan::db::Transaction tx(c);
    if (c.execute(QStringLiteral("UPDATE PASSWORD.tbUserAccessCode SET AccessCodeHash = ?, DateSet = ? WHERE EmployeeID = ?"),
                  {hash, now, employee}) == 0)
        c.execute(QStringLiteral("INSERT INTO PASSWORD.tbUserAccessCode (EmployeeID, AccessCodeHash, DateSet) VALUES (?, ?, ?)"),
                  {employee, hash, now});
    tx.commit();
}

std::optional<ScrambleKey> scrambleKey(orvan::db::Connection& c)
{
    const QString key = getSetting(c, kKeyName).toString();
    bool ok = false;
    // toInt fails on a missing or non-numeric value and leaves ok false. Together with the key and
    // range checks, any malformed pair gives nullopt rather than an exception.
    const int start = getSetting(c, kStartName).toString().toInt(&ok);
    if (!isKey(key) || !ok || start < 16 || start > 255)
        return std::nullopt;
    return ScrambleKey{key, start};
}

bool hasAdminPassword(orvan::db::Connection& c)
{
    return !getSetting(c, kAdminName).isNull();
}

bool verifyAdminPassword(orvan::db::Connection& c, const QString& typed)
{
    const QVariant hash = getSetting(c, kAdminName);
    // A stored hash is needed, and an empty typed text is refused before any hashing, so an empty
    // password never verifies.
    if (hash.isNull() || typed.isEmpty())
        return false;
    startSodium();
    return orvan::db::verifySecret(hash.toString().toLatin1(), typed.toUtf8());
}

} // namespace AdminSettings
