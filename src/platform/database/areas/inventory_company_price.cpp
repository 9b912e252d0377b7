// Demo company prices of stock items (the table and its procedure are
// the request pricing area's): the price a company-charged visit pays for a
// medicine or supply at one stock location, where a site prices so.
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

// Two medicines and a supply carry a company price; the others have none,
// so the selling price shows through.
const bool demo = Demo::add({QStringLiteral("inventory_company_price"), 16, [](Connection& c, const DemoOptions&) {
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvCompanyPrice"));
    const struct { const char* item; const char* location; qint64 cents; } prices[] = {
        {"PH001", "20", 3275}, {"PH003", "20", 18500}, {"CS001", "21", 10500}};
    for (const auto& p : prices)
        c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES (?,?,?)"),
                  {QString::fromLatin1(p.item), QString::fromLatin1(p.location), double(p.cents) / 100.0});
}});

} // namespace
} // namespace orvan::db
