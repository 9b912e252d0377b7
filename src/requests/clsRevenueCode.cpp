/*
 * Validates a department code against the revenue search procedure in up to three steps on one
 * connection. The first is an exact read in mode "1" that must return exactly one row, the second
 * a count of near matches in mode "2", and the third a pick through the CodeAsker whose choice is
 * read exactly again. Only a successful exact read writes the members.
 */
#include "requests/clsRevenueCode.h"

#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "requests/CodeAsker.h"

using orvan::db::Connection;
using orvan::db::DbError;
using orvan::db::Recordset;

namespace {
const QString kSearch = QStringLiteral("CLINICAL_AREA.spOrvan_SearchRevenue");
}

QString clsRevenueCode::pickerQuery() {
    // The picker runs the same procedure in mode "0", with the search text bound to the
    // placeholder.
    return QStringLiteral("CLINICAL_AREA.spOrvan_SearchRevenue '0', ?");
}

Connection& clsRevenueCode::cn() const {
    if (m_cn)
        return *m_cn;
    // With no connection given, each call takes the shared one afresh instead of keeping it.
    return modGlobals.connection();
}

bool clsRevenueCode::readExact(const QString& code) {
    const Recordset rs = cn().callProcedure(kSearch, {QStringLiteral("1"), code});
    // Zero rows and more than one row both fail, so an ambiguous code goes on to the near-match
    // count and never takes a first row.
    if (rs.recordCount() != 1)
        return false;
    m_revenueID = rs.text(0, QStringLiteral("RevenueID"));
    m_revenue = rs.text(0, QStringLiteral("Revenue"));
    m_withItems = rs.text(0, QStringLiteral("WithItems"));
    m_searchInventory = rs.flag(0, QStringLiteral("SearchInventory"));
    m_locationID = rs.text(0, QStringLiteral("LocationID"));
    m_inventoryCode = rs.text(0, QStringLiteral("InvCode"));
    return true;
}

bool clsRevenueCode::ValidateRevenue(const QString& RevenueID) {
    // Uses whatever asker is installed at the time of the call.
    return ValidateRevenue(RevenueID, orvan::requests::CodeAsker::installed());
}

bool clsRevenueCode::ValidateRevenue(const QString& RevenueID, orvan::requests::CodeAsker& asker) {
    if (readExact(RevenueID))
        return true;
    const Recordset count = cn().callProcedure(kSearch, {QStringLiteral("2"), RevenueID});
    // An empty result and a count of zero or less both count as no near match.
    if (count.isEmpty() || !(count.integer(0, QStringLiteral("recCount")) > 0)) {
        asker.notFound(notFoundText());
        return false;
    }
    const std::optional<QString> picked = asker.pickCode(pickerCaption(), RevenueID, pickerQuery());
    if (!picked)
        return false;
    // The pick was listed a moment ago; a department closed since then is
    // no department to charge.
    return readExact(*picked);
}
