#pragma once
// Stock as charges see it: on-hand, the section's stock departments, the
// same-day nurse-station requests of an item and the credit memos of returned
// items.  Plain look-ups on the caller's connection, inside whatever
// transaction it has open: no message, no program variable; a database error
// (DbError) goes back to the caller.  The modGlobalsFn and modMain names the
// forms use wrap them.
#include "platform/Money.h"

#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::core {

class StockLookup {
public:
    explicit StockLookup(orvan::db::Connection& c) : m_c(c) {}

    // The item's stock at the location, 0 without a stock row.
    double onHand(const QString& itemID, const QString& locationID) const;

    // The section's active department whose stock card is central supply's
    // ("CS") or the pharmacy's ("PH"), "" when there is none.
    QString stockRevenueID(const QString& stockCard) const;

    // When the pharmacy ("PH") or supply ("CS") item was requested today and
    // still waits: the request's time as the forms show it.
    std::optional<QString> requestedTodayAt(const QString& IdNum, const QString& itemCode,
                                            const QString& requestKind) const;
    // When the item was processed today: the time it was processed.
    std::optional<QString> processedTodayAt(const QString& IdNum, const QString& itemCode,
                                            const QString& requestKind) const;

    // Credit memos of returned items.
    void eraseCreditMemo(const QString& userID, const QString& IdNum, const QString& refNum) const;
    // True when the stock card holds the (trimmed) credit-memo number.
    bool creditMemoExists(const QString& creditMemoNum) const;
    // The description is cut to its first 90 characters; any other text
    // longer than its parameter's width (10) is refused with a DbError.
    void appendCreditMemo(const QString& userID, const QString& refNum, const QString& description, double quantity,
                          Money amount, const QString& chargeSlip, qint16 qtyIssued, const QString& IdNum) const;

private:
    orvan::db::Connection& m_c;
};

} // namespace orvan::core
