/*
 * Claims one paid receipt item through a single stored procedure call, on the caller's connection
 * and inside its transaction.
 */
#include "requests/ReceiptClaim.h"

#include "platform/database/Connection.h"

namespace orvan::requests {

void claimReceiptItem(db::Connection& c, const ReceiptItem& item, const QString& usedBy) {
    const db::Recordset marked = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanUpdateCash"),
                                                 {item.receipt, item.itemId.trimmed(), item.dept.trimmed(),
                                                  item.line.trimmed(), usedBy});
    // No row, or a Marked count below one, means no open item was changed, so the caller's save is
    // refused.
    if (marked.isEmpty() || marked.integer(0, QStringLiteral("Marked")) < 1)
        throw ReceiptItemTaken();
}

} // namespace orvan::requests
