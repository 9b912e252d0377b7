// Posted returns as the pharmacy and the supply room leave them: the request
// marked posted, the stock-card return movements carrying the credit-memo
// number (the quantity back in stock), and the bill adjustment that credits
// the bill.  The credit memo's lines are read from the stock card, with the
// names of the one who posted them and the one who encoded them.
#include "platform/Money.h"
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

// The posted lines of a credit memo of one admission, in posting order; a
// returned quantity is given negative, as a return moves stock back.
Recordset creditMemoLines(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral(
                       "SELECT COALESCE(NULLIF(TRIM(COALESCE(d.Lastname, '') || ', ' || COALESCE(d.FirstName, '')), ','), "
                       "s.UserID, '') AS DispenserName, "
                       "COALESCE(NULLIF(TRIM(COALESCE(e.Lastname, '') || ', ' || COALESCE(e.FirstName, '')), ','), "
                       "s.EncodedBy, '') AS Encoder, "
                       "s.ItemID, -ABS(s.Quantity) AS Quantity, s.Amount, s.RefNum "
                       "FROM INVENTORY.tbInvStockCard s "
                       "LEFT JOIN PASSWORD.tbPasswordMaster d ON d.EmployeeID = s.UserID "
                       "LEFT JOIN PASSWORD.tbPasswordMaster e ON e.EmployeeID = s.EncodedBy "
                       "WHERE s.CreditMemoNum = ? AND s.IdNum = ? ORDER BY s.TransDate, s.StockCardID"),
                   {arg(a, 1).toString().trimmed(), arg(a, 0).toString().trimmed()});
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("INVENTORY.Pharma_GetCMPrint"),
                            {{QStringLiteral("@IdNum"), QMetaType::QString, 20},
                             {QStringLiteral("@CreditMemo"), QMetaType::QString, 20}},
                            creditMemoLines});
    return true;
}();

// Posted returns for the returns demo's first two admissions: a medicine
// under one credit memo (its request already posted there) and two supplies
// under another, each with the dispenser, the encoder and the bill
// adjustment's remark.
const bool demo = Demo::add({QStringLiteral("inventory_posted"), 51, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM INVENTORY.tbInvStockCard WHERE CreditMemoNum LIKE 'CM9%'"));
    c.execute(QStringLiteral("DELETE FROM BILLING.tbBillAdjustInfo WHERE Refnum LIKE 'CM9%'"));
    const Recordset adm = c.query(QStringLiteral("SELECT IdNum, HospNum, RoomID FROM PATIENT_DATA.tbPatient "
                                                 "WHERE DcrDate IS NULL AND BillingDate IS NULL ORDER BY IdNum LIMIT 3"));
    if (adm.recordCount() < 3)
        return;
    Transaction tx(c);
    struct Staff { const char* code; const char* last; const char* first; const char* dept; };
    const Staff staff[] = {{"PH21", "BAUTISTA", "CORAZON", "PH"}, {"CS31", "DIZON", "RAMON", "CS"}};
    for (const Staff& s : staff) {
        c.execute(QStringLiteral("DELETE FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = ?"), {QString::fromLatin1(s.code)});
        c.execute(QStringLiteral("INSERT INTO PASSWORD.tbPasswordMaster (EmployeeID, Lastname, FirstName, DeptID) VALUES (?,?,?,?)"),
                  {QString::fromLatin1(s.code), QString::fromLatin1(s.last), QString::fromLatin1(s.first),
                   QString::fromLatin1(s.dept)});
    }
    const QDateTime when = o.at(o.today(), QTime(8, 15));
    struct Line { int patient; const char* memo; const char* slip; const char* item; const char* location; double qty;
                  double price; const char* dispenser; const char* encoder; const char* remark; };
    const Line lines[] = {
        {1, "CM900002", "DM000201", "PH006", "20", 2, 145.25, "PH21", "1002", "UNOPENED, PATIENT TRANSFERRED"},
        {0, "CM900004", "DM000103", "CS003", "21", 2, 65.00, "CS31", "1003", "MASK SIZE CHANGED"},
        {0, "CM900004", "DM000103", "CS001", "21", 1, 120.00, "CS31", "1003", "MASK SIZE CHANGED"},
    };
    for (const Line& l : lines) {
        const int p = l.patient;
        const QString idNum = adm.text(p, QStringLiteral("IdNum"));
        const QString item = QString::fromLatin1(l.item);
        const QString memo = QString::fromLatin1(l.memo);
        const Money amount = Money::fromDouble(l.qty * l.price);
        const QString type = QString::fromLatin1(l.location) == QLatin1String("21") ? QStringLiteral("CC") : QStringLiteral("PC");
        c.execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                                 "Amount, UserID, LocationID, RoomID, ReturnFlag, TransCode, CreditMemoNum, EncodedBy, Remarks) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 'C', ?, ?, ?)"),
                  {adm.text(p, QStringLiteral("HospNum")), idNum, item, when, QString::fromLatin1(l.slip), l.qty,
                   amount.toVariant(), QString::fromLatin1(l.dispenser), QString::fromLatin1(l.location),
                   adm.text(p, QStringLiteral("RoomID")), memo, QString::fromLatin1(l.encoder), QString::fromLatin1(l.remark)});
        c.execute(QStringLiteral("UPDATE INVENTORY.tbInvent SET OnHand = COALESCE(OnHand, 0) + ? WHERE ItemID = ? AND LocationID = ?"),
                  {l.qty, item, QString::fromLatin1(l.location)});
        c.execute(QStringLiteral("INSERT INTO BILLING.tbBillAdjustInfo (IdNum, ReturnType, ItemID, Amount, UserID, Quantity, "
                                 "Refnum, Remarks, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {idNum, type, item, amount.toVariant(), QString::fromLatin1(l.encoder), l.qty, memo,
                   QString::fromLatin1(l.remark), when.addSecs(-3600)});
        // The request the pharmacy posted: the returns demo made the
        // medicine's; the supplies' are made here.
        if (memo != QLatin1String("CM900002"))
            c.execute(QStringLiteral("INSERT INTO INVENTORY.tbPharmaCommunication (HospNum, IDNum, ReturnType, ItemID, QtyIssued, "
                                     "Quantity, Amount, ChargeSlip, CreditMemo, UserID, Remarks, RecordStatus, isPosted, RequestDate) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'P', 1, ?)"),
                      {adm.text(p, QStringLiteral("HospNum")), idNum, type, item, l.qty, l.qty, amount.toVariant(),
                       QString::fromLatin1(l.slip), memo, QString::fromLatin1(l.encoder), QString::fromLatin1(l.remark),
                       when.addSecs(-3600)});
        else
            c.execute(QStringLiteral("UPDATE INVENTORY.tbPharmaCommunication SET Amount = ?, Remarks = ? WHERE CreditMemo = ?"),
                      {amount.toVariant(), QString::fromLatin1(l.remark), memo});
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db
