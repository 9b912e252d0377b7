#pragma once
// The same-day charge notice the request forms' look-ups show when an item
// is put into a row: the patient already has a standing charge of it today.
// It never stops the look-up.
#include <QString>

namespace orvan::requests {

// Shows the notice of the database (information icon, caption "Message")
// when there is one, on the shared connection.
void CheckDailyCharges(const QString& hospNum, const QString& itemCode);

} // namespace orvan::requests
