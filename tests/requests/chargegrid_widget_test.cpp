// The charge grid control under the offscreen platform: keys typed into it,
// its editors, and the rules' messages answered through the UI service.
#include "ChargeGridFakes.h"
#include "GridFit.h"
#include "ScriptedUi.h"
#include "platform/Money.h"
#include "requests/ChargeGridWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace orvan::test {
namespace {

namespace col = requests::col;

class ChargeGridWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        rules.setLookups(&lookups);
        rules.setSite({QStringLiteral("TM"), QStringLiteral("RU")});
        grid.attach(&rules);
        grid.resize(900, 300);
        grid.show();
        QObject::connect(&grid, &ui::EditGrid::CellMoved, [this] { events << QStringLiteral("CellMoved"); });
        QObject::connect(&grid, &ui::EditGrid::CellEdited, [this] { events << QStringLiteral("CellEdited"); });
        QObject::connect(&grid, &ui::EditGrid::CellChanged, [this] { events << QStringLiteral("CellChanged"); });
        QObject::connect(&grid, &ui::EditGrid::KeyEvent, [this](int&) { events << QStringLiteral("KeyEvent"); });
    }

    QWidget* target() { return grid.activeEditor() ? grid.activeEditor() : static_cast<QWidget*>(&grid); }

    void key(int k, const QString& text = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(target(), &press);
    }
    void typeText(const QString& text) {
        for (QChar c : text)
            key(c.toUpper().unicode(), QString(c));
    }
    void enter() { key(Qt::Key_Return, QStringLiteral("\r")); }
    void tab() { key(Qt::Key_Tab, QStringLiteral("\t")); }

    ScriptedUi ui;
    FakeLookups lookups;
    requests::ChargeGrid rules;
    requests::ChargeGridWidget grid;
    QStringList events;
};

TEST_F(ChargeGridWidgetTest, ShowsTheCaptionRowAndTheColumnList) {
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.ColCount(), 15);
    EXPECT_EQ(grid.CellText(0, col::Description), QStringLiteral("Examimantion Description"));
    EXPECT_EQ(grid.ColumnWidth(col::Description), 4005);   // 267 pixels
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.CurrentCol(), col::Dept);
    EXPECT_TRUE(grid.isColumnLocked(col::Amount));
    EXPECT_FALSE(grid.isColumnLocked(col::Quantity));
}

// A paid receipt's row takes no typing in Dept., Code or Quantity: what was
// paid is charged as paid.  A row that is not paid takes it.
TEST_F(ChargeGridWidgetTest, APaidRowTakesNoKeysInItsDeptCodeAndQuantity) {
    requests::ChargeRow paid;
    paid.dept = QStringLiteral("ZQ");
    paid.code = QStringLiteral("ABG");
    paid.quantity = QStringLiteral("2");
    paid.amount = Money::fromInt(2400);
    rules.model().setRows({paid, requests::ChargeRow()});
    rules.mblnPaidRows = true;
    for (int c : {col::Dept, col::Code, col::Quantity}) {
        SCOPED_TRACE(c);
        rules.setCurrentCell(1, c);
        const QString before = grid.CellText(1, c);
        typeText(QStringLiteral("9"));
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(grid.CellText(1, c), before);
        rules.setCurrentCell(2, c);
        EXPECT_FALSE(grid.isColumnLocked(c)) << "the next row is no paid row";
    }
}

TEST_F(ChargeGridWidgetTest, TypingAndEnterRunTheRowsLookUps) {
    typeText(QStringLiteral("ZQ"));
    ASSERT_TRUE(grid.isEditing());
    enter();
    EXPECT_EQ(events, (QStringList{"CellChanged", "KeyEvent"}));
    EXPECT_EQ(grid.CurrentCol(), col::Code);          // the rules moved it: no CellMoved
    EXPECT_EQ(grid.CellText(1, col::Description), QStringLiteral("RESPIRATORY THERAPY"));
    typeText(QStringLiteral("A1"));
    enter();
    EXPECT_EQ(lookups.calls, (QStringList{"ValidateRevenue(ZQ)", "LookupItemCode(A1)"}));
    EXPECT_EQ(grid.CellText(1, col::Amount), QStringLiteral("450.00"));
    EXPECT_EQ(grid.RowCount(), 3);                    // the next row waits
    EXPECT_EQ(grid.ColumnSum(col::Amount, 1, grid.RowCount() - 1), Money::fromInt(450));
}

TEST_F(ChargeGridWidgetTest, TabEndsTheEditAndTheHandlersMoveWins) {
    typeText(QStringLiteral("ZQ"));
    tab();
    EXPECT_EQ(events, (QStringList{"CellChanged", "CellEdited"}));
    EXPECT_EQ(grid.CurrentCol(), col::Code);
    events.clear();
    typeText(QStringLiteral("A1"));
    tab();                                            // the full exam list picks A1; the cursor goes to Type
    EXPECT_EQ(lookups.calls.back(), QStringLiteral("LookupItemCode()"));
    EXPECT_EQ(grid.CurrentCol(), col::Type);
    events.clear();
    tab();                                            // no edit: a plain move
    EXPECT_EQ(events, QStringList{"CellMoved"});
    EXPECT_EQ(grid.CurrentCol(), col::Price);
}

TEST_F(ChargeGridWidgetTest, TheTypeColumnEditsWithAPickList) {
    rules.setCurrentCell(1, col::Type);
    key(Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(grid.activeEditor());
    ASSERT_NE(box, nullptr);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    EXPECT_EQ(items, (QStringList{"ROUTINE", "STAT"}));
    box->setCurrentIndex(1);
    tab();
    EXPECT_EQ(grid.CellText(1, col::Type), QStringLiteral("STAT"));
    EXPECT_EQ(grid.CurrentCol(), col::Quantity);      // the Type step moves on to the quantity
    // Every row edits its type alike.
    rules.updateRow(1, [](requests::ChargeRow& r) { r.code = "A1"; });
    rules.setCurrentCell(2, col::Type);
    key(Qt::Key_F2);
    EXPECT_NE(qobject_cast<QComboBox*>(grid.activeEditor()), nullptr);
}

TEST_F(ChargeGridWidgetTest, LockedColumnsOpenNoEditorUntilUnlocked) {
    rules.setCurrentCell(1, col::Amount);
    typeText(QStringLiteral("5"));
    EXPECT_FALSE(grid.isEditing());
    rules.UnlockColumn(col::Amount);
    typeText(QStringLiteral("5"));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(grid.activeEditor()) != nullptr);
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.CellText(1, col::Amount), QString());
}

// A row given the longest exam name while an editor is open on a cell to
// its right: the name's column widens to hold it, the grid scrolls
// sideways, and the editor stays on its cell with what was typed.
TEST_F(ChargeGridWidgetTest, AColumnWidensUnderAnOpenEditor) {
    rules.setCurrentCell(1, col::Quantity);
    typeText(QStringLiteral("2"));
    ASSERT_TRUE(grid.isEditing());
    rules.SetCellText(1, col::Description, QStringLiteral("SPIROMETRY (PULMONARY FUNCTION TEST)"));
    QApplication::processEvents();
    expectGridFits(grid);
    const QRect cell(grid.viewport()->mapToGlobal(grid.visualRect(grid.model()->index(1, col::Quantity)).topLeft()),
                     grid.visualRect(grid.model()->index(1, col::Quantity)).size());
    QWidget* editor = grid.activeEditor();
    ASSERT_NE(editor, nullptr);
    const QRect at(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    EXPECT_TRUE(cell.contains(at.center())) << "editor at " << at.x() << " cell at " << cell.x();
    EXPECT_LE(std::abs(at.left() - cell.left()), 2);
    enter();
    EXPECT_EQ(grid.CellText(1, col::Quantity), QStringLiteral("2"));
    EXPECT_EQ(grid.CellText(1, col::Description), QStringLiteral("SPIROMETRY (PULMONARY FUNCTION TEST)"));
}

// The entry row added at the bottom as a long exam name widens its column
// past the grid: the horizontal scroll bar that comes with it does not
// cover the new row, which is scrolled into sight whole.
TEST_F(ChargeGridWidgetTest, ARowAddedAtTheBottomShowsWhole) {
    lookups.exams[QStringLiteral("S1")] = {
        QStringLiteral("SPIROMETRY (PULMONARY FUNCTION TEST) WITH BRONCHODILATOR RESPONSE AND DIFFUSING CAPACITY"),
        Money::fromInt(1800)};
    for (int r = 1; r <= 6; ++r)
        rules.updateRow(r, [r](requests::ChargeRow& x) {
            x.dept = QStringLiteral("ZQ");
            x.code = QStringLiteral("X%1").arg(r);
        });
    // Room for the rows and the one to come, not a pixel more.
    const int rows = grid.model()->rowCount();
    grid.resize(900, grid.height() - grid.viewport()->height() + grid.rowHeight(1) * (rows + 1));
    QApplication::processEvents();
    ASSERT_FALSE(grid.horizontalScrollBar()->isVisible());
    rules.setCurrentCell(rows - 1, col::Dept);
    typeText(QStringLiteral("ZQ"));
    enter();
    typeText(QStringLiteral("S1"));
    enter();
    QApplication::processEvents();
    ASSERT_EQ(grid.model()->rowCount(), rows + 1) << "the next row waits";
    ASSERT_TRUE(grid.horizontalScrollBar()->isVisible()) << "the name widens its column past the grid";
    const QRect added = grid.visualRect(grid.model()->index(rows, col::Dept));
    EXPECT_GE(added.top(), 0);
    EXPECT_LE(added.bottom(), grid.viewport()->height() - 1) << "the new row lies under the scroll bar";
}

TEST_F(ChargeGridWidgetTest, MessagesGoThroughTheUiService) {
    rules.updateRow(1, [](requests::ChargeRow& r) { r.dept = "ZQ"; r.code = "A1"; });
    rules.updateRow(2, [](requests::ChargeRow& r) { r.dept = "ZQ"; });
    rules.setCurrentCell(2, col::Code);
    typeText(QStringLiteral("A1"));
    enter();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("You have already entered that item."));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
}

TEST_F(ChargeGridWidgetTest, F3DeletesTheCurrentRowButNotTheEntryRow) {
    rules.updateRow(1, [](requests::ChargeRow& r) { r.dept = "ZQ"; r.code = "A1"; r.amount = Money::fromInt(450); });
    rules.updateRow(2, [](requests::ChargeRow& r) { r.dept = "ZQ"; r.code = "E1"; r.amount = Money::fromInt(900); });
    ASSERT_EQ(grid.RowCount(), 4);
    rules.setCurrentCell(3, col::Dept);
    key(Qt::Key_F3);
    EXPECT_EQ(grid.RowCount(), 4);
    rules.setCurrentCell(1, col::Code);
    key(Qt::Key_F3);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.CellText(1, col::Code), QStringLiteral("E1"));
    EXPECT_EQ(rules.totalText(), QStringLiteral("900.00"));
    EXPECT_EQ(grid.CurrentRow(), 1);
}

TEST_F(ChargeGridWidgetTest, ProgramMovesAndFocusRaiseNothing) {
    rules.setCurrentCell(1, col::Quantity);
    grid.setCurrentCell(1, col::Type);
    grid.setFocus();
    EXPECT_TRUE(events.isEmpty());
    key(Qt::Key_Left);                                // the user's move
    EXPECT_EQ(events, QStringList{"CellMoved"});
    EXPECT_EQ(grid.CurrentCol(), col::Dept);          // Description sends it on to the department
    EXPECT_EQ(rules.CurrentCol(), col::Dept);
}

TEST_F(ChargeGridWidgetTest, AClickEndsAnEditLikeTab) {
    auto click = [this](int row, int col) {
        const QPoint at = grid.visualRect(grid.model()->index(row, col)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
    };
    typeText(QStringLiteral("ZQ"));
    click(1, col::Quantity);
    EXPECT_EQ(events, (QStringList{"CellChanged", "CellEdited"}));
    EXPECT_EQ(grid.CurrentCol(), col::Code);          // the department step's move wins over the click
    events.clear();
    click(1, col::Quantity);
    EXPECT_EQ(events, QStringList{"CellMoved"});
    EXPECT_EQ(grid.CurrentCol(), col::Quantity);
    click(0, col::Type);                              // the caption row takes no cursor
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.CurrentCol(), col::Quantity);
}

// After a refused department a click elsewhere is sent back to the
// department: the highlight goes with it, so what is typed next lands in the
// cell the user sees.  An accepted department then lets the clicks through.
TEST_F(ChargeGridWidgetTest, TheHighlightIsWhereTypingGoes) {
    auto click = [this](int row, int col) {
        const QPoint at = grid.visualRect(grid.model()->index(row, col)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &release);
    };
    auto highlighted = [this] {
        const QModelIndexList s = grid.selectionModel()->selectedIndexes();
        return s.size() == 1 ? QPoint(s[0].column(), s[0].row()) : QPoint(-1, -1);
    };
    typeText(QStringLiteral("XX"));
    enter();
    ASSERT_EQ(grid.CurrentCol(), col::Dept);
    click(1, col::Quantity);
    EXPECT_EQ(grid.CurrentCol(), col::Dept);
    EXPECT_EQ(highlighted(), QPoint(col::Dept, 1));
    typeText(QStringLiteral("ZQ"));
    enter();
    EXPECT_EQ(grid.CellText(1, col::Dept), QStringLiteral("ZQ"));
    EXPECT_EQ(grid.CurrentCol(), col::Code);
    EXPECT_EQ(highlighted(), QPoint(col::Code, 1));
    click(1, col::Quantity);
    EXPECT_EQ(grid.CurrentCol(), col::Quantity);
    EXPECT_EQ(highlighted(), QPoint(col::Quantity, 1));
}

TEST_F(ChargeGridWidgetTest, TheCursorStaysOffTheFixedCells) {
    rules.setCurrentCell(1, col::Dept);
    key(Qt::Key_Left);
    key(Qt::Key_Up);
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.CurrentCol(), col::Dept);
    EXPECT_TRUE(events.isEmpty());
}

} // namespace
} // namespace orvan::test
