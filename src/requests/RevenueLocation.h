#pragma once
#include "ChargeGridHooks.h"

#include <QString>

class clsRevenueCode;

namespace orvan::db {
class Connection;
}

namespace orvan::requests {

// True when the department has a stock location in the revenue-code master;
// a department without a row has none.
bool revenueHasLocation(db::Connection& c, const QString& revenueID);

class CodeAsker;

// The charge grid's department step over the revenue-code record: the
// department it accepts (after the asker's pick list, when it offers one),
// or nothing when it refuses.
std::optional<RevenueRecord> validatedRevenue(clsRevenueCode& revenue, const QString& dept, CodeAsker& asker);

} // namespace orvan::requests
