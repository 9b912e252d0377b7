/*
 * Defines the shell's report-command entry point with an empty body that ignores its argument.
 */
#include "shell/ReportCatalogue.h"

namespace shell {
void runReportCommand(const QString&) {}
}
