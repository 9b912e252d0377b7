// The late-charge grid: the request forms' grid rules run with each form's
// table of differences, driven as the grid control drives them, with fake
// look-ups.
#include "receivables/LateChargeLookups.h"
#include "requests/ChargeGridFakes.h"

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

using requests::ChargeGrid;
namespace col = requests::col;

enum class Commit { Enter, Tab };

struct Outcome {
    QStringList calls;      // the look-ups the code ran, after the department's
    int col;                // the cursor afterwards
    bool refused;           // the failed-look-up flag
};

// A department then a code, each committed by Enter or Tab, on the three
// forms: the shared steps alike, the late charge's own where it differs.
TEST(LateChargeGrid, EventSequencesOnTheThreeForms) {
    struct Case {
        const char* name;
        Commit deptCommit;
        const char* dept;
        Commit codeCommit;
        const char* code;
        Outcome in, out, late;
    };
    const Case cases[] = {
        {"a plain department goes to Amount; Tab on its code", Commit::Tab, "LR", Commit::Tab, "L1",
         {{"LookupOtherRevenue(L1)"}, col::Type, false},
         {{"LookupOtherRevenue(L1)"}, col::Type, false},
         {{}, col::Code, false}},
        {"EQ without a location by Tab", Commit::Enter, "EQ", Commit::Tab, "E1",
         {{"LookupOtherRevenue(E1)"}, col::Code, true},
         {{"LookupItemCode(E1)"}, col::Type, false},
         {{}, col::Code, false}},
        {"EQ by Enter: the typed code", Commit::Enter, "EQ", Commit::Enter, "E1",
         {{"LookupItemCode(E1)"}, col::Code, false},
         {{"LookupItemCode(E1)"}, col::Type, false},
         {{"LookupItemCode(E1)"}, col::Code, false}},
        {"ZQ by Tab: the full list", Commit::Enter, "ZQ", Commit::Tab, "A1",
         {{"LookupItemCode()"}, col::Type, false},
         {{"LookupItemCode(A1)"}, col::Type, false},
         {{"LookupItemCode()"}, col::Type, false}},
        {"MD by Tab", Commit::Enter, "MD", Commit::Tab, "D1",
         {{"PickExam(D1)"}, col::Code, false},
         {{"ValidateDoctorCode(D1)"}, col::Code, false},
         {{"PickExam(D1)"}, col::Code, false}},
        {"MD by Enter", Commit::Enter, "MD", Commit::Enter, "DR1",
         {{"ValidateDoctorCode(DR1)"}, col::Amount, false},
         {{"ValidateDoctorCode(DR1)"}, col::Amount, false},
         {{"ValidateDoctorCode(DR1)"}, col::Amount, false}},
        {"a stock item by Enter", Commit::Enter, "PH", Commit::Enter, "M1",
         {{"LookupMedicineOrSupply(M1,20)"}, col::Type, false},
         {{"LookupMedicineOrSupply(M1,20)"}, col::Type, false},
         {{"LookupMedicineOrSupply(M1,20)"}, col::Type, false}},
    };
    const std::pair<const char*, const requests::ChargeGridForm*> forms[] = {
        {"in-patient", &requests::inPatientGridForm()},
        {"out-patient", &requests::outPatientGridForm()},
        {"late charge", &receivables::lateChargeGridForm()},
    };
    for (const Case& c : cases) {
        for (int f = 0; f < 3; ++f) {
            SCOPED_TRACE(std::string(c.name) + " / " + forms[f].first);
            const Outcome& want = f == 0 ? c.in : f == 1 ? c.out : c.late;
            GridDriver d(*forms[f].second);
            d.moveTo(1, col::Dept);
            c.deptCommit == Commit::Enter ? d.enter(QString::fromLatin1(c.dept)) : d.leave(QString::fromLatin1(c.dept));
            d.lookups.calls.clear();
            d.moveTo(1, col::Code);
            c.codeCommit == Commit::Enter ? d.enter(QString::fromLatin1(c.code)) : d.leave(QString::fromLatin1(c.code));
            EXPECT_EQ(d.lookups.calls, want.calls);
            EXPECT_EQ(d.grid.CurrentCol(), want.col);
            EXPECT_EQ(d.grid.mblnLookupFailed, want.refused);
            EXPECT_EQ(d.grid.totalText(), d.grid.total().toGrouped(2));
        }
    }
}

// A refused department, by Tab and by Enter: emptied, the flag set, the
// cursor back; the next move off Dept. comes back and clears it.  A stock
// item refused by Enter sends the next move that lands on Type to Code.
TEST(LateChargeGrid, RefusalsSteerTheCursor) {
    for (const Commit commit : {Commit::Tab, Commit::Enter}) {
        GridDriver d(receivables::lateChargeGridForm());
        d.moveTo(1, col::Dept);
        commit == Commit::Enter ? d.enter(QStringLiteral("XX")) : d.leave(QStringLiteral("XX"));
        EXPECT_EQ(d.cell(col::Dept), "");
        EXPECT_TRUE(d.grid.mblnLookupFailed);
        EXPECT_EQ(d.grid.CurrentCol(), col::Dept);
        d.moveTo(1, col::Quantity);
        EXPECT_EQ(d.grid.CurrentCol(), col::Dept);
        EXPECT_FALSE(d.grid.mblnLookupFailed);
    }
    GridDriver d(receivables::lateChargeGridForm());
    d.moveTo(1, col::Dept);
    d.enter(QStringLiteral("PH"));
    d.moveTo(1, col::Code);
    d.enter(QStringLiteral("Z9"));
    EXPECT_TRUE(d.grid.mblnTypeToCode);
    d.moveTo(1, col::Type);
    EXPECT_EQ(d.grid.CurrentCol(), col::Code);
    EXPECT_FALSE(d.grid.mblnTypeToCode);
}

// Quantities and amounts of a medicine at 35.50, by Tab and by Enter, with
// no stock test: 9 of an item with 5 on hand is taken without a message.
TEST(LateChargeGrid, QuantitiesAndAmounts) {
    struct Case {
        const char* name;
        int column;
        const char* typed;
        const char* amount;
        const char* message;
    };
    const Case cases[] = {
        {"quantity 0 counts as 1", col::Quantity, "0", "35.50", ""},
        {"quantity -2 counts as 1", col::Quantity, "-2", "35.50", ""},
        {"quantity 0.4", col::Quantity, "0.4", "0.00", ""},
        {"quantity 0.5", col::Quantity, "0.5", "0.00", ""},
        {"quantity 1.5", col::Quantity, "1.5", "71.00", ""},
        {"quantity 2.5", col::Quantity, "2.5", "71.00", ""},
        {"quantity 3.5", col::Quantity, "3.5", "142.00", ""},
        {"above the stock on hand", col::Quantity, "9", "319.50", ""},
        {"quantity 40000", col::Quantity, "40000", "1,420,000.00", ""},
        {"a quantity whose amount passes the limit", col::Quantity, "28169015", "35.50",
         "Message|The amount is too large. Please check your entry."},
        {"an amount past the limit", col::Amount, "1000000000", "35.50",
         "Message|The amount is too large. Please check your entry."},
        {"an amount equal to the price", col::Amount, "35.50", "35.50", ""},
        {"an amount above the price", col::Amount, "40", "40.00", ""},
        {"an amount below the price", col::Amount, "10", "35.50", "Message|You cannot enter amount lesser than the price."},
    };
    for (const Commit commit : {Commit::Tab, Commit::Enter}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (commit == Commit::Enter ? " / Enter" : " / Tab"));
            GridDriver d(receivables::lateChargeGridForm());
            d.moveTo(1, col::Dept);
            d.enter(QStringLiteral("PH"));
            d.moveTo(1, col::Code);
            d.enter(QStringLiteral("M1"));
            d.moveTo(1, c.column);
            d.lookups.calls.clear();
            commit == Commit::Enter ? d.enter(QString::fromLatin1(c.typed)) : d.leave(QString::fromLatin1(c.typed));
            EXPECT_EQ(d.grid.row(1).amount.value_or(Money()).toGrouped(), c.amount);
            EXPECT_EQ(d.prompts.shown.join(QLatin1Char('|')), c.message);
            EXPECT_TRUE(d.lookups.calls.isEmpty()) << "no stock read";
            EXPECT_EQ(d.grid.totalText(), QString::fromLatin1(c.amount));
            if (c.column == col::Quantity) {
                EXPECT_EQ(d.grid.CurrentCol(), *c.message ? col::Quantity : col::Amount);
            }
        }
    }
    // An empty amount by Enter: 0, then the price with the message.
    GridDriver d(receivables::lateChargeGridForm());
    d.moveTo(1, col::Dept);
    d.enter(QStringLiteral("PH"));
    d.moveTo(1, col::Code);
    d.enter(QStringLiteral("M1"));
    d.grid.updateCurrent([](requests::ChargeRow& r) { r.amount.reset(); });
    d.moveTo(1, col::Amount);
    int key = 13;
    d.grid.grdInput_KeyEvent(key);
    EXPECT_EQ(d.cell(col::Amount), "35.50");
    EXPECT_EQ(d.prompts.shown, QStringList{"Message|You cannot enter amount lesser than the price."});
    // "STAT" changes nothing.
    d.moveTo(1, col::Type);
    d.leave(QStringLiteral("STAT"));
    EXPECT_EQ(d.cell(col::Amount), "35.50");
    EXPECT_EQ(d.cell(col::Price), "35.50");
    EXPECT_EQ(d.grid.CurrentCol(), col::Quantity);
}

} // namespace
} // namespace orvan::test
