#pragma once
// The state of the one floating editor that a grid entry window lays over
// the current cell of its flex grid, apart from any widget: which cell it
// stands on, whether it is open, its text, and when that text reaches the
// cell.  The window sets its rules here (as data or as hooks); the editor
// layer (FlexEditorLayer) only places, shows and hides the editor and passes
// what the user does.  Nothing here decides for a window beyond its rules.
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace orvan::ui {

// When the editor's text is written into its cell.
enum class EditorWrite {
    EachChange,   // at each change of the text
    OnCommit,     // only on Enter; text not confirmed is dropped when the cell is left
    Never,        // never: the window takes the text from the events
    OnLeave,      // when the edit ends: on Enter, and when a key, the mouse or the
                  // focus leaves the cell; Esc drops it.  The edit ending closes the
                  // editor (see setLeaveHook for the window's events then)
};

// The editing keys of the grids' one editor (the floating editor here, over
// a flex grid or the editable grid), read from the keyboard by the one table
// `editorKeyOf`.  The floating editor takes the first six from its box
// unless its window names others (setKeyTaken), each switched on or off by
// its window.
enum class EditorKey { Enter, Escape, Up, Down, Home, End, Tab, Backtab, Left, Right, PageUp, PageDown, DeleteRow };

// The editing key a key code (Qt::Key) stands for, or nothing: Return and
// the keypad's Enter are Enter, F3 deletes the row.
std::optional<EditorKey> editorKeyOf(int key);

// What the editor needs of the grid's cells (the grid's model, or a test's).
class GridCells {
public:
    virtual ~GridCells() = default;
    virtual int rowCount() const = 0;
    virtual int colCount() const = 0;
    virtual int fixedRows() const = 0;
    virtual int fixedCols() const = 0;
    virtual QString cellText(int row, int col) const = 0;
    virtual void setCellText(int row, int col, const QString& text) = 0;
    // A hidden column: Tab and Backtab pass over it.
    virtual bool columnShown(int) const { return true; }
};

class FlexEditing : public QObject {
    Q_OBJECT
public:
    explicit FlexEditing(GridCells& cells, QObject* parent = nullptr);
    ~FlexEditing() override;

    // --- the window's rules ----------------------------------------------------
    void setWriteMode(EditorWrite mode) { m_write = mode; }
    EditorWrite writeMode() const { return m_write; }
    // Every key is on until the window turns it off.
    void setKeyEnabled(EditorKey key, bool on);
    bool keyEnabled(EditorKey key) const { return !m_keysOff.contains(int(key)); }
    // Which cells take the editor.  A fixed row or column never does; the
    // test decides for the others (no test: all of them).
    void setCellTest(std::function<bool(int row, int col)> test) { m_cellTest = std::move(test); }
    // The plain case of the test: columns that never take the editor.
    void setLockedColumns(const QSet<int>& cols);
    bool takesEditor(int row, int col) const;
    // The most characters the editor takes in a column (0: no limit); the
    // editor's box keeps it, a selection being replaced by what is typed.
    void setMaxLength(int col, int length) { m_maxLength[col] = length; }
    int maxLength(int col) const { return m_maxLength.value(col, 0); }
    // A typed character goes through the hook, which may change it
    // (upper-casing) or drop it (nothing), by the cell it is typed into.
    using KeyHook = std::function<std::optional<QChar>(int row, int col, QChar typed)>;
    void setKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }
    // The window's own step for Enter in a column, run after the cell is
    // written; a column without one moves to the window's next cell.
    void setEnterStep(int col, std::function<void(int row)> step) { m_enterSteps[col] = std::move(step); }
    // The window's next cell after Enter, or nothing to stay.
    void setNextCell(std::function<std::optional<QPoint>(int row, int col)> next) { m_nextCell = std::move(next); }
    // Off: entering a cell leaves the editor shut; it opens when asked
    // (reopen: a click, F2, a typed key), as an editable grid's does.
    void setOpensOnEntry(bool on) { m_opensOnEntry = on; }
    // Which keys the editor takes from its box (the others the box keeps,
    // Left and Right moving its caret): by default those `acts` names.  A
    // key taken beyond those `key` knows (PageUp, PageDown) is a move key
    // too: it moves by the move hook, and without one goes nowhere.
    void setKeyTaken(EditorKey key, bool taken);
    bool takesKey(EditorKey key) const;
    // The window's events when an edit ends (OnLeave), run once the text is
    // written and the editor shut, with the key that ended it (nothing: the
    // mouse or the focus).  It answers whether the key's move goes ahead:
    // false keeps the current cell where the window has it.
    using LeaveHook = std::function<bool(int row, int col, std::optional<EditorKey> how)>;
    void setLeaveHook(LeaveHook hook) { m_leaveHook = std::move(hook); }
    // Where a move key (Up, Down, Home, End, Tab, Backtab, Left, Right and
    // the keys taken beyond them) leads, by the window's own rule: a cell;
    // the cell the editor stands on, to stay with it open; or nothing, to
    // stay with it shut, its text kept.  Without a hook the editor's own
    // steps lead.
    using MoveHook = std::function<std::optional<QPoint>(EditorKey key, int row, int col)>;
    void setMoveHook(MoveHook hook) { m_moveHook = std::move(hook); }
    // Reopening on the cell it was shut on (a click on the current cell, or
    // the window's reopen) shows the text the editor held when it shut
    // rather than the cell's: typing not confirmed survives until the cell
    // is left.
    void setReopenKeepsText(bool on) { m_reopenKeepsText = on; }
    // On: Tab and Backtab pass over the cells that take no editor too (not
    // only over hidden columns), so the editor opens where they stop.
    void setTabToEditorCells(bool on) { m_tabToEditorCells = on; }

    // --- state -------------------------------------------------------------------
    int row() const { return m_row; }
    int col() const { return m_col; }
    bool isOpen() const { return m_open; }
    QString text() const { return m_text; }

    // --- what the layer reports -----------------------------------------------
    // The grid's current cell is now (row, col), moved by the user or by the
    // program: the editor leaves its cell and opens on the new one if that
    // takes it.  The same cell again changes nothing.
    void moveTo(int row, int col);
    // Opens the editor again on its cell (a click on the current cell).
    void reopen();
    // A double-click on the editor: true when the window takes it (listens
    // to doubleClicked), and the editor then does nothing of its own.
    bool doubleClick();
    // Opens the editor on a cell with the cell's text, whether or not it
    // stood there already, as a window does at its load once its cells are
    // filled.
    void openAt(int row, int col);
    // The editor's text changed (typing, pasting, a combo's choice).
    void edit(const QString& text);
    // A typed character after the key hook (nothing: dropped).
    std::optional<QChar> filterKey(QChar typed) const;
    // Whether the floating editor takes the key from its box by default
    // (Enter, Esc, Up, Down, Home, End); the others pass to the box or the
    // window.
    static bool acts(EditorKey key);
    // One of the editor's keys; true when it acted (it was on).  Besides
    // those `acts` names: Tab and Backtab step along the row, on to the next
    // row (or back), over hidden columns (and cells that take no editor,
    // when the window says so); Left and Right step one column;
    // DeleteRow shuts the editor without writing (the window deletes on
    // keyPressed); the keys taken beyond these move by the move hook.  A
    // key that leaves the cell ends the edit first (OnLeave).
    bool key(EditorKey key);
    // Ends the edit without a move, as the mouse or the focus leaving does:
    // OnLeave writes the text; the editor shuts.  The leave hook's answer
    // (true when no edit was open).
    bool endEdit(std::optional<EditorKey> how = std::nullopt);
    // Shuts the editor on its cell without writing, as Esc does.
    void cancel();

signals:
    void opened(int row, int col, const QString& text);   // show the editor there
    void closed();                                         // hide it
    void moved(int row, int col);         // a key moved the current cell: the grid follows
    void cellEntered(int row, int col);
    void cellLeft(int row, int col);
    void textChanged(int row, int col, const QString& text);
    void keyPressed(orvan::ui::EditorKey key);
    // Show the editor again on its cell as it was shut, its text untouched.
    void resumed(int row, int col);
    void doubleClicked(int row, int col);

private:
    void leave();
    void open();
    void write();
    std::optional<QPoint> step(EditorKey key) const;

    GridCells& m_cells;
    EditorWrite m_write = EditorWrite::OnCommit;
    QSet<int> m_keysOff;
    std::function<bool(int, int)> m_cellTest;
    QHash<int, int> m_maxLength;
    KeyHook m_keyHook;
    QHash<int, std::function<void(int)>> m_enterSteps;
    std::function<std::optional<QPoint>(int, int)> m_nextCell;
    LeaveHook m_leaveHook;
    QSet<int> m_keysTaken;
    QSet<int> m_keysNotTaken;
    bool m_opensOnEntry = true;
    MoveHook m_moveHook;
    bool m_reopenKeepsText = false;
    bool m_tabToEditorCells = false;
    int m_row = -1;
    int m_col = -1;
    bool m_open = false;
    QString m_text;
};

} // namespace orvan::ui
