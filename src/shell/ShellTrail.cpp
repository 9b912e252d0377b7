/*
 * Writes an action-trail note for the current employee through the global cash-patient search
 * object.
 */
#include "shell/ShellTrail.h"
#include "core/modGlobals.h"
#include "patients/clsCashPatientSearch.h"

namespace orvan::shell {

void trail(const QString& note) {
    modGlobals.gclsCashPatientSearch->Update_LogFile(modGlobals.gstrEmployeeCode, note);
}

} // namespace orvan::shell
