#pragma once
// The patients area's module procedures.
#include <QString>

#include <optional>

class frmDisplayOutPatient;
class QWidget;
namespace orvan::db { class Connection; }

namespace modMain {

// Gives the display window its caption, help text and grid layout before the
// caller shows it (it does not show it).  Width and height lists are
// comma-separated twips, one entry a column or row from 0; an empty entry
// leaves that column or row as it is.  Loads the window first, so its own
// default layout is replaced, not applied afterwards.
void ShowOutPatientSearch(frmDisplayOutPatient& window, int cols, int rows, int fixedCols, int fixedRows,
                          const QString& formatString, const QString& helpText, const QString& colWidths,
                          const QString& rowHeights, const QString& caption);

// The patient ledger's and the aerosol-therapy log's out-patient look-up: the
// registered visits whose name starts as `text`, listed in the display window,
// which writes the pick into `target` (the ledger when `ledger`, else the log).
// nullopt when no visit matches; otherwise the admission number picked, empty
// when the window closed without a pick.
std::optional<QString> PickRegisteredOPD(orvan::db::Connection& c, QWidget* target, bool ledger, const QString& text);

} // namespace modMain
