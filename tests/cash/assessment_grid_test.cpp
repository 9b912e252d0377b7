// The cash assessment's grid rules on the plain class, with fake look-ups.
#include "AssessmentFakes.h"
#include "cash/AssessmentSave.h"

#include <gtest/gtest.h>
#include <QPoint>

using orvan::Money;
using orvan::cash::AssessmentGrid;
using orvan::cash::AssessmentRow;
namespace acol = orvan::cash::acol;

namespace orvan::test {
namespace {

struct Grid {
    Grid() {
        g.setLookups(&lookups);
        g.setPrompts(&prompts);
        QObject::connect(&g, &AssessmentGrid::cursorWanted, [this](int r, int c) { moves << QPoint(c, r); });
    }
    // Types into the current cell as the editor does, then Enter.
    void enter(const QString& text) {
        g.setTextMatrix(g.Row(), g.Col(), text);
        g.enterKey();
    }
    void at(int row, int col) { g.enterCell(row, col); }
    QPoint cursor() const { return QPoint(g.Col(), g.Row()); }
    FakeAssessmentLookups lookups;
    FakeAssessmentPrompts prompts;
    AssessmentGrid g;
    QList<QPoint> moves;
};

TEST(AssessmentGrid, SetupGrid) {
    AssessmentGrid g;
    ASSERT_EQ(g.model().columnCount(), 14);
    EXPECT_EQ(g.RowCount(), 2) << "one empty row";
    const QStringList captions = {"", "Department", "Code", "Particular", "Type", "Price", "Quantity", "Amount",
                                  "With Items", "", "", "", "Inventory Code", "RoutinePrice"};
    const int widths[] = {200, 1200, 800, 3000, 1500, 1000, 1000, 1000, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < 14; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g.model().column(c).heading, captions[c]);
        EXPECT_EQ(g.model().column(c).width, widths[c]);
        EXPECT_EQ(g.model().column(c).hidden, widths[c] == 0);
    }
    // Open: 1, 2, 4, 6; locked: the rest; column 0 never takes an editor.
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(g.takesEditor(c), c == 1 || c == 2 || c == 4 || c == 6) << c;
    EXPECT_EQ(g.ColumnKeyKind(1), 1);
    EXPECT_EQ(g.ColumnKeyKind(2), 1);
    EXPECT_EQ(g.ColumnKeyKind(6), 2);
    EXPECT_EQ(g.ColumnKeyKind(5), 3);
    EXPECT_EQ(g.ColumnKeyKind(4), 0);
    EXPECT_TRUE(g.ColumnLookup(2));
    EXPECT_FALSE(g.ColumnLookup(1));
    EXPECT_EQ(g.filterKey(1, 'a'), QChar('A'));
    EXPECT_EQ(g.filterKey(6, 'a'), std::nullopt);
    EXPECT_EQ(g.filterKey(6, '+'), QChar('+'));
    EXPECT_EQ(g.filterKey(6, QChar(8)), QChar(8)) << "control keys pass";
    EXPECT_EQ(g.filterKey(4, 'x'), QChar('x'));
}

// Each kind of department through Department, Code, Type, Quantity and
// Amount: column 9 and where the cursor goes after each Enter.
TEST(AssessmentGrid, RowSequenceByDepartment) {
    struct Case {
        const char* dept;
        const char* code;
        const char* openAmount;
        QList<int> cols;   // the cursor's column after each Enter; 0 stands for row 2, column 1
    };
    const Case cases[] = {
        {"ZQ", "X1", "N", {2, 4, 6, 0}},
        {"MD", "D1", "N", {2, 7, 0}},
        {"PH", "M1", "N", {2, 4, 6, 0}},
        {"RU", "R9", "Y", {2, 4, 6, 7, 0}},
        {"WI", "W9", "Y", {2, 4, 6, 7, 0}},
        {"HS", "H9", "Y", {2, 4, 6, 7, 0}},
        {"XX", "", "", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dept);
        Grid t;
        const QStringList typed = {c.dept, c.code, "", "1", "250"};
        for (int i = 0; i < c.cols.size(); ++i) {
            t.enter(typed[i]);
            const QPoint want = c.cols[i] == 0 ? QPoint(1, 2) : QPoint(c.cols[i], 1);
            EXPECT_EQ(t.cursor(), want) << "after Enter " << i;
            if (i == 0) {
                EXPECT_EQ(t.g.TextMatrix(1, acol::OpenAmount), QString::fromLatin1(c.openAmount));
            }
        }
        EXPECT_TRUE(t.prompts.said.isEmpty()) << t.prompts.said.join("; ").toStdString();
    }
}

TEST(AssessmentGrid, DepartmentCheckFillsTheRowAndLocksAmount) {
    Grid t;
    t.g.setColumnLocked(acol::Amount, false);
    t.enter("PH");
    const AssessmentRow& r = t.g.row(1);
    EXPECT_EQ(r.dept, "PH");
    EXPECT_EQ(r.particular, "PHARMACY");
    EXPECT_EQ(r.withItems, "Y");
    EXPECT_EQ(r.searchInventory, "Y");
    EXPECT_EQ(r.location, "20");
    EXPECT_TRUE(t.g.ColumnLocked(acol::Amount));

    // A stock department flagged for nothing goes to the (locked) Amount.
    Grid s;
    s.enter("SL");
    EXPECT_EQ(s.cursor(), QPoint(acol::Amount, 1));
    EXPECT_FALSE(s.g.takesEditor(acol::Amount));
}

TEST(AssessmentGrid, FailingDepartmentCheckWarnsAndKeepsTheRow) {
    Grid t;
    t.lookups.failDepartments = true;
    t.enter("ZQ");
    EXPECT_EQ(t.prompts.failures, QStringList{"revenue master unreachable"});
    EXPECT_EQ(t.cursor(), QPoint(1, 1));
    EXPECT_EQ(t.g.row(1).dept, "ZQ");
    EXPECT_TRUE(t.g.row(1).particular.isEmpty());
}

TEST(AssessmentGrid, CodeNotFoundMessages) {
    struct Case { const char* dept; const char* said; };
    const Case cases[] = {{"MD", "|Invalid Code"}, {"ZQ", "|Invalid Code."}, {"PH", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dept);
        Grid t;
        t.enter(c.dept);
        t.enter("NOPE");
        EXPECT_EQ(t.cursor(), QPoint(acol::Code, 1));
        EXPECT_EQ(t.prompts.said, c.said ? QStringList{c.said} : QStringList{});
    }
}

// The Amount lock is per column: after an "MD" or open-amount row, the
// Amount of an exam row can be typed until the next department check.
TEST(AssessmentGrid, AmountLockIsPerColumn) {
    Grid t;
    for (const char* s : {"MD", "D1", "500"})
        t.enter(s);
    EXPECT_FALSE(t.g.ColumnLocked(acol::Amount));
    EXPECT_EQ(t.g.row(1).fee, Money::fromInt(500));
    EXPECT_EQ(t.g.row(1).amount, "500.00");
    t.at(1, acol::Amount);
    EXPECT_TRUE(t.g.takesEditor(acol::Amount));
    t.at(2, acol::Dept);
    t.enter("ZQ");
    EXPECT_TRUE(t.g.ColumnLocked(acol::Amount));
}

TEST(AssessmentGrid, StockLimit) {
    Grid t;
    t.lookups.onHand = 3;
    for (const char* s : {"PH", "M1", ""})
        t.enter(s);
    ASSERT_EQ(t.cursor(), QPoint(acol::Quantity, 1));
    bool focused = false;
    QObject::connect(&t.g, &AssessmentGrid::focusWanted, [&] { focused = true; });
    t.enter("4");
    EXPECT_EQ(t.prompts.said, QStringList{"Stock Limit|Available stock on hand for this item is: (3)\r\n"
                                          "Please enter a quantity not greater than the stock on hand."});
    EXPECT_EQ(t.g.row(1).quantity, "1");
    EXPECT_EQ(t.cursor(), QPoint(acol::Code, 1));
    EXPECT_TRUE(focused);
    EXPECT_EQ(t.g.row(1).amount, "37.50") << "the amount follows the quantity of 1";
    EXPECT_TRUE(t.lookups.calls.contains("onhand M1@20"));

    // Within the stock, and rows without a location are never compared.
    t.at(1, acol::Quantity);
    t.enter("3");
    EXPECT_EQ(t.g.row(1).amount, "112.50");
    Grid e;
    for (const char* s : {"ZQ", "X1", "", "99"})
        e.enter(s);
    EXPECT_FALSE(e.lookups.calls.join(",").contains("onhand"));
    EXPECT_EQ(e.g.row(1).amount, "14850.00");

    // Nothing on hand: the quantity of 1 the refusal leaves is past the
    // stock too, so the row stays unpriced and the save asks for it.
    Grid none;
    none.lookups.onHand = 0;
    for (const char* s : {"PH", "M1", "", "1"})
        none.enter(s);
    EXPECT_EQ(none.g.row(1).quantity, "1");
    EXPECT_EQ(none.g.row(1).amount, "");
    cash::AssessmentEntry entry;
    entry.rows = {none.g.row(1)};
    const auto refusal = cash::checkAssessmentAmounts(entry);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "Please enter the quantity for the exam " + none.g.row(1).particular + ".");
}

TEST(AssessmentGrid, NewRowAfterTheLastOpenCellAndUpDownBounds) {
    Grid t;
    for (const char* s : {"ZQ", "X1", "", "2"})
        t.enter(s);
    EXPECT_EQ(t.g.RowCount(), 3);
    EXPECT_EQ(t.cursor(), QPoint(1, 2));
    // Enter on a later row's last open cell when it is not the last row
    // moves on without adding one.
    t.at(1, acol::Quantity);
    t.enter("2");
    EXPECT_EQ(t.g.RowCount(), 3);
    EXPECT_EQ(t.cursor(), QPoint(1, 2));
}

// The Type cell gives the row the price its look-up gave it, whatever the
// type and however it is chosen; Amount is left until the quantity.
TEST(AssessmentGrid, TypePrice) {
    struct Case { const char* name; const char* dept; const char* code; const char* price; };
    const Case cases[] = {
        {"exam", "ZQ", "X1", "150"},
        {"item", "PH", "M1", "37.5"},
        {"fee", "MD", "D1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid t;
        t.enter(c.dept);
        t.enter(c.code);
        t.g.updateRow(1, [](AssessmentRow& r) { r.amount = "999.00"; });
        for (const char* key : {"S", "R"}) {
            const auto type = t.g.cboEntry_KeyPress(QChar(key[0]).toLower());
            ASSERT_TRUE(type);
            t.g.cboEntry_Change(1, *type);
            EXPECT_EQ(t.g.row(1).type, *type);
            EXPECT_EQ(t.g.row(1).price, c.price) << key;
        }
        t.g.cboEntry_Click(1, "STAT");
        EXPECT_EQ(t.g.row(1).price, c.price) << "a pick";
        t.g.cboEntry_Change(1, "ROUTINE");   // entering the cell
        EXPECT_EQ(t.g.row(1).price, c.price) << "entering";
        EXPECT_EQ(t.g.row(1).amount, "999.00");
    }
    AssessmentGrid g;
    EXPECT_EQ(g.cboEntry_KeyPress('x'), std::nullopt);
    // A price the holiday rate raised is the row's price from then on.
    Grid h;
    h.enter("ZQ");
    h.enter("X1");
    h.g.updateRow(1, [](AssessmentRow& r) { r.listPrice = Money::fromCents(16500); });
    h.g.cboEntry_Change(1, "STAT");
    EXPECT_EQ(h.g.row(1).price, "165");
}

TEST(AssessmentGrid, FeeRowKeepsItsFeeWhenItsQuantityIsEntered) {
    Grid t;
    for (const char* s : {"HS", "H9", "", "2", "1000"})
        t.enter(s);
    EXPECT_EQ(t.g.row(1).fee, Money::fromInt(1000));
    t.at(1, acol::Quantity);
    t.enter("3");
    EXPECT_EQ(t.g.row(1).amount, "1000.00");
    EXPECT_EQ(t.g.row(1).quantity, "3");
    EXPECT_TRUE(t.g.row(1).price.isEmpty());
}

TEST(AssessmentGrid, TotalAndRowAmount) {
    AssessmentGrid g;
    g.updateRow(1, [](AssessmentRow& r) { r.price = "1234.5abc"; r.quantity = "+1"; });
    g.ComputeAssessmentRow();
    EXPECT_EQ(g.row(1).amount, "1234.50");
    QString shown;
    QObject::connect(&g, &AssessmentGrid::totalChanged, [&](const QString& t) { shown = t; });
    g.ComputeAssessmentTotal();
    EXPECT_EQ(shown, "1,234.50");
    // An emptied quantity counts none.
    g.updateRow(1, [](AssessmentRow& r) { r.quantity.clear(); });
    g.ComputeAssessmentRow();
    EXPECT_EQ(g.row(1).amount, "0.00");
}

TEST(AssessmentGrid, ColumnZeroEntered) {
    Grid t;
    t.at(1, 0);
    EXPECT_FALSE(t.g.takesEditor(0));
    t.g.enterKey();   // nothing to do there but move on
    EXPECT_TRUE(t.prompts.failures.isEmpty());
}

TEST(AssessmentGrid, DuplicatesAndUncalledProcedures) {
    AssessmentGrid g;
    g.updateRow(1, [](AssessmentRow& r) { r.dept = "PH"; r.code = "X1"; });
    g.model().append(AssessmentRow());
    g.enterCell(2, acol::Dept);
    g.updateRow(2, [](AssessmentRow& r) { r.dept = "ZQ"; r.code = "X1"; });
    // The current row's department decides, not the other row's.
    EXPECT_TRUE(g.IsDuplicateRow(2, "ZQ", "X1"));
    EXPECT_FALSE(g.IsDuplicateRow(2, "PH", "X1"));
    EXPECT_FALSE(g.IsDuplicateRow(2, "ZQ", "X2"));
    EXPECT_TRUE(g.IsNewItem("ZQ", "X1", 2));
    EXPECT_FALSE(g.IsNewItem("PH", "X1", 2));

    for (const char* yes : {"D1", " d2 ", "ns"})
        EXPECT_TRUE(AssessmentGrid::IsD1D2OrNS(yes)) << yes;
    for (const char* no : {"D3", "", "N S"})
        EXPECT_FALSE(AssessmentGrid::IsD1D2OrNS(no)) << no;

    Grid t;
    EXPECT_TRUE(t.g.ValidateRowDepartment("PH"));
    EXPECT_EQ(t.g.row(1).inventoryCode, "PH");
    EXPECT_EQ(t.g.row(1).location, "20");
    EXPECT_FALSE(t.g.ValidateRowDepartment("XX"));
}

} // namespace
} // namespace orvan::test
