// The out-patient form's item-code look-up on a database: the doctor, other
// section and exam branches with their texts, flags and cursor, and the
// exam's rate with its switch read again before every price.
#include "ScriptedUi.h"
#include "outpatient/OutPatientPricing.h"
#include "platform/suite/DrugPickList.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Tavorn.h"
#include "requests/ChargeGridFakes.h"
#include "requests/RequestsFixture.h"
#include "requests/clsRevenueCode.h"

namespace orvan::test {
namespace {

namespace col = requests::col;
using outpatient::OutPatientLookups;
using outpatient::OutPatientPricing;

// Seeds an own-account visit OP001B, an affiliated visit OP003B and a visit OP004B charged to
// company C001. It also attaches OutPatientPricing to the lookups for item codes.
class OutPatientPricingTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        search.Connection = &db();
        drug.InitConnect(&db());
        for (const auto& v : {std::tuple{"OP001B", "H1", "H1", 0}, std::tuple{"OP003B", "H3", "H3", 1},
                              std::tuple{"OP004B", "H4", "C001", 0}})
            db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AccountNum, Tolvane) VALUES (?,?,?,?)"),
                         {QString::fromLatin1(std::get<0>(v)), QString::fromLatin1(std::get<1>(v)),
                          QString::fromLatin1(std::get<2>(v)), std::get<3>(v)});
        // NRX is stored with Unrestricted '0'. This makes IsRestrictedExam true for it and gets it
        // refused for OP001B.
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID, FixRate, Unrestricted, RateA, RateH) "
                                    "VALUES ('NRX', 'NEBULIZER RESTRICTED', 'ZQ', 'Y', '0', '300.00', '310.00')"));
        // EQ01 belongs to department EQ, is not fixed-rate, and costs 800.00 under RateA and
        // 600.00 under RateF.
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, FixRate, RateA, RateF) "
                                    "VALUES ('EQ01', 'VENTILATOR RENTAL', 'EQ', 'N', '800.00', '600.00')"));
        revenue = std::make_unique<clsRevenueCode>(db());
        lookups = std::make_unique<OutPatientLookups>(
            outpatient::OutPatientComponents{&db(), &search, &drug, &drugList, revenue.get(), &asker});
        pricing = std::make_unique<OutPatientPricing>(db(), search);
        // From here on, item-code look-ups go through pricing.
        lookups->setItemCodePricing(pricing.get());
        d.grid.setLookups(lookups.get());
        d.grid.setSite({QStringLiteral("PH"), QStringLiteral("CS")});
    }
    // The lookups and the pricing each keep their own visit, so both must be told; pricing gets an
    // empty third value.
    void visit(const QString& id) {
        lookups->setVisit(id, QStringLiteral("H0"));
        pricing->setVisit(id, QStringLiteral("H0"), QString());
    }
    // A department by Enter on a row, then the code by Enter.
    void charge(int row, const QString& dept, const QString& code) {
        d.moveTo(row, col::Dept);
        d.enter(dept);
        d.grid.syncCursor(row, col::Code);
        d.enter(code);
    }

    ScriptedUi ui;
    Fennix::clsCodeSearch search;
    Tavorn::clsDrug drug;
    suite::DrugPickList drugList;
    std::unique_ptr<clsRevenueCode> revenue;
    std::unique_ptr<OutPatientLookups> lookups;
    std::unique_ptr<OutPatientPricing> pricing;
    GridDriver d{requests::outPatientGridForm()};
};

// Each case resets the grid, the prompts and the lookup-failed flag by hand, so that nothing
// carries over from the previous case.
TEST_P(OutPatientPricingTest, LookupItemCodeOverATableOfCodes) {
    struct Case {
        const char* name;
        const char* visit;
        const char* dept;
        const char* code;
        bool cancelList;
        const char* message;       // "" none
        bool rejected;
        int col;
        const char* rowDept;
        const char* description;
        const char* amount;
    };
    // md and MD both switch the row to MD and its doctor list, but Md is treated as an unknown
    // exam code. The cursor ends on Type after a doctor or a found piece of equipment. It ends on
    // Code after a found exam, unknown equipment, a cancelled list or a restricted exam. It ends
    // on Dept after an unknown exam. On every refusal, the row keeps its department's own
    // description.
    const Case cases[] = {
        {"md: the doctor list", "OP001B", "ZQ", "md", false, "", false, col::Type, "MD", "SANTOS,RAMON CRUZ", ""},
        {"MD: the doctor list", "OP001B", "ZQ", "MD", false, "", false, col::Type, "MD", "SANTOS,RAMON CRUZ", ""},
        {"Md is no doctor", "OP001B", "ZQ", "Md", false, "Message|Item Code does not exist.", true, col::Dept, "ZQ",
         "RESPIRATORY THERAPY", ""},
        {"equipment for an affiliated visit, switch off: RateF", "OP003B", "EQ", "EQ01", false, "", false, col::Type, "EQ",
         "VENTILATOR RENTAL", "600.00"},
        {"equipment for another visit: RateA", "OP001B", "EQ", "EQ01", false, "", false, col::Type, "EQ",
         "VENTILATOR RENTAL", "800.00"},
        {"equipment not found", "OP001B", "EQ", "EQ99", false, "Message|Item Code does not exist.", true, col::Code, "EQ",
         "EQUIPMENT RENTAL", ""},
        {"exam found", "OP001B", "ZQ", "ABG", false, "", false, col::Code, "ZQ", "ARTERIAL BLOOD GAS", "1200.00"},
        {"exam not found", "OP001B", "ZQ", "ZZZ", false, "Message|Item Code does not exist.", true, col::Dept, "ZQ",
         "RESPIRATORY THERAPY", ""},
        {"exam list cancelled", "OP001B", "ZQ", "N", true, "Message|Item Code does not exist.", true, col::Code, "ZQ",
         "RESPIRATORY THERAPY", ""},
        {"restricted exam, registered out-patient", "OP001B", "ZQ", "NRX", false,
         "Message|Non-Emergency items cannot be charged for CASH-BASIS patient(s). Please proceed to Cash Assessment entry.",
         true, col::Code, "ZQ", "RESPIRATORY THERAPY", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.grid.Initialize_TableInput();
        d.prompts.shown.clear();
        d.grid.mblnLookupFailed = false;
        visit(QString::fromLatin1(c.visit));
        // A rejecting handler is registered only for the case in which typing N opens the search
        // list.
        if (c.cancelList)
            ui.onModal(QStringLiteral("frmCodeSearchList"), [](QDialog* dlg) { dlg->reject(); });
        charge(1, QString::fromLatin1(c.dept), QString::fromLatin1(c.code));
        // value(0) gives an empty string when nothing was shown, which matches the cases whose
        // message is empty.
        EXPECT_EQ(d.prompts.shown.value(0), QString::fromUtf8(c.message));
        EXPECT_EQ(d.grid.mblnLookupFailed, c.rejected);
        EXPECT_EQ(d.grid.CurrentCol(), c.col);
        const requests::ChargeRow& r = d.grid.row(1);
        EXPECT_EQ(r.dept, QString::fromLatin1(c.rowDept));
        EXPECT_EQ(r.description, QString::fromLatin1(c.description));
        // An absent amount reads as empty, so an empty expected amount means the row holds no
        // amount.
        EXPECT_EQ(r.amount ? r.amount->toPlain() : QString(), QString::fromLatin1(c.amount));
        if (r.dept == QLatin1String("MD")) {
            EXPECT_FALSE(d.grid.isColumnLocked(col::Price)) << "the fee is typed as the price";
        }
    }
}

// ARTER resolves to ABG, which is already on row 1. Row 2 is therefore refused: the flag is set,
// the cursor stays on Code, and the row keeps only its department's description.
TEST_P(OutPatientPricingTest, AnExamAlreadyOnTheGridIsRefusedByItsFoundCode) {
    visit(QStringLiteral("OP001B"));
    charge(1, QStringLiteral("ZQ"), QStringLiteral("ABG"));
    charge(2, QStringLiteral("ZQ"), QStringLiteral("ARTER"));   // found as ABG
    EXPECT_EQ(d.prompts.shown.value(0), QStringLiteral("Message|You have already entered that item code"));
    EXPECT_TRUE(d.grid.mblnLookupFailed);
    EXPECT_EQ(d.grid.CurrentCol(), col::Code);
    EXPECT_EQ(d.grid.row(2).description, QStringLiteral("RESPIRATORY THERAPY"));
}

// The switch is off in the globals but on in tbHospitalInfo. The row amount and the global after
// the charge both show that the table was read again before the exam was priced for the company
// visit.
TEST_P(OutPatientPricingTest, TheSocializedSwitchIsReadAgainBeforeEveryExamPrice) {
    visit(QStringLiteral("OP004B"));   // an HMO company's visit
    modGlobals.gblnAllowHMOSocializedPricing = false;
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET AllowHMOSocializedPricing = 1"));
    // Without a hospital-info row the UPDATE would change nothing, so at least one row is required
    // before the charge proves anything.
    ASSERT_GT(count(QStringLiteral("CLINICAL_AREA.tbHospitalInfo")), 0);
    charge(1, QStringLiteral("ZQ"), QStringLiteral("ABG"));
    EXPECT_EQ(d.grid.row(1).amount, Money::fromInt(972));   // HMORateH, not RateA 1200
    EXPECT_TRUE(modGlobals.gblnAllowHMOSocializedPricing);
}

TEST_P(OutPatientPricingTest, TheSmallLookUpsReadTheVisitAndTheExamMaster) {
    // OP003B gets an ER number, which is what Check_IfERRate answers on. OP001B and an unknown
    // visit have none.
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET ERNum = 'ER1' WHERE IdNum = 'OP003B'"));
    // OP001B's patient record points through AccountNum1 at company C009, marked international, so
    // it is the visit that gets the international rate.
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AccountNum1) VALUES ('OP001B', 'H1', 'C009')"));
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoCompany (AccountNum, Company, InterNational) VALUES ('C009', 'FAR EAST LINES', 'Y')"));
    OutPatientPricing& p = *pricing;
    EXPECT_TRUE(p.Check_IfERRate(QStringLiteral("OP003B")));
    EXPECT_FALSE(p.Check_IfERRate(QStringLiteral("OP001B")));
    EXPECT_FALSE(p.Check_IfERRate(QStringLiteral("NOSUCH")));
    EXPECT_TRUE(p.Check_IfInterNationalRate(QStringLiteral("OP001B")));   // the patient table's AccountNum1
    EXPECT_FALSE(p.Check_IfInterNationalRate(QStringLiteral("OP003B")));
    // ABG's ER rate is 1560. An unknown code gives a default Money rather than failing.
    EXPECT_EQ(p.GetERRate(QStringLiteral("ABG")), Money::fromInt(1560));
    EXPECT_EQ(p.GetERRate(QStringLiteral("NOSUCH")), Money());
    // The international rate is chosen by a class letter: A gives 1080 for ABG and K gives
    // nothing. NRX has no value stored, which also reads as a default Money.
    EXPECT_EQ(p.GetInterNationalRate(QStringLiteral("ABG"), QStringLiteral("A")), Money::fromInt(1080));
    EXPECT_EQ(p.GetInterNationalRate(QStringLiteral("ABG"), QStringLiteral("K")), Money());
    EXPECT_EQ(p.GetInterNationalRate(QStringLiteral("NRX"), QStringLiteral("A")), Money());   // null
    EXPECT_TRUE(p.IsRestrictedExam(QStringLiteral("NRX")));
    EXPECT_FALSE(p.IsRestrictedExam(QStringLiteral("ABG")));
    EXPECT_TRUE(p.IsFixrateComm(QStringLiteral("NEB")));
    EXPECT_FALSE(p.IsFixrateComm(QStringLiteral("ABG")));
}

ORVAN_BOTH_BACKENDS(OutPatientPricingTest);

} // namespace
} // namespace orvan::test
