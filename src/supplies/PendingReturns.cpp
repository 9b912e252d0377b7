/*
 * Lists one admission's return requests for the pending-requests grid and revokes a request that
 * is still open. fields describes the grid's columns and how each one reads a PendingRow, and load
 * fills those rows from the station's procedure. revoke marks a single open request as revoked in
 * the communication file, keyed by the row's charge slip, item and credit memo. The row that
 * revoke takes is normally one that load produced.
 */
#include "supplies/PendingReturns.h"

#include "platform/database/Connection.h"
#include "platform/database/Values.h"

namespace orvan::supplies {

std::vector<grid::Field<PendingRow>> PendingReturns::fields() {
    using grid::Column;
    using grid::Format;
    using grid::field;
    return {
        field(Column(QStringLiteral("Fixed"), QStringLiteral("  "), 0),
              std::function<QVariant(const PendingRow&)>([](const PendingRow&) { return QVariant(); })),
        field(Column(QStringLiteral("RequestDate"), QStringLiteral("Date/Time Requested"), 2100).as(Format::DateTime),
              &PendingRow::requested),
        field(Column(QStringLiteral("RefNo"), QStringLiteral("Ref. No. "), 1000), &PendingRow::refNo),
        field(Column(QStringLiteral("Code"), QStringLiteral("Code "), 700), &PendingRow::code),
        field(Column(QStringLiteral("Description"), QStringLiteral("Description "), 3000), &PendingRow::description),
        field(Column(QStringLiteral("Qty"), QStringLiteral("Qty "), 500), &PendingRow::quantity),
        field(Column(QStringLiteral("Amount"), QStringLiteral("Net Amount"), 1200).right().as(Format::Money),
              &PendingRow::amount),
        field(Column(QStringLiteral("Status"), QStringLiteral("Status"), 1000).center(), &PendingRow::status),
        field(Column(QStringLiteral("CreditMemo"), QStringLiteral("Credit Memo"), 1300).center(), &PendingRow::creditMemo),
    };
}

std::vector<PendingRow> PendingReturns::load(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("STATION.LoadPendingReturnedItems"), {idNum});
    std::vector<PendingRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    // The columns are found once for the whole list, not once a row.
    const int requested = rs.fieldIndex(QStringLiteral("RequestDate")), refNo = rs.fieldIndex(QStringLiteral("RefNo")),
              code = rs.fieldIndex(QStringLiteral("ItemID")), description = rs.fieldIndex(QStringLiteral("Description")),
              quantity = rs.fieldIndex(QStringLiteral("Quantity")), amount = rs.fieldIndex(QStringLiteral("Amount")),
              status = rs.fieldIndex(QStringLiteral("Status")), creditMemo = rs.fieldIndex(QStringLiteral("CreditMemo"));
    for (int i = 0; i < rs.recordCount(); ++i) {
        PendingRow r;
        // The date keeps the procedure's raw value, so the column's DateTime format handles it and
        // a null date stays null.
        r.requested = rs.at(i, requested);
        r.refNo = db::textOf(rs.at(i, refNo));
        r.code = db::textOf(rs.at(i, code));
        r.description = db::textOf(rs.at(i, description));
        r.quantity = rs.at(i, quantity);
        // The amount is converted to Money and wrapped, so the Amount column's Money format gets a
        // Money value rather than the raw database number.
        r.amount = QVariant::fromValue(Money::fromVariant(rs.at(i, amount)));
        r.status = db::textOf(rs.at(i, status));
        r.creditMemo = db::textOf(rs.at(i, creditMemo));
        rows.push_back(std::move(r));
    }
    // With no requests, one default row is returned, so the caller never gets an empty list.
    if (rows.empty())
        rows.push_back(PendingRow());
    return rows;
}

bool PendingReturns::revoke(db::Connection& c, const QString& idNum, const PendingRow& r) {
    // Only rows whose RecordStatus is still null or blank change, so a request posted or revoked
    // elsewhere in the meantime is left alone and the call returns false. The update sets status
    // 'R' and resets isPosted to 0. When several rows share the four keys, all of them are
    // revoked.
    return c.execute(QStringLiteral("UPDATE INVENTORY.tbPharmaCommunication SET RecordStatus = 'R', isPosted = 0 "
                                    "WHERE IDNum = ? AND ChargeSlip = ? AND ItemID = ? AND CreditMemo = ? "
                                    "AND COALESCE(RecordStatus, '') = ''"),
                     {idNum, r.refNo, r.code, r.creditMemo}) > 0;
}

} // namespace orvan::supplies
