#include "FlexGrid.h"
#include "Form.h"

#include <QHeaderView>

namespace orvan::ui {

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(tw(240));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRowCount(2);
    setColumnCount(2);
    styleFixed();
}

QTableWidgetItem* FlexGrid::item_(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return nullptr;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        if (!m_editable || row < m_fixedRows || col < m_fixedCols)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        const_cast<FlexGrid*>(this)->setItem(row, col, it);
        if (row < m_fixedRows || col < m_fixedCols)
            it->setBackground(palette().button());
    }
    return it;
}

void FlexGrid::styleFixed() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (r < m_fixedRows || c < m_fixedCols)
                item_(r, c)->setBackground(palette().button());
}

void FlexGrid::setRows(int n) {
    setRowCount(std::max(n, 0));
    styleFixed();
}
void FlexGrid::setCols(int n) {
    setColumnCount(std::max(n, 0));
    styleFixed();
}
void FlexGrid::setFixedRows(int n) {
    m_fixedRows = n;
    styleFixed();
}
void FlexGrid::setFixedCols(int n) {
    m_fixedCols = n;
    styleFixed();
}

QString FlexGrid::TextMatrix(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (QTableWidgetItem* it = item_(row, col))
        it->setText(text);
}

int FlexGrid::ColWidth(int col) const { return columnWidth(col) * 15; }
void FlexGrid::setColWidth(int col, int twips) { setColumnWidth(col, tw(twips)); }

void FlexGrid::setRow(int r) { setCurrentCell(r, std::max(currentColumn(), 0)); }
void FlexGrid::setCol(int c) { setCurrentCell(std::max(currentRow(), 0), c); }

void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
    if (QTableWidgetItem* it = item_(row, col))
        it->setBackground(color);
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->background().color() : QColor();
}

void FlexGrid::setRowBackColor(int row, const QColor& color) {
    for (int c = m_fixedCols; c < columnCount(); ++c)
        setCellBackColor(row, c, color);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment a) {
    for (int r = m_fixedRows; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item_(r, col))
            it->setTextAlignment(a);
}

void FlexGrid::AddItem(const QString& tabSeparated, int index) {
    const int row = index < 0 || index > rowCount() ? rowCount() : index;
    insertRow(row);
    const QStringList parts = tabSeparated.split(QLatin1Char('\t'));
    for (int c = 0; c < columnCount(); ++c)
        setTextMatrix(row, c, parts.value(c));
}

void FlexGrid::RemoveItem(int row) {
    if (row >= 0 && row < rowCount())
        removeRow(row);
}

void FlexGrid::Clear() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c))
                it->setText(QString());
}

void FlexGrid::clearData() { setRowCount(m_fixedRows); }

} // namespace orvan::ui
