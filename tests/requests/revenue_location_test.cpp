// Whether a department keeps stock at a location, from the revenue-code master.
#include "DbTest.h"
#include "HostileText.h"
#include "requests/RevenueLocation.h"
#include "requests/CodeAsker.h"
#include "requests/clsRevenueCode.h"

namespace orvan::test {
namespace {

class RevenueLocationTest : public DbTest {};

// Picks the first code offered, or cancels.
class PickingAsker : public requests::CodeAsker {
public:
    std::optional<QString> pick;
    QStringList asked;
    std::optional<QString> pickCode(const QString&, const QString& criteria, const QString&) override {
        asked << criteria;
        return pick;
    }
    void notFound(const QString& text) override { asked << text; }
};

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

TEST_P(RevenueLocationTest, TheRevenueRecordFillsTheDepartmentStep) {
    clsRevenueCode revenue(db());
    PickingAsker asker;
    const auto ph = requests::validatedRevenue(revenue, QStringLiteral("PH"), asker);
    ASSERT_TRUE(ph);
    EXPECT_EQ(ph->RevenueID, QStringLiteral("PH"));
    EXPECT_EQ(ph->Revenue, QStringLiteral("PHARMACY"));
    EXPECT_EQ(ph->WithItems, QStringLiteral("Y"));
    EXPECT_EQ(ph->LocationID, QStringLiteral("20"));
    EXPECT_EQ(ph->InventoryCode, QStringLiteral("PH"));
    EXPECT_TRUE(ph->SearchInventory);
    const auto zq = requests::validatedRevenue(revenue, QStringLiteral("ZQ"), asker);
    ASSERT_TRUE(zq);
    EXPECT_EQ(zq->LocationID, QString());
    EXPECT_FALSE(zq->SearchInventory);
    EXPECT_TRUE(asker.asked.isEmpty());
    EXPECT_FALSE(requests::validatedRevenue(revenue, QStringLiteral("QQQ"), asker));   // no such department
    asker.pick = QStringLiteral("CS");                                                  // a near match picked
    const auto picked = requests::validatedRevenue(revenue, QStringLiteral("C"), asker);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->RevenueID, QStringLiteral("CS"));
}

ORVAN_BOTH_BACKENDS(RevenueLocationTest);

} // namespace
} // namespace orvan::test
