// Demo rows for the return request lists: the section's requests, to the
// pharmacy or the central supply room by where the item is stocked, for the
// medicines and supplies the returns demo issued, so that each list shows
// patients with something to give back at opening.  Most are still pending
// (listed whatever the day); every third was paid.  All were asked for the
// day before, so the request entries take each item again today.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

const QString kMark = QStringLiteral("DMRET");   // the rows' reference number

const bool demo = Demo::add({QStringLiteral("supplies_return_requests"), 96, [](Connection& c, const DemoOptions& o) {
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook WHERE ReferenceNum = ?"), {kMark});
    const Recordset issued = c.query(QStringLiteral(
        "SELECT s.IdNum, s.HospNum, s.ItemID, s.LocationID, s.Quantity, s.Amount, p.AttendingDr1, i.ItemName "
        "FROM INVENTORY.tbInvStockCard s JOIN PATIENT_DATA.tbPatient p ON p.IdNum = s.IdNum "
        "LEFT JOIN INVENTORY.tbInvMaster i ON i.ItemID = s.ItemID "
        "WHERE s.TransType = 'O' AND s.RefNum LIKE 'DM%' ORDER BY s.IdNum, s.RefNum, s.ItemID"));
    for (int r = 0; r < issued.recordCount(); ++r) {
        const QString num = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetrequestnum")).text(0, QStringLiteral("Requestnum"));
        const QDateTime asked(o.today().addDays(-1), QTime(7, 30).addSecs(60 * r));
        const bool paid = r % 3 == 2;
        const QString item = issued.text(r, QStringLiteral("ItemID"));
        const QString name = issued.text(r, QStringLiteral("ItemName"));
        c.execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, ItemID, "
                                 "Description, Amount, Quantity, RequestDate, UserID, RequestNum, RecordStatus, ProcessDate, "
                                 "ReferenceNum, DoctorID, GenericFlag) VALUES (?,?,'I',?,'ZQ',?,?,?,?,?,'0001',?,?,?,?,?,'0')"),
                  {issued.value(r, QStringLiteral("HospNum")), issued.value(r, QStringLiteral("IdNum")),
                   issued.text(r, QStringLiteral("LocationID")) == QLatin1String("21") ? QStringLiteral("CS") : QStringLiteral("PH"),
                   item, name.isEmpty() ? item : name, issued.value(r, QStringLiteral("Amount")),
                   issued.value(r, QStringLiteral("Quantity")), asked, num, paid ? QStringLiteral("1") : QString(),
                   paid ? QVariant(asked.addSecs(1800)) : nullDateTime(), kMark, issued.value(r, QStringLiteral("AttendingDr1"))});
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db
