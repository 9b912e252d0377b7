// Whether a department keeps stock at a location, from the revenue-code master.
#include "DbTest.h"
#include "HostileText.h"
#include "requests/RevenueLocation.h"

namespace orvan::test {
namespace {

class RevenueLocationTest : public DbTest {};

TEST_P(RevenueLocationTest, OnlyDepartmentsWithALocationHaveOne) {
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRevenueCode (RevenueID, Revenue, LocationID) "
                                "VALUES ('NL', 'NO LOCATION', '')"));
    struct Case { const char* id; bool expected; };
    const Case cases[] = {
        {"PH", true},     // the pharmacy's stock location
        {"CS", true},
        {"ZQ", false},    // a null location
        {"NL", false},    // an empty one
        {"QQ", false},    // a department the master does not know
        {"ph", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(requests::revenueHasLocation(db(), QString::fromUtf8(c.id)), c.expected);
    }
    for (const QString& t : hostileTexts())
        EXPECT_FALSE(requests::revenueHasLocation(db(), t)) << t.toStdString();
}

ORVAN_BOTH_BACKENDS(RevenueLocationTest);

} // namespace
} // namespace orvan::test
