#pragma once
// The patients area's module procedures.
#include <QString>

class frmDisplayOutPatient;

namespace modMain {

// Gives the display window its caption, help text and grid layout before the
// caller shows it (it does not show it).  Width and height lists are
// comma-separated twips, one entry a column or row from 0; an empty entry
// leaves that column or row as it is.  Loads the window first, so its own
// default layout is replaced, not applied afterwards.
void ShowOutPatientSearch(frmDisplayOutPatient& window, int cols, int rows, int fixedCols, int fixedRows,
                          const QString& formatString, const QString& helpText, const QString& colWidths,
                          const QString& rowHeights, const QString& caption);

} // namespace modMain
