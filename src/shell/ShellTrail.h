#pragma once
#include <QString>

namespace orvan::shell {

// Appends a note to the action trail of the employee who logged in at
// start-up (gstrEmployeeCode), as every window's load and unload does.
void trail(const QString& note);

} // namespace orvan::shell
