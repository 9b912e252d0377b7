#pragma once
#include "RowModel.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QTableView>

class QHeaderView;
class QTreeView;

namespace orvan::ui {

class FlexModel;

// The room a cell's text takes in a view's column: the text with its digits
// counted at the font's widest (a column that holds one date holds them all),
// laid out as the view draws it, and the cell's margins.  A text that cannot
// need more than atLeast is not laid out: the answer is then atLeast.
int cellTextNeed(const QWidget& view, const QFont& font, QString text, int atLeast = 0);
// The width a line of text takes as a view's item draws it, to the next
// whole pixel: its advance, closing blanks included, and the overhang of its
// last letter (a final "A" or "T" reaches past its advance), which the item
// counts before it elides.  Callers pass the text untrimmed, as the item
// draws it: a remark's closing blank cut off leaves its column a blank too
// narrow, and the item then elides its end.
int drawnTextWidth(const QFont& font, const QPaintDevice* device, const QString& text);
// Widens each shown column of a filled list view to hold its heading and its
// widest value (the first column also its rows' icons), taking the room as
// widenTableColumns does; where no column spares it the view scrolls
// sideways.
void fitTreeColumns(QTreeView& view);
// Widens each shown column (firstCol..lastCol, all for -1) of a grid whose
// headings are its own cells to hold its widest text over rows first..last
// (all for -1); narrower texts leave a column as wide as it was.  A column a
// pixel wide or less (a row's hidden values) stays so.  A shown grid whose
// columns fit its width takes the room a column needs from what they leave
// of it, then from the spare of columns wider than their widest text
// (heading and all rows), before it scrolls sideways; one its design makes
// wider than itself only widens.  Either way, once widened, a list that
// passes its width while its columns' spare room would hold the excess takes
// that room back (shareTableRoom).
void widenTableColumns(QTableView& view, int first = 0, int last = -1, int firstCol = 0, int lastCol = -1);
// A shown list, not made wider than itself by its design, that passes its
// width, with a column grown to its text, while
// the other columns' room to spare (each down to its widest text) would hold
// what passes: they give it, the most to spare first, so the list does not
// scroll sideways.  Run after each widening and whenever the view's room
// changes (a scroll bar that comes or goes).
void shareTableRoom(QTableView& view);
// The header property listing (QList<int>) the sections the two widenings
// above made wider than the list gave them.
inline constexpr char kGrownSections[] = "orvanGrownSections";
// The header property (QHash<int, int>) holding, for each section the
// widenings resized, the width the list gave it before.
inline constexpr char kDesignedSizes[] = "orvanDesignedSizes";
// The width of a list's shown columns as its design gave them (a last
// section the header stretches not counted).
int designedWidth(const QHeaderView& header);

// A grid that shows a row model under the flex-grid model forms are written
// against: fixed rows and columns are ordinary cells (row 0 is the heading,
// from the column list), cells are addressed by TextMatrix(row, col) with the
// fixed rows counted, column widths are in twips, and Row/Col are the current
// cell.  Grid row r shows model row r - FixedRows().  The fixed rows stay at
// the top while the rows under them scroll (FixedRows.h).
//
// Without a row model of the form's own the grid keeps texts of its own (a
// model of text rows), so a grid filled cell by cell still works.  A column
// given a width keeps at least that width, and widens to hold its widest
// text (a heading or a value, its digits counted at the widest).  Cells are
// read-only unless their column is editable (or, for a text grid, unless the
// grid is made editable).
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shows `model` (not owned) after the fixed rows; its column list gives
    // the headings, widths, alignments and hidden columns.  Nothing returns
    // the grid to texts of its own.
    void setRowModel(grid::RowModelBase* model);
    grid::RowModelBase* rowModel() const;
    bool hasRowModel() const { return m_external != nullptr; }
    // The model row a grid row shows; -1 for a fixed row or none.
    int dataRow(int gridRow) const;
    // The model row of the current cell; -1 when it is on no data row.
    int currentDataRow() const { return dataRow(Row()); }

    int Rows() const;
    void setRows(int n);
    int Cols() const;
    void setCols(int n);
    int FixedRows() const;
    void setFixedRows(int n);
    int FixedCols() const;
    void setFixedCols(int n);

    QString TextMatrix(int row, int col) const;
    // The typed value behind a cell (a record's date, an amount): what the
    // text shows, before its format.
    QVariant value(int row, int col) const;
    // A statement's records as the grid's own rows, in one step: headings in
    // row 0 from column `firstCol` on (the columns before it blank), one row a
    // record, values typed (dates show as dates).  Empty headings keep the
    // columns as they are.
    void setRecords(const QStringList& headings, std::vector<QVariantList> records, int firstCol = 0);
    void setTextMatrix(int row, int col, const QString& text);
    int ColWidth(int col) const;             // twips
    void setColWidth(int col, int twips);
    int Row() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    void setRow(int r);
    int Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
    void setCol(int c);
    // An invalid colour takes the cell back to the grid's own.
    void setCellBackColor(int row, int col, const QColor& color);
    QColor cellBackColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    void setRowBackColor(int row, const QColor& color);
    void setCellFont(int row, int col, const QFont& font);
    QFont cellFont(int row, int col) const;
    void setColAlignment(int col, Qt::Alignment a);

    // Adds a row of tab-separated texts at the end (or at `index`); a grid
    // showing a row model takes its rows from the model instead.
    void AddItem(const QString& tabSeparated, int index = -1);
    void RemoveItem(int row);
    // Clears every cell's text (keeps rows and columns).
    void Clear();
    // Keeps the fixed rows, removes every other row.
    void clearData();
    void setEditable(bool on);

    // Where a cell is, in pixels of this widget: an editor floats over it.
    QRect cellRect(int row, int col) const;

    // What the editing windows use of the grid (FlexGrid_cells.cpp).
    int CellLeft() const;                     // the current cell, twips
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    int RowHeight(int row) const;             // twips
    void setRowHeightTwips(int row, int twips);
    // Off: the grid is not painted until it is turned on again.
    void setRedraw(bool on);
    bool Redraw() const { return m_redraw; }
    // The picture shown in a cell (the row markers of column 0).
    void setCellPicture(int row, int col, const QPixmap& picture);
    QPixmap CellPicture(int row, int col) const;

    // The names of the table widget the forms were first written against.
    int rowCount() const { return Rows(); }
    void setRowCount(int n) { setRows(n); }
    int columnCount() const { return Cols(); }
    void setColumnCount(int n) { setCols(n); }
    int currentRow() const { return Row(); }
    int currentColumn() const { return Col(); }
    void setCurrentCell(int row, int col);
    void clearContents() { Clear(); }

signals:
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void currentCellChanged(int row, int col, int previousRow, int previousCol);
    // Raised for every move of the current cell, by the user or by the
    // program (setRow, setCol, setCurrentCell): first the cell left, then the
    // cell entered.
    void LeaveCell(int row, int col);
    void EnterCell(int row, int col);
    // The cells moved on the screen: the grid scrolled (the wheel, a scroll
    // bar, a key that brought a cell into sight) or a column's width
    // changed.  What floats over a cell is placed again.
    void cellsMoved();

public:
    QModelIndex indexAt(const QPoint& p) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // The fixed rows are captions, never made the current row by the user:
    // a key that would move above the first row (Up, Page Up, Ctrl+Home)
    // stops on it, and a click, double-click or drag on a caption leaves the
    // current row where it was, so a list's command always acts on a row.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
public:
    void keyboardSearch(const QString& search) override;

private:
    // True for a cell of a fixed row.
    bool onCaption(const QModelIndex& index) const;
    void applyColumns();
    // Widens each shown column (firstCol..lastCol, all for -1) to hold the
    // texts of rows first..last (all for -1): a column is never narrower
    // than its widest heading or value, and the grid scrolls sideways when
    // they pass its width.  A hidden grid is fitted when it shows.
    void fitColumns(int first = 0, int last = -1, int firstCol = 0, int lastCol = -1);
    bool m_fitPending = false;
    FlexModel* m_flex;
    grid::RowModelBase* m_external = nullptr;
    std::vector<int> m_widths;   // pixels set by setColWidth; -1 for the column list's
    bool m_redraw = true;
    std::pair<int, int> m_keep{-1, -1};
    bool m_restoring = false;
};

} // namespace orvan::ui
