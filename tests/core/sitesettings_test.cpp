// The site-settings record and its re-reads.
#include "DbTest.h"
#include "core/SiteSettings.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"

namespace orvan::test {
namespace {

// Points the global clinical connection at the test database, so the calls made on modGlobals
// without a connection argument have one.
class SiteSettings : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skipped or failed base set-up leaves no usable db(), so the globals are left
        // untouched.
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
    }
    void TearDown() override {
        // Clears the globals, including the pointer to db(), before the base fixture tears the
        // database down, so nothing carries into the next test.
        resetGlobals();
        DbTest::TearDown();
    }
};

// Pairs a column of CLINICAL_AREA.tbHospitalInfo with the ModGlobals member it must fill, held as
// a pointer to member, so one table drives every switch test.
struct Switch {
    const char* column;
    bool ModGlobals::*variable;
};
// Column names keep the table's own mixed case and are pasted into SQL unquoted, so each must be a
// plain identifier.
const Switch kSwitches[] = {
    {"IsMarkup", &ModGlobals::gblnIsMarkup},
    {"IsTolvane", &ModGlobals::gblnIsTolvane},
    {"IsAllowValidate", &ModGlobals::gblnIsAllowValidate},
    {"IsAllowBonzi", &ModGlobals::gblnIsAllowBonzi},
    {"IsAllowMarkup", &ModGlobals::gblnIsAllowMarkup},
    {"IsInterNationalRate", &ModGlobals::gblnIsInterNationalRate},
    {"IsAllowChargeCashBasis", &ModGlobals::gblnIsAllowChargeCashBasis},
    {"isAllowERRate", &ModGlobals::gblnIsAllowERRate},
    {"isAllowICURate", &ModGlobals::gblnIsAllowICURate},
    {"isAllowHMORate", &ModGlobals::gblnIsAllowHMORate},
    {"AllowZeroOnHand", &ModGlobals::gblnAllowZeroOnHand},
    {"IsAllowAssessmentRateG", &ModGlobals::gblnIsAllowAssessmentRateG},
    {"AllowHMOSocializedPricing", &ModGlobals::gblnAllowHMOSocializedPricing},
    {"IsAllowHMOPriceToAllPatients", &ModGlobals::gblnIsAllowHMOPriceToAllPatients},
    {"IsCommunicationButtonEnable", &ModGlobals::gblnIsCommunicationButtonEnable},
    {"ActivatePNF", &ModGlobals::gblnActivatePNF},
    {"isForBIR", &ModGlobals::gblnIsForBIR},
    {"AllowHospitalASocializedPricing", &ModGlobals::gblnAllowHospitalASocializedPricing},
    {"AllowUnrestrictedValidation", &ModGlobals::gblnAllowUnrestrictedValidation},
};

TEST_P(SiteSettings, SiteRecordFillsItsVariables) {
    // Company and address carry apostrophes, passed as bound values, to show that they come back
    // unchanged.
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET Company = ?, Address1 = ?, ClientName = ?, "
                                "IsAllowWalkInEntry = 1"),
                 {QStringLiteral("ST. ANNE'S HOSPITAL"), QStringLiteral("12 O'Neil St."), QStringLiteral("KWE")});
    // Read from the server's clock, less one second of slack, because gdtServerDate is compared
    // with server time.
    const QDateTime before = db().serverNow().addSecs(-1);
    orvan::core::LoadSiteRecord(db());
    EXPECT_EQ(modGlobals.gstrCompany, QStringLiteral("ST. ANNE'S HOSPITAL"));
    EXPECT_EQ(modGlobals.gstrAddress1, QStringLiteral("12 O'Neil St."));
    EXPECT_EQ(modGlobals.gstrClientName, QStringLiteral("KWE"));
    EXPECT_TRUE(modGlobals.gblnIsAllowWalkInEntry);
    EXPECT_GE(modGlobals.gdtServerDate, before);
    EXPECT_FALSE(modGlobals.gstrServerDate.isEmpty());
}

// Each switch column lands in its own variable, and only there.
TEST_P(SiteSettings, EachSwitchColumnFeedsItsVariable) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.column);
        // Each column is set inside a transaction that is rolled back at the end of the pass, so
        // only one column is ever 1 when the switches load.
        db::Transaction tx(db());
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET %1 = 1").arg(QString::fromLatin1(s.column)));
        // Cleared before each load so that a true left from an earlier pass cannot pass for one
        // just read.
        resetGlobals();
        orvan::core::LoadSectionSwitches(db());
        for (const Switch& other : kSwitches)
            EXPECT_EQ(modGlobals.*(other.variable), &other == &s) << other.column;
        tx.rollback();
    }
}

TEST_P(SiteSettings, FlagValuesZeroFalseOtherNumbersTrue) {
    // Any nonzero number counts as true, whether negative or large; only 0 is false.
    const struct { int value; bool expected; } cases[] = {{0, false}, {1, true}, {-1, true}, {2, true}, {255, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        QStringList sets;
        for (const Switch& s : kSwitches)
            sets << QString::fromLatin1(s.column) + QStringLiteral(" = ?");
        QVariantList values;
        // One bound value for each placeholder, in the order the columns were joined.
        for (size_t i = 0; i < std::size(kSwitches); ++i)
            values << c.value;
        // No transaction here: each case overwrites every switch column and the walk-in flag, so
        // the previous case leaves nothing behind.
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET ") + sets.join(QStringLiteral(", ")), values);
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsAllowWalkInEntry = ?"), {c.value});
        resetGlobals();
        // The walk-in flag comes from the site record and the others come from the section
        // switches, so both loaders run.
        orvan::core::LoadSiteRecord(db());
        orvan::core::LoadSectionSwitches(db());
        EXPECT_EQ(modGlobals.gblnIsAllowWalkInEntry, c.expected);
        for (const Switch& s : kSwitches)
            EXPECT_EQ(modGlobals.*(s.variable), c.expected) << s.column;
    }
}

TEST_P(SiteSettings, HolidayRateIsReadAsANumber) {
    // 12.5 checks that a fraction is kept, not rounded; each pass overwrites the last value, so no
    // reset is needed.
    for (double rate : {0.0, 30.0, 12.5}) {
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET HolidayRate = ?"), {rate});
        orvan::core::LoadSectionSwitches(db());
        EXPECT_DOUBLE_EQ(modGlobals.gdblHolidayRate.toDouble(), rate);
    }
}

TEST_P(SiteSettings, HmoSocializedPricingFollowsTheTableOnReRead) {
    // The fixture's row holds the column off at first.
    orvan::core::LoadSectionSwitches(db());
    EXPECT_FALSE(modGlobals.gblnAllowHMOSocializedPricing);
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET AllowHMOSocializedPricing = 1"));
    EXPECT_FALSE(modGlobals.gblnAllowHMOSocializedPricing) << "nothing changes before the re-read";
    // Only this re-read picks up the change; the value from the earlier load stays until then.
    modGlobals.LoadHMOSocializedPricing();
    EXPECT_TRUE(modGlobals.gblnAllowHMOSocializedPricing);
    // Without a row the variable keeps its value.
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbHospitalInfo"));
    // With the table empty the re-read finds no row and leaves the true already there.
    modGlobals.LoadHMOSocializedPricing();
    EXPECT_TRUE(modGlobals.gblnAllowHMOSocializedPricing);
}

TEST_P(SiteSettings, SocializedPricingSwitch) {
    const struct { const char* name; const char* sql; bool expected; } cases[] = {
        {"off", "UPDATE INVENTORY.tbInvSwitch SET KeyValue = 0 WHERE IDKey = '89'", false},
        {"on", "UPDATE INVENTORY.tbInvSwitch SET KeyValue = 1 WHERE IDKey = '89'", true},
        {"null", "UPDATE INVENTORY.tbInvSwitch SET KeyValue = NULL WHERE IDKey = '89'", false},
        {"no row", "DELETE FROM INVENTORY.tbInvSwitch WHERE IDKey = '89'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the key-89 row inside a rolled-back transaction, so the next case
        // starts from the fixture's row.
        db::Transaction tx(db());
        db().execute(QString::fromLatin1(c.sql));
        // No load call comes first: the switch is read at the call, so a change made inside the
        // transaction shows at once; a NULL value and a missing row both read as off.
        EXPECT_EQ(modGlobals.GetSocializedPricingSwitch(), c.expected);
        tx.rollback();
    }
    // Another switch does not count.
    db().execute(QStringLiteral("DELETE FROM INVENTORY.tbInvSwitch"));
    // With only key 90 set on, the result stays false, because the switch looks at key 89 alone.
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvSwitch (IDKey, KeyValue) VALUES ('90', 1)"));
    EXPECT_FALSE(modGlobals.GetSocializedPricingSwitch());
}

TEST_P(SiteSettings, TextInAFlagColumnIsRefused) {
    // PostgreSQL refuses the text on update, so only SQLite, whose columns take any value, can
    // reach the check.
    if (isPostgres())
        GTEST_SKIP() << "the column's type keeps text out";
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET IsMarkup = 'yes'"));
    try {
        // Loading must throw SiteSettingsError rather than treat the text as a flag; reaching FAIL
        // means the text was read.
        orvan::core::LoadSectionSwitches(db());
        FAIL() << "a text in a flag column was taken";
    } catch (const orvan::core::SiteSettingsError& e) {
        // The message names both the table and the column.
        EXPECT_EQ(e.message(),
                  QStringLiteral("The site settings cannot be read: CLINICAL_AREA.tbHospitalInfo holds no number in IsMarkup."));
    }
}

// Runs each TEST_P above on both backends.
ORVAN_BOTH_BACKENDS(SiteSettings);

} // namespace
} // namespace orvan::test
