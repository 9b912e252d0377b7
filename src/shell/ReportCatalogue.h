#pragma once
#include <QString>

namespace shell {
// Runs the report command of a main-window menu item, named by the menu
// control ("mnuDailyCensus"): its right, its dialog, its report.
void runReportCommand(const QString& menuControl);
}
