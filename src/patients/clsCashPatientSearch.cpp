#include "clsCashPatientSearch.h"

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
    // The note is appended on the server in one statement, to the newest open
    // row: reading the remarks and writing them back whole would let two
    // programs of one employee overwrite each other's newest note.
    modGlobals.gcnUserLog->callProcedure(QStringLiteral("CLINICAL_AREA.sp_VEK_AppendLogRemarks"),
                                         {strEmployeeCode, StrRemarks});
}
