#include "RevenueLocation.h"

#include "clsRevenueCode.h"
#include "platform/database/Connection.h"

namespace orvan::requests {

bool revenueHasLocation(db::Connection& c, const QString& revenueID) {
    const QVariant location = c.scalar(
        QStringLiteral("SELECT COALESCE(LocationID, '') FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = ?"),
        {revenueID});
    return !location.toString().isEmpty();
}

std::optional<RevenueRecord> validatedRevenue(clsRevenueCode& revenue, const QString& dept, CodeAsker& asker) {
    if (!revenue.ValidateRevenue(dept, asker))
        return std::nullopt;
    return RevenueRecord{revenue.RevenueID(), revenue.InventoryCode(), revenue.Revenue(), revenue.WithItems(),
                         revenue.LocationID(), revenue.SearchInventory()};
}

} // namespace orvan::requests
