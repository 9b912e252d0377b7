#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/Failure.h"

namespace orvan::core {

void appendTrail(orvan::db::Connection& log, const QString& employee, const QString& note) {
    // Appended on the server in one statement, to the newest open row:
    // reading the remarks and writing them back whole would let two programs
    // of one employee overwrite each other's newest note.
    log.callProcedure(QStringLiteral("CLINICAL_AREA.sp_VEK_AppendLogRemarks"), {employee, note});
}

void trailOrThrow(const QString& note) {
    orvan::db::Connection* log = modGlobals.gcnUserLog ? modGlobals.gcnUserLog : modGlobals.gcnClinical;
    if (!log)
        throw orvan::db::DbError(QStringLiteral("There is no connection to the user log."));
    appendTrail(*log, modGlobals.gstrEmployeeCode, note);
}

void trail(const QString& note) {
    try {
        trailOrThrow(note);
    } catch (const std::exception& e) {
        orvan::ui::showFailure(QStringLiteral("The action trail could not be written: "), e);
    }
}

} // namespace orvan::core
