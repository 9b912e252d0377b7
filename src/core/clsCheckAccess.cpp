#include "clsCheckAccess.h"

#include "modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/areas/rights_shared.h"

bool clsCheckAccess::WithRights(const QString& strUserID, const QString& strFormID)
{
    orvan::db::Connection* c = m_connection ? m_connection : modGlobals.gcnClinical;
    if (!c)
        return false;
    // The procedure lays out the employee's granted items as rows; the item
    // number is trimmed, the employee code is taken as it is.
    try {
        c->callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_GetSavedUserRights"), {strUserID});
    } catch (const orvan::db::DbError& e) {
        // A database that takes no changes cannot lay the grant out as rows:
        // the grant text is read as the procedure reads it, whether or not a
        // check ever laid it out before.
        if (!orvan::db::Connection::isReadOnly(e))
            throw;
        const QVariant grant = c->scalar(
            QStringLiteral("SELECT EmployeeRights FROM CLINICAL_AREA.tbOrvanUserRights WHERE EmployeeID = ?"),
            {strUserID});
        const QString item = strFormID.trimmed();
        return item.size() <= 10 && orvan::db::rights::grantPieces(grant.toString()).contains(item);
    }
    const orvan::db::Recordset rs = c->query(
        QStringLiteral("SELECT EmployeeID FROM CLINICAL_AREA.tbOrvanDumpUserRights WHERE RightsID = ? AND EmployeeID = ?"),
        {strFormID.trimmed(), strUserID});
    return !rs.isEmpty();
}
