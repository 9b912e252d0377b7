#pragma once
// Re-printing a saved charge slip: the patient's charged lines, and the copy
// of one slip put into this workstation's rows of the print table.
#include "platform/database/Recordset.h"

#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::patients {

// The charged lines of an admission or visit (column 1 the slip number,
// column 5 the amount).
db::Recordset chargeSlipListing(db::Connection& c, const QString& idNum);

// Refills this workstation's print rows with the lines of slip `refNum` and
// writes the user-update log line, all in one transaction (nothing is kept
// when any step fails: the error is thrown).  Returns the slip number as read,
// or nothing when the slip has no lines (then nothing is touched).
std::optional<QString> prepareReprint(db::Connection& c, const QString& refNum, const QString& employeeCode,
                                      const QString& revenueId);

} // namespace orvan::patients
