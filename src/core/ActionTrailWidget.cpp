// The program's trail notes: the rule (appendTrail) on the log-in's
// connection, and a failure said to the user through the one failure helper.
#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/Failure.h"

#include <QDebug>
#include <QScopeGuard>

#include <algorithm>

namespace orvan::core {

void trailOrThrow(const QString& note) {
    orvan::db::Connection* log = modGlobals.gcnUserLog ? modGlobals.gcnUserLog : modGlobals.gcnClinical;
    if (!log)
        throw orvan::db::DbError(QStringLiteral("There is no connection to the user log."));
    appendTrail(*log, modGlobals.gstrEmployeeCode, note);
}

void trail(const QString& note) {
    orvan::db::Connection* log = modGlobals.gcnUserLog ? modGlobals.gcnUserLog : modGlobals.gcnClinical;
    // A note waits briefly at most for another workstation, whichever side
    // of its command it is written on: the command keeps the whole busy
    // timeout, so one click waits once.  A note after a command that met a
    // busy, full or read-only database is tried once without waiting: the
    // command waited already and said why it failed.
    const bool told = log && orvan::db::Connection::isDatabaseState(log->lastStateFailure()) &&
                      log->lastStateFailure() != orvan::db::DbFailure::Lost;
    const int wait = log ? log->busyTimeout() : 0;
    const int noteWait = told ? 0 : std::min(wait, orvan::db::Connection::kNoteBusyTimeoutMs);
    if (log && noteWait != wait)
        log->setBusyTimeout(noteWait);
    const auto restore = qScopeGuard([&] {
        if (log && noteWait != wait)
            log->setBusyTimeout(wait);
    });
    try {
        trailOrThrow(note);
    } catch (const std::exception& e) {
        // A cause of the connection or the database (busy, full, read-only)
        // meets the command the note goes with, and that command says it:
        // one box for one command.
        if (orvan::db::Connection::isDatabaseState(e) && !orvan::db::Connection::isLostConnection(e)) {
            qInfo().noquote() << "orvan: the action trail could not be written:" << orvan::ui::failureReason(e);
            return;
        }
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
