// The charge grid's rules, driven as the grid control drives them, with
// fake look-ups.
#include "ChargeGridFakes.h"
#include "requests/ChargeEntryChecks.h"
#include "HostileText.h"

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

using requests::ChargeGrid;
namespace col = requests::col;

// Enter commits through grdInput_KeyEvent with key 13; Leave commits through grdInput_CellEdited,
// as Tab or a click would.
enum class Commit { Enter, Leave };

// One row entered from its department to its amount, for each kind of
// department and both ways of committing a cell.
TEST(ChargeGridRows, EachKindOfDepartmentTakesItsLookUp) {
    // colAfterDept and colAfterCode are where the cursor stands after each commit. An empty amount
    // means the Amount cell stays empty.
    struct Case {
        const char* name;
        Commit commit;
        const char* dept;
        const char* code;
        QStringList calls;            // the look-ups the department and code ran
        int colAfterDept;
        int colAfterCode;
        const char* description;
        const char* amount;
    };
    // Trace of the second case: ZQ by Tab lands on Code, then A1 by Tab calls LookupItemCode with
    // an empty code. The fake picks A1, the row shows ABG at 450.00, and the cursor moves on to
    // Type. By Enter, LR runs no look-up at all, so the description stays the department's LASER
    // and the amount stays empty.
    const Case cases[] = {
        {"exam, Enter", Commit::Enter, "ZQ", "A1",
         {"ValidateRevenue(ZQ)", "LookupItemCode(A1)"}, col::Code, col::Code, "ABG", "450.00"},
        {"exam, Tab opens the full list", Commit::Leave, "ZQ", "A1",
         {"ValidateRevenue(ZQ)", "LookupItemCode()"}, col::Code, col::Type, "ABG", "450.00"},
        {"doctor, Enter", Commit::Enter, "MD", "DR1",
         {"ValidateRevenue(MD)", "ValidateDoctorCode(DR1)"}, col::Amount, col::Amount, "CRUZ,JUAN DELA", ""},
        {"doctor's exam, Tab", Commit::Leave, "MD", "D1",
         {"ValidateRevenue(MD)", "PickExam(D1)"}, col::Amount, col::Code, "READING FEE", "300.00"},
        {"equipment, Enter", Commit::Enter, "EQ", "E1",
         {"ValidateRevenue(EQ)", "LookupItemCode(E1)"}, col::Amount, col::Code, "VENTILATOR RENTAL", "900.00"},
        {"equipment, Tab: other revenue", Commit::Leave, "EQ", "L1",
         {"ValidateRevenue(EQ)", "LookupOtherRevenue(L1)"}, col::Amount, col::Type, "LASER THERAPY", "1000.00"},
        {"stock item, Enter", Commit::Enter, "PH", "M1",
         {"ValidateRevenue(PH)", "LookupMedicineOrSupply(M1,20)"}, col::Code, col::Type, "SALBUTAMOL NEB", "35.50"},
        {"stock item, Tab", Commit::Leave, "PH", "M1",
         {"ValidateRevenue(PH)", "LookupMedicineOrSupply(M1,20)"}, col::Code, col::Type, "SALBUTAMOL NEB", "35.50"},
        {"other revenue, Enter: no look-up", Commit::Enter, "LR", "L1",
         {"ValidateRevenue(LR)"}, col::Amount, col::Code, "LASER", ""},
        {"other revenue, Tab", Commit::Leave, "LR", "L1",
         {"ValidateRevenue(LR)", "LookupOtherRevenue(L1)"}, col::Amount, col::Type, "LASER THERAPY", "1000.00"},
        {"section supplies go to the code", Commit::Enter, "RU", "X9",
         {"ValidateRevenue(RU)", "LookupOtherRevenue(X9)"}, col::Code, col::Code, "ORVAN SUPPLIES", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh driver per case, so calls, prompts and flags never carry over.
        GridDriver d;
        // Counts saveEnabled emissions: the department step must emit none and the code step
        // exactly one.
        int saveEnabled = 0;
        QObject::connect(&d.grid, &ChargeGrid::saveEnabled, [&] { ++saveEnabled; });
        d.moveTo(1, col::Dept);
        c.commit == Commit::Enter ? d.enter(QString::fromUtf8(c.dept)) : d.leave(QString::fromUtf8(c.dept));
        EXPECT_EQ(d.grid.CurrentCol(), c.colAfterDept);
        EXPECT_EQ(saveEnabled, 0);
        // syncCursor rather than moveTo, so the code step starts on Code without steering, even
        // where the department step left the cursor on Amount.
        d.grid.syncCursor(1, col::Code);
        if (QString::fromUtf8(c.dept) == QLatin1String("RU"))
            d.leave(QString::fromUtf8(c.code));   // a department without a location is other revenue on Tab
        else
            c.commit == Commit::Enter ? d.enter(QString::fromUtf8(c.code)) : d.leave(QString::fromUtf8(c.code));
        // Checked after both steps, so the department's ValidateRevenue and the code's look-up
        // must appear in that order with nothing else.
        EXPECT_EQ(d.lookups.calls, c.calls);
        EXPECT_EQ(d.grid.CurrentCol(), c.colAfterCode);
        EXPECT_EQ(d.cell(col::Description), QString::fromUtf8(c.description));
        // Rows whose look-up set no price keep an empty Amount: the doctor, LR by Enter, and RU's
        // unknown X9.
        EXPECT_EQ(d.cell(col::Amount), QString::fromUtf8(c.amount));
        EXPECT_EQ(saveEnabled, 1);   // a code entered enables Save and Print
    }
}

TEST(ChargeGridRows, AnAcceptedDepartmentFillsItsColumns) {
    GridDriver d;
    d.moveTo(1, col::Dept);
    d.enter(QStringLiteral("PH"));
    // The accepted record's fields are copied into row 1, including PH's inventory code,
    // with-items flag and location.
    const requests::ChargeRow& r = d.grid.row(1);
    EXPECT_EQ(r.dept, QStringLiteral("PH"));
    EXPECT_EQ(r.inventoryCode, QStringLiteral("PH"));
    EXPECT_EQ(r.description, QStringLiteral("PHARMACY"));
    EXPECT_EQ(r.withItems, QStringLiteral("Y"));
    EXPECT_EQ(r.locationId, QStringLiteral("20"));
    EXPECT_TRUE(d.grid.mblnTypeToCode);   // Enter sets it; a later move onto Type lands on Code
}

TEST(ChargeGridRows, ARefusedDepartmentIsEmptiedAndTheCursorComesBack) {
    // Both commits must behave alike.
    for (Commit commit : {Commit::Enter, Commit::Leave}) {
        GridDriver d;
        d.moveTo(1, col::Dept);
        commit == Commit::Enter ? d.enter(QStringLiteral("XX")) : d.leave(QStringLiteral("XX"));
        // The refused text is cleared from the cell, not left there for correction.
        EXPECT_EQ(d.cell(col::Dept), QString());
        // The cursor is put back on Dept.
        EXPECT_EQ(d.grid.CurrentCol(), col::Dept);
        EXPECT_TRUE(d.grid.mblnLookupFailed);
        EXPECT_FALSE(d.grid.mblnSkipTotals);   // the total still follows the Amount column
        d.moveTo(1, col::Quantity);             // any other column sends it back, once
        EXPECT_EQ(d.grid.CurrentCol(), col::Dept);
        // The send-back clears the failure flag, so a second move would not be redirected.
        EXPECT_FALSE(d.grid.mblnLookupFailed);
    }
}

// A department accepted after a refusal clears the refusal: the next move
// by the user lands where it was sent, on either form's grid.
TEST(ChargeGridRows, AnAcceptedDepartmentEndsTheRefusal) {
    // Both forms and both commits, four runs in all.
    for (const requests::ChargeGridForm* form : {&requests::inPatientGridForm(), &requests::outPatientGridForm()}) {
        for (Commit commit : {Commit::Enter, Commit::Leave}) {
            GridDriver d(*form);
            d.moveTo(1, col::Dept);
            // Refused by Enter first, so the accepted department follows a refusal.
            d.enter(QStringLiteral("XX"));
            d.grid.mblnLookupFailed = true;   // the out-patient form's refusal only returns
            commit == Commit::Enter ? d.enter(QStringLiteral("ZQ")) : d.leave(QStringLiteral("ZQ"));
            // Accepting ZQ moves the cursor to Code and clears the flag set just before.
            EXPECT_EQ(d.grid.CurrentCol(), col::Code);
            EXPECT_FALSE(d.grid.mblnLookupFailed);
            d.moveTo(1, col::Quantity);
            // The next move is not sent back to Dept, which shows the refusal is over.
            EXPECT_EQ(d.grid.CurrentCol(), col::Quantity);
        }
    }
}

TEST(ChargeGridRows, AnEmptyRowFollowsTheRowThatGetsACode) {
    GridDriver d;
    // Entry rows are 1 through RowCount() - 1, so a new grid holds a single entry row.
    EXPECT_EQ(d.grid.RowCount(), 2);
    d.moveTo(1, col::Dept);
    d.enter(QStringLiteral("ZQ"));
    // A department alone adds no row.
    EXPECT_EQ(d.grid.RowCount(), 2);
    d.enter(QStringLiteral("A1"));
    // The code completes row 1, so a blank row 2 is appended for the next entry and the grid is
    // marked changed.
    EXPECT_EQ(d.grid.RowCount(), 3);
    EXPECT_TRUE(d.grid.row(2).isBlank());
    EXPECT_TRUE(d.grid.mblnGridChanged);
}

TEST(ChargeGridNurseRequests, DepartmentStepsOfANurseRequest) {
    {
        SCOPED_TRACE("Tab out of the department only moves to the price");
        GridDriver d;
        // NurseCommnunication changes the department step: Tab skips the look-up, and Enter on an
        // empty department asks first.
        d.grid.NurseCommnunication = true;
        d.moveTo(1, col::Dept);
        d.leave(QStringLiteral("ZQ"));
        // Tab jumps to Price with no ValidateRevenue call.
        EXPECT_EQ(d.grid.CurrentCol(), col::Price);
        EXPECT_TRUE(d.lookups.calls.isEmpty());
    }
    {
        SCOPED_TRACE("Enter on an empty department asks first; No ends the step");
        GridDriver d;
        d.grid.NurseCommnunication = true;
        // One No is queued for the question; any later question would default to Yes.
        d.prompts.answers.enqueue(false);
        d.moveTo(1, col::Dept);
        d.enter(QString());
        // Only the question is shown, and no look-up runs once the answer is No.
        EXPECT_EQ(d.prompts.shown, QStringList{"Message|Do you want to add an item or procedure?"});
        EXPECT_TRUE(d.lookups.calls.isEmpty());
    }
    {
        SCOPED_TRACE("Yes validates the empty cell; refused, the flag stays clear");
        GridDriver d;
        d.grid.NurseCommnunication = true;
        d.moveTo(1, col::Dept);
        // No answer is queued, so FakePrompts says Yes and the empty department goes on to
        // ValidateRevenue.
        d.enter(QString());
        EXPECT_EQ(d.lookups.calls, QStringList{"ValidateRevenue()"});
        // The empty department has no record, so the cursor stays on Dept. Unlike a refused typed
        // department, it leaves mblnLookupFailed unset.
        EXPECT_EQ(d.grid.CurrentCol(), col::Dept);
        EXPECT_FALSE(d.grid.mblnLookupFailed);
    }
    {
        SCOPED_TRACE("codes entered by Enter are not tested for duplicates, by Tab they are");
        GridDriver d;
        d.grid.NurseCommnunication = true;
        // updateRow fills row 1 directly, without events, as an earlier entry.
        d.grid.updateRow(1, [](requests::ChargeRow& r) { r.dept = "ZQ"; r.code = "A1"; });
        d.moveTo(2, col::Code);
        d.grid.updateRow(2, [](requests::ChargeRow& r) { r.dept = "ZQ"; });
        // Enter with the same department and code in row 2 shows nothing.
        d.enter(QStringLiteral("A1"));
        EXPECT_TRUE(d.prompts.shown.isEmpty());
        // Commits row 2's unchanged cell by CellEdited alone, which does run the duplicate check.
        d.grid.syncCursor(2, col::Code);
        d.grid.grdInput_CellEdited();
        EXPECT_EQ(d.prompts.shown, QStringList{"Message|You have already entered that item."});
    }
}

// MD by Enter, then Z9 by Tab goes to PickExam, which the fake refuses. The message carries an
// empty caption.
TEST(ChargeGridRows, AFailedDoctorsExamSaysInvalidCode) {
    GridDriver d;
    d.moveTo(1, col::Dept);
    d.enter(QStringLiteral("MD"));
    d.grid.syncCursor(1, col::Code);
    d.leave(QStringLiteral("Z9"));
    EXPECT_EQ(d.prompts.shown, QStringList{"|Invalid Code."});
}

// A stock code its look-up does not take refuses the edit that ended
// however it ended, as a refused exam code does: a command the end was for
// (Save, Print) stops, and so does one whose click took the focus.  Taken,
// the edit stands.
TEST(ChargeGridRows, AStockCodeNotTakenRefusesTheEditThatEnded) {
    // Four runs: a code the fake lacks and one it has, each ended plainly and for a command.
    for (const bool forCommand : {false, true}) {
        for (const char* typed : {"NOPE", "M1"}) {
            SCOPED_TRACE(std::string(typed) + (forCommand ? " for a command" : " left"));
            GridDriver d;
            d.moveTo(1, col::Dept);
            d.enter(QStringLiteral("PH"));
            d.grid.syncCursor(1, col::Code);
            // Only typed, so the end of the edit is given explicitly by the CellEditEnd passed to
            // grdInput_CellEdited.
            d.type(QString::fromLatin1(typed));
            d.grid.grdInput_CellEdited({.textChanged = true, .forCommand = forCommand});
            // M1 is the only stock code the fake knows.
            const bool taken = QByteArray(typed) == "M1";
            // A refused end must set mblnEditRefused and leave the row without SALBUTAMOL NEB. An
            // accepted end clears the flag and fills the row.
            EXPECT_EQ(d.grid.mblnEditRefused, !taken);
            EXPECT_EQ(d.grid.row(1).description == QStringLiteral("SALBUTAMOL NEB"), taken);
        }
    }
}

// A Code cell opened and left as it was, for Save or Print, keeps the row
// it holds: nothing was typed, so nothing is looked up again (a look-up
// would price the row anew at quantity 1).  A code typed anew is looked up.
TEST(ChargeGridRows, ACodeLeftAsItWasForACommandKeepsItsRow) {
    struct Case {
        const char* dept;
        const char* code;
        bool textChanged;
        const char* quantity;   // the row's quantity after the command's end
    } cases[] = {
        {"ZQ", "A1", false, "3"},
        {"PH", "M1", false, "3"},
        {"ZQ", "A1", true, "1"},
        {"PH", "M1", true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + " " + c.code + (c.textChanged ? " typed anew" : " left as it was"));
        GridDriver d;
        d.moveTo(1, col::Dept);
        d.enter(QString::fromLatin1(c.dept));
        d.moveTo(1, col::Code);
        d.enter(QString::fromLatin1(c.code));
        // Quantity 3 is written directly; a new look-up would overwrite it with 1 through the
        // fake's fill.
        d.grid.updateCurrent([](requests::ChargeRow& r) { r.quantity = QStringLiteral("3"); });
        // Calls seen so far, so the check below detects any look-up that the command's end runs.
        const qsizetype looked = d.lookups.calls.size();
        d.grid.syncCursor(1, col::Code);
        // forCommand with textChanged false stands for a cell opened and left unchanged; with
        // true, for retyped text.
        d.grid.grdInput_CellEdited({.textChanged = c.textChanged, .forCommand = true});
        EXPECT_FALSE(d.grid.mblnEditRefused);
        EXPECT_EQ(d.grid.row(1).code, QString::fromLatin1(c.code));
        EXPECT_EQ(d.grid.row(1).quantity, QString::fromLatin1(c.quantity));
        // A look-up runs exactly when the text changed.
        EXPECT_EQ(d.lookups.calls.size() > looked, c.textChanged);
    }
}

// A Quantity the user emptied, or typed as no number, is refused however
// its edit ends: the message, the quantity before the edit back with the
// amount it priced, the cursor on it.  A 0 is a number: it counts as 1, as
// a quantity not above 0 always has.  An edit that changed nothing, or a
// row whose quantity no edit touched (a nurse's request brought it), is
// charged as 1 without a word.
TEST(ChargeGridRows, AQuantityTheUserEmptiedIsRefused) {
    // The one message every refused case shows.
    const char* refusal = "Message|Quantity should be greater than zero!";
    struct Case {
        const char* name;
        const requests::ChargeGridForm* form;
        Commit commit;
        const char* typed;
        std::optional<QString> startText;   // nothing: no edit the grid tells of
        const char* refused;                // the message, "" for none
        const char* quantity;               // the row's afterwards
        const char* amount;
        int col;                            // the cursor's
    };
    const auto* in = &requests::inPatientGridForm();
    const auto* out = &requests::outPatientGridForm();
    // Refused edits restore quantity 2 and amount 900.00 and leave the cursor on Quantity; every
    // accepted edit moves to Amount. A typed 0 keeps its text but prices as 1, giving 450.00, and
    // 3 gives 3 × 450 = 1350.00.
    const Case cases[] = {
        {"emptied, Tab", in, Commit::Leave, "", QStringLiteral("2"), refusal, "2", "900.00", col::Quantity},
        {"emptied, Enter", in, Commit::Enter, "", QStringLiteral("2"), refusal, "2", "900.00", col::Quantity},
        {"blanks, Tab", in, Commit::Leave, "  ", QStringLiteral("2"), refusal, "2", "900.00", col::Quantity},
        {"no number, Enter", in, Commit::Enter, "X", QStringLiteral("2"), refusal, "2", "900.00", col::Quantity},
        {"out-patient emptied, Tab", out, Commit::Leave, "", QStringLiteral("2"), refusal, "2", "900.00", col::Quantity},
        {"out-patient emptied, Enter", out, Commit::Enter, "", QStringLiteral("2"), refusal, "2", "900.00", col::Quantity},
        {"0 counts as 1", in, Commit::Leave, "0", QStringLiteral("2"), "", "0", "450.00", col::Amount},
        {"3 typed", in, Commit::Enter, "3", QStringLiteral("2"), "", "3", "1350.00", col::Amount},
        {"empty left empty", in, Commit::Leave, "", QStringLiteral(""), "", "", "450.00", col::Amount},
        {"a nurse's empty quantity, Enter on the cell", in, Commit::Enter, "", std::nullopt, "", "", "450.00", col::Amount},
        {"a nurse's empty quantity left", in, Commit::Leave, "", std::nullopt, "", "", "450.00", col::Amount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridDriver d(*c.form);
        d.moveTo(1, col::Dept);
        d.enter(QStringLiteral("ZQ"));
        d.moveTo(1, col::Code);
        d.enter(QStringLiteral("A1"));
        // Quantity 2 priced at 900 is the state a refusal must restore. The amount is set by hand,
        // not computed.
        d.grid.updateCurrent([](requests::ChargeRow& r) {
            r.quantity = QStringLiteral("2");
            r.amount = Money::fromInt(900);
        });
        d.moveTo(1, col::Quantity);
        // Earlier messages are cleared so only this edit's messages are compared.
        d.prompts.shown.clear();
        d.type(QString::fromLatin1(c.typed));
        // textChanged is true when no start text is known or the typed text differs from it. An
        // empty cell left empty therefore counts as unchanged.
        const requests::CellEditEnd how{.textChanged = !c.startText || *c.startText != QLatin1String(c.typed),
                                        .startText = c.startText};
        if (c.commit == Commit::Enter) {
            int key = 13;
            d.grid.grdInput_KeyEvent(key, how);
        } else {
            d.grid.grdInput_CellEdited(how);
            // mblnEditRefused is only checked on the leave path.
            EXPECT_EQ(d.grid.mblnEditRefused, *c.refused != 0);
        }
        // Messages are joined with '/', so a case expecting none requires an empty list.
        EXPECT_EQ(d.prompts.shown.join(QLatin1Char('/')), QString::fromLatin1(c.refused));
        EXPECT_EQ(d.grid.row(1).quantity, QString::fromLatin1(c.quantity));
        // An unset amount would read as 0.00.
        EXPECT_EQ(d.grid.row(1).amount.value_or(Money()).toPlain(2), QString::fromLatin1(c.amount));
        EXPECT_EQ(d.grid.CurrentCol(), c.col);
    }
}

TEST(ChargeGridRows, AStockItemRefusedByEnterSendsTheNextTypeMoveToTheCode) {
    GridDriver d;
    d.moveTo(1, col::Dept);
    d.enter(QStringLiteral("PH"));
    // Cleared by hand after PH by Enter, so only the refused code can set it again.
    d.grid.mblnTypeToCode = false;
    d.enter(QStringLiteral("NOPE"));
    // The refused stock code sets mblnTypeToCode.
    EXPECT_TRUE(d.grid.mblnTypeToCode);
    d.moveTo(1, col::Type);
    // The flag redirects one move onto Type to Code, and that move clears it.
    EXPECT_EQ(d.grid.CurrentCol(), col::Code);
    EXPECT_FALSE(d.grid.mblnTypeToCode);
}

TEST(ChargeGridSteering, CursorMovesFollowTheRulesInTheirOrder) {
    struct Case {
        const char* name;
        const char* fixRate;
        bool typeToCode;
        bool lookupFailed;
        int landing;
        int expected;
        bool priceUnlocked;
        bool amountUnlocked;
    };
    // The rules apply in order: type-to-code redirects Type to Code before a failed look-up sends
    // the cursor to Dept, so the last case ends on Dept. A fixRate of "N" unlocks Price when
    // landing on Price, and unlocks Amount when landing on Quantity or Amount. A "Y" row leaves
    // both locked.
    const Case cases[] = {
        {"description goes to the department", "Y", false, false, col::Description, col::Dept, false, false},
        {"with-items goes to the department", "Y", false, false, col::WithItems, col::Dept, false, false},
        {"location goes to the department", "Y", false, false, col::LocationId, col::Dept, false, false},
        {"quantity stays", "Y", false, false, col::Quantity, col::Quantity, false, false},
        {"quantity of a typed-price row unlocks the amount", "N", false, false, col::Quantity, col::Quantity, false, true},
        {"amount of a typed-price row", "N", false, false, col::Amount, col::Amount, false, true},
        {"price of a typed-price row", "N", false, false, col::Price, col::Price, true, false},
        {"price of a fixed-rate row stays locked", "Y", false, false, col::Price, col::Price, false, false},
        {"type goes to the code after Enter", "Y", true, false, col::Type, col::Code, false, false},
        {"the flag only acts on the type", "Y", true, false, col::Quantity, col::Quantity, false, false},
        {"a failed look-up sends any column back", "Y", false, true, col::Quantity, col::Dept, false, false},
        {"a failed look-up stays on the department", "Y", false, true, col::Dept, col::Dept, false, false},
        {"type-to-code first, then the failed look-up", "Y", true, true, col::Type, col::Dept, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridDriver d;
        // Only fixRate is set on row 1; everything else in each case comes from the two flags.
        d.grid.updateRow(1, [&](requests::ChargeRow& r) { r.fixRate = QString::fromUtf8(c.fixRate); });
        d.grid.mblnTypeToCode = c.typeToCode;
        d.grid.mblnLookupFailed = c.lookupFailed;
        d.moveTo(1, c.landing);
        EXPECT_EQ(d.grid.CurrentCol(), c.expected);
        EXPECT_EQ(!d.grid.isColumnLocked(col::Price), c.priceUnlocked);
        EXPECT_EQ(!d.grid.isColumnLocked(col::Amount), c.amountUnlocked);
        // Every move, whatever else it did, clears the type-to-code flag.
        EXPECT_FALSE(d.grid.mblnTypeToCode);
        // On Dept the failed-look-up flag is not asserted; on any other column the send-back
        // clears it.
        if (c.landing != col::Dept) {
            EXPECT_FALSE(d.grid.mblnLookupFailed);
        }
    }
}

TEST(ChargeGridSteering, TypeAndQuantityMoveOnByTab) {
    GridDriver d;
    d.moveTo(1, col::Dept);
    d.enter(QStringLiteral("ZQ"));
    // After ZQ by Enter the cursor is already on Code, so A1 goes there without a move.
    d.enter(QStringLiteral("A1"));
    d.grid.syncCursor(1, col::Type);
    // Tab from Type moves to Quantity, and Tab from Quantity moves to Amount.
    d.leave(QStringLiteral("STAT"));
    EXPECT_EQ(d.grid.CurrentCol(), col::Quantity);
    d.leave(QStringLiteral("3"));
    EXPECT_EQ(d.grid.CurrentCol(), col::Amount);
    // 3 × 450 = 1350.00, recomputed on leaving Quantity.
    EXPECT_EQ(d.cell(col::Amount), QStringLiteral("1350.00"));
}

TEST(ChargeGridDuplicates, EveryOtherRowIsComparedButNeverTheRowItself) {
    auto filled = [](GridDriver& d) {
        d.grid.updateRow(1, [](requests::ChargeRow& r) { r.dept = "ZQ"; r.code = "A1"; });
        d.grid.updateRow(2, [](requests::ChargeRow& r) { r.dept = "PH"; r.code = "M1"; });
        d.grid.updateRow(3, [](requests::ChargeRow& r) { r.dept = "ZQ"; r.code = "N1"; });
    };
    // editing is the cursor's row, which IsDuplicateItem leaves out of the comparison.
    struct Case { const char* name; int editing; const char* code; const char* dept; bool expected; };
    // Rows 1 to 3 hold ZQ/A1, PH/M1 and ZQ/N1. Editing row 1 with ZQ/N1 matches row 3 below it.
    // Editing row 4 with a1 matches nothing, since case counts. An empty code and department never
    // match.
    const Case cases[] = {
        {"same department and code above", 4, "A1", "ZQ", true},
        {"same code of another department", 4, "A1", "PH", false},
        {"the row itself is no duplicate", 1, "A1", "ZQ", false},
        {"a row below the one edited counts", 1, "N1", "ZQ", true},
        {"codes compare exactly", 4, "a1", "ZQ", false},
        {"an empty code is no item", 4, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridDriver d;
        filled(d);
        // syncCursor alone sets the edited row without running any rule.
        d.grid.syncCursor(c.editing, col::Code);
        EXPECT_EQ(d.grid.IsDuplicateItem(QString::fromUtf8(c.code), QString::fromUtf8(c.dept)), c.expected);
    }
}

TEST(ChargeGridDuplicates, ADuplicateIsEmptiedAndTheLookUpRunsOnTheEmptyCode) {
    GridDriver d;
    d.grid.updateRow(1, [](requests::ChargeRow& r) { r.dept = "PH"; r.code = "M1"; r.locationId = "20"; });
    d.grid.updateRow(2, [](requests::ChargeRow& r) { r.dept = "PH"; r.locationId = "20"; });
    d.moveTo(2, col::Code);
    // Row 2 enters M1 in PH, which row 1 already holds.
    d.enter(QStringLiteral("M1"));
    EXPECT_EQ(d.prompts.shown, QStringList{"Message|You have already entered that item."});
    // The code cell is emptied, yet the stock look-up still runs, now with an empty code and row
    // 2's location 20.
    EXPECT_EQ(d.lookups.calls, QStringList{"LookupMedicineOrSupply(,20)"});
    EXPECT_EQ(d.cell(col::Code), QString());
    // The cursor stays on Code so another code can be entered.
    EXPECT_EQ(d.grid.CurrentCol(), col::Code);
}

TEST(ChargeGridQuantity, ComputeRowAmountReadsAWholeQuantity) {
    struct Case { const char* quantity; qint64 expected; };
    // quantityValue reads the leading number and rounds it: 2.5 gives 2 and 3.5 gives 4. Text with
    // no positive number gives 1, so "", "0", "-3" and "abc" all give 1. "+2" and "2 units" give
    // 2, and values past 32767 and past 2^31 are kept whole.
    const Case cases[] = {
        {"2", 2}, {"", 1}, {"0", 1}, {"-3", 1}, {"2.5", 2}, {"3.5", 4}, {"+2", 2},
        {"abc", 1}, {"2 units", 2}, {"32767", 32767}, {"40000", 40000}, {"3000000000", 3000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(ChargeGrid::quantityValue(QString::fromUtf8(c.quantity)), c.expected);
        GridDriver d;
        d.grid.updateRow(1, [&](requests::ChargeRow& r) {
            r.price = Money::fromCents(12050);
            r.quantity = QString::fromUtf8(c.quantity);
        });
        // ComputeRowAmount(col::Quantity) uses the same reading: 120.50 × 2 = 241.00, and 120.50 ×
        // 1 for every unreadable quantity.
        EXPECT_EQ(d.grid.ComputeRowAmount(col::Quantity), Money::fromCents(12050) * c.expected);
    }
}

// A quantity past 32767 is charged as the number it holds, on every form's grid.
TEST(ChargeGridQuantity, AQuantityOf40000IsChargedAsTyped) {
    // Both forms: 40000 × 450 = 18,000,000.00, shown grouped by totalText and ungrouped in the
    // cell.
    for (const requests::ChargeGridForm* form : {&requests::inPatientGridForm(), &requests::outPatientGridForm()}) {
        GridDriver d(*form);
        d.moveTo(1, col::Dept);
        d.enter(QStringLiteral("ZQ"));
        d.enter(QStringLiteral("A1"));              // 450
        d.grid.syncCursor(1, col::Quantity);
        d.enter(QStringLiteral("40000"));
        // No message is shown for a quantity this large.
        EXPECT_TRUE(d.prompts.shown.isEmpty());
        EXPECT_EQ(d.cell(col::Quantity), QStringLiteral("40000"));
        EXPECT_EQ(d.cell(col::Amount), QStringLiteral("18000000.00"));
        EXPECT_EQ(d.grid.totalText(), QStringLiteral("18,000,000.00"));
    }
}

// Nothing past 999,999,999.99 enters a row: a typed price or amount above it,
// or a price or quantity that takes price × quantity above it, is refused at
// its cell, by Enter and by leaving it alike.
TEST(ChargeGridAmountLimit, PricesAmountsAndQuantitiesPastTheLimitAreRefused) {
    const QString tooLarge = QStringLiteral("Message|The amount is too large. Please check your entry.");
    struct Case {
        const char* name;
        int col;
        const char* typed;
        const char* quantityBefore;
        bool refused;
        const char* price;      // the cells afterwards
        const char* quantity;
        const char* amount;
    };
    // With N1's price of 120, 8333333 × 120 = 999,999,960 fits, but 8333334 × 120 = 1,000,000,080
    // does not. A price of 500000000 at quantity 2 makes 1,000,000,000. A refused price leaves
    // Price empty, while a refused quantity or amount leaves the earlier values.
    const Case cases[] = {
        {"a price at the limit", col::Price, "999999999.99", "1", false, "999999999.99", "1", "120.00"},
        {"a price past the limit", col::Price, "999999999.995", "1", true, "", "1", "120.00"},
        {"a fee of 500 trillion", col::Price, "500000000000000.00", "1", true, "", "1", "120.00"},
        {"a price whose row passes it", col::Price, "500000000", "2", true, "", "2", "120.00"},
        {"a quantity whose row passes it", col::Quantity, "8333334", "1", true, "120.00", "1", "120.00"},
        {"a quantity whose row reaches it", col::Quantity, "8333333", "1", false, "120.00", "8333333", "999999960.00"},
        {"a quantity past every row", col::Quantity, "99999999999999999999", "1", true, "120.00", "1", "120.00"},
        {"an amount at the limit", col::Amount, "999999999.99", "1", false, "120.00", "1", "999999999.99"},
        {"an amount past the limit", col::Amount, "1000000000", "1", true, "120.00", "1", "120.00"},
        {"an amount of 500 trillion", col::Amount, "500000000000000", "3", true, "120.00", "3", "360.00"},
        // Past what an amount holds at all: refused as too large, never read as 0.
        {"a price of sixteen digits", col::Price, "1000000000000000", "1", true, "", "1", "120.00"},
        {"an amount of sixteen digits", col::Amount, "1000000000000000", "3", true, "120.00", "3", "360.00"},
        {"a negative amount of twenty digits", col::Amount, "-99999999999999999999", "3", true, "120.00", "3", "360.00"},
    };
    // Every case runs once by Enter and once by Tab.
    for (const Commit commit : {Commit::Enter, Commit::Leave}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (commit == Commit::Enter ? " by Enter" : " by Tab"));
            GridDriver d;
            d.moveTo(1, col::Dept);
            d.enter(QStringLiteral("ZQ"));
            d.enter(QStringLiteral("N1"));          // a typed-price exam of 120
            // The starting quantity is written straight into the row. The cases starting at 3 end
            // on an Amount of 360.00, which is 3 × 120.
            d.grid.updateRow(1, [&](requests::ChargeRow& r) { r.quantity = QString::fromUtf8(c.quantityBefore); });
            d.grid.syncCursor(1, c.col);
            d.prompts.shown.clear();
            commit == Commit::Enter ? d.enter(QString::fromUtf8(c.typed)) : d.leave(QString::fromUtf8(c.typed));
            EXPECT_EQ(d.prompts.shown, c.refused ? QStringList{tooLarge} : QStringList{});
            EXPECT_EQ(d.cell(col::Price), QString::fromUtf8(c.price));
            EXPECT_EQ(d.cell(col::Quantity), QString::fromUtf8(c.quantity));
            EXPECT_EQ(d.cell(col::Amount), QString::fromUtf8(c.amount));
            // A refused edit keeps the cursor on its own column.
            if (c.refused) {
                EXPECT_EQ(d.grid.CurrentCol(), c.col);
            }
        }
    }
}

// A typed price or amount is kept to cents, as the cell shows it, and the
// amount computed from it is the one shown.
TEST(ChargeGridAmountLimit, TypedAmountsAreKeptToCents) {
    GridDriver d;
    d.moveTo(1, col::Dept);
    d.enter(QStringLiteral("ZQ"));
    d.enter(QStringLiteral("N1"));
    d.grid.syncCursor(1, col::Price);
    // 1.23456 is kept as 1.23, both in the cell and in the stored price.
    d.leave(QStringLiteral("1.23456"));
    EXPECT_EQ(d.cell(col::Price), QStringLiteral("1.23"));
    EXPECT_EQ(d.grid.row(1).price, Money::fromCents(123));
    d.grid.syncCursor(1, col::Quantity);
    // 3 × 1.23 = 3.69, computed from the kept cents, not from the typed digits.
    d.enter(QStringLiteral("3"));
    EXPECT_EQ(d.grid.row(1).amount, Money::fromCents(369));
    d.grid.syncCursor(1, col::Amount);
    // 4.005 is kept as 4.01. That is above the price of 1.23, so the below-price rule does not
    // refuse it.
    d.enter(QStringLiteral("4.005"));
    EXPECT_EQ(d.grid.row(1).amount, Money::fromCents(401));
    EXPECT_EQ(d.cell(col::Amount), QStringLiteral("4.01"));
}

TEST(ChargeGridQuantity, RowsWithoutAPriceAmountToNothing) {
    GridDriver d;
    d.grid.updateRow(1, [](requests::ChargeRow& r) { r.quantity = "4"; });
    // With no price, ComputeRowAmount gives a zero Money whatever the quantity.
    EXPECT_EQ(d.grid.ComputeRowAmount(col::Quantity), Money());
}

TEST(ChargeGridStock, TheQuantityMayNotPassTheStockOnHand) {
    struct Case {
        const char* name;
        Commit commit;
        const char* quantity;
        bool hasLocation;
        bool refused;
    };
    // M1 has 5 on hand: 5 passes, 6 is refused, an empty quantity reads as 1, and 5.5 reads as 6,
    // which is above 5.
    const Case cases[] = {
        {"equal to the stock", Commit::Enter, "5", true, false},
        {"above the stock", Commit::Enter, "6", true, true},
        {"above the stock, left by Tab", Commit::Leave, "6", true, true},
        {"no location, no limit", Commit::Enter, "6", false, false},
        {"an empty quantity is one", Commit::Enter, "", true, false},
        {"5.5 is 6", Commit::Enter, "5.5", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridDriver d;
        if (!c.hasLocation)
            d.lookups.withLocation.clear();
        d.moveTo(1, col::Dept);
        d.enter(QStringLiteral("PH"));
        d.enter(QStringLiteral("M1"));
        d.grid.syncCursor(1, col::Quantity);
        // Only the quantity step's calls are compared. Both look-ups run, on-hand first, even when
        // the location check then lifts the limit.
        d.lookups.calls.clear();
        c.commit == Commit::Enter ? d.enter(QString::fromUtf8(c.quantity)) : d.leave(QString::fromUtf8(c.quantity));
        EXPECT_EQ(d.lookups.calls, (QStringList{"Check_OnHand(M1,20)", "GetRevenueLocation(PH)"}));
        if (c.refused) {
            EXPECT_EQ(d.prompts.shown,
                      QStringList{"Stock Limit|Available stock on hand for this item is: (5)\r\n"
                                  "Please enter a quantity not greater than the stock on hand."});
            // A refused quantity becomes 1, and the cursor goes back to Code.
            EXPECT_EQ(d.cell(col::Quantity), QStringLiteral("1"));
            EXPECT_EQ(d.cell(col::Amount), QStringLiteral("35.50"));   // the amount of the one it now charges
            EXPECT_EQ(d.grid.CurrentCol(), col::Code);
        } else {
            EXPECT_TRUE(d.prompts.shown.isEmpty());
            EXPECT_EQ(d.grid.CurrentCol(), col::Amount);
            // Accepted amounts are 35.50 times the quantity read, for example 5 × 35.50 = 177.50.
            EXPECT_EQ(d.grid.row(1).amount, Money::fromCents(3550) * ChargeGrid::quantityValue(c.quantity));
        }
    }
}

TEST(ChargeGridAmount, AnAmountBelowThePriceTakesThePrice) {
    struct Case { const char* name; Commit commit; const char* amount; const char* expected; bool refused; };
    // N1 is priced 120. "1,500.00" reads only its leading 1, which is below 120, and an empty
    // amount reads 0. Each refused amount becomes the price, 120.00.
    const Case cases[] = {
        {"equal to the price", Commit::Enter, "120.00", "120.00", false},
        {"above the price", Commit::Leave, "150", "150.00", false},
        {"below the price", Commit::Enter, "100", "120.00", true},
        {"empty by Enter reads 0", Commit::Enter, "", "120.00", true},
        {"empty by Tab", Commit::Leave, "", "120.00", true},
        {"grouped text reads its leading number", Commit::Enter, "1,500.00", "120.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridDriver d;
        d.moveTo(1, col::Dept);
        d.enter(QStringLiteral("ZQ"));
        d.enter(QStringLiteral("N1"));
        d.moveTo(1, col::Amount);
        EXPECT_FALSE(d.grid.isColumnLocked(col::Amount));   // N1 is a typed-price exam
        c.commit == Commit::Enter ? d.enter(QString::fromUtf8(c.amount)) : d.leave(QString::fromUtf8(c.amount));
        EXPECT_EQ(d.cell(col::Amount), QString::fromUtf8(c.expected));
        // Exactly one message on a refusal, none otherwise.
        EXPECT_EQ(d.prompts.shown.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(d.prompts.shown.value(0), QStringLiteral("Message|You cannot enter amount lesser than the price."));
        }
    }
}

TEST(ChargeGridTotals, TheTotalFollowsTheAmountColumn) {
    GridDriver d;
    QList<Money> seen;
    // Records every totalChanged value, in order.
    QObject::connect(&d.grid, &ChargeGrid::totalChanged, [&](Money m) { seen << m; });
    d.moveTo(1, col::Dept);
    d.enter(QStringLiteral("ZQ"));
    d.enter(QStringLiteral("A1"));              // 450
    d.moveTo(2, col::Dept);
    d.enter(QStringLiteral("ZQ"));
    d.enter(QStringLiteral("E1"));              // 900
    d.grid.syncCursor(2, col::Quantity);
    // 900 × 1000 = 900,000, so the total is 450 + 900,000 = 900,450.00.
    d.enter(QStringLiteral("1000"));            // 900,000
    EXPECT_EQ(d.grid.totalText(), QStringLiteral("900,450.00"));
    d.moveTo(3, col::Dept);
    d.leave(QStringLiteral("XX"));              // a refused department changes nothing
    // updateRow alone is enough for the total to follow: 450.01 + 900,000.00.
    d.grid.updateRow(1, [](requests::ChargeRow& r) { r.amount = Money::fromCents(45001); });
    EXPECT_EQ(d.grid.totalText(), QStringLiteral("900,450.01"));
    d.grid.deleteRow(2);                        // F3
    // Deleting row 2 drops its 900,000.00, leaving 450.01, and the last emission carries that
    // value.
    EXPECT_EQ(d.grid.totalText(), QStringLiteral("450.01"));
    EXPECT_EQ(seen.back(), Money::fromCents(45001));
    // ColumnSum over entry rows 1 to RowCount() - 1 agrees with the total.
    EXPECT_EQ(d.grid.ColumnSum(col::Amount, 1, d.grid.RowCount() - 1), Money::fromCents(45001));

    d.grid.mblnSkipTotals = true;               // while the save walks the rows
    const qsizetype before = seen.size();
    d.grid.updateRow(1, [](requests::ChargeRow& r) { r.amount = Money::fromInt(1); });
    // No emission while mblnSkipTotals is set.
    EXPECT_EQ(seen.size(), before);
    d.grid.mblnSkipTotals = false;
    // refreshTotal emits once the flag is cleared, bringing the total to the new amount of 1.
    d.grid.refreshTotal();
    EXPECT_EQ(seen.back(), Money::fromInt(1));
}

TEST(ChargeGridRowsDeleted, F3KeepsEveryRowsOwnDataAndTheEntryRow) {
    GridDriver d;
    // Five rows: rows 1 to 3 get codes and nurse request numbers, and row 4 stays blank.
    d.grid.Initialize_TableInput(5);
    const char* codes[] = {"A1", "N1", "E1"};
    for (int r = 1; r <= 3; ++r)
        d.grid.updateRow(r, [&](requests::ChargeRow& row) {
            row.dept = "ZQ";
            row.code = codes[r - 1];
            row.nurse.requestNum = QStringLiteral("NR%1").arg(r);
        });
    ASSERT_EQ(d.grid.RowCount(), 5);
    d.grid.syncCursor(2, col::Code);
    // Row 3 moves up to row 2 with its code and nurse.requestNum together.
    d.grid.deleteRow(2);
    EXPECT_EQ(d.grid.RowCount(), 4);
    EXPECT_EQ(d.grid.row(2).code, QStringLiteral("E1"));
    EXPECT_EQ(d.grid.row(2).nurse.requestNum, QStringLiteral("NR3"));
    EXPECT_TRUE(d.grid.mblnGridChanged);

    d.grid.deleteRow(3);                         // the last, empty row stays
    EXPECT_EQ(d.grid.RowCount(), 4);
    d.grid.updateRow(3, [](requests::ChargeRow& r) { r.dept = "ZQ"; });
    d.grid.deleteRow(3);                         // a last row begun is deleted, and a new one waits
    EXPECT_EQ(d.grid.RowCount(), 4);
    EXPECT_TRUE(d.grid.row(3).isBlank());
    // Deleting row 1 twice removes the two remaining filled rows, leaving one blank entry row.
    d.grid.deleteRow(1);
    d.grid.deleteRow(1);
    EXPECT_EQ(d.grid.RowCount(), 2);
    EXPECT_TRUE(d.grid.row(1).isBlank());
}

// The button checks read an amount cell's leading digits without a sign, so
// an amount typed below zero counts as no amount.
TEST(ChargeGridEntryChecks, TheFirstFailingCheckAndTheAmountsReading) {
    struct Reading { const char* text; const char* amount; };
    // By these readings, leading blanks are skipped and a sign gives 0.00. "1,500.00" gives 1.00,
    // "1.2.3" gives 1.20, and " 12.5x" gives 12.50.
    for (const Reading& r : {Reading{"0.00", "0.00"}, Reading{"abc", "0.00"}, Reading{"-500.00", "0.00"},
                             Reading{"+5", "0.00"}, Reading{"1,500.00", "1.00"}, Reading{" 12.5x", "12.50"},
                             Reading{"1.2.3", "1.20"}, Reading{".", "0.00"}})
        EXPECT_EQ(requests::leadingUnsignedAmount(QString::fromLatin1(r.text)).toPlain(2), r.amount) << r.text;

    struct Case {
        const char* name;
        const char *dept, *code, *desc, *amount;
        const char* doctor;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {"no doctor", "ZQ", "ABG", "", "100.00", "", "Incomplete Data. Enter requesting doctor.", "Message"},
        {"a description alone", "", "", "ABG", "", "D001", "Please check your entry for RevenueID and Code.", ""},
        {"a code alone", "", "ABG", "", "", "D001", "RevenueID is Missing. Please check your entry.", ""},
        {"a department alone", "ZQ", "", "", "", "D001", "Code is Missing. Please check your entry.", ""},
        {"a zero amount", "ZQ", "ABG", "", "0.00", "D001", "You cannot post zero amount. Please check your entry.", "Message"},
        {"an amount below zero", "MD", "D001", "", "-500.00", "D001", "You cannot post zero amount. Please check your entry.",
         "Message"},
        {"an empty amount is the save's to refuse", "ZQ", "ABG", "", "", "D001", "", ""},
        {"a whole row", "ZQ", "ABG", "", "1,200.00", "D001", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bare grid with no look-ups or prompts, holding just the one row.
        ChargeGrid grid;
        requests::ChargeRow row;
        row.dept = QString::fromLatin1(c.dept);
        row.code = QString::fromLatin1(c.code);
        row.description = QString::fromLatin1(c.desc);
        grid.model().setRows({row});
        // The amount goes through SetCellText, so the money cell's own reading applies: "1,200.00"
        // is stored as 1.00, which passes.
        grid.SetCellText(1, col::Amount, QString::fromLatin1(c.amount));
        const auto refusal = requests::chargeEntryRefusal(grid, QString::fromLatin1(c.doctor), QString());
        EXPECT_EQ(refusal ? refusal->text : QString(), QString::fromLatin1(c.text));
        EXPECT_EQ(refusal ? refusal->caption : QString(), QString::fromLatin1(c.caption));
        EXPECT_EQ(refusal && refusal->toDoctorId, !*c.doctor);
    }
}

TEST(ChargeGridSetUp, InitializeTableInputSetsRowsLocksAndEditors) {
    GridDriver d;
    d.grid.updateRow(1, [](requests::ChargeRow& r) { r.code = "A1"; });
    // Re-initializing with 2 rows discards row 1's A1.
    d.grid.Initialize_TableInput(2);
    EXPECT_EQ(d.grid.RowCount(), 2);
    EXPECT_TRUE(d.grid.row(1).isBlank());
    EXPECT_EQ(d.grid.ColCount(), 15);
    for (int c = 0; c < 15; ++c) {
        SCOPED_TRACE(c);
        // Only Dept, Code, Type and Quantity are editable; FixRate's lock is left unchecked.
        const bool editable = c == col::Dept || c == col::Code || c == col::Type || c == col::Quantity;
        if (c != col::FixRate) {
            EXPECT_EQ(!d.grid.isColumnLocked(c), editable);
        }
    }
    // Type edits from a list of ROUTINE and STAT, Code through a text editor, and Quantity has no
    // editor at all.
    EXPECT_EQ(d.grid.editorOf(col::Type)->kind, ChargeGrid::ListEditor);
    EXPECT_EQ(d.grid.editorOf(col::Type)->items, QStringLiteral("ROUTINE\r\nSTAT\r\n"));
    EXPECT_EQ(d.grid.editorOf(col::Code)->kind, ChargeGrid::TextEditor);
    EXPECT_FALSE(d.grid.editorOf(col::Quantity));

    const auto& cols = d.grid.model().columns();
    QStringList captions;
    QList<int> widths;
    for (const auto& c : cols) {
        captions << c.heading;
        widths << c.width;
    }
    EXPECT_EQ(captions, (QStringList{"", "Dept.", "Code", "Examimantion Description", "Type", "Price", "Quantity",
                                     "Amount", "ReaderID", "Reader's Name", "Fee", "WithItems", "LocationID", "",
                                     "InventoryCode"}));
    // Widths match the captions by position; every column after Amount gets width 10.
    EXPECT_EQ(widths, (QList<int>{100, 1000, 1000, 4000, 1500, 1000, 1000, 1000, 10, 10, 10, 10, 10, 10, 10}));

    d.grid.Initialize_TableInput(5);             // a nurse request of three rows
    EXPECT_EQ(d.grid.RowCount(), 5);
}

TEST(ChargeGridSetUp, TheLabelsBesideTheGrid) {
    using requests::gridSetupLabels;
    // The second site code labels Orvan Supplies and the first labels Orvan Meds.
    auto l = gridSetupLabels({true, false, true, true, "TM", "RU"});
    EXPECT_TRUE(l.showStatBoxes);
    EXPECT_FALSE(l.showStatFee);
    EXPECT_TRUE(l.showTolvane);
    EXPECT_EQ(l.lblCS, QStringLiteral("RU - Orvan Supplies"));
    EXPECT_EQ(l.lblPH, QStringLiteral("TM - Orvan Meds"));
    l = gridSetupLabels({false, true, true, false, "TM", ""});
    EXPECT_FALSE(l.showStatBoxes);
    EXPECT_TRUE(l.showStatFee);
    EXPECT_FALSE(l.showTolvane);                  // the site's switch alone shows nothing
    EXPECT_EQ(l.lblCS, QString());
    // Both labels are empty when the second site code is empty and the fourth switch is off.
    EXPECT_EQ(l.lblPH, QString());
}

TEST(ChargeGridCells, MoneyCellsReadTypedTextAndShowTwoDecimals) {
    GridDriver d;
    struct Case { const char* typed; const char* shown; };
    // A money cell keeps its leading number to two decimals: "1,500.00" shows 1.00 and "abc" shows
    // 0.00. Blank or empty text stays empty rather than 0.00.
    const Case cases[] = {{"12", "12.00"}, {"0.1", "0.10"}, {"1,500.00", "1.00"}, {"abc", "0.00"}, {"  ", ""}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d.grid.SetCellText(1, col::Price, QString::fromUtf8(c.typed));
        // The same grid is reused, each typed text overwriting the last.
        EXPECT_EQ(d.grid.CellText(1, col::Price), QString::fromUtf8(c.shown));
    }
}

TEST(ChargeGridCells, HostileTextsAreKeptAsTypedOrReadAsNumbers) {
    for (const QString& t : hostileTexts()) {
        if (t.isEmpty())
            continue;   // an empty code opens the full list
        SCOPED_TRACE(t.toStdString());
        GridDriver d;
        d.moveTo(1, col::Dept);
        d.enter(t);                                  // no such department: emptied
        EXPECT_EQ(d.cell(col::Dept), QString());
        d.enter(QStringLiteral("ZQ"));
        d.enter(t);                                  // the look-up finds nothing; the code stays as typed
        // The code cell keeps the text exactly, since only a hit would overwrite it.
        EXPECT_EQ(d.grid.row(1).code, t);
        d.grid.syncCursor(1, col::Quantity);
        d.enter(t);
        // Whatever the text, its quantity reads as at least 1, while the cell keeps the text as
        // typed.
        EXPECT_GE(ChargeGrid::quantityValue(t), 1);
        EXPECT_EQ(d.grid.row(1).quantity, t);
    }
}

} // namespace
} // namespace orvan::test
