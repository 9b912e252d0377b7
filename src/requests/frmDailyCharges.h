#pragma once
// The same-day charge notice the request forms' look-ups show when an item
// is put into a row: the patient already has a standing charge of it today.
// It never stops the look-up.
#include <QString>

namespace orvan::requests {

// Shows the notice of the database (information icon, caption "Message")
// when there is one, on the shared connection.  The item is the code of the
// department the row is charged under.
void CheckDailyCharges(const QString& hospNum, const QString& itemCode, const QString& revenueId);

} // namespace orvan::requests
