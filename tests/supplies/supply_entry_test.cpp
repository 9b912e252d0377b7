// The central-supply request entry as the request entry's rules with the
// supplies row of the table: what differs from the pharmacy's, and its
// prices by the accepted patient's kind.
#include "DbTest.h"
#include "RequestFakes.h"
#include "platform/database/Connection.h"
#include "supplies/RequestPatients.h"

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

using supplies::RequestEntry;
using supplies::RequestPatient;
using supplies::RequestWindow;
namespace rcol = supplies::rcol;

const RequestPatient kOut{"H200", "200001B", "SANTOS , ANA ", "OPD", true, "D02"};
const RequestPatient kIn{"H100", "100001", "DELA CRUZ, JUAN ", "A", false, "D01"};

class SupplyEntryTest : public DbTest {
protected:
    // Builds an entry on window w with the suite's database and the shared fake prompts; only the
    // generic flag and the site reach the settings, the two middle flags stay false, and the
    // patient is accepted last.
    std::unique_ptr<RequestEntry> make(const RequestWindow& w, const RequestPatient& p, bool byGeneric = false,
                                       const QString& site = {}) {
        auto e = std::make_unique<RequestEntry>(w, db(), prompts);
        e->setSettings({byGeneric, false, false, site});
        e->acceptPatient(p);
        return e;
    }
    // Puts the cursor on the cell first, so the typed text goes to that row and column; the result
    // is whatever enterKey reports.
    bool enter(RequestEntry& e, int row, int col, const QString& text) {
        e.enterCell(row, col);
        return e.enterKey(text);
    }
    // One fake serves every entry a test makes, so its recorded calls pile up across entries
    // unless a test clears them.
    FakeRequestPrompts prompts;
};

// The pick list's title, Boolean and location, and the editor's columns.
TEST_P(SupplyEntryTest, DifferencesFromThePharmacy) {
    // listCall is the one pick-list call expected; the two flags say whether Freq takes an editor
    // and whether a row without Freq counts as complete.
    struct Case { const RequestWindow* w; QString site; QString listCall; bool freqTakesEditor; bool completeWithoutFreq; };
    const QList<Case> cases = {
        {&RequestWindow::pharmacy(), {}, "List Of Medicines|VENT|1|20", true, false},
        {&RequestWindow::pharmacy(), "KWE", "List Of Medicines|VENT|1|196", true, false},
        {&RequestWindow::supplies(), "KWE", "List Of Supplies|VENT|0|21", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.w->name + " " + c.site).toStdString());
        auto e = make(*c.w, kIn, false, c.site);
        // Cleared for each case so the list check sees only this entry's call, not those of the
        // entries made before it.
        prompts.listCalls.clear();
        prompts.listChoice.clear();
        // The same code on every window: only the pick list's title, its Boolean and its last
        // field may differ, and the pharmacy's last field changes with the site.
        enter(*e, 1, rcol::Code, "VENT");
        EXPECT_EQ(prompts.listCalls, QStringList{c.listCall});
        EXPECT_EQ(e->takesEditor(1, rcol::Freq), c.freqTakesEditor);
        // A priced row whose Freq is empty: only the supplies window accepts it as complete.
        e->model().setRows({{" 1", "2001", "NEBULIZER KIT", "", "1", {}, "0", Money::fromDouble(10), Money::fromDouble(10)}});
        EXPECT_EQ(e->CompleteRow(1), c.completeWithoutFreq);
    }
    // End on a fresh supplies window: Code to Item Description, then past
    // Freq. to Quantity.
    auto e = make(RequestWindow::supplies(), kIn);
    EXPECT_TRUE(e->takesEditor(1, rcol::Description));
    EXPECT_FALSE(e->takesEditor(1, rcol::Freq));
    EXPECT_TRUE(e->takesEditor(1, rcol::Quantity));
    // After a code: Code to Quantity to Remarks.
    enter(*e, 1, rcol::Code, "2001");
    EXPECT_EQ(e->Col(), rcol::Quantity);
    enter(*e, 1, rcol::Quantity, "2");
    EXPECT_EQ(e->Col(), rcol::Remarks);
}

TEST_P(SupplyEntryTest, TheSupplyLogBookValues) {
    auto e = make(RequestWindow::supplies(), kOut);
    e->model().setRows({{" 1", "2001", "NEBULIZER KIT", "", "3", "R'MK", "0", Money::fromDouble(36), Money::fromDouble(12)}});
    // A fixed moment, so the row can be compared value by value, the time included.
    const QDateTime at(QDate(2026, 3, 9), QTime(10, 5));
    const auto values = e->logBookValues(at, "0001");
    ASSERT_EQ(values.size(), 1u);
    // Twenty-two values for the out-patient: the amount 36 is quantity 3 at the out-patient price
    // 12, Freq stays empty, and "CS" stands both as the eighth and the tenth value.
    EXPECT_EQ(values[0], (QVariantList{"H200", "200001B", "O", "2001", "36", "3", "", "CS", at, "CS", "D02", "", "0001", "R'MK",
                                       "NEBULIZER KIT", "ZQ", "N", "0", "0", "0", "0", 0}));
    auto p = make(RequestWindow::pharmacy(), kIn, false, "KWE");
    p->model().setRows({{" 1", "1001", "VENTOLIN", "OD", "1", {}, "1 ", Money::fromDouble(0), Money::fromDouble(0)}});
    const auto pv = p->logBookValues(at, "0001");
    ASSERT_EQ(pv.size(), 1u);
    // The pharmacy's row carries twenty-five values against the supplies' twenty-two, and its last
    // value is the site's 196.
    EXPECT_EQ(pv[0].size(), 25);
    EXPECT_EQ(pv[0][7], " ");
    EXPECT_EQ(pv[0][11], " ");
    EXPECT_EQ(pv[0][16], "Y");
    EXPECT_EQ(pv[0][17], "1");
    EXPECT_EQ(pv[0][24], "196");
    // The save draws each row's number inside its transaction and writes a
    // row of kind "CS" with an empty Freq.
    e->save("SANTOS , ANA ", "0001", "ZQ");
    // The two counts are added, so the check passes whether the saved row's RecordStatus is empty
    // or NULL.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook WHERE RevenueID = 'CS' AND "
                                         "COALESCE(Frequency, '') = '' AND RecordStatus = ''")).toInt() +
                  db().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook WHERE RevenueID = 'CS' AND "
                                             "COALESCE(Frequency, '') = '' AND RecordStatus IS NULL")).toInt(),
              1);
    EXPECT_EQ(Money::fromVariant(db().scalar(QStringLiteral("SELECT Amount FROM STATION.tbNurseLogBook WHERE RevenueID = 'CS'"))),
              Money::fromInt(36));
    // Saving a supplies request writes no user-update row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbBuildLogUserUpdate")).toInt(), 0);
    // Any other count of values is refused.
    QVariantList shortCall = values[0];
    shortCall.removeLast();
    EXPECT_ANY_THROW(db().callProcedure(QStringLiteral("STATION.Nurse_AppendNurseLogBook"), shortCall));
}

// In-patient price 10, out-patient price 12.
TEST_P(SupplyEntryTest, PricesByThePatientsKind) {
    struct Case { const char* name; RequestPatient p; QString first, second; };
    // Quantity 3 then 2: out-patient 3×12=36 and 2×12=24, confined 3×10=30 and 2×10=20.
    const QList<Case> cases = {{"out-patient", kOut, "36", "24"}, {"confined", kIn, "30", "20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = make(RequestWindow::supplies(), c.p);
        enter(*e, 1, rcol::Code, "2001");
        // The unit price appears as soon as the code is entered, before any quantity is typed.
        EXPECT_EQ(e->TextMatrix(1, rcol::Amount), c.p.outPatient ? "12" : "10");
        enter(*e, 1, rcol::Quantity, "3");
        EXPECT_EQ(e->TextMatrix(1, rcol::Amount), c.first);
        enter(*e, 1, rcol::Quantity, "2");
        EXPECT_EQ(e->TextMatrix(1, rcol::Amount), c.second);
    }
    // A fallback brand row for an out-patient: one unit at the out-patient price.
    auto f = make(RequestWindow::supplies(), kOut, true);
    enter(*f, 1, rcol::Code, "2001");
    EXPECT_EQ(f->TextMatrix(1, rcol::Quantity), "1");
    EXPECT_EQ(f->TextMatrix(1, rcol::Amount), "12");
    EXPECT_EQ(f->TextMatrix(1, rcol::Freq), "PRN");
    // A new code over a kept quantity 3, then a confined patient accepted.
    auto g = make(RequestWindow::supplies(), kOut);
    // A row with quantity 3 and no amount: the new code keeps the quantity and prices it, 3×12=36.
    g->model().setRows({{" 1", "2002", "NASAL CANNULA", "", "3"}});
    enter(*g, 1, rcol::Code, "2001");
    EXPECT_EQ(g->TextMatrix(1, rcol::Amount), "36");
    // Accepting a confined patient reprices the kept row at 10: 3×10=30.
    g->acceptPatient(kIn);
    EXPECT_EQ(g->TextMatrix(1, rcol::Amount), "30");
}

TEST_P(SupplyEntryTest, OutPatientRegistrationAndConfinedCashBasis) {
    struct Case { const char* name; QVariant status; bool row; bool active; };
    // "R", even with blanks around it, means not active; any other letter or NULL means active; no
    // row at all also means not active.
    const QList<Case> cases = {{"R", "R", true, false}, {"R with blanks", " R ", true, false}, {"another letter", "A", true, true},
                               {"Null", db::nullText(), true, true}, {"no row", {}, false, false}};
    const supplies::RequestPatients patients(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case so the lookup finds only this case's row, or none.
        db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbOutPatient"));
        if (c.row)
            db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, OPDStatus) VALUES ('V9B', 'H9', ?)"),
                         {c.status});
        EXPECT_EQ(patients.registrationActive("V9B"), c.active);
    }
    // A1 is under cash basis, A2 has neither flag, and A3 has okeyvek 1.
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IdNum, Askcashbasis, okeyvek) VALUES ('A1', 1, 0), "
                                "('A2', 0, 0), ('A3', 0, 1)"));
    EXPECT_EQ(patients.confinedRefusal("A1", false), "Patient's account has been placed under cash basis.");
    EXPECT_EQ(patients.confinedRefusal("A2", false), std::nullopt);   // the supplies window: cash basis only
    EXPECT_EQ(patients.confinedRefusal("A3", false), std::nullopt);
    // With the second argument true, A2 is also refused as a closed account, while A3's okeyvek 1
    // lets it through.
    EXPECT_EQ(patients.confinedRefusal("A2", true), "Patient's account has already been closed.");
    EXPECT_EQ(patients.confinedRefusal("A3", true), std::nullopt);   // okeyvek 1: the section may charge it
}

ORVAN_BOTH_BACKENDS(SupplyEntryTest);

} // namespace
} // namespace orvan::test
