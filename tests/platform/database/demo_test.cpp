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
}

} // namespace

ORVAN_BOTH_BACKENDS(DemoLoad);
