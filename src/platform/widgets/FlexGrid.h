#pragma once
#include <QColor>
#include <QTableWidget>

namespace orvan::ui {

// A grid that keeps the flex-grid model forms are written against: fixed rows
// and columns are ordinary cells (row 0 is usually the heading), cells are
// addressed by TextMatrix(row, col), column widths are in twips, and Row/Col
// are the current cell.  Cells are read-only unless made editable.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int n);
    int Cols() const { return columnCount(); }
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    int ColWidth(int col) const;             // twips
    void setColWidth(int col, int twips);
    int Row() const { return currentRow(); }
    void setRow(int r);
    int Col() const { return currentColumn(); }
    void setCol(int c);
    void setCellBackColor(int row, int col, const QColor& color);
    QColor cellBackColor(int row, int col) const;
    void setRowBackColor(int row, const QColor& color);
    void setColAlignment(int col, Qt::Alignment a);

    // Adds a row of tab-separated texts at the end (or at `index`).
    void AddItem(const QString& tabSeparated, int index = -1);
    void RemoveItem(int row);
    // Clears every cell's text (keeps rows and columns).
    void Clear();
    // Keeps the fixed rows, removes every other row.
    void clearData();
    void setEditable(bool on) { m_editable = on; }

private:
    QTableWidgetItem* item_(int row, int col) const;
    void styleFixed();
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    bool m_editable = false;
};

} // namespace orvan::ui
