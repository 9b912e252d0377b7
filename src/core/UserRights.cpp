/*
 * Reads and saves employees' rights grants and program-access settings. A grant is text holding
 * item IDs, each preceded by '|'; grantText builds it and grantItems splits it back apart.
 * savedGrant reads an employee's grant, and saveGrant writes it in one transaction together with a
 * user-update log entry and an audit-trail line. activeItems lists the status-'A' items in ItemID
 * order, and the two search functions return procedure recordsets as they come.
 */
#include "UserRights.h"

#include "clsGlobal.h"
#include "modGlobals.h"
#include "platform/database/Connection.h"

namespace UserRights {

using orvan::db::Connection;
using orvan::db::Recordset;

QVector<Item> activeItems(Connection& c)
{
    const Recordset rs = c.query(QStringLiteral(
        "SELECT ItemID, Description FROM CLINICAL_AREA.tbOrvanUserSettings WHERE Status = 'A' ORDER BY ItemID"));
    QVector<Item> items;
    for (int i = 0; i < rs.recordCount(); ++i)
        items.push_back({rs.text(i, QStringLiteral("ItemID")), rs.text(i, QStringLiteral("Description"))});
    return items;
}

QString savedGrant(Connection& c, const QString& employeeId)
{
    const Recordset rs = c.query(
        QStringLiteral("SELECT EmployeeRights FROM CLINICAL_AREA.tbOrvanUserRights WHERE EmployeeID = ?"), {employeeId.trimmed()});
    // An employee with no rights row gets "", which grantItems turns into no items.
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("EmployeeRights"));
}

QStringList grantItems(const QString& grant)
{
    // A grant shorter than 2 characters holds no item. For example, "|A|B" splits into "", "A" and
    // "B", and starting at index 1 gives A and B.
    if (grant.size() < 2)
        return {};
    QStringList out;
    const QStringList pieces = grant.split(QLatin1Char('|'));
    for (int i = 1; i < pieces.size(); ++i)
        out << pieces[i];
    return out;
}

QString grantText(const QStringList& itemIds)
{
    QString g;
    // ["A","B"] gives "|A|B"; an empty list gives "".
    for (const QString& id : itemIds)
        g += QLatin1Char('|') + id;
    return g;
}

void saveGrant(Connection& c, const QString& employeeBoxText, const QString& grant, const QString& savedBy)
{
    const QString employee = employeeBoxText.trimmed();
    // All three writes sit inside one transaction committed only after the audit trail; an
    // exception before commit() skips the commit.
    orvan::db::Transaction tx(c);
    c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SaveUserRights"), {employee, grant, savedBy});
    // The log note uses the untrimmed box text, while the rights row and the audit line use the
    // trimmed employee code.
    c.callProcedure(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                    {savedBy, QStringLiteral("User Rights"),
                     QStringLiteral("SAVE/EDIT USER RIGHTS; EmployeeCode:") + employeeBoxText});
    modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(
        QStringLiteral("ZQ"), savedBy, QStringLiteral("User Rights Updated : ") + employee + QStringLiteral(" ( ") + grant +
                                           QStringLiteral(" ); "));
    tx.commit();
}

Recordset searchUsers(Connection& c, const QString& text)
{
    return c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SearchOrvanUsers"), {QStringLiteral("ZQ"), text});
}

Recordset searchProgramAccess(Connection& c, const QString& text)
{
    return c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SearchProgramAccess"), {text.trimmed()});
}

void saveProgramSettings(Connection& c, const QString& mode, const QString& code, const QString& description,
                         const QString& status)
{
    // A single procedure call, committed only when it returns without throwing.
    orvan::db::Transaction tx(c);
    c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SaveProgramSettings"), {mode, code, description, status});
    tx.commit();
}

} // namespace UserRights
