// Return requests of issued medicines and supplies.  A ward section asks the
// pharmacy (or the central supply room) to take back what was issued to an
// admission; each request is one row here until the pharmacy posts it or the
// section revokes it.  The unit price a charge slip charged is read back from
// the slip's issue movements on the stock card.
#include "platform/Money.h"
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("inventory_returns"), 41, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS INVENTORY.tbPharmaCommunication (
  CommID KEY_AUTOID,
  HospNum VARCHAR(20),
  IDNum VARCHAR(20) NOT NULL,
  ReturnType VARCHAR(5),
  ItemID VARCHAR(20) NOT NULL,
  QtyIssued DOUBLE PRECISION,
  Quantity DOUBLE PRECISION,
  Amount TYPE_MONEY,
  ChargeSlip VARCHAR(20) NOT NULL,
  CreditMemo VARCHAR(20),
  UserID VARCHAR(20),
  Remarks TEXT,
  RecordStatus VARCHAR(5),
  isPosted INTEGER DEFAULT 0,
  RequestDate TIMESTAMP,
  RevokedBy VARCHAR(20),
  RevokedDate TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixPharmaCommKeys ON INVENTORY.tbPharmaCommunication (IDNum, ChargeSlip, ItemID, CreditMemo, RecordStatus);
CREATE INDEX IF NOT EXISTS ixStockCardPatientSlip ON INVENTORY.tbInvStockCard (IdNum, RefNum, ItemID);
)"), {}});

// Sending returns: the bill-adjustment lines, the credit-memo counter, the
// in-use test of a number (requests by credit memo), this workstation's
// credit-memo print lines, and remarks of any length.
const bool sending = Schema::addStep({QStringLiteral("inventory_returns"), 2, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BILLING.tbBillAdjustInfo (
  AdjustID KEY_AUTOID,
  IdNum VARCHAR(20) NOT NULL,
  ReturnType VARCHAR(5),
  ItemID VARCHAR(20),
  Amount TYPE_MONEY,
  UserID VARCHAR(20),
  Quantity DOUBLE PRECISION,
  Refnum VARCHAR(20),
  Remarks TEXT,
  TransDate TIMESTAMP
);
CREATE INDEX IF NOT EXISTS ixBillAdjustRefnum ON BILLING.tbBillAdjustInfo (Refnum);
CREATE INDEX IF NOT EXISTS ixBillAdjustIdNum ON BILLING.tbBillAdjustInfo (IdNum);
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvCreditMemoCounter (
  CounterID VARCHAR(5) NOT NULL PRIMARY KEY,
  LastNumber INTEGER NOT NULL
);
INSERT INTO INVENTORY.tbInvCreditMemoCounter (CounterID, LastNumber) VALUES ('CM', 1);
CREATE INDEX IF NOT EXISTS ixPharmaCommCreditMemo ON INVENTORY.tbPharmaCommunication (CreditMemo);
ALTER TABLE INVENTORY.tbInvCMPrint ADD COLUMN SessionKey VARCHAR(40);
CREATE INDEX IF NOT EXISTS ixCMPrintSession ON INVENTORY.tbInvCMPrint (SessionKey, IdNum, RefNum, UserID);
)"), {QStringLiteral("ALTER TABLE INVENTORY.tbInvStockCard ALTER COLUMN Remarks TYPE TEXT")}});

// The stations the rooms belong to, by name, for the posted-items header.
const bool stations = Schema::addStep({QStringLiteral("inventory_returns"), 3, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoStation (
  StationID VARCHAR(10) NOT NULL PRIMARY KEY,
  Station VARCHAR(60)
);
)"), {}});

// The unit price at which a charge slip charged an item: the slip's issue
// movements carry the line amount, so the price is their amount over their
// quantity.  No row when the slip never issued the item.
Recordset actualAmount(Connection& c, const QVariantList& args) {
    const Recordset rs = c.query(
        QStringLiteral("SELECT SUM(Quantity) AS Qty, SUM(Amount) AS Amt FROM INVENTORY.tbInvStockCard "
                       "WHERE RefNum = ? AND ItemID = ? AND TransType = 'O' AND Quantity > 0"),
        {arg(args, 0).toString().trimmed(), arg(args, 1).toString().trimmed()});
    const Money qty = rs.isEmpty() ? Money() : Money::fromVariant(rs.value(0, QStringLiteral("Qty")));
    if (qty <= Money())
        return Recordset({QStringLiteral("Amount")}, {});
    const Money total = Money::fromVariant(rs.value(0, QStringLiteral("Amt")));
    // The quantity divides as its exact decimal, whole or fractional.
    const Money price = total.scaled(Money::kScale, qty.units());
    return Recordset({QStringLiteral("Amount")}, {{price.toVariant()}});
}

// One open return request: the section asks the pharmacy (or the supply
// room) to take back a quantity issued under a charge slip, under a credit
// memo.  Values 10 and 12 stand for nothing the suite keeps.
Recordset saveRequest(Connection& c, const QVariantList& a) {
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbPharmaCommunication (HospNum, IDNum, ReturnType, ItemID, QtyIssued, "
                             "Quantity, Amount, ChargeSlip, CreditMemo, UserID, Remarks, RecordStatus, isPosted, RequestDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, 0, ?)"),
              {arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4).toDouble(), arg(a, 5).toDouble(),
               Money::fromVariant(arg(a, 6)).toVariant(), arg(a, 7), arg(a, 8), arg(a, 10),
               arg(a, 12).isNull() ? QVariant(QString()) : arg(a, 12), c.serverNow()});
    return {};
}

// One bill-adjustment line: the credit the return asks for, taken by the
// bill when the pharmacy or the supply room posts the return.
Recordset appendBillAdjust(Connection& c, const QVariantList& a) {
    c.execute(QStringLiteral("INSERT INTO BILLING.tbBillAdjustInfo (IdNum, ReturnType, ItemID, Amount, UserID, Quantity, "
                             "Refnum, Remarks, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {arg(a, 0), arg(a, 1), arg(a, 2), Money::fromVariant(arg(a, 3)).toVariant(), arg(a, 4),
               arg(a, 5).toDouble(), arg(a, 6), arg(a, 7), c.serverNow()});
    return {};
}

// The admission's return requests in request order, with their status.
Recordset loadPending(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral(
                       "SELECT r.RequestDate, r.ChargeSlip AS RefNo, r.ItemID, "
                       "TRIM(COALESCE(m.ItemName, '') || ' ' || COALESCE(m.Description, '')) AS Description, "
                       "r.Quantity, r.Amount, "
                       "CASE WHEN COALESCE(r.RecordStatus, '') = '' THEN 'PENDING' "
                       "WHEN r.RecordStatus = 'R' THEN 'REVOKED' ELSE 'POSTED' END AS Status, r.CreditMemo "
                       "FROM INVENTORY.tbPharmaCommunication r LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = r.ItemID "
                       "WHERE r.IDNum = ? ORDER BY r.CommID"),
                   {arg(a, 0)});
}

const bool procs = [] {
    using P = ProcParam;
    ProcedureRegistry::add({QStringLiteral("STATION.LoadPendingReturnedItems"),
                            {P{QStringLiteral("@IdNum"), QMetaType::QString, 20}}, loadPending});
    const QMetaType::Type text = QMetaType::QString, number = QMetaType::Double;
    ProcedureRegistry::add({QStringLiteral("STATION.sp_Nurse_Save_CreditMemo_CommunicationFile"),
                            {P{QStringLiteral("@HospNum"), text, 20}, P{QStringLiteral("@IdNum"), text, 20},
                             P{QStringLiteral("@ReturnType"), text, 5}, P{QStringLiteral("@ItemID"), text, 20},
                             P{QStringLiteral("@QtyIssued"), number}, P{QStringLiteral("@Quantity"), number},
                             P{QStringLiteral("@Amount"), number}, P{QStringLiteral("@ChargeSlip"), text, 20},
                             P{QStringLiteral("@CreditMemo"), text, 10}, P{QStringLiteral("@Reserved"), text, 20},
                             P{QStringLiteral("@UserID"), text, 20}, P{QStringLiteral("@Reserved2"), text, 20},
                             P{QStringLiteral("@Remarks"), text, 0, QVariant(QString())}},
                            saveRequest});
    ProcedureRegistry::add({QStringLiteral("STATION.sp_Nurse_Append_tbBillAdjustInfo"),
                            {P{QStringLiteral("@IdNum"), text, 20}, P{QStringLiteral("@ReturnType"), text, 5},
                             P{QStringLiteral("@ItemID"), text, 20}, P{QStringLiteral("@Amount"), number},
                             P{QStringLiteral("@UserID"), text, 20}, P{QStringLiteral("@Quantity"), number},
                             P{QStringLiteral("@Refnum"), text, 10}, P{QStringLiteral("@Remarks"), text, 0}},
                            appendBillAdjust});
    ProcedureRegistry::add({QStringLiteral("INVENTORY.Pharma_GetActualAmount"),
                            {{QStringLiteral("@ChargeSlip"), QMetaType::QString, 20},
                             {QStringLiteral("@ItemID"), QMetaType::QString, 20}},
                            actualAmount});
    return true;
}();

// Three current admissions (the lowest numbers, not yet billed) with
// medicines and supplies issued under several charge slips: one item under
// two slips, one line with an open return request, one fully returned.
const bool demo = Demo::add({QStringLiteral("inventory_returns"), 50, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbPharmaCommunication"));
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvStockCard WHERE TransType = 'O' AND RefNum LIKE 'DM%'"));
    const Recordset adm = c.query(QStringLiteral("SELECT IdNum, HospNum, RoomID FROM PATIENT_DATA.tbPatient "
                                                 "WHERE DcrDate IS NULL AND BillingDate IS NULL ORDER BY IdNum LIMIT 3"));
    if (adm.recordCount() < 3)
        return;
    Transaction tx(c);
    const QDateTime when = o.at(o.today().addDays(-1), QTime(10, 30));
    struct Issue { int patient; const char* slip; const char* item; const char* location; double qty; double price; };
    const Issue issues[] = {
        {0, "DM000101", "PH001", "20", 6, 38.50}, {0, "DM000101", "PH002", "20", 2, 96.00},
        {0, "DM000102", "PH001", "20", 4, 38.50}, {0, "DM000103", "CS001", "21", 1, 120.00},
        {0, "DM000103", "CS003", "21", 3, 65.00},
        {1, "DM000201", "PH003", "20", 5, 210.75}, {1, "DM000201", "PH006", "20", 2, 145.25},
        {1, "DM000202", "CS002", "21", 4, 45.00},
        {2, "DM000301", "PH005", "20", 3, 75.00}, {2, "DM000302", "CS004", "21", 10, 28.00},
    };
    for (const Issue& i : issues) {
        const int p = i.patient;
        c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                                 "Amount, UserID, LocationID, RoomID, TransType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'O')"),
                  {adm.text(p, QStringLiteral("HospNum")), adm.text(p, QStringLiteral("IdNum")), QString::fromLatin1(i.item),
                   when, QString::fromLatin1(i.slip), i.qty, Money::fromDouble(i.qty * i.price).toVariant(),
                   QStringLiteral("DEMO"), QString::fromLatin1(i.location), adm.text(p, QStringLiteral("RoomID"))});
    }
    struct Ask { int patient; const char* slip; const char* item; double qty; const char* status; const char* memo; };
    const Ask asks[] = {
        {0, "DM000101", "PH002", 1, "", "CM900001"},     // open
        {1, "DM000201", "PH006", 2, "P", "CM900002"},    // posted: nothing left to return
        {2, "DM000302", "CS004", 2, "R", "CM900003"},    // revoked
    };
    for (const Ask& a : asks) {
        const int p = a.patient;
        const QString status = QString::fromLatin1(a.status);
        c.execute(QStringLiteral("INSERT INTO INVENTORY.tbPharmaCommunication (HospNum, IDNum, ReturnType, ItemID, QtyIssued, "
                                 "Quantity, Amount, ChargeSlip, CreditMemo, UserID, RecordStatus, isPosted, RequestDate) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'DEMO', ?, ?, ?)"),
                  {adm.text(p, QStringLiteral("HospNum")), adm.text(p, QStringLiteral("IdNum")),
                   QString::fromLatin1(a.item).startsWith(QLatin1String("CS")) ? QStringLiteral("CC") : QStringLiteral("PC"),
                   QString::fromLatin1(a.item), a.qty, a.qty, Money().toVariant(), QString::fromLatin1(a.slip),
                   QString::fromLatin1(a.memo), status.isEmpty() ? nullText() : QVariant(status),
                   status == QLatin1String("P") ? 1 : 0, when.addSecs(3600)});
    }
    // Posted returns and an adjustment on the stock card of the first admission.
    c.execute(QStringLiteral("UPDATE INVENTORY.tbPharmaCommunication SET isPosted = 1 WHERE RecordStatus = 'P'"));
    c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, Amount, "
                             "UserID, LocationID, TransType, EncodedBy) VALUES (?, ?, 'PH001', ?, 'DM000102', -1, -38.50, "
                             "'DEMO', '20', 'A', 'DEMO')"),
              {adm.text(0, QStringLiteral("HospNum")), adm.text(0, QStringLiteral("IdNum")), when.addSecs(7200)});
    const char* const stationRows[][2] = {{"3N", "3RD FLOOR NORTH"}, {"3S", "3RD FLOOR SOUTH"}};
    for (const auto& st : stationRows)
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoStation (StationID, Station) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                  {QString::fromLatin1(st[0]), QString::fromLatin1(st[1])});
    tx.commit();
}});

} // namespace
} // namespace orvan::db
