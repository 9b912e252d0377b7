#include "supplies/PendingReturns.h"

#include "platform/database/Connection.h"

namespace orvan::supplies {

std::vector<grid::Field<PendingRow>> PendingReturns::fields() {
    using grid::Column;
    using grid::Format;
    using grid::field;
    return {
        field(Column(QStringLiteral("Fixed"), QStringLiteral("  "), 0),
              std::function<QVariant(const PendingRow&)>([](const PendingRow&) { return QVariant(); })),
        field(Column(QStringLiteral("RequestDate"), QStringLiteral("Date/Time Requested"), 2000).as(Format::DateTime),
              &PendingRow::requested),
        field(Column(QStringLiteral("RefNo"), QStringLiteral("Ref. No. "), 1000), &PendingRow::refNo),
        field(Column(QStringLiteral("Code"), QStringLiteral("Code "), 700), &PendingRow::code),
        field(Column(QStringLiteral("Description"), QStringLiteral("Description "), 3000), &PendingRow::description),
        field(Column(QStringLiteral("Qty"), QStringLiteral("Qty "), 500), &PendingRow::quantity),
        field(Column(QStringLiteral("Amount"), QStringLiteral("Net Amount"), 1100).right().as(Format::Money),
              &PendingRow::amount),
        field(Column(QStringLiteral("Status"), QStringLiteral("Status"), 1000).center(), &PendingRow::status),
        field(Column(QStringLiteral("CreditMemo"), QStringLiteral("Credit Memo"), 1300).center(), &PendingRow::creditMemo),
    };
}

std::vector<PendingRow> PendingReturns::load(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("STATION.LoadPendingReturnedItems"), {idNum});
    std::vector<PendingRow> rows;
    for (int i = 0; i < rs.recordCount(); ++i) {
        PendingRow r;
        r.requested = rs.value(i, QStringLiteral("RequestDate"));
        r.refNo = rs.text(i, QStringLiteral("RefNo"));
        r.code = rs.text(i, QStringLiteral("ItemID"));
        r.description = rs.text(i, QStringLiteral("Description"));
        r.quantity = rs.value(i, QStringLiteral("Quantity"));
        r.amount = QVariant::fromValue(Money::fromVariant(rs.value(i, QStringLiteral("Amount"))));
        r.status = rs.text(i, QStringLiteral("Status"));
        r.creditMemo = rs.text(i, QStringLiteral("CreditMemo"));
        rows.push_back(r);
    }
    if (rows.empty())
        rows.push_back(PendingRow());
    return rows;
}

bool PendingReturns::revoke(db::Connection& c, const QString& idNum, const PendingRow& r) {
    return c.execute(QStringLiteral("UPDATE INVENTORY.tbPharmaCommunication SET RecordStatus = 'R', isPosted = 0 "
                                    "WHERE IDNum = ? AND ChargeSlip = ? AND ItemID = ? AND CreditMemo = ? "
                                    "AND COALESCE(RecordStatus, '') = ''"),
                     {idNum, r.refNo, r.code, r.creditMemo}) > 0;
}

} // namespace orvan::supplies
