#include "DbTest.h"
#include "SaveFaults.h"
#include "platform/database/Recordset.h"
#include "platform/database/Schema.h"

#include <algorithm>

using namespace orvan::db;
using orvan::test::DbTest;

namespace {

class DemoLoad : public DbTest {};

// The demo is asked for with any number of patients; the ward requests it adds
// take only the patients there are.
TEST_P(DemoLoad, ASmallHospitalLoadsWhole) {
    DemoOptions o;
    o.patients = 5;
    ASSERT_NO_THROW(Demo::load(db(), o));
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbHospitalInfo")).toInt(), 0);
    EXPECT_GE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile")).toInt(), 1);
    // Charges of every kind stand to be cancelled, for an admission and a
    // visit, each billed under its class and the stock items with their
    // stock movement.
    for (const char* type : {"I", "O"})
        for (const char* dept : {"MD", "PH", "CS", "EQ", "OX"}) {
            SCOPED_TRACE(std::string(type) + dept);
            EXPECT_GE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster m JOIN BILLING.tbBillPatientLedger b "
                                                 "ON b.RefNum = m.RefNum AND b.ItemID = m.ItemID WHERE m.RequestStatus = 'X' "
                                                 "AND m.PatientType = ? AND m.RevenueID = ?"),
                                  {QString::fromLatin1(type), QString::fromLatin1(dept)}).toInt(),
                      1);
        }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ItemClass FROM BILLING.tbBillPatientLedger WHERE RevenueID = 'PH' AND ItemID = 'PH001'"))
                  .toString(),
              QStringLiteral("P"));
    EXPECT_GE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvStockCard s JOIN CLINICAL_AREA.tbOrvanMaster m "
                                         "ON m.RefNum = s.RefNum AND m.ItemID = s.ItemID WHERE m.RequestStatus = 'X'")).toInt(),
              4);
}

// Every charge the demo makes is on its patient's ledger, as a save puts it
// there: a standing charge on a charge slip (not revoked, not paid at the
// cashier) has its bill line of the same slip, item, department and amount,
// named as the item's master names it; and the ledger bills nothing twice.
TEST_P(DemoLoad, EveryChargeIsOnItsPatientsLedger) {
    DemoOptions o;
    o.patients = 60;
    ASSERT_NO_THROW(Demo::load(db(), o));
    const QString key = QStringLiteral("m.IdNum = b.IdNum AND m.RefNum = b.RefNum AND m.ItemID = b.ItemID "
                                       "AND m.RevenueID = b.RevenueID AND m.Amount = b.Debit");
    const Recordset missing = db().query(
        QStringLiteral("SELECT m.RefNum, m.ItemID, m.IdNum FROM CLINICAL_AREA.tbOrvanMaster m "
                       "WHERE COALESCE(m.RequestStatus, '') <> 'R' AND m.RefNum NOT LIKE 'OR%' AND NOT EXISTS "
                       "(SELECT 1 FROM BILLING.tbBillPatientLedger b WHERE ") + key + QStringLiteral(") ORDER BY m.RefNum"));
    QStringList lines;
    for (int i = 0; i < missing.recordCount(); ++i)
        lines << missing.text(i, QStringLiteral("RefNum")) + QLatin1Char(' ') + missing.text(i, QStringLiteral("ItemID")) +
                     QLatin1Char(' ') + missing.text(i, QStringLiteral("IdNum"));
    EXPECT_TRUE(lines.isEmpty()) << lines.size() << " charges missing: " << lines.join(QStringLiteral(", ")).toStdString();
    // The ward's and the section's own requests of the demo are among them.
    for (const char* slip : {"C%R", "C98%ZQ"})
        EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillPatientLedger WHERE RefNum LIKE ?"),
                              {QString::fromLatin1(slip)}).toInt(), 0) << slip;
    // The billing office's own lines (rooms, medicines, payments) aside, a line for each charge.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillPatientLedger WHERE UserID <> 'BILLING'")).toInt(),
              db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanMaster m WHERE COALESCE(m.RequestStatus, '') <> 'R' "
                                         "AND m.RefNum NOT LIKE 'OR%'")).toInt())
        << "no charge billed twice";
    // Named as the save names it: the medicine by its name, the exam by its own.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT b.Description FROM BILLING.tbBillPatientLedger b JOIN INVENTORY.tbInvMaster i "
                                         "ON i.ItemID = b.ItemID WHERE b.ItemID = 'PH001' AND b.Description = i.ItemName")).isNull(),
              false);
}

// Made just after midnight, the demo holds nothing that happens later: no
// result, payment, request or log-in of the hours still to come.  Only the
// dates that name a day to come by their nature are left: the holiday
// calendar, the end of a licence and the day a promissory note falls due.
TEST_P(DemoLoad, MadeJustAfterMidnightHoldsNoLaterTime) {
    DemoOptions o;
    o.patients = 60;
    o.now = QDateTime(db().serverNow().date(), QTime(0, 5));
    // What the test database held before (its schema and fixture rows, made
    // now) is not the demo's.
    const QStringList before = orvan::test::everyRow(db());
    ASSERT_NO_THROW(Demo::load(db(), o));
    const QStringList ahead = {QStringLiteral("HolidayDate"), QStringLiteral("ValidUntil"), QStringLiteral("DueDate")};
    QStringList later;
    for (const QString& table : orvan::test::suiteTables(db())) {
        const Recordset rs = db().query(QStringLiteral("SELECT * FROM ") + table);
        for (int r = 0; r < rs.recordCount(); ++r) {
            QString line = table;
            for (int f = 0; f < rs.fieldCount(); ++f)
                line += QLatin1Char('|') + rs.at(r, f).toString();
            if (std::binary_search(before.begin(), before.end(), line))
                continue;
            for (int f = 0; f < rs.fieldCount(); ++f) {
                if (ahead.contains(rs.fieldName(f), Qt::CaseInsensitive))
                    continue;
                const QVariant v = rs.at(r, f);
                if (v.typeId() == QMetaType::QDateTime && v.toDateTime() > o.now)
                    later << table + QLatin1Char('.') + rs.fieldName(f) + QLatin1Char(' ') + v.toDateTime().toString(Qt::ISODate);
            }
        }
    }
    later.removeDuplicates();
    EXPECT_TRUE(later.isEmpty()) << later.join(QLatin1Char('\n')).toStdString();
}

} // namespace

ORVAN_BOTH_BACKENDS(DemoLoad);
