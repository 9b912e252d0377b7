/*
 * Writes one audit row through the spSaveUserLogs procedure; the member overload forwards to the
 * static one on the shared connection modGlobals.gcnClinical.
 */
#include "clsGlobal.h"

#include "modGlobals.h"
#include "platform/database/Connection.h"

void clsGlobal::SaveAuditTrail_UserLogFile(const QString& strDeptID, const QString& strEmployeeCode,
                                           const QString& StrRemarks) {
    // The shared connection is dereferenced here, so it must be set before any call.
    SaveAuditTrail_UserLogFile(*modGlobals.gcnClinical, strDeptID, strEmployeeCode, StrRemarks);
}

void clsGlobal::SaveAuditTrail_UserLogFile(orvan::db::Connection& c, const QString& strDeptID,
                                           const QString& strEmployeeCode, const QString& StrRemarks) {
    c.callProcedure(QStringLiteral("CLINICAL_AREA.spSaveUserLogs"), {strDeptID, strEmployeeCode, StrRemarks});
}
