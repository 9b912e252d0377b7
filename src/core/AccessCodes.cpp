/*
 * Checks a typed access code against the database. The code is scrambled with the site's stored
 * key and start value, then passed to a stored procedure whose returned row names the signer.
 * scrambled() is the first step of all three checks. It throws KeyMissing before any procedure
 * runs when the key is not stored or is out of range. The checks differ only in the procedure they
 * call, the parameters they pass and which texts they trim.
 */
#include "AccessCodes.h"

#include "AdminSettings.h"
#include "modEncryption.h"
#include "platform/database/Connection.h"

namespace AccessCodes {

namespace {
// A returned row means yes; its name columns, a null counting as empty.
std::optional<QString> signerName(const orvan::db::Recordset& rs)
{
    // An empty result is the failed check, so nothing is read from a row that does not exist.
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(0, QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(0, QStringLiteral("FirstName")) +
           QLatin1Char(' ') + rs.text(0, QStringLiteral("MiddleName"));
}
} // namespace

QString keyMissingText()
{
    return QStringLiteral("The access-code key of this site is not set. Please inform the administrator.");
}

QString scrambled(orvan::db::Connection& c, const QString& code)
{
    const auto key = AdminSettings::scrambleKey(c);
    if (!key)
        throw KeyMissing();
    return modEncryption::Scramble(QStringLiteral("E"), key->key, code, key->start);
}

std::optional<QString> checkUserAccess(orvan::db::Connection& c, const QString& userId, const QString& code)
{
    // The scrambled text is trimmed again because AdminSettings::setAccessCode hashes the same
    // scrambled-and-trimmed form.
    const QString sent = scrambled(c, code.trimmed()).trimmed();
    return signerName(c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_CheckUserAccess"), {userId.trimmed(), sent}));
}

std::optional<QString> checkDepartmentAccess(orvan::db::Connection& c, const QString& userId, const QString& code)
{
    const QString sent = scrambled(c, code.trimmed()).trimmed();
    return signerName(c.callProcedure(QStringLiteral("STATION.sp_Check_User_Department_Access"),
                                      {userId.trimmed(), sent, QStringLiteral("29")}));
}

std::optional<QString> checkIfCancel(orvan::db::Connection& c, const QString& revenueId, const QString& employeeId,
                                     const QString& password)
{
    const QString sent = scrambled(c, password.trimmed());
    const orvan::db::Recordset rs =
        c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_CheckIfCancel"), {revenueId, employeeId.trimmed(), sent});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(0, QStringLiteral("VerifyName"));
}

} // namespace AccessCodes
