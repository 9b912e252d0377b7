// The out-patient form's own look-ups on a database: medicines at the
// out-patient's price (or a company's), other revenue for a visit of the
// affiliated institution, and what is said when nothing is found.
#include "ScriptedUi.h"
#include "outpatient/OutPatientLookups.h"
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

// Seeds three visits, two stocked medicines with one company price and two other-revenue codes,
// then wires OutPatientLookups into the driver's grid. The tests are TEST_P and run through
// ORVAN_BOTH_BACKENDS at the end.
class OutPatientLookupsTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // Stops when the base set-up has skipped the test or failed fatally, so no insert runs
        // without a usable db().
        if (IsSkipped() || HasFatalFailure())
            return;
        search.Connection = &db();
        search.SearchMode = true;
        drug.InitConnect(&db());
        drugList.InitConnection(&db());
        // An own-account visit, a company-charged one and one of the
        // affiliated institution.
        for (const auto& v : {std::tuple{"OP001B", "H1", "H1", 0}, std::tuple{"OP002B", "H2", "C002", 0},
                              std::tuple{"OP003B", "H3", "H3", 1}})
            db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AccountNum, Tolvane) VALUES (?,?,?,?)"),
                         {QString::fromLatin1(std::get<0>(v)), QString::fromLatin1(std::get<1>(v)),
                          QString::fromLatin1(std::get<2>(v)), std::get<3>(v)});
        // SALBUTAMOL NEB has 10 on hand and an out price of 55.25, the price the medicine cases
        // expect when no company price applies.
        item(QStringLiteral("10001"), QStringLiteral("SALBUTAMOL NEB"), 10, QStringLiteral("40.00"), QStringLiteral("55.25"));
        // HEPARIN VIAL has nothing on hand, which the no-stock test relies on. It has no company
        // price either, so at PYRT it still sells at 320.00.
        item(QStringLiteral("10002"), QStringLiteral("HEPARIN VIAL"), 0, QStringLiteral("300.00"), QStringLiteral("320.00"));
        // This is the only company price: item 10001 at location 20. That is why PYRT's
        // company-charged visit pays 50.00 for 10001 and the selling price for 10002.
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES ('10001','20','50.00')"));
        // Both codes begin with LT, so typing LT matches two of them and opens the search list.
        // Both are fixed-rate, with RateA 500.00 and RateF 350.00.
        for (const auto& o : {std::tuple{"LT01", "LASER THERAPY"}, std::tuple{"LT02", "LASER TREATMENT"}})
            db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, "
                                        "FixRate, RateA, RateF) VALUES (?, ?, 'LR', 'Y', '500.00', '350.00')"),
                         {QString::fromLatin1(std::get<0>(o)), QString::fromLatin1(std::get<1>(o))});
        revenue = std::make_unique<clsRevenueCode>(db());
        // The lookups keep pointers to search, drug, drugList and revenue. These members are
        // declared before lookups, so they are destroyed after it.
        lookups = std::make_unique<OutPatientLookups>(
            outpatient::OutPatientComponents{&db(), &search, &drug, &drugList, revenue.get(), &asker});
        d.grid.setLookups(lookups.get());
        d.grid.setSite({QStringLiteral("PH"), QStringLiteral("CS")});
    }
    // Adds a medicine to the master with Status 0, and a stock row at location 20 holding its
    // on-hand count and its in and out selling prices.
    void item(const QString& id, const QString& name, double onHand, const QString& in, const QString& out) {
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, Status) VALUES (?, ?, 0)"), {id, name});
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) "
                                    "VALUES (?, '20', ?, ?, ?)"),
                     {id, onHand, in, out});
    }
    // Enters a department and a code on the first row, both by Enter.
    void charge(const QString& visit, const QString& dept, const QString& code) {
        // The visit is set before any typing, because it decides which price the code lookup
        // picks.
        lookups->setVisit(visit, QStringLiteral("H0"));
        d.moveTo(1, col::Dept);
        d.enter(dept);
        // Enter on a department need not leave the cursor on Code (in the widget test, other
        // revenue leaves it on Amount). So the cursor is placed on Code before the code is typed.
        d.grid.syncCursor(1, col::Code);
        d.enter(code);
    }

    ScriptedUi ui;
    Fennix::clsCodeSearch search;
    Tavorn::clsDrug drug;
    suite::DrugPickList drugList;
    std::unique_ptr<clsRevenueCode> revenue;
    std::unique_ptr<OutPatientLookups> lookups;
    GridDriver d{requests::outPatientGridForm()};
};

// Only PYRT with OP002B, the visit charged to account C002, pays the 50.00 company price. Every
// other case pays 10001's out price of 55.25, or 320.00 for 10002, which has no company price.
TEST_P(OutPatientLookupsTest, MedicinesSellAtTheOutPatientPriceOrTheCompanyPriceAtPyrt) {
    struct Case {
        const char* site;
        const char* visit;
        const char* code;
        const char* price;
    };
    const Case cases[] = {
        {"ZOKEL", "OP001B", "10001", "55.25"},
        {"ZOKEL", "OP002B", "10001", "55.25"},   // a company visit elsewhere pays the selling price
        {"PYRT", "OP002B", "10001", "50.00"},    // the company price
        {"PYRT", "OP001B", "10001", "55.25"},    // an own-account visit at PYRT
        {"PYRT", "OP002B", "10002", "320.00"},   // no company price kept: the selling price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.visit + " " + c.code);
        modGlobals.gstrClientName = QString::fromLatin1(c.site);
        // The site comes from the global client name set just above; the grid is reset so that
        // each case charges row 1 afresh.
        d.grid.Initialize_TableInput();
        charge(QString::fromLatin1(c.visit), QStringLiteral("PH"), QString::fromLatin1(c.code));
        const requests::ChargeRow& r = d.grid.row(1);
        EXPECT_EQ(r.price ? r.price->toPlain() : QString(), QString::fromLatin1(c.price));
        EXPECT_EQ(r.basePrice, r.price);
        EXPECT_EQ(r.locationId, QStringLiteral("20"));
        EXPECT_EQ(r.quantity, QStringLiteral("1"));
        EXPECT_EQ(d.grid.CurrentCol(), col::Type);
    }
    // Checked once after the loop: no case may show any prompt. On failure, the prompts shown are
    // printed one per line.
    EXPECT_TRUE(d.prompts.shown.isEmpty()) << d.prompts.shown.join(QLatin1Char('\n')).toStdString();
}

// Zero on-hand is allowed globally here, yet an item with nothing on hand is still refused.
TEST_P(OutPatientLookupsTest, AnItemWithoutStockIsRefusedKeepingItsCodeAndLocation) {
    modGlobals.gblnAllowZeroOnHand = true;
    charge(QStringLiteral("OP001B"), QStringLiteral("PH"), QStringLiteral("10002"));
    // This prompt has nothing before the bar, unlike the Message-titled prompts of the other
    // refusals.
    EXPECT_EQ(d.prompts.shown, QStringList{
        QStringLiteral("|HEPARIN VIAL has no stocks left. The system can't process the specified item.")});
    const requests::ChargeRow& r = d.grid.row(1);
    // Code and location are kept. Description, price and quantity stay empty, and the cursor stays
    // on Code for another try.
    EXPECT_EQ(r.code, QStringLiteral("10002"));
    EXPECT_EQ(r.locationId, QStringLiteral("20"));
    EXPECT_EQ(r.description, QString());
    EXPECT_FALSE(r.price);
    EXPECT_EQ(r.quantity, QString());
    EXPECT_EQ(d.grid.CurrentCol(), col::Code);
}

// The global affiliation switch is off. Even so, OP003B, stored with Tolvane 1, gets RateF 350.00,
// while OP001B gets RateA 500.00.
TEST_P(OutPatientLookupsTest, OtherRevenueOfAnAffiliatedVisitTakesRateFWhateverTheSwitch) {
    modGlobals.gblnIsTolvane = false;
    for (const auto& [visit, price] : {std::pair{"OP001B", "500.00"}, std::pair{"OP003B", "350.00"}}) {
        SCOPED_TRACE(visit);
        d.grid.Initialize_TableInput();
        charge(QString::fromLatin1(visit), QStringLiteral("LR"), QStringLiteral("LT01"));
        const requests::ChargeRow& r = d.grid.row(1);
        EXPECT_EQ(r.description, QStringLiteral("LASER THERAPY"));
        EXPECT_EQ(r.amount ? r.amount->toPlain() : QString(), QString::fromLatin1(price));
        // For other revenue the base price follows the amount, where a medicine's base price
        // followed its price.
        EXPECT_EQ(r.basePrice, r.amount);
        EXPECT_EQ(r.fixRate, QStringLiteral("Y"));
        EXPECT_EQ(d.grid.CurrentCol(), col::Type);
        EXPECT_FALSE(d.grid.mblnLookupFailed);
    }
}

// Two failures. First a code that matches nothing, then a prefix that matches two codes and whose
// list the scripted handler rejects. Each one sets the lookup-failed flag.
TEST_P(OutPatientLookupsTest, OtherRevenueNotFoundSaysWhetherTheListWasCancelled) {
    charge(QStringLiteral("OP001B"), QStringLiteral("LR"), QStringLiteral("ZZ9"));
    EXPECT_EQ(d.prompts.shown, QStringList{QStringLiteral("Message|Item Code does not exist.")});
    EXPECT_TRUE(d.grid.mblnLookupFailed);
    EXPECT_EQ(d.grid.CurrentCol(), col::Code);

    // Prompts and grid are cleared so that the second half checks only its own message.
    d.prompts.shown.clear();
    d.grid.Initialize_TableInput();
    // The handler is registered before charge, so the list the lookup opens is rejected as soon as
    // it shows.
    ui.onModal(QStringLiteral("frmCodeSearchList"), [](QDialog* dlg) { dlg->reject(); });
    charge(QStringLiteral("OP001B"), QStringLiteral("LR"), QStringLiteral("LT"));   // begins two items: the list opens
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmCodeSearchList")});
    // A cancelled list gives this doctor-code message rather than the not-found one above.
    EXPECT_EQ(d.prompts.shown, QStringList{QStringLiteral("Message|Doctor code not exist!")});
    EXPECT_TRUE(d.grid.mblnLookupFailed);
}

// For a doctor's fee row, price and amount hold a default Money value rather than nothing, and the
// Price column stays open so the fee can be typed there.
TEST_P(OutPatientLookupsTest, ADoctorsFeeRowIsTypedAsItsPrice) {
    charge(QStringLiteral("OP001B"), QStringLiteral("MD"), QStringLiteral("D001"));
    const requests::ChargeRow& r = d.grid.row(1);
    EXPECT_EQ(r.description, QStringLiteral("SANTOS,RAMON"));
    EXPECT_EQ(r.price, Money());
    EXPECT_EQ(r.amount, Money());
    EXPECT_EQ(r.quantity, QStringLiteral("1"));
    EXPECT_FALSE(d.grid.isColumnLocked(col::Price));
}

// OutPatientVisit answers from the seeded tbOutPatient rows: affiliation from the Tolvane column,
// and a company for OP002B but not for OP001B. An unknown visit answers false to both.
TEST_P(OutPatientLookupsTest, TheVisitsOwnRecordsAnswerForAffiliationAndCompany) {
    outpatient::OutPatientVisit v(db());
    EXPECT_FALSE(v.isTolvanePatient(QStringLiteral("OP001B")));
    EXPECT_TRUE(v.isTolvanePatient(QStringLiteral("OP003B")));
    EXPECT_FALSE(v.isTolvanePatient(QStringLiteral("NOSUCH")));
    EXPECT_FALSE(v.GetCompanyPrice(QStringLiteral("OP001B")));
    EXPECT_TRUE(v.GetCompanyPrice(QStringLiteral("OP002B")));
    EXPECT_FALSE(v.GetCompanyPrice(QStringLiteral("NOSUCH")));
    // The company price is found by item and location. 10002 has none, so the optional comes back
    // empty.
    EXPECT_EQ(v.companyPrice(QStringLiteral("10001"), QStringLiteral("20")), Money::fromInt(50));
    EXPECT_FALSE(v.companyPrice(QStringLiteral("10002"), QStringLiteral("20")));
}

ORVAN_BOTH_BACKENDS(OutPatientLookupsTest);

} // namespace
} // namespace orvan::test
