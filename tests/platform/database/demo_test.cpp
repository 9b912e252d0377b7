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
