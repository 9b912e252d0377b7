/*
 * Builds the cash-patient search on the current user's connection, falling back to the clinical
 * one, and writes action-trail notes.
 */
#include "clsCashPatientSearch.h"
#include "core/ActionTrail.h"

#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"

clsCashPatientSearch::clsCashPatientSearch() {
    if (modGlobals.gobjCurrentUser)
        mcnConnection = modGlobals.gobjCurrentUser->SQLConnection();
    if (!mcnConnection)
        mcnConnection = modGlobals.gcnClinical;
}

void clsCashPatientSearch::Update_LogFile(const QString& strEmployeeCode, const QString& StrRemarks) {
    // Writes through the user-log connection, not mcnConnection.
    orvan::core::appendTrail(*modGlobals.gcnUserLog, strEmployeeCode, StrRemarks);
}
