// The floating editor's state over a grid's cells, without any widget.
#include "platform/widgets/FlexEditing.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <functional>
#include <QVector>

using orvan::ui::EditorKey;
using orvan::ui::EditorWrite;
using orvan::ui::FlexEditing;

namespace {

// Four rows (row 0 the heading) by four columns (column 0 fixed); a cell
// holds "row,col" to start with.
class TableCells : public orvan::ui::GridCells {
public:
    TableCells() {
        for (int r = 0; r < 4; ++r) {
            QStringList row;
            for (int c = 0; c < 4; ++c)
                row << QStringLiteral("%1,%2").arg(r).arg(c);
            m_rows << row;
        }
    }
    int rowCount() const override { return int(m_rows.size()); }
    int colCount() const override { return 4; }
    int fixedRows() const override { return 1; }
    int fixedCols() const override { return 1; }
    QString cellText(int row, int col) const override { return m_rows[row][col]; }
    void setCellText(int row, int col, const QString& text) override { m_rows[row][col] = text; }
private:
    QVector<QStringList> m_rows;
};

// Counts the emissions of one signal.
struct Spy {
    template <class Signal>
    Spy(FlexEditing* e, Signal signal) {
        QObject::connect(e, signal, e, [this] { ++n; });
    }
    int count() const { return n; }
    void clear() { n = 0; }
    int n = 0;
};

enum class Leave { Click, Enter, ArrowDown, Escape };

TEST(FlexEditing, WritingByModeAndAction) {
    struct Case {
        const char* name;
        EditorWrite mode;
        Leave action;
        const char* whileTyping;   // the cell's text after typing "12"
        const char* after;         // the cell's text after the action
    };
    const Case cases[] = {
        {"each change, click", EditorWrite::EachChange, Leave::Click, "12", "12"},
        {"each change, Enter", EditorWrite::EachChange, Leave::Enter, "12", "12"},
        {"each change, arrow", EditorWrite::EachChange, Leave::ArrowDown, "12", "12"},
        {"each change, Esc", EditorWrite::EachChange, Leave::Escape, "12", "12"},
        {"on commit, click", EditorWrite::OnCommit, Leave::Click, "1,1", "1,1"},
        {"on commit, Enter", EditorWrite::OnCommit, Leave::Enter, "1,1", "12"},
        {"on commit, arrow", EditorWrite::OnCommit, Leave::ArrowDown, "1,1", "1,1"},
        {"on commit, Esc", EditorWrite::OnCommit, Leave::Escape, "1,1", "1,1"},
        {"never, click", EditorWrite::Never, Leave::Click, "1,1", "1,1"},
        {"never, Enter", EditorWrite::Never, Leave::Enter, "1,1", "1,1"},
        {"never, arrow", EditorWrite::Never, Leave::ArrowDown, "1,1", "1,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableCells cells;
        FlexEditing e(cells);
        e.setWriteMode(c.mode);
        Spy texts(&e, &FlexEditing::textChanged);
        e.moveTo(1, 1);
        ASSERT_TRUE(e.isOpen());
        EXPECT_EQ(e.text(), QStringLiteral("1,1"));
        e.edit(QStringLiteral("1"));
        e.edit(QStringLiteral("12"));
        EXPECT_EQ(texts.count(), 2) << "the text-changed event is raised in every mode";
        EXPECT_EQ(cells.cellText(1, 1), QString::fromLatin1(c.whileTyping));
        switch (c.action) {
        case Leave::Click: e.moveTo(2, 2); break;
        case Leave::Enter: e.key(EditorKey::Enter); break;
        case Leave::ArrowDown: e.key(EditorKey::Down); break;
        case Leave::Escape: e.key(EditorKey::Escape); break;
        }
        EXPECT_EQ(cells.cellText(1, 1), QString::fromLatin1(c.after));
        // Coming back, the editor shows what the cell holds.
        e.moveTo(3, 3);
        e.moveTo(1, 1);
        EXPECT_EQ(e.text(), QString::fromLatin1(c.after));
    }
}

TEST(FlexEditing, KeysOnAndOff) {
    struct Case {
        const char* name;
        EditorKey key;
        int row, col;             // where the editor stands
        int toRow, toCol;         // where the key leads with the key on
        bool opensAfter;          // the editor open after the key, on
    };
    // Column 2 takes no editor.
    const Case cases[] = {
        {"Up", EditorKey::Up, 2, 1, 1, 1, true},
        {"Up on the first data row", EditorKey::Up, 1, 1, 1, 1, true},
        {"Down", EditorKey::Down, 2, 3, 3, 3, true},
        {"Down on the last row", EditorKey::Down, 3, 1, 3, 1, true},
        {"Home passes over a locked cell", EditorKey::Home, 1, 3, 1, 1, true},
        {"Home at the first column", EditorKey::Home, 1, 1, 1, 1, true},
        {"End passes over a locked cell", EditorKey::End, 2, 1, 2, 3, true},
        {"End at the last column", EditorKey::End, 2, 3, 2, 3, true},
        {"Esc hides the editor", EditorKey::Escape, 1, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (on ? " (on)" : " (off)"));
            TableCells cells;
            FlexEditing e(cells);
            e.setLockedColumns({2});
            e.setKeyEnabled(c.key, on);
            Spy moved(&e, &FlexEditing::moved);
            Spy keys(&e, &FlexEditing::keyPressed);
            e.moveTo(c.row, c.col);
            e.edit(QStringLiteral("typed"));
            EXPECT_EQ(e.key(c.key), on);
            EXPECT_EQ(keys.count(), 1) << "the key event is raised either way";
            if (on) {
                EXPECT_EQ(e.row(), c.toRow);
                EXPECT_EQ(e.col(), c.toCol);
                EXPECT_EQ(e.isOpen(), c.opensAfter);
                EXPECT_EQ(moved.count(), (c.toRow != c.row || c.toCol != c.col) ? 1 : 0);
            } else {
                EXPECT_EQ(e.row(), c.row);
                EXPECT_EQ(e.col(), c.col);
                EXPECT_TRUE(e.isOpen());
                EXPECT_EQ(e.text(), QStringLiteral("typed"));
                EXPECT_EQ(moved.count(), 0);
            }
            EXPECT_EQ(cells.cellText(c.row, c.col), QStringLiteral("%1,%2").arg(c.row).arg(c.col));
        }
    }
}

// Enter and the writing are switches of their own: Enter off keeps the text
// out of the cell even when only a commit writes it.
TEST(FlexEditing, EnterOffCommitsNothing) {
    TableCells cells;
    FlexEditing e(cells);
    e.setKeyEnabled(EditorKey::Enter, false);
    e.moveTo(1, 1);
    e.edit(QStringLiteral("9"));
    EXPECT_FALSE(e.key(EditorKey::Enter));
    EXPECT_EQ(cells.cellText(1, 1), QStringLiteral("1,1"));
    EXPECT_TRUE(e.isOpen());
}

TEST(FlexEditing, WhichCellsTakeTheEditor) {
    TableCells cells;
    // As a pharmacy request's quantity: no editor on a row whose code is "00".
    cells.setCellText(2, 1, QStringLiteral("00"));
    FlexEditing e(cells);
    e.setCellTest([&cells](int row, int col) { return col != 3 || cells.cellText(row, 1) != QLatin1String("00"); });
    Spy opened(&e, &FlexEditing::opened);
    Spy entered(&e, &FlexEditing::cellEntered);
    e.moveTo(1, 3);
    EXPECT_TRUE(e.isOpen());
    e.moveTo(2, 3);
    EXPECT_FALSE(e.isOpen());
    EXPECT_EQ(entered.count(), 2) << "a cell without the editor is still entered";
    EXPECT_EQ(opened.count(), 1);

    // A locked column.
    e.setLockedColumns({2});
    EXPECT_FALSE(e.takesEditor(1, 2));
    EXPECT_TRUE(e.takesEditor(1, 3));
    e.moveTo(1, 2);
    EXPECT_FALSE(e.isOpen());

    // The fixed column 0, entered by the program: no editor, nothing raised.
    e.moveTo(1, 1);
    opened.clear();
    entered.clear();
    Spy left(&e, &FlexEditing::cellLeft);
    e.moveTo(1, 0);
    EXPECT_FALSE(e.isOpen());
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(entered.count(), 0);
    EXPECT_EQ(left.count(), 1) << "only the cell it came from is left";
    e.moveTo(0, 2);
    EXPECT_EQ(entered.count(), 0);
    EXPECT_EQ(left.count(), 1) << "leaving a fixed cell raises nothing either";
}

TEST(FlexEditing, KeyHookLengthAndTheWindowsSteps) {
    TableCells cells;
    FlexEditing e(cells);
    e.setKeyHook([](int, int col, QChar ch) -> std::optional<QChar> {
        if (col == 3)
            return ch.isDigit() ? std::optional<QChar>(ch) : std::nullopt;
        return ch.toUpper();
    });
    e.setMaxLength(1, 3);
    e.moveTo(1, 1);
    EXPECT_EQ(e.filterKey(QLatin1Char('a')), QChar(QLatin1Char('A')));
    EXPECT_EQ(e.maxLength(1), 3);
    EXPECT_EQ(e.maxLength(2), 0);
    e.moveTo(1, 3);
    EXPECT_EQ(e.filterKey(QLatin1Char('x')), std::nullopt);
    EXPECT_EQ(e.filterKey(QLatin1Char('7')), QChar(QLatin1Char('7')));

    // Enter: the window's next cell, or its own step for the column.
    e.setNextCell([](int row, int col) -> std::optional<QPoint> {
        return col < 3 ? QPoint(col + 1, row) : QPoint(1, row + 1);
    });
    QVector<int> stepped;
    e.setEnterStep(2, [&](int row) { stepped << row; });
    e.key(EditorKey::Enter);
    EXPECT_EQ(e.row(), 2);
    EXPECT_EQ(e.col(), 1);
    e.key(EditorKey::Enter);
    EXPECT_EQ(e.col(), 2);
    e.key(EditorKey::Enter);
    EXPECT_EQ(stepped, QVector<int>{2});
    EXPECT_EQ(e.col(), 2) << "the column's own step replaces the move";
}

// A window's own move rule: the keys it takes beyond the editor's (PageUp)
// move by it as the others do; the same cell keeps the editor open, no cell
// shuts it with its text kept for a reopen.
TEST(FlexEditing, MoveHookKeysAndReopenWithTheTextHeld) {
    struct Case {
        const char* name;
        EditorKey key;
        int toRow, toCol;     // where the editor stands after the key
        bool open;
    };
    // From (2,1): PageUp to row 1, Down nowhere (shut), End stays open.
    const Case cases[] = {
        {"PageUp moves by the hook", EditorKey::PageUp, 1, 1, true},
        {"Down leads nowhere: shut", EditorKey::Down, 2, 1, false},
        {"End stays on its cell, open", EditorKey::End, 2, 1, true},
        {"Up as the hook says, not a row up", EditorKey::Up, 3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableCells cells;
        FlexEditing e(cells);
        e.setKeyTaken(EditorKey::PageUp, true);
        e.setReopenKeepsText(true);
        e.setMoveHook([](EditorKey key, int row, int col) -> std::optional<QPoint> {
            switch (key) {
            case EditorKey::PageUp: return QPoint(col, 1);
            case EditorKey::Up: return QPoint(3, 3);
            case EditorKey::Down: return std::nullopt;
            default: return QPoint(col, row);
            }
        });
        Spy moved(&e, &FlexEditing::moved);
        Spy resumed(&e, &FlexEditing::resumed);
        e.moveTo(2, 1);
        e.edit(QStringLiteral("typed"));
        EXPECT_TRUE(e.key(c.key));
        EXPECT_EQ(e.row(), c.toRow);
        EXPECT_EQ(e.col(), c.toCol);
        EXPECT_EQ(e.isOpen(), c.open);
        EXPECT_EQ(moved.count(), (c.toRow != 2 || c.toCol != 1) ? 1 : 0);
        if (!c.open) {
            e.reopen();
            EXPECT_TRUE(e.isOpen());
            EXPECT_EQ(resumed.count(), 1) << "shown again as it was shut";
            EXPECT_EQ(e.text(), QStringLiteral("typed"));
        }
        EXPECT_EQ(cells.cellText(2, 1), QStringLiteral("2,1")) << "no move writes";
    }
    // Without the window's say PageUp is no key of the editor's.
    TableCells cells;
    FlexEditing e(cells);
    e.moveTo(2, 1);
    EXPECT_FALSE(e.takesKey(EditorKey::PageUp));
    EXPECT_FALSE(e.key(EditorKey::PageUp));
    EXPECT_EQ(e.row(), 2);
}

// An editable grid's way: the editor opens when asked, and its edit ends
// (written, the editor shut, the window's events run) when its cell is left,
// by a key, the mouse, the focus or the program; Esc and F3 drop it.  The
// window's events may keep the cell: the key's move is then dropped.
TEST(FlexEditing, EditsThatEndWhenTheirCellIsLeft) {
    // Column 2 hidden: Tab and Backtab pass over it.
    struct HiddenTwo : TableCells {
        bool columnShown(int col) const override { return col != 2; }
    };
    struct Case {
        const char* name;
        int row, col;               // where the editor opens
        std::function<void(FlexEditing&)> action;
        bool windowKeepsTheCell;    // the window's answer to the end
        const char* written;        // the starting cell's text after
        const char* ended;          // how the window was told it ended ("" none)
        int toRow, toCol;
    };
    auto press = [](EditorKey k) { return [k](FlexEditing& e) { e.key(k); }; };
    const Case cases[] = {
        {"Enter", 1, 1, press(EditorKey::Enter), false, "typed", "Enter", 1, 1},
        {"Tab passes a hidden column", 1, 1, press(EditorKey::Tab), false, "typed", "Tab", 1, 3},
        {"Tab on to the next row", 1, 3, press(EditorKey::Tab), false, "typed", "Tab", 2, 1},
        {"Tab at the last cell", 3, 3, press(EditorKey::Tab), false, "typed", "Tab", 3, 3},
        {"Backtab back a row", 2, 1, press(EditorKey::Backtab), false, "typed", "Backtab", 1, 3},
        {"Down", 1, 3, press(EditorKey::Down), false, "typed", "Down", 2, 3},
        {"the window keeps the cell", 1, 1, press(EditorKey::Tab), true, "typed", "Tab", 1, 1},
        {"the mouse or the focus", 1, 1, [](FlexEditing& e) { e.endEdit(); }, false, "typed", "none", 1, 1},
        {"a move by the program", 1, 1, [](FlexEditing& e) { e.moveTo(2, 3); }, false, "typed", "", 2, 3},
        {"Esc", 1, 1, press(EditorKey::Escape), false, "1,1", "", 1, 1},
        {"F3", 1, 1, press(EditorKey::DeleteRow), false, "1,1", "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenTwo cells;
        FlexEditing e(cells);
        e.setWriteMode(EditorWrite::OnLeave);
        e.setOpensOnEntry(false);
        QString ended;
        e.setLeaveHook([&](int row, int col, std::optional<EditorKey> how) {
            EXPECT_EQ(cells.cellText(row, col), QStringLiteral("typed")) << "written before the window hears of it";
            EXPECT_FALSE(e.isOpen());
            ended = !how ? QStringLiteral("none")
                         : QStringList{"Enter", "Escape", "Up", "Down", "Home", "End", "Tab", "Backtab"}.value(int(*how));
            return !c.windowKeepsTheCell;
        });
        e.moveTo(c.row, c.col);
        EXPECT_FALSE(e.isOpen()) << "entering opens nothing";
        e.reopen();
        ASSERT_TRUE(e.isOpen());
        e.edit(QStringLiteral("typed"));
        EXPECT_EQ(cells.cellText(c.row, c.col), QStringLiteral("%1,%2").arg(c.row).arg(c.col));
        c.action(e);
        EXPECT_EQ(cells.cellText(c.row, c.col), QString::fromLatin1(c.written));
        EXPECT_EQ(ended, QString::fromLatin1(c.ended));
        EXPECT_FALSE(e.isOpen()) << "shut after the edit, wherever it went";
        EXPECT_EQ(e.row(), c.toRow);
        EXPECT_EQ(e.col(), c.toCol);
    }
}

// The keys a window takes from the box: by default those the editor acts
// on; an editable grid takes Tab, Backtab and F3 and leaves Home and End to
// the caret.
TEST(FlexEditing, TheKeysTakenFromTheBox) {
    TableCells cells;
    FlexEditing e(cells);
    EXPECT_TRUE(e.takesKey(EditorKey::Home));
    EXPECT_FALSE(e.takesKey(EditorKey::Tab));
    e.setKeyTaken(EditorKey::Tab, true);
    e.setKeyTaken(EditorKey::Home, false);
    EXPECT_TRUE(e.takesKey(EditorKey::Tab));
    EXPECT_FALSE(e.takesKey(EditorKey::Home));
    EXPECT_FALSE(e.takesKey(EditorKey::Left));
}

// The one table of editing keys every grid editor reads: the key each code
// stands for, and which of them the floating editor acts on itself.
TEST(EditorKeys, OneTableForEveryGridEditor) {
    struct Case { int code; std::optional<EditorKey> key; bool floatingActs; };
    const Case cases[] = {
        {Qt::Key_Return, EditorKey::Enter, true},     {Qt::Key_Enter, EditorKey::Enter, true},
        {Qt::Key_Escape, EditorKey::Escape, true},    {Qt::Key_Up, EditorKey::Up, true},
        {Qt::Key_Down, EditorKey::Down, true},        {Qt::Key_Home, EditorKey::Home, true},
        {Qt::Key_End, EditorKey::End, true},          {Qt::Key_Tab, EditorKey::Tab, false},
        {Qt::Key_Backtab, EditorKey::Backtab, false}, {Qt::Key_Left, EditorKey::Left, false},
        {Qt::Key_Right, EditorKey::Right, false},     {Qt::Key_PageUp, EditorKey::PageUp, false},
        {Qt::Key_PageDown, EditorKey::PageDown, false}, {Qt::Key_F3, EditorKey::DeleteRow, false},
        {Qt::Key_A, std::nullopt, false},             {Qt::Key_F1, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(orvan::ui::editorKeyOf(c.code), c.key);
        if (c.key) {
            EXPECT_EQ(FlexEditing::acts(*c.key), c.floatingActs);
        }
    }
}

} // namespace
