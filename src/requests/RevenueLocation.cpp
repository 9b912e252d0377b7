/*
 * Reads a department's stock location from the revenue-code master. COALESCE maps a null location
 * to empty, so null and empty both count as none.
 */
#include "RevenueLocation.h"

#include "platform/database/Connection.h"

namespace orvan::requests {

bool revenueHasLocation(db::Connection& c, const QString& revenueID) {
    const QVariant location = c.scalar(
        QStringLiteral("SELECT COALESCE(LocationID, '') FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = ?"),
        {revenueID});
    return !location.toString().isEmpty();
}

} // namespace orvan::requests
