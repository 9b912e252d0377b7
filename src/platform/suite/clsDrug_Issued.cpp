// The drug component's answer to how much of an item an admission was issued.
#include "platform/database/Connection.h"
#include "platform/database/Values.h"
#include "platform/suite/Tavorn.h"

namespace Tavorn {

double clsDrug::QuantityIssued(const QString& admissionNumber, const QString& itemCode) {
    // A blank item code returns 0 before the connection is checked, so that case needs no
    // connection.
    if (itemCode.trimmed().isEmpty())
        return 0;
    if (!m_cn)
        throw orvan::db::DbError(QStringLiteral("The drug component has no database connection."));
    // Only issue movements ('O') of the trimmed admission and item are summed; SUM gives NULL when
    // nothing matches, and that is read as 0.
    const QVariant v = m_cn->scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY.tbInvStockCard "
                                                   "WHERE IdNum = ? AND ItemID = ? AND TransType = 'O'"),
                                    {admissionNumber.trimmed(), itemCode.trimmed()});
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace Tavorn

namespace Tavorn {

namespace {
// Used by the counter code and the posted lists, so a missing connection throws DbError for each
// of them.
orvan::db::Connection& need(orvan::db::Connection* c) {
    if (!c)
        throw orvan::db::DbError(QStringLiteral("The drug component has no database connection."));
    return *c;
}
// The one WHERE clause that picks the credit-memo row, shared by the read and the lock.
const QString kCounter = QStringLiteral("WHERE CounterID = 'CM'");
} // namespace

QString clsDrug::CreditMemos::CurrentCreditMemo() const {
    const QVariant n = need(m_drug.connection())
                           .scalar(QStringLiteral("SELECT LastNumber FROM INVENTORY.tbInvCreditMemoCounter ") + kCounter);
    // A missing counter row throws rather than producing a number from nothing.
    if (n.isNull())
        throw orvan::db::DbError(QStringLiteral("The credit-memo counter has no row."));
    // LastNumber is zero-padded to eight digits after CM: 1234 gives CM00001234.
    return QStringLiteral("CM%1").arg(n.toLongLong(), 8, 10, QLatin1Char('0'));
}

void clsDrug::CreditMemos::UpdateCreditMemo() {
    // The step itself is the connection's drawCounter on the same CM row.
    need(m_drug.connection()).drawCounter(QStringLiteral("INVENTORY.tbInvCreditMemoCounter"), QStringLiteral("LastNumber"),
                                          QStringLiteral("CounterID = 'CM'"));
}

void clsDrug::CreditMemos::LockCounter() {
    orvan::db::Connection& c = need(m_drug.connection());
    // The connection's turn on the counter is taken before the no-op update that locks the row.
    c.takeCounterTurn(QStringLiteral("INVENTORY.tbInvCreditMemoCounter"), QStringLiteral("CounterID = 'CM'"));
    // execute returns the number of rows touched; anything other than exactly one throws.
    if (c.execute(QStringLiteral("UPDATE INVENTORY.tbInvCreditMemoCounter SET LastNumber = LastNumber ") + kCounter) != 1)
        throw orvan::db::DbError(QStringLiteral("The credit-memo counter has no row."));
}

} // namespace Tavorn

namespace Tavorn {

namespace {
// Issues and adjustments from the stock card, posted returns from the
// return requests; the amount as the grid shows it, grouped.
orvan::db::Recordset listPosted(orvan::db::Connection& c, const QString& admission, const QString& location) {
    // Location 21 heads the name column "Supply Name"; any other location heads it "Drug Name".
    const QString nameHead = location == QLatin1String("21") ? QStringLiteral("Supply Name") : QStringLiteral("Drug Name");
    // Part 1 takes the stock-card issues and adjustments at the location, and part 2 takes posted
    // return requests for items stocked there, through the join on tbInvent. Rows sort by date,
    // then by part, so that on one date stock-card rows come before returns, then by reference,
    // then by kind descending, which puts ISSUED before ADJUSTED. The four bound values follow the
    // placeholders: admission, location, location, admission.
    const orvan::db::Recordset rs = c.query(
        QStringLiteral(
            "SELECT * FROM ("
            "SELECT s.RefNum AS Ref, s.TransDate AS TDate, s.UserID AS IssuedBy, "
            "TRIM(COALESCE(m.ItemName, '') || ' ' || COALESCE(m.Description, '')) AS ItemName, "
            "CASE WHEN s.TransType = 'A' THEN 'ADJUSTED' ELSE 'ISSUED' END AS Kind, s.ItemID, s.Amount, s.Quantity, "
            "COALESCE(s.EncodedBy, s.UserID) AS Encoder, s.RefNum AS Slip, s.Remarks, 1 AS Part "
            "FROM INVENTORY.tbInvStockCard s LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = s.ItemID "
            "WHERE s.IdNum = ? AND s.LocationID = ? AND s.TransType IN ('O', 'A') "
            "UNION ALL "
            "SELECT r.CreditMemo, r.RequestDate, r.UserID, "
            "TRIM(COALESCE(m.ItemName, '') || ' ' || COALESCE(m.Description, '')), 'Returned', r.ItemID, r.Amount, "
            "r.Quantity, r.UserID, r.ChargeSlip, r.Remarks, 2 "
            "FROM INVENTORY.tbPharmaCommunication r JOIN INVENTORY.tbInvent i ON i.ItemID = r.ItemID AND i.LocationID = ? "
            "LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = r.ItemID "
            "WHERE r.IDNum = ? AND r.isPosted = 1) x ORDER BY TDate, Part, Ref, Kind DESC"),
        {admission.trimmed(), location, location, admission.trimmed()});
    // Thirteen headings, one for each value pushed for a row below, in the same order.
    const QStringList names{QStringLiteral("Ref. #"), QStringLiteral("Trans. Date"), QStringLiteral("Issued by"), nameHead,
                            QStringLiteral("Transaction"), QStringLiteral("Item Code"), QStringLiteral("Amount"),
                            QStringLiteral("Quantity"), QStringLiteral("Encoder"), QStringLiteral("Charge Slip"),
                            QStringLiteral("Price"), QStringLiteral("Location"), QStringLiteral("Remarks")};
    // The columns are found once for the whole list, not once a row.
    const int ref = rs.fieldIndex(QStringLiteral("Ref")), date = rs.fieldIndex(QStringLiteral("TDate")),
              issuedBy = rs.fieldIndex(QStringLiteral("IssuedBy")), itemName = rs.fieldIndex(QStringLiteral("ItemName")),
              kind = rs.fieldIndex(QStringLiteral("Kind")), itemId = rs.fieldIndex(QStringLiteral("ItemID")),
              amountAt = rs.fieldIndex(QStringLiteral("Amount")), quantity = rs.fieldIndex(QStringLiteral("Quantity")),
              encoder = rs.fieldIndex(QStringLiteral("Encoder")), slip = rs.fieldIndex(QStringLiteral("Slip")),
              remarks = rs.fieldIndex(QStringLiteral("Remarks"));
    QVector<QVector<QVariant>> rows;
    rows.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVector<QVariant>& r = rs.row(i);
        const orvan::Money amount = orvan::Money::fromVariant(r[amountAt]);
        // The quantity column shows a plain number, while the price below uses the quantity's
        // exact decimal.
        const double qty = orvan::db::numberOf(rs.at(i, quantity));
        // The unit price is the amount over the quantity taken as its exact
        // decimal, so it never passes through a binary fraction.
        const orvan::Money units = orvan::Money::fromVariant(r[quantity]);
        // For a zero quantity the price is left empty rather than divided by zero; an amount of
        // 150.00 over 3 units shows 50.00. The location column repeats the location passed in.
        rows.push_back({r[ref], r[date], r[issuedBy], r[itemName], r[kind], r[itemId], amount.toGrouped(), qty, r[encoder], r[slip],
                        !units.isZero() ? QVariant(amount.scaled(orvan::Money::kScale, units.units()).toGrouped()) : QVariant(),
                        location, r[remarks]});
    }
    // The result is a recordset built in memory from these headings and rows, not from the query's
    // own columns.
    return orvan::db::Recordset(names, std::move(rows));
}
} // namespace

orvan::db::Recordset clsDrug::ListPostedDrugs(const QString& admissionNumber, int) {
    // The int argument is not used; the drug list is location 20.
    return listPosted(need(m_cn), admissionNumber, QStringLiteral("20"));
}

orvan::db::Recordset clsDrug::ListPostedCSR(const QString& admissionNumber, int) {
    // The same list for location 21, the supplies.
    return listPosted(need(m_cn), admissionNumber, QStringLiteral("21"));
}

} // namespace Tavorn
