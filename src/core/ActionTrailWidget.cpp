// The program's trail notes: the rule (appendTrail) on the log-in's
// connection, and a failure said to the user through the one failure helper.
#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/Failure.h"

#include <QDebug>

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
        if (!orvan::db::Connection::isLostConnection(e)) {
            orvan::ui::showFailure(QStringLiteral("The action trail could not be written: "), e);
            return;
        }
        // The note that found the connection lost tries once more on it
        // opened again.  The command it goes with meets the same connection
        // and says what became of it: one box for one command.
        try {
            trailOrThrow(note);
        } catch (const std::exception& again) {
            qInfo().noquote() << "orvan: the action trail could not be written:" << orvan::ui::failureReason(again);
        }
    }
}

} // namespace orvan::core
