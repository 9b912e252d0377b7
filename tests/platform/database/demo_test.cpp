#include "DbTest.h"
#include "platform/database/Recordset.h"
#include "platform/database/Schema.h"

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
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ItemClass FROM BILLING.tbBillPatientLedger WHERE RevenueID = 'PH' AND ItemID = 'PH0001'"))
                  .toString(),
              QStringLiteral("P"));
    EXPECT_GE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvStockCard s JOIN CLINICAL_AREA.tbOrvanMaster m "
                                         "ON m.RefNum = s.RefNum AND m.ItemID = s.ItemID WHERE m.RequestStatus = 'X'")).toInt(),
              4);
}

} // namespace

ORVAN_BOTH_BACKENDS(DemoLoad);
