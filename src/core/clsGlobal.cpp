#include "clsGlobal.h"

#include "modGlobals.h"
#include "platform/database/Connection.h"

void clsGlobal::SaveAuditTrail_UserLogFile(const QString& strDeptID, const QString& strEmployeeCode,
                                           const QString& StrRemarks) {
    modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.spSaveUserLogs"),
                                          {strDeptID, strEmployeeCode, StrRemarks});
}
