#include "clsCheckAccess.h"

#include "modGlobals.h"
#include "platform/database/Connection.h"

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
        // A database that takes no changes keeps the rows User Rights laid
        // out with its last grant: they are read as they are.
        if (e.message() != orvan::db::Connection::readOnlyText() &&
            e.message() != orvan::db::Connection::serverReadOnlyText())
            throw;
    }
    const orvan::db::Recordset rs = c->query(
        QStringLiteral("SELECT EmployeeID FROM CLINICAL_AREA.tbOrvanDumpUserRights WHERE RightsID = ? AND EmployeeID = ?"),
        {strFormID.trimmed(), strUserID});
    return !rs.isEmpty();
}
