// The return entry's rules over its row model: the look-up of an issued
// item, the held quantity, the quantity commit, the up-down, the row tests,
// the total and the save set.
#include "ReturnFixture.h"
#include "core/Vb.h"
#include "supplies/ReturnEntry.h"

namespace orvan::test {
namespace {

using supplies::ReturnEntry;
using Outcome = ReturnEntry::Outcome;

// Tests ReturnEntry, the row model behind a return entry, against issued stock that ReturnFixture
// seeds. Setup issues A1's medicines under slips S1 and S2 and a supply under S3. The helpers look
// up a row with a fixed patient context while collecting notes, and preset the issued-medicines
// component as an earlier pick would leave it. Database tests cover held quantities, the issued
// lists, the look-up outcomes, and pricing with quantity commits. The ReturnEntryRules tests need
// no database and check key filtering, up-down steps, number formats, editor moves, row tests,
// totals and the save set.
class ReturnEntryTest : public ReturnFixture {
protected:
    void SetUp() override {
        ReturnFixture::SetUp();
        // When the base setup skipped or failed, nothing is issued.
        if (IsSkipped() || HasFatalFailure())
            return;
        issueBase();
    }
    // A1: medicines under two slips (PH0001 under both) and a supply.
    void issueBase() {
        // Clearing first lets LookUpCases call this again and start each case from the same four
        // issues.
        db().execute(QStringLiteral("DELETE FROM INVENTORY.tbInvStockCard"));
        db().execute(QStringLiteral("DELETE FROM INVENTORY.tbPharmaCommunication"));
        // PH0001 is issued 5 under S1 and 3 under S2, so looking it up without a slip must list
        // both.
        issue("A1", "S1", "PH0001", 5, 38.50);
        issue("A1", "S1", "PH0002", 2, 96.00);
        issue("A1", "S2", "PH0001", 3, 40.00);
        issue("A1", "S3", "CS0001", 4, 120.00, "21");
    }
    // typed is the text in Code. The context passes admission "A1 " with a trailing blank, csr to
    // choose supplies over medicines, and the name that titles a slip's list. Every message goes
    // into notes.
    ReturnEntry::Lookup look(int row, const QString& typed, bool csr = false) {
        return entry.lookUp(row, typed, {QStringLiteral("A1 "), csr, QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("A1 ")},
                            db(), *drug, *issued, [this](const QString& t) { notes << t; });
    }
    // What a pick of PH0001 under S2 leaves in the issued-medicines component.
    void earlierPick() {
        issued->ChargeSlip = QStringLiteral("S2");
        issued->IssuedQuantity = 3;
    }
    ReturnEntry entry;
    QStringList notes;
};

TEST_P(ReturnEntryTest, HeldQuantityCountsReturnRequestsOnly) {
    issue("A2", "S9", "PH0001", 5, 10);
    EXPECT_EQ(drug->QuantityIssued("A2", "PH0001"), 5);
    // A negative issue is a cancellation, so QuantityIssued nets 5 - 1 = 4.
    issue("A2", "S9", "PH0001", -1, 10);   // a cancellation of 1 before any return
    EXPECT_EQ(issued->heldQuantity("A2", "S9", "PH0001"), 4);
    EXPECT_EQ(drug->QuantityIssued("A2", "PH0001"), 4);
    // This brings the issued total back to 5.
    issue("A2", "S9", "PH0001", 1, 10);

    // An open request for 2 leaves 5 - 2 = 3 held.
    request("A2", "S9", "PH0001", 2);
    EXPECT_EQ(issued->heldQuantity("A2", "S9", "PH0001"), 3);
    // The same 2 units also moving back on the stock card count once.
    issue("A2", "S9", "PH0001", 2, 10, "20", "C");
    EXPECT_EQ(issued->heldQuantity("A2", "S9", "PH0001"), 3);
    // Marking the requests 'R' releases them, so the held quantity returns to 5.
    db().execute(QStringLiteral("UPDATE INVENTORY.tbPharmaCommunication SET RecordStatus = 'R' WHERE IDNum = 'A2'"));
    EXPECT_EQ(issued->heldQuantity("A2", "S9", "PH0001"), 5);
    // A posted request still counts.
    request("A2", "S9", "PH0001", 1, "P");
    EXPECT_EQ(issued->heldQuantity("A2", "S9", "PH0001"), 4);

    // A blank code, a code never issued to A2, and another admission all give 0.
    EXPECT_EQ(drug->QuantityIssued("A2", " "), 0);
    EXPECT_EQ(drug->QuantityIssued("A2", "PH0002"), 0);
    EXPECT_EQ(drug->QuantityIssued("A9", "PH0001"), 0);
}

TEST_P(ReturnEntryTest, IssuedListsByLocationAndBySlip) {
    // The open request for 2 under S1 shows PH0001@S1 as 5 - 2 = 3 in the list.
    request("A1", "S1", "PH0001", 2);
    issued->DrugsORCSR = true;
    // pickIssued sets what the list will return; pickTitles and pickedFrom record each list shown
    // and its entries.
    pickIssued(QStringLiteral("PH0001"), QStringLiteral("S2"));
    EXPECT_EQ(issued->ListIssuedbyDrugs("A1", QStringLiteral("List of Issued Medicines")), "PH0001");
    EXPECT_EQ(pickTitles, QStringList{"List of Issued Medicines"});
    EXPECT_EQ(pickedFrom, (QStringList{"PH0001@S1 / 3", "PH0002@S1 / 2", "PH0001@S2 / 3"}));
    // The pick leaves its slip and held quantity in the component.
    EXPECT_EQ(issued->ChargeSlip, "S2");
    EXPECT_EQ(issued->IssuedQuantity, 3);

    // With DrugsORCSR false, only the supply under S3 is listed.
    issued->DrugsORCSR = false;
    pickIssued(QStringLiteral("CS0001"));
    EXPECT_EQ(issued->ListIssuedbyDrugs("A1", QStringLiteral("List of Issued Supplies")), "CS0001");
    EXPECT_EQ(pickedFrom, QStringList{"CS0001@S3 / 4"});

    pickIssued(QStringLiteral("PH0002"));
    // ShowList lists only S1's items, with the name as the list title.
    EXPECT_EQ(issued->ShowList("A1", "S1", QStringLiteral("DELA CRUZ, JUAN")), "PH0002");
    EXPECT_EQ(pickTitles.last(), "DELA CRUZ, JUAN");
    EXPECT_EQ(pickedFrom, (QStringList{"PH0001@S1 / 3", "PH0002@S1 / 2"}));

    // Closing the list without a pick returns an empty code.
    pickIssued(QString());
    EXPECT_EQ(issued->ShowList("A1", "S1", QString()), "");
}

TEST_P(ReturnEntryTest, LookUpCases) {
    struct Case {
        const char* name;
        std::function<void()> arrange;    // rows and requests before the look-up
        int row;
        QString typed;
        QString pick;                     // code chosen in the list ("" closes it)
        QString pickSlip;
        bool csr;
        Outcome outcome;
        QStringList notes;
        QStringList titles;               // lists shown
        QString rowText;                  // row cells 0..6 joined by '|' after the look-up
    };
    // Seven empty cells, for a row the look-up left unchanged.
    const QString untouched = QStringLiteral("||||||");
    // rowText reads slip|code|description|held|quantity|stock|amount, where "." is a zero amount
    // in the ####.## format. "Drug code is already in line  1." names the row that already holds
    // the same slip and code.
    const Case cases[] = {
        {"new row lists every issued medicine", [] {}, 1, "", "PH0001", "S2", false, Outcome::Accepted, {},
         {"List of Issued Medicines"}, "S2|PH0001|SALBRID 2.5MG/2.5ML NEBULE|3||100|."},
        {"new row lists every issued supply", [] {}, 1, "", "CS0001", "", true, Outcome::Accepted, {},
         {"List of Issued Supplies"}, "S3|CS0001|NEBULIZER KIT ADULT, WITH MASK|4||100|."},
        {"a row with a slip lists that slip", [this] { entry.setText(2, 0, "S1"); }, 2, "", "PH0002", "", false,
         Outcome::Accepted, {}, {"DELA CRUZ, JUAN"}, "S1|PH0002|IPRALIN 500MCG/2ML NEBULE|2||100|."},
        {"a code no longer issued", [this] { issue("A1", "S1", "PH0002", -2, 96.00); entry.setText(1, 0, "S1"); entry.setText(1, 1, "PH0002"); },
         1, "PH0002", "PH0001", "", false, Outcome::Accepted, {"That medicine was not posted to the patient."},
         {"DELA CRUZ, JUAN"}, "S1|PH0001|SALBRID 2.5MG/2.5ML NEBULE|5||100|."},
        {"an open return request", [this] { request("A1", "S2", "PH0001", 1); }, 1, "", "PH0001", "S2", false,
         Outcome::Pending, {"Pending return request was detected for this item with the same chargeslip."},
         {"List of Issued Medicines"}, untouched},
        {"the same item and slip in another row", [this] { entry.setText(1, 0, "S2"); entry.setText(1, 1, "PH0001"); },
         3, "", "PH0001", "S2", false, Outcome::Refused, {"Drug code is already in line  1."},
         {"List of Issued Medicines"}, "|PH0001|||||"},
        {"the same row again searches nothing", [this] { entry.setText(1, 0, "S1"); entry.setText(1, 1, "PH0001"); },
         1, "PH0001", "", "", false, Outcome::Accepted, {}, {}, "S1|PH0001|||||"},
        {"an item the location does not stock", [] {}, 1, "", "CS0001", "", false, Outcome::Refused, {},
         {"List of Issued Medicines"}, "|CS0001|||||"},
        {"a list closed without a pick", [] {}, 1, "", "", "", false, Outcome::Closed, {},
         {"List of Issued Medicines"}, untouched},
        // A code put into Code without a pick (pasted) while the component
        // still holds an earlier pick's line (S2, 3 held): the code's own
        // slip and held quantity, never the earlier pick's.
        {"a code issued under one slip takes that slip", [this] { earlierPick(); }, 1, "PH0002", "", "", false,
         Outcome::Accepted, {}, {}, "S1|PH0002|IPRALIN 500MCG/2ML NEBULE|2||100|."},
        {"a code issued under two slips lists them", [this] { earlierPick(); }, 1, "PH0001", "PH0001", "S1", false,
         Outcome::Accepted, {}, {"List of Issued Medicines"}, "S1|PH0001|SALBRID 2.5MG/2.5ML NEBULE|5||100|."},
        {"a code on a row with a slip holds what that slip issued", [this] { earlierPick(); entry.setText(1, 0, "S1"); },
         1, "PH0002", "", "", false, Outcome::Accepted, {}, {}, "S1|PH0002|IPRALIN 500MCG/2ML NEBULE|2||100|."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case re-seeds and clears the rows, notes and titles, so no case inherits an earlier
        // one's state.
        issueBase();
        entry.clearAll();
        notes.clear();
        pickTitles.clear();
        c.arrange();
        pickIssued(c.pick, c.pickSlip);
        // An item issued at the other location (for the refused search).
        if (QString(c.name).contains("does not stock"))
            issue("A1", "S4", "CS0001", 1, 120.00, "20");
        const auto found = look(c.row, c.typed, c.csr);
        EXPECT_EQ(int(found.outcome), int(c.outcome));
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(pickTitles, c.titles);
        QStringList cells;
        for (int col = 0; col < 7; ++col)
            cells << entry.text(c.row, col);
        EXPECT_EQ(cells.join('|'), c.rowText);
        // No case fills a return quantity, so no row is complete after a look-up.
        EXPECT_FALSE(entry.IsRowComplete(c.row));
    }
}

TEST_P(ReturnEntryTest, AcceptedPickPricesFromItsSlipAndCommitsQuantities) {
    // Zeroing IssuedQuantity shows that the pick itself supplies the held quantity.
    issued->IssuedQuantity = 0;
    pickIssued(QStringLiteral("PH0001"), QStringLiteral("S1"));
    ASSERT_EQ(int(look(1, "").outcome), int(Outcome::Accepted));
    // The unit price in column 10 is S1's 38.50, shown as "38.5". The amount stays zero until a
    // quantity is committed.
    EXPECT_EQ(entry.text(1, 10), "38.5");
    EXPECT_EQ(entry.text(1, 6), ".");

    struct Case { const char* name; QString qty; bool accepted; QString amount; QString total; bool complete; };
    // The cases run in order on one row. 5 × 38.5 = 192.50. 6 is above the 5 issued, so it is
    // refused and keeps the previous 192.50. .5 × 38.5 = 19.25. 0 gives ".00", a total of 0.00,
    // and an incomplete row.
    const Case cases[] = {
        {"equal to the issued", "5", true, "192.50", "192.50", true},
        {"above the issued", "6", false, "192.50", "192.50", true},
        {"a fraction", ".5", true, "19.25", "19.25", true},
        {"zero", "0", true, ".00", "0.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool ok = entry.commitQuantity(1, c.qty);
        EXPECT_EQ(ok, c.accepted);
        if (ok)
            entry.setText(1, 4, c.qty);
        EXPECT_EQ(entry.text(1, 6), c.amount);
        EXPECT_EQ(entry.TotalAmount(), c.total);
        EXPECT_EQ(entry.IsRowComplete(1), c.complete);
    }

    // A fully returned line has no price: its Amount stays 0 whatever is typed.
    request("A1", "S2", "PH0001", 3, "P");
    pickIssued(QStringLiteral("PH0001"), QStringLiteral("S2"));
    ASSERT_EQ(int(look(2, "").outcome), int(Outcome::Accepted));
    EXPECT_EQ(entry.text(2, 3), "0");
    EXPECT_EQ(entry.text(2, 10), "");
    EXPECT_FALSE(entry.commitQuantity(2, "1"));
    EXPECT_TRUE(entry.commitQuantity(2, "0"));
    EXPECT_FALSE(entry.IsRowComplete(2));
}

TEST(ReturnEntryRules, UpDownKeysAndFormats) {
    struct UpDown { QString text; QString up; std::optional<QString> down; };
    // Down subtracts one and gives nothing when the result would be negative, as for "0", "0.4"
    // and "". Up always gives a value, including "1" for an empty box.
    const UpDown steps[] = {{"2.5", "3", "1.5"}, {"0", "1", std::nullopt}, {"0.4", "1", std::nullopt},
                            {"", "1", std::nullopt}, {"3.5", "5", "2.5"}, {"1", "2", "0"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text.toStdString());
        EXPECT_EQ(ReturnEntry::upClick(s.text), s.up);
        EXPECT_EQ(ReturnEntry::downClick(s.text), s.down);
    }
    // Column 1 takes neither letters nor digits here. Quantity, column 4, takes digits, the point
    // and backspace, but not a minus sign or an exponent. Remarks, column 7, upper-cases letters,
    // accented ones included.
    EXPECT_EQ(ReturnEntry::filterKey(1, 'a'), std::nullopt);
    EXPECT_EQ(ReturnEntry::filterKey(1, '5'), std::nullopt);
    EXPECT_EQ(ReturnEntry::filterKey(4, '5'), QChar('5'));
    EXPECT_EQ(ReturnEntry::filterKey(4, '.'), QChar('.'));
    EXPECT_EQ(ReturnEntry::filterKey(4, '\b'), QChar('\b'));
    EXPECT_EQ(ReturnEntry::filterKey(4, '-'), std::nullopt);
    EXPECT_EQ(ReturnEntry::filterKey(4, 'e'), std::nullopt);
    EXPECT_EQ(ReturnEntry::filterKey(7, 'x'), QChar('X'));
    EXPECT_EQ(ReturnEntry::filterKey(7, QChar(0x00E9)), QChar(0x00C9));

    struct Fmt { double v; const char* pattern; const char* text; };
    // # drops zeros that are not needed and 0 forces a digit, so 0 gives "." under ####.## but
    // "0.00" under ###0.00. 1.005 rounds up to 1.01 through Money.
    const Fmt fmts[] = {{12.5, "####.##", "12.5"}, {12, "####.##", "12."}, {0, "####.##", "."},
                        {0.5, "####.00", ".50"}, {0, "####.00", ".00"}, {0, "###0.00", "0.00"},
                        {1234.5, "###0.00", "1234.50"}, {1234.5, "###,###,##0.00", "1,234.50"},
                        {1.005, "###0.00", "1.01"}, {38.5, "##########.##", "38.5"}, {-2.5, "####.00", "-2.50"}};
    for (const auto& f : fmts)
        EXPECT_EQ(Vb::FormatPattern(Money::fromDouble(f.v), QString::fromLatin1(f.pattern)), QString::fromLatin1(f.text))
            << f.v << " " << f.pattern;

    // The locked list ends with column 0.
    EXPECT_EQ(ReturnEntry::LockedColumns(), (QList<int>{2, 3, 5, 6, 8, 9, 10, 11, 0}));
    for (int col = 0; col < 12; ++col) {
        // Only the held quantity, column 3, with 8, and the quantity, column 4, with 5, have a
        // length limit.
        EXPECT_EQ(ReturnEntry::ColumnMaxLength(col), col == 3 ? 8 : col == 4 ? 5 : 0);
        // Editor 1 serves slip and code; editor 2 serves quantity.
        EXPECT_EQ(ReturnEntry::ColumnEditor(col), col <= 1 ? 1 : col == 4 ? 2 : 0);
    }
}

// Where the editor's move keys lead, at the ends of the rows and columns.
TEST(ReturnEntryRules, MovesOfTheEditor) {
    using M = ReturnEntry::Move;
    using C = ReturnEntry::Cell;
    struct Case { M move; C from; C to; };
    // Rows run from 1 to 30. NextColumn steps from 1 to 4 and from 4 or 7 to column 1 of the next
    // row, staying on row 30. PageUp and PageDown move 12 rows, clamped to 1 and 30, so 20 goes to
    // 8 and 25 goes to 30.
    const Case cases[] = {
        {M::NextColumn, {1, 1}, {1, 4}},   {M::NextColumn, {1, 4}, {2, 1}},   {M::NextColumn, {30, 4}, {30, 1}},
        {M::NextColumn, {3, 7}, {4, 1}},   {M::PrevColumn, {1, 4}, {1, 1}},   {M::PrevColumn, {1, 1}, {1, 1}},
        {M::PrevColumn, {2, 7}, {2, 4}},   {M::RowUp, {1, 4}, {1, 4}},        {M::RowUp, {5, 1}, {4, 1}},
        {M::RowDown, {30, 1}, {30, 1}},    {M::RowDown, {5, 4}, {6, 4}},      {M::PageUp, {10, 1}, {1, 1}},
        {M::PageUp, {20, 1}, {8, 1}},      {M::PageDown, {25, 4}, {30, 4}},   {M::PageDown, {1, 1}, {13, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.move) << " from " << c.from.row << "," << c.from.col);
        // The 12 is the page step seen in the PageUp and PageDown cases.
        const C to = ReturnEntry::cellAfter(c.move, c.from, 12);
        EXPECT_EQ(to.row, c.to.row);
        EXPECT_EQ(to.col, c.to.col);
    }
}

TEST(ReturnEntryRules, RowsTotalsAndSaveSet) {
    ReturnEntry e;
    auto fill = [&e](int r, QStringList cells) {
        for (int col = 0; col < cells.size(); ++col)
            e.setText(r, col, cells[col]);
    };
    //            slip   code     desc   issued ret   stock amount remarks 8 9 price
    fill(1, {"S1", "PH0001", "SAL", "5", "2", "100", "77", "BROKEN", "", "", "38.5"});
    fill(2, {"S1", "PH0002", "IPR", "2", "", "100", "."});             // no quantity
    fill(3, {"", "PH0003", "BUD", "2", "1", "100", "10"});             // no slip
    fill(4, {"S2", " ", "X", "2", "1", "100", "10"});                  // blank code
    fill(5, {"S2", "PH0004", "IPS", "2", "1", "100", "0"});            // no amount
    fill(6, {"S9"});                                                   // a slip alone
    fill(7, {"", "", "", "", "", "", "", "", "", "", "", " "});       // blanks only
    fill(8, {"S3", "CS0001", "NEB", "4", "3", "100", "360.00", "", "", "", "120"});
    // Only rows 1 and 8 have a slip, a non-blank code, a quantity and a non-zero amount. A slip
    // alone or blanks only count as empty.
    const bool complete[] = {true, false, false, false, false, false, false, true};
    const bool empty[] = {false, false, false, false, false, true, true, false};
    for (int r = 1; r <= 8; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(e.IsRowComplete(r), complete[r - 1]);
        EXPECT_EQ(e.IsRowEmpty(r), empty[r - 1]);
    }
    EXPECT_TRUE(e.AnyRowComplete());
    // Amounts of every row add up, whether complete or not: 77 + 10 + 10 + 0 + 360 = 457.00.
    EXPECT_EQ(e.TotalAmount(), "457.00");
    // A send stops at rows written up to Qty. Issued but not complete; its
    // remark joins the reasons of the complete rows only.
    EXPECT_EQ(e.UnfinishedRows(), (std::vector<int>{2, 4, 5}));
    // LOST sits on incomplete row 2, so it is left out. Row 8's remark is trimmed in the join.
    e.setText(2, 7, "LOST");
    e.setText(8, 7, " WRONG ITEM ");
    EXPECT_EQ(e.JoinedRemarks(), "BROKEN; WRONG ITEM");

    const auto set = e.BuildSaveSet();
    ASSERT_EQ(set.size(), 2u);
    // Each save row carries the first seven cells, with the amount reformatted: "77" becomes "77."
    // and "360.00" becomes "360.".
    EXPECT_EQ(QStringList(set[0].begin(), set[0].end()).join('|'), "S1|PH0001|SAL|5|2|100|77.");
    EXPECT_EQ(QStringList(set[1].begin(), set[1].end()).join('|'), "S3|CS0001|NEB|4|3|100|360.");
    const auto whole = e.CompleteRows();
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].code, "PH0001");
    EXPECT_EQ(whole[1].unitPriceText, "120");
    // CompleteRows keeps the remark untrimmed.
    EXPECT_EQ(whole[1].remarks, " WRONG ITEM ");
    // Code and slip are trimmed before matching, and the row number is returned, with 0 when no
    // row matches.
    EXPECT_EQ(e.FindDuplicateRow(" CS0001 ", "S3 "), 8);
    EXPECT_EQ(e.FindDuplicateRow("CS0001", "S1"), 0);

    // The credit memo's change keeps the slips and empties the rest.
    e.clearAfterSlip();
    EXPECT_EQ(e.text(1, 0), "S1");
    EXPECT_EQ(e.text(6, 0), "S9");
    for (int r = 1; r <= 8; ++r)
        EXPECT_TRUE(e.IsRowEmpty(r));
    EXPECT_FALSE(e.AnyRowComplete());
    // clearRow empties the slip as well.
    e.clearRow(1);
    EXPECT_EQ(e.text(1, 0), "");
}

// The TEST_P cases above run only through this instantiation.
ORVAN_BOTH_BACKENDS(ReturnEntryTest);

} // namespace
} // namespace orvan::test
