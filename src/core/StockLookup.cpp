/*
 * Answers stock and request questions on the connection held in m_c: each reader runs one query or
 * stored procedure and reads at most the first row. A missing row maps to 0, "" or nullopt rather
 * than an error, and nothing catches a database error. The two same-day request checks share
 * shownDate to format their time, and the credit-memo writers call procedures and discard whatever
 * they return.
 */
#include "core/StockLookup.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

using orvan::db::Recordset;

namespace orvan::core {

namespace {
// Date-times read back from the station files, shown as the forms show them.
QString shownDate(const Recordset& rs, const QString& field) {
    // When the field converts to a valid date-time it is formatted with Vb::DateTimeText;
    // otherwise its trimmed raw text is returned, so a value that does not parse still shows.
    const QVariant v = rs.value(0, field);
    const QDateTime dt = Recordset::toDateTime(v);
    return dt.isValid() ? Vb::DateTimeText(dt) : v.toString().trimmed();
}
} // namespace

double StockLookup::onHand(const QString& itemID, const QString& locationID) const {
    const Recordset rs = m_c.query(QStringLiteral("SELECT COALESCE(OnHand, 0) AS Onhand FROM INVENTORY.tbInvent "
                                                  "WHERE ItemID = ? AND LocationID = ?"),
                                   {itemID, locationID});
    // COALESCE makes a null OnHand read as 0, the same as a missing stock row.
    return rs.isEmpty() ? 0.0 : rs.number(0, QStringLiteral("Onhand"));
}

QString StockLookup::stockRevenueID(const QString& stockCard) const {
    // ORDER BY with LIMIT 1 makes the choice repeatable when several active departments share a
    // stock card: the lowest RevenueID wins.
    const Recordset rs = m_c.query(QStringLiteral("SELECT COALESCE(RevenueID, '') AS RevenueID FROM BUILD_FILE.tbCoRevenueCode "
                                                  "WHERE ZQActive = 'Y' AND StockCardRevenueID = ? "
                                                  "ORDER BY RevenueID LIMIT 1"),
                                   {stockCard});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("RevenueID"));
}

std::optional<QString> StockLookup::requestedTodayAt(const QString& IdNum, const QString& itemCode,
                                                     const QString& requestKind) const {
    // All three arguments are trimmed; any row means a pending request today, and only the first
    // row's RequestDate is shown.
    const Recordset rs = m_c.callProcedure(QStringLiteral("STATION.Nurse_CheckExamStatus"),
                                           {IdNum.trimmed(), itemCode.trimmed(), requestKind.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return shownDate(rs, QStringLiteral("RequestDate"));
}

std::optional<QString> StockLookup::processedTodayAt(const QString& IdNum, const QString& itemCode,
                                                     const QString& requestKind) const {
    // Same trimmed arguments as the request check, but reads the first row's processdate.
    const Recordset rs = m_c.callProcedure(QStringLiteral("STATION.Nurse_CheckExam_Posted"),
                                           {IdNum.trimmed(), itemCode.trimmed(), requestKind.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return shownDate(rs, QStringLiteral("processdate"));
}

void StockLookup::eraseCreditMemo(const QString& userID, const QString& IdNum, const QString& refNum) const {
    // Whatever the procedure returns is discarded.
    m_c.callProcedure(QStringLiteral("INVENTORY.Pharma_EraseCM"), {userID, IdNum, refNum});
}

bool StockLookup::creditMemoExists(const QString& creditMemoNum) const {
    // LIMIT 1 is enough because only whether a row exists is used.
    return !m_c.query(QStringLiteral("SELECT IdNum FROM INVENTORY.tbInvStockCard WHERE CreditMemoNum = ? LIMIT 1"),
                      {creditMemoNum.trimmed()})
                .isEmpty();
}

void StockLookup::appendCreditMemo(const QString& userID, const QString& refNum, const QString& description,
                                   double quantity, Money amount, const QString& chargeSlip, qint16 qtyIssued,
                                   const QString& IdNum) const {
    // qtyIssued is widened to int for the parameter list, and the amount goes through
    // Money::toVariant.
    m_c.callProcedure(QStringLiteral("INVENTORY.Pharma_AppendCM"),
                      {userID, refNum, description.left(90), quantity, amount.toVariant(), chargeSlip, int(qtyIssued),
                       IdNum});
}

} // namespace orvan::core
