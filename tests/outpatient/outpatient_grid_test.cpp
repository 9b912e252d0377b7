// The out-patient request form's charge grid: the shared grid rules run with
// the out-patient's table of differences beside the in-patient's, with fake
// look-ups.
#include "requests/ChargeGridFakes.h"
#include "platform/database/DbError.h"

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

using requests::ChargeGrid;
namespace col = requests::col;

// One user step on the grid, and the cursor and total it leaves.
struct Step {
    // Move places the cursor on col in the current row. Enter commits the typed text with the
    // Enter key, and the cases call Leave steps "by Tab".
    enum Kind { Move, Enter, Leave } kind;
    int col;           // Move: where the user puts the cursor
    const char* text;  // Enter/Leave: what is typed into the current cell
};

// The state expected after one step: the cursor's column and the grid's total as displayed text,
// which carries thousands separators such as 1,000.00.
struct After {
    int col;
    const char* total;
};

// One scenario run on both forms. inPatient and outPatient hold one After per step, and each call
// list must match the fake look-ups' record exactly and in order.
struct Sequence {
    const char* name;
    bool nurse;
    std::vector<Step> steps;
    std::vector<After> inPatient;    // after each step
    std::vector<After> outPatient;
    QStringList inCalls, outCalls;   // the look-ups run, in order
};

// Moves stay on the grid's current row, so a sequence works on a single row. The col of Enter and
// Leave steps is unused and is set to 0 in the tables.
void run(GridDriver& d, const Step& s) {
    switch (s.kind) {
    case Step::Move: d.moveTo(d.grid.CurrentRow(), s.col); break;
    case Step::Enter: d.enter(QString::fromUtf8(s.text)); break;
    case Step::Leave: d.leave(QString::fromUtf8(s.text)); break;
    }
}

TEST(OutPatientGrid, EventSequencesWithEachFormsTable) {
    // In the stock item sequence the looked-up price 35.50 becomes the total, and a quantity of 3
    // then gives 3 × 35.50 = 106.50. In the nurse sequence the in-patient form makes no look-up
    // and lands on Price, while the out-patient form validates the department and goes to Code.
    const Sequence sequences[] = {
        {"exam by Enter: alike", false,
         {{Step::Move, col::Dept, ""}, {Step::Enter, 0, "ZQ"}, {Step::Enter, 0, "A1"}},
         {{col::Dept, "0.00"}, {col::Code, "0.00"}, {col::Code, "450.00"}},
         {{col::Dept, "0.00"}, {col::Code, "0.00"}, {col::Code, "450.00"}},
         {"ValidateRevenue(ZQ)", "LookupItemCode(A1)"},
         {"ValidateRevenue(ZQ)", "LookupItemCode(A1)"}},
        {"exam by Tab: the out-patient looks up the typed code", false,
         {{Step::Move, col::Dept, ""}, {Step::Leave, 0, "ZQ"}, {Step::Leave, 0, "N1"}},
         {{col::Dept, "0.00"}, {col::Code, "0.00"}, {col::Type, "450.00"}},
         {{col::Dept, "0.00"}, {col::Code, "0.00"}, {col::Type, "120.00"}},
         {"ValidateRevenue(ZQ)", "LookupItemCode()"},
         {"ValidateRevenue(ZQ)", "LookupItemCode(N1)"}},
        {"doctor by Tab: the out-patient validates the doctor", false,
         {{Step::Move, col::Dept, ""}, {Step::Leave, 0, "MD"}, {Step::Move, col::Code, ""}, {Step::Leave, 0, "DR1"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Code, "0.00"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Amount, "0.00"}},
         {"ValidateRevenue(MD)", "PickExam(DR1)"},
         {"ValidateRevenue(MD)", "ValidateDoctorCode(DR1)"}},
        {"doctor by Enter: alike", false,
         {{Step::Move, col::Dept, ""}, {Step::Enter, 0, "MD"}, {Step::Move, col::Code, ""}, {Step::Enter, 0, "DR1"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Amount, "0.00"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Amount, "0.00"}},
         {"ValidateRevenue(MD)", "ValidateDoctorCode(DR1)"},
         {"ValidateRevenue(MD)", "ValidateDoctorCode(DR1)"}},
        {"equipment by Tab: the out-patient prices it as an item code", false,
         {{Step::Move, col::Dept, ""}, {Step::Leave, 0, "EQ"}, {Step::Move, col::Code, ""}, {Step::Leave, 0, "E1"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Code, "0.00"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Type, "900.00"}},
         {"ValidateRevenue(EQ)", "LookupOtherRevenue(E1)"},
         {"ValidateRevenue(EQ)", "LookupItemCode(E1)"}},
        {"equipment by Enter: the same row as by Tab", false,
         {{Step::Move, col::Dept, ""}, {Step::Enter, 0, "EQ"}, {Step::Move, col::Code, ""}, {Step::Enter, 0, "E1"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Code, "900.00"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Type, "900.00"}},
         {"ValidateRevenue(EQ)", "LookupItemCode(E1)"},
         {"ValidateRevenue(EQ)", "LookupItemCode(E1)"}},
        {"other revenue by Enter: only the out-patient looks it up", false,
         {{Step::Move, col::Dept, ""}, {Step::Enter, 0, "LR"}, {Step::Move, col::Code, ""}, {Step::Enter, 0, "L1"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Code, "0.00"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Type, "1,000.00"}},
         {"ValidateRevenue(LR)"},
         {"ValidateRevenue(LR)", "LookupOtherRevenue(L1)"}},
        {"other revenue not found, then a move", false,
         {{Step::Move, col::Dept, ""}, {Step::Leave, 0, "LR"}, {Step::Move, col::Code, ""}, {Step::Leave, 0, "XX"},
          {Step::Move, col::Quantity, ""}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Code, "0.00"}, {col::Dept, "0.00"}},
         {{col::Dept, "0.00"}, {col::Amount, "0.00"}, {col::Code, "0.00"}, {col::Code, "0.00"}, {col::Dept, "0.00"}},
         {"ValidateRevenue(LR)", "LookupOtherRevenue(XX)"},
         {"ValidateRevenue(LR)", "LookupOtherRevenue(XX)"}},
        {"stock item by Enter: alike", false,
         {{Step::Move, col::Dept, ""}, {Step::Enter, 0, "PH"}, {Step::Enter, 0, "M1"}, {Step::Move, col::Quantity, ""},
          {Step::Enter, 0, "3"}},
         {{col::Dept, "0.00"}, {col::Code, "0.00"}, {col::Type, "35.50"}, {col::Quantity, "35.50"}, {col::Amount, "106.50"}},
         {{col::Dept, "0.00"}, {col::Code, "0.00"}, {col::Type, "35.50"}, {col::Quantity, "35.50"}, {col::Amount, "106.50"}},
         {"ValidateRevenue(PH)", "LookupMedicineOrSupply(M1,20)", "Check_OnHand(M1,20)", "GetRevenueLocation(PH)"},
         {"ValidateRevenue(PH)", "LookupMedicineOrSupply(M1,20)", "Check_OnHand(M1,20)", "GetRevenueLocation(PH)"}},
        {"refused department by Tab: the out-patient only returns to it", false,
         {{Step::Move, col::Dept, ""}, {Step::Leave, 0, "QQ"}, {Step::Move, col::Code, ""}},
         {{col::Dept, "0.00"}, {col::Dept, "0.00"}, {col::Dept, "0.00"}},
         {{col::Dept, "0.00"}, {col::Dept, "0.00"}, {col::Code, "0.00"}},
         {"ValidateRevenue(QQ)"},
         {"ValidateRevenue(QQ)"}},
        {"a nurse request's department left by Tab", true,
         {{Step::Move, col::Dept, ""}, {Step::Leave, 0, "ZQ"}},
         {{col::Dept, "0.00"}, {col::Price, "0.00"}},
         {{col::Dept, "0.00"}, {col::Code, "0.00"}},
         {},
         {"ValidateRevenue(ZQ)"}},
    };
    // Each sequence runs twice, once per form, each time on a new driver, so cursor, flags and
    // recorded calls never carry over between runs.
    for (const Sequence& s : sequences) {
        for (bool out : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (out ? " (out-patient)" : " (in-patient)"));
            GridDriver d(out ? requests::outPatientGridForm() : requests::inPatientGridForm());
            // The nurse flag is set before any step, since it already decides where the first
            // department step leads.
            d.grid.NurseCommnunication = s.nurse;
            const auto& expected = out ? s.outPatient : s.inPatient;
            // Expectations that do not match the steps one for one stop the whole test here,
            // because ASSERT returns from the test body rather than letting the loop index past
            // the end.
            ASSERT_EQ(expected.size(), s.steps.size());
            for (size_t i = 0; i < s.steps.size(); ++i) {
                // The step index joins the sequence name in any failure message.
                SCOPED_TRACE(i);
                run(d, s.steps[i]);
                EXPECT_EQ(d.grid.CurrentCol(), expected[i].col);
                EXPECT_EQ(d.grid.totalText(), QString::fromUtf8(expected[i].total));
            }
            // Look-ups are compared only after the whole sequence has run, in the order they were
            // made.
            EXPECT_EQ(d.lookups.calls, out ? s.outCalls : s.inCalls);
        }
    }
}

// On the out-patient form a refused department keeps the typed QQ, raises no lookup-failed flag
// and holds the cursor on Dept. The default-constructed driver instead blanks the cell and raises
// the flag, as the in-patient form does.
TEST(OutPatientGrid, ARefusedDepartmentKeepsItsTextAndSetsNoFlag) {
    GridDriver out(requests::outPatientGridForm());
    out.moveTo(1, col::Dept);
    out.enter(QStringLiteral("QQ"));
    EXPECT_EQ(out.cell(col::Dept), QStringLiteral("QQ"));
    EXPECT_FALSE(out.grid.mblnLookupFailed);
    EXPECT_EQ(out.grid.CurrentCol(), col::Dept);

    GridDriver in;
    in.moveTo(1, col::Dept);
    in.enter(QStringLiteral("QQ"));
    EXPECT_EQ(in.cell(col::Dept), QString());
    EXPECT_TRUE(in.grid.mblnLookupFailed);
}

// With the flag already raised, a move onto Dept clears it only on the out-patient form. On the
// in-patient form it stays true, which is what comparing with !out checks.
TEST(OutPatientGrid, AFailedLookUpIsClearedByAMoveOntoTheDepartmentToo) {
    for (bool out : {false, true}) {
        SCOPED_TRACE(out);
        GridDriver d(out ? requests::outPatientGridForm() : requests::inPatientGridForm());
        d.grid.mblnLookupFailed = true;
        d.moveTo(1, col::Dept);
        EXPECT_EQ(d.grid.mblnLookupFailed, !out);
    }
}

TEST(OutPatientGrid, TheReaderColumnsAreHiddenWithTheirOwnCaptions) {
    ChargeGrid out(requests::outPatientGridForm());
    // The headings are compared exactly as the form defines them, character for character.
    EXPECT_EQ(out.CellText(0, col::ReaderName), QString());   // row 0 is the caption row of the control
    const auto& cols = out.model().columns();
    EXPECT_EQ(cols[col::ReaderId].heading, QStringLiteral("ReaderID"));
    EXPECT_EQ(cols[col::ReaderName].heading, QStringLiteral("Reader` Name"));
    EXPECT_EQ(cols[col::Fee].heading, QStringLiteral("Reader Fee"));
    // Width 0 hides the three reader columns, while Description stays 4000 wide.
    for (int c : {col::ReaderId, col::ReaderName, col::Fee})
        EXPECT_EQ(cols[size_t(c)].width, 0);
    EXPECT_EQ(cols[col::Description].width, 4000);
    out.Initialize_TableInput();
    // After Initialize_TableInput the grid holds the caption row plus one input row.
    EXPECT_EQ(out.RowCount(), 2);
}

// A look-up whose statement fails: the row as it stood, the warning, and
// the cursor back on the department at the next move.
class FailingLookups : public FakeLookups {
public:
    // Records the call like the plain fake, writes a half-finished description into the current
    // row, and then throws, so the grid has to undo that write.
    void LookupItemCode(requests::ChargeGrid& g, const QString& code) override {
        calls << QStringLiteral("LookupItemCode(%1)").arg(code);
        g.updateCurrent([](requests::ChargeRow& r) { r.description = QStringLiteral("HALF WRITTEN"); });
        throw db::DbError(QStringLiteral("no such table: tbCoVekExam"), QStringLiteral("SELECT * FROM tbCoVekExam"));
    }
};

// Runs on both forms. The department ZQ is accepted first and the row is snapshotted; then the
// item code A1 reaches the failing look-up.
TEST(OutPatientGrid, ALookUpWhoseStatementFailsLeavesTheRowAsItWas) {
    for (bool out : {false, true}) {
        SCOPED_TRACE(out);
        GridDriver d(out ? requests::outPatientGridForm() : requests::inPatientGridForm());
        FailingLookups failing;
        d.grid.setLookups(&failing);
        d.moveTo(1, col::Dept);
        d.enter(QStringLiteral("ZQ"));
        const requests::ChargeRow before = d.grid.row(1);
        d.grid.syncCursor(1, col::Code);
        d.enter(QStringLiteral("A1"));
        // The first prompt shown carries the database message followed by a request to notify the
        // IT department.
        EXPECT_EQ(d.prompts.shown.value(0),
                  QStringLiteral("Warning|no such table: tbCoVekExam\r\n\r\nPlease notify the IT department."));
        // The half-written description is gone: the row's description equals the snapshot taken
        // before the look-up.
        EXPECT_EQ(d.cell(col::Description), before.description);
        EXPECT_EQ(d.cell(col::Code), QStringLiteral("A1"));   // what the user typed stays
        EXPECT_TRUE(d.grid.mblnLookupFailed);
        // The next move goes back to Dept instead of Quantity and clears the flag that the failure
        // raised.
        d.moveTo(1, col::Quantity);
        EXPECT_EQ(d.grid.CurrentCol(), col::Dept);
        EXPECT_FALSE(d.grid.mblnLookupFailed);
    }
}

} // namespace
} // namespace orvan::test
