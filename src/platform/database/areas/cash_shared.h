#pragma once
// What makes a paid cash item open, shared by every procedure that offers one
// (the cash link's lists, the request form's receipt prefill): a row of the
// section's department that the cashier has paid under a receipt, not yet
// linked to a request nor used through a request form's cash mode.
#include <QString>

namespace orvan::db::cash_items {

// A condition over BILLING.tbCashAssessment under the alias `a`.
inline QString openItem() {
    return QStringLiteral("a.RevenueID = 'ZQ' AND a.Status = 'P' AND COALESCE(a.ORNumber, '') <> '' AND a.OrvanUsed IS NULL");
}

// The mark of an item turned into a request through the cash link.
inline QString linkedMark() { return QStringLiteral("LINKED"); }

} // namespace orvan::db::cash_items
