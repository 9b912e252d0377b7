// Every save of the core fails at each of its statements in turn and leaves
// every table as it was; once nothing fails it runs whole.
#include "RightsFixture.h"
#include "SaveFaults.h"
#include "core/AdminSettings.h"
#include "core/UserRights.h"
#include "platform/suite/UserAdmin.h"

#include <QDateTime>
#include <functional>

namespace orvan::test {
namespace {

// Reuses RightsTest as it is; the separate name gives these tests their own suite under the
// parameterized backends.
class SaveFaults : public RightsTest {};

TEST_P(SaveFaults, EveryCoreSaveIsAllOrNothing) {
    // Stores a key before any case runs, so every case, including the one that replaces the key,
    // starts from a database that already holds one.
    AdminSettings::setScrambleKey(db(), QStringLiteral("QWERTYUIOPASD"), 40);
    struct Case {
        const char* name;
        // The save under test takes no arguments, so failEachStatement can call it as it needs;
        // the name goes to SCOPED_TRACE.
        std::function<void()> save;
    };
    const Case cases[] = {
        {"the log-in row",
         [this] {
             // Calls the log-in procedure directly, in the form the concurrent log-in test also
             // uses, for employee 0001 with the log-in remark and the current time.
             db().callProcedure(QStringLiteral("CLINICAL_AREA.SP_VEK_UserLogin"),
                                {QString(), QStringLiteral("0001"), QStringLiteral("LogIn:"),
                                 QDateTime::currentDateTime(), QString()});
         }},
        {"an access code",
         [this] { AdminSettings::setAccessCode(db(), QStringLiteral("0001"), QStringLiteral("k7m2p9x4q8")); }},
        {"the scramble key", [this] { AdminSettings::setScrambleKey(db(), QStringLiteral("ZXCVBNMLKJHGF"), 77); }},
        {"the administrator password", [this] { AdminSettings::setAdminPassword(db(), QStringLiteral("ZOKEL new 1")); }},
        {"a user",
         [this] {
             // The password carries leading, inner and trailing blanks.
             suite::setUser(db(), QStringLiteral("0777"), QStringLiteral("LIM"), QStringLiteral("ROSA"), QString(),
                            QStringLiteral(" pass word "), QStringLiteral("ZQ"));
         }},
        {"the program settings",
         [this] {
             UserRights::saveProgramSettings(db(), QStringLiteral("A"), QStringLiteral("0"),
                                             QStringLiteral("NEW REPORT RIGHT"), QStringLiteral("1"));
         }},
        {"the rights dump",
         [this] { UserRights::saveGrant(db(), QStringLiteral("0001"), QStringLiteral("|1|2|105"), QStringLiteral("0001")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // failEachStatement must return a count above zero for every case; SCOPED_TRACE puts the
        // case's name on any failure it reports.
        EXPECT_GT(failEachStatement(db(), c.save), 0);
    }
}

// Instantiates every TEST_P of SaveFaults for both database backends.
ORVAN_BOTH_BACKENDS(SaveFaults);

} // namespace
} // namespace orvan::test
