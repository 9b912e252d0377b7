// The program's trail notes: the rule (appendTrail) on the log-in's
// connection, and a failure said to the user through the one failure helper.
#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/Failure.h"

namespace orvan::core {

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
