#pragma once
// What the three windows of the cash link share: the connection, the
// section's department, the employee of record and the way a failing
// statement or component call is told; and the code search every cash
// window looks up through.
#include <QString>
#include <exception>

namespace Fennix { class clsCodeSearch; }
namespace orvan::db { class Connection; }
namespace orvan::ui { class DateBox; }

namespace orvan::cash {

db::Connection& linkConnection();            // the shared connection; throws without one
QString linkDepartment();                    // gstrRevenueID, "ZQ" before start-up sets it
QString linkEmployee();                      // the current user's code, else gstrEmployeeCode
// The error's description, an empty line and "Please notify the IT
// department." (caption "Warning", critical icon).
void warnLinkFailure(const std::exception& e);

// The birth-date box of a walk-in form: a text that is no date is refused as
// every date box refuses it, a date after today by the walk-in rule; the
// focus goes back to the box.  A blank box passes only when `blankPasses`.
bool birthDateStands(ui::DateBox* box, db::Connection& c, bool blankPasses);

// The program's code search; a cash window opened without the start-up
// makes it on first use, on the shared connection.
Fennix::clsCodeSearch& cashCodeSearch();

} // namespace orvan::cash
