#pragma once
// The one floating editor of the grids: a text box (or, on a column the
// window gives one, a combo) laid over the current cell of a flex grid or of
// any grid that shows itself to it as an EditorGrid (the editable grid).  The
// layer places, shows and hides it and passes what the user does to its
// FlexEditing state, where the window's rules are; it decides nothing for a
// window.
//
//     FlexEditorLayer editor(grid);
//     editor.editing().setWriteMode(EditorWrite::OnCommit);
//     editor.editing().setLockedColumns({1, 4});
//     editor.setInset(25, 20);
//     connect(&editor.editing(), &FlexEditing::textChanged, ...);
//
// A window whose form lays out its own box and the buttons beside it hands
// them over (setTextBox, setSideWidget) and keeps their names.
#include "FlexEditing.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;
class QWidget;

namespace orvan::ui {

class FlexGrid;

// What the floating editor needs of the grid it floats over, beside its
// cells: the widget the editor is a child of, where a cell is in that
// widget's pixels, and the current cell, with its moves.
class EditorGrid : public QObject, public GridCells {
    Q_OBJECT
public:
    virtual QWidget* widget() const = 0;
    virtual QRect cellRect(int row, int col) const = 0;
    // (column, row); (-1, -1) for none.
    virtual QPoint currentCell() const = 0;
    // The editor's move of the current cell (a key that moved it).
    virtual void setCurrentCell(int row, int col) = 0;
    // Scrolls the grid so that the cell is in sight.
    virtual void showCell(int row, int col) = 0;
    // Where scrolling cells are seen, in the widget's pixels (below the
    // captions that stay at the top).
    virtual QRect sight() const = 0;

signals:
    // The current cell moved, by the user or by the program.
    void cellEntered(int row, int col);
    // A click on a cell.
    void cellClicked(int row, int col);
    // The cells moved under the editor (a scroll, a column resized): it is
    // placed again over its cell.
    void cellsMoved();
};

class FlexEditorLayer : public QObject {
    Q_OBJECT
public:
    explicit FlexEditorLayer(FlexGrid* grid);
    // Over another grid; the layer keeps `grid`.
    explicit FlexEditorLayer(std::unique_ptr<EditorGrid> grid);
    ~FlexEditorLayer() override;

    FlexEditing& editing() { return *m_editing; }
    QLineEdit* textBox() const { return m_text; }
    QComboBox* comboBox() const { return m_combo; }
    // The widget shown now (the text box or the combo), or nullptr.
    QWidget* shownEditor() const;
    // While an edit ends because the focus left the grid: how it left (an
    // access key's move is a command's, as a click on a row command is);
    // Qt::OtherFocusReason otherwise.
    Qt::FocusReason leaveReason() const { return m_leaveReason; }
    // After a command that reads the rows was refused: the editor open again
    // on its cell (as the window reopens it) and the focus in it, so what is
    // typed next goes into the refused cell, not to the command.
    void editAgain();

    // Placement: the cell's rectangle, or moved in by `insetTwips` from its
    // left and top with its width `narrowerTwips` less.
    void setInset(int insetTwips, int narrowerTwips);
    // The editor opens with its text all selected (typing replaces it), or
    // with the caret after it; a column may select it whatever the rule.
    void setSelectAllOnOpen(bool on) { m_selectAll = on; }
    void setSelectAllInColumn(int col) { m_selectAllCols.insert(col); }
    void setColors(const QColor& back, const QColor& fore);
    void setEditorFont(const QFont& font);
    // A column whose editor is a drop-down of these items.
    void setComboColumn(int col, const QStringList& items);
    void removeComboColumn(int col) { m_comboItems.remove(col); }
    QStringList comboItems(int col) const { return m_comboItems.value(col); }
    // On: Up and Down in the combo choose among its items rather than
    // leave the cell.
    void setComboKeepsUpDown(bool on) { m_comboUpDown = on; }

    // The window's own text box (one its form lays out) in place of the
    // layer's, which goes: it stays where the form put it (beside the grid
    // or in it) and is placed over the current cell.  Call before anything
    // else.
    void setTextBox(QLineEdit* box);
    // A widget shown beside the editor on a column (a look-up button, an
    // up-down), at its right and as high as it: the editor is narrower by
    // its width.  It stays where the form put it, as the text box.
    void setSideWidget(int col, QWidget* side);
    // The window's own placement: the rectangle (in the grid's pixels) the
    // editor and its side widget take over a cell, from the cell's rectangle.
    using Placement = std::function<QRect(int row, int col, const QRect& cell)>;
    void setPlacement(Placement placement) { m_placement = std::move(placement); }
    // Places the shown editor over its cell again (the grid scrolled): it
    // shows on the part of its cell in sight only, never over the captions;
    // an editor whose cell is out of sight (under the captions or scrolled
    // away) is out of sight too, and a key typed into it first brings its
    // cell back into sight.
    void placeAgain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Cells;
    void show(int row, int col, const QString& text);
    void hide();
    void place(QWidget* editor, int row, int col);
    void followGrid(int row, int col);
    void resume(int row, int col);
    bool isSide(QObject* o) const;

    std::unique_ptr<EditorGrid> m_cells;
    QWidget* m_grid;
    std::unique_ptr<FlexEditing> m_editing;
    QLineEdit* m_text = nullptr;
    QComboBox* m_combo = nullptr;
    QHash<int, QStringList> m_comboItems;
    QSet<int> m_selectAllCols;
    QHash<int, QWidget*> m_sides;
    Placement m_placement;
    int m_insetTwips = 0;
    int m_narrowerTwips = 0;
    bool m_selectAll = true;
    bool m_comboUpDown = false;
    bool m_following = false;
    bool m_showing = false;
    bool m_hiding = false;
    Qt::FocusReason m_leaveReason = Qt::OtherFocusReason;
    bool m_resending = false;
    bool m_resuming = false;
    std::pair<int, int> m_keptSelection{0, 0};   // start, length
};

} // namespace orvan::ui
