// Company prices of stock items: the price a company-charged visit pays for
// a medicine or supply at one stock location, where a site prices so.
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("inventory_company_price"), 41, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvCompanyPrice (
  ItemID VARCHAR(20) NOT NULL,
  LocationID VARCHAR(10) NOT NULL,
  CompanyPrice TYPE_MONEY,
  PRIMARY KEY (ItemID, LocationID)
);
)")});

const QString kCompanyPrice = QStringLiteral("INVENTORY.sp_Get_CompanyPrice");

// The item's company price at the location: one row (CompanyPrice), or none.
Recordset companyPrice(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT CompanyPrice FROM INVENTORY.tbInvCompanyPrice "
                                  "WHERE ItemID = ? AND LocationID = ? AND CompanyPrice IS NOT NULL"),
                   {textArg(a, 0, kCompanyPrice).trimmed(), textArg(a, 1, kCompanyPrice).trimmed()});
}

const bool procs = [] {
    ProcedureRegistry::add({kCompanyPrice,
                            {{QStringLiteral("@ItemID"), QMetaType::QString, 20},
                             {QStringLiteral("@LocationID"), QMetaType::QString, 10}},
                            companyPrice});
    return true;
}();

// Two medicines and a supply carry a company price; the others have none,
// so the selling price shows through.
const bool demo = Demo::add({QStringLiteral("inventory_company_price"), 16, [](Connection& c, const DemoOptions&) {
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvCompanyPrice"));
    const struct { const char* item; const char* location; qint64 cents; } prices[] = {
        {"PH0001", "20", 3275}, {"PH0003", "20", 18500}, {"CS0001", "21", 10500}};
    for (const auto& p : prices)
        c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES (?,?,?)"),
                  {QString::fromLatin1(p.item), QString::fromLatin1(p.location), double(p.cents) / 100.0});
}});

} // namespace
} // namespace orvan::db
