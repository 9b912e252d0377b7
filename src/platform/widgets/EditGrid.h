#pragma once
// The editable grid of the charge forms: a view of a row model under the
// grid-control model the forms are written against.  Row 0 is the fixed
// caption row (the column list's headings) and column 0 a fixed column, in
// the fixed-cell look of FlexGrid, the caption row staying at the top while
// the rows under it scroll; cells are addressed by grid row and
// column, widths are in twips, and whole columns are locked or unlocked.
//
// Events, one per user action:
//   CellMoved   the user moved the cell cursor (keys or mouse); the program's
//               own writes of the cursor raise nothing;
//   CellChanged a committed edit changed a cell's text;
//   KeyEvent    Enter, on a cell or in its editor (after the edit is committed);
//   CellEdited  an edit ended by leaving the cell (Tab, arrows, the mouse or
//               the focus going elsewhere), or for a command that reads the
//               rows (endingForCommand); when its handler moves the cursor,
//               the move that ended the edit is dropped.
//   DeleteRowKey F3, with the current row: what a deletion means is the
//               owner's (the grid changes no row on its own).
//   LookupEvent the look-up key (setLookupKey, none by default) pressed on a
//               cell of a column given the TextEditor kind by SetCellEditor.
// Focus coming into the grid raises nothing.  The highlighted cell is always
// the current one, where typing opens the editor, even when a handler moved
// the cursor away from a clicked cell.
//
// Cells are edited by the program's one floating editor (FlexEditorLayer):
// F2, a typed key or a double-click opens it on the current cell, its text
// selected; Enter, Tab, Backtab, Up, Down, a click elsewhere or the focus
// leaving the grid commits it, Esc drops it, F3 drops it and raises
// DeleteRowKey; Left, Right, Home and End move its caret.  A list column's
// editor is a combo, whose Up and Down choose among its items.
#include "RowModel.h"
#include "platform/Money.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTableView>

namespace orvan::ui {

class EditGridModel;
class FlexEditorLayer;

class EditGrid : public QTableView {
    Q_OBJECT
public:
    enum EditorKind { ListEditor = 2, TextEditor = 3 };
    enum ColumnFormat { NumberFormat = 4 };

    explicit EditGrid(QWidget* parent = nullptr);
    ~EditGrid() override;

    // Shows `model` (not owned) after the fixed rows.
    void setRowModel(grid::RowModelBase* model);
    grid::RowModelBase* rowModel() const;

    int RowCount() const;
    int ColCount() const;
    int FixedRows() const;
    void setFixedRows(int n);
    int FixedCols() const;
    void setFixedCols(int n);

    int CurrentRow() const;
    int CurrentCol() const;
    void setCurrentRow(int row);
    void setCurrentCol(int col);
    void setCurrentCell(int row, int col);

    // Widths in twips, from column 0 on; columns left out keep the column list's.
    void SetColumnWidths(const QList<int>& twips);
    int ColumnWidth(int col) const;

    QString CellText(int row, int col) const;
    void SetCellText(int row, int col, const QString& text);
    // The editor of a cell's column (every row of a column edits alike):
    // TextEditor, or ListEditor with items each ended by CR LF.
    void SetCellEditor(int row, int col, int kind, const QString& items = {});
    int editorKind(int col) const;
    QStringList editorItems(int col) const;   // a list column's items
    void SetColumnFormat(int col, int format);
    void LockColumn(int col);
    void UnlockColumn(int col);
    bool isColumnLocked(int col) const { return m_locked.contains(col); }
    // The sum of a column's amounts over grid rows firstRow..lastRow.
    Money ColumnSum(int col, int firstRow, int lastRow) const;

    // The key (a Qt key) that raises LookupEvent; 0 for none.
    void setLookupKey(int key) { m_lookupKey = key; }
    int lookupKey() const { return m_lookupKey; }

    bool isEditing() const;
    QWidget* activeEditor() const;
    // Ends an open edit as the focus leaving the grid does (its text
    // written, CellEdited raised), for a command about to read the rows;
    // the current cell stays where it is.  Answers whether the edit stands:
    // a CellEdited handler that refuses it says so by refuseEdit().
    bool endOpenEdit();
    void refuseEdit();
    // While the events of an edit's end run: whether it ends for a command
    // that reads the rows (endOpenEdit, or the focus going to such a
    // command of the window), for owners whose rules differ then.
    bool endingForCommand() const { return m_endingForCommand; }
    // The cell's text when the last edit opened: what a refused edit puts back.
    QString editStartText() const { return m_editStartText; }
    // Whether the edit that ended last changed its cell's text, for a
    // CellEdited handler.
    bool editChangedText() const { return m_editChanged; }
    // While KeyEvent runs for Enter: whether Enter ended an open edit (not
    // pressed on a shut cell), for a handler that checks what was typed.
    bool enterEndedEdit() const { return m_enterEndedEdit; }
    // After a command that reads the rows was refused: the focus back on the
    // grid and the editor open on its current cell, as the refusal left it.
    void editAgain();

    QModelIndex indexAt(const QPoint& p) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void CellMoved();
    void CellEdited();
    void CellChanged();
    void KeyEvent(int& keyCode);
    void DeleteRowKey(int row);
    void LookupEvent();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void updateGeometries() override;

private:
    class Cells;
    bool openEditor();
    void cancelEdit();
    bool editEnded(int row, int col, bool enter);
    void userMoveTo(const QModelIndex& index);
    void applyWidths();
    void showNewRowWhole();
    // Widens each column to hold its heading and its widest value (the rule
    // of FlexGrid); past the grid's width it scrolls sideways.  A hidden
    // grid is fitted when it shows, in the font it is drawn in.
    void fitColumns(int first = 0, int last = -1, int firstCol = 0, int lastCol = -1);
    bool m_fitPending = false;
    int m_newRow = -1;   // the row last added at the bottom, kept whole in sight
    bool isFixed(const QModelIndex& i) const;

    EditGridModel* m_model;
    QHash<int, int> m_editorKinds;
    QSet<int> m_locked;
    QHash<int, int> m_widths;        // twips set by SetColumnWidths
    Cells* m_cells = nullptr;        // owned by the editor layer
    FlexEditorLayer* m_layer = nullptr;
    int m_lookupKey = 0;
    QString m_editStartText;
    bool m_editChanged = false;
    bool m_enterEndedEdit = false;
    bool m_userMove = false;
    bool m_editRefused = false;
    bool m_commandEnd = false;        // endOpenEdit is ending the edit
    bool m_endingForCommand = false;
    QPointer<QWidget> m_leaveToward;
    Qt::FocusReason m_leaveReason = Qt::OtherFocusReason;
    int m_programMoves = 0;          // cursor writes while an event's handler ran
    friend class EditGridModel;
};

} // namespace orvan::ui
