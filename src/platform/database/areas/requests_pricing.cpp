// What in-patient pricing reads beyond the masters: the mark-up list that
// raises a request's section rows and the radiology database's HMO class
// test that two sites price by.  (The company-price table and its procedure
// belong to areas/inventory_company_price.cpp; the table's statement here is
// the same and runs only where it is missing.)
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

// The mark-up list keeps the build-file program's column order: the key, then
// the percent the grid reads, then its description shown beside it.
const bool schema = Schema::add({QStringLiteral("requests_pricing"), 46, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoMarkup (
  MarkupID VARCHAR(10) NOT NULL PRIMARY KEY,
  MarkupPercent DOUBLE PRECISION,
  Description VARCHAR(60)
);
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvCompanyPrice (
  ItemID VARCHAR(20) NOT NULL,
  LocationID VARCHAR(10) NOT NULL,
  CompanyPrice TYPE_MONEY,
  PRIMARY KEY (ItemID, LocationID)
);
)"), {}});

// Class "P" for an admission charged to an HMO company, "C" for any other
// company account and "" for a personal one; no row for an unknown admission.
Recordset checkIfHmo(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT p.IdNum, CASE WHEN co.IsHMO = 'Y' THEN 'P' "
                                  "WHEN co.AccountNum IS NOT NULL THEN 'C' ELSE '' END AS Class "
                                  "FROM PATIENT_DATA.tbPatient p LEFT JOIN BUILD_FILE.tbCoCompany co "
                                  "ON co.AccountNum = p.AccountNum WHERE p.IdNum = ?"),
                   {textArg(a, 0, QStringLiteral("Radiology_CheckIfHMO")).trimmed()});
}

// The item's company price at the stock location: one row, or none when the
// item has no company price there (the selling price applies then).
Recordset companyPrice(Connection& c, const QVariantList& a) {
    const QString p = QStringLiteral("INVENTORY.sp_Get_CompanyPrice");
    return c.query(QStringLiteral("SELECT CompanyPrice FROM INVENTORY.tbInvCompanyPrice "
                                  "WHERE ItemID = ? AND LocationID = ? AND CompanyPrice IS NOT NULL"),
                   {textArg(a, 0, p).trimmed(), textArg(a, 1, p).trimmed()});
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("RADIOLOGY.Radiology_CheckIfHMO"), {{QStringLiteral("@IdNum"), QMetaType::QString, 20}},
                            checkIfHmo});
    ProcedureRegistry::add({QStringLiteral("INVENTORY.sp_Get_CompanyPrice"),
                            {{QStringLiteral("@ItemID"), QMetaType::QString, 20},
                             {QStringLiteral("@LocationID"), QMetaType::QString, 10}},
                            companyPrice});
    return true;
}();

void markups(Connection& c) {
    c.execute(QStringLiteral("DELETE FROM BUILD_FILE.tbcoMarkup"));
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbcoMarkup (MarkupID, MarkupPercent, Description) VALUES "
                             "('M10', 10, 'AFTER OFFICE HOURS'), ('M20', 20, 'EMERGENCY'), ('M25', 25, 'HOME SERVICE')"));
}

const bool fixture = Fixture::add({QStringLiteral("requests_pricing"), 46, markups});
const bool demo = Demo::add({QStringLiteral("requests_pricing"), 46, [](Connection& c, const DemoOptions&) { markups(c); }});

} // namespace
} // namespace orvan::db
