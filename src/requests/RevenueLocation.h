#pragma once
#include <QString>

namespace orvan::db {
class Connection;
}

namespace orvan::requests {

// True when the department has a stock location in the revenue-code master;
// a department without a row has none.
bool revenueHasLocation(db::Connection& c, const QString& revenueID);

} // namespace orvan::requests
