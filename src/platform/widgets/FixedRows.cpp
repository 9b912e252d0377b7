/*
 * Keeps a view's first fixedRows model rows pinned at the top of the viewport once the view is
 * scrolled down. lifted decides whether that state holds, and height gives the pixel band the
 * fixed rows take. paint redraws the fixed cells in that band through their delegates, at maps a
 * point in the band to a fixed cell, uncover scrolls a hidden cell back out from under the band,
 * and sight shrinks the viewport rectangle by it.
 */
#include "FixedRows.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace orvan::ui::fixedrows {

int height(const QTableView* view, int fixedRows) {
    int h = 0;
    // Clamped to the model's row count, so a fixedRows larger than the model, or no model at all,
    // counts only rows that exist; hidden rows add no height.
    const int rows = view->model() ? std::min(fixedRows, view->model()->rowCount()) : 0;
    for (int r = 0; r < rows; ++r)
        if (!view->isRowHidden(r)) h += view->rowHeight(r);
    return h;
}

bool lifted(const QTableView* view, int fixedRows) {
    if (fixedRows <= 0 || !view->model() || view->model()->rowCount() == 0) return false;
    // The rows count as lifted only when the view is scrolled and row 0 starts above the viewport
    // top, so it has moved out of its own place.
    return view->verticalScrollBar()->value() > 0 && view->rowViewportPosition(0) < 0;
}

void paint(QTableView* view, int fixedRows, const QStyleOptionViewItem& base) {
    if (!lifted(view, fixedRows)) return;
    const QAbstractItemModel* model = view->model();
    QWidget* port = view->viewport();
    QPainter p(port);
    // With grid lines on, each cell is painted one pixel short on the right and bottom so that its
    // line gets its own pixel: a 100-pixel column paints 99 pixels and draws its line at x+99.
    const int grid = view->showGrid() ? 1 : 0;
    const int bottom = height(view, fixedRows);
    // The rows scrolled under the captions do not show through them.
    p.fillRect(QRect(0, 0, port->width(), bottom), base.palette.base());
    const QColor lines = QColor::fromRgba(
        static_cast<QRgb>(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &base, view)));
    int y = 0;
    for (int r = 0; r < fixedRows && r < model->rowCount(); ++r) {
        if (view->isRowHidden(r)) continue;
        const int rowH = view->rowHeight(r);
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isColumnHidden(c)) continue;
            const int x = view->columnViewportPosition(c);
            const int w = view->columnWidth(c);
            // Columns wholly off either side are skipped; x follows the horizontal scroll, so the
            // captions move sideways with the data.
            if (x + w <= 0 || x >= port->width()) continue;
            const QModelIndex i = model->index(r, c);
            QStyleOptionViewItem o = base;
            o.rect = QRect(x, y, w - grid, rowH - grid);
            o.index = i;
            if (!(model->flags(i) & Qt::ItemIsEnabled)) o.state &= ~QStyle::State_Enabled;
            if (QAbstractItemDelegate* d = view->itemDelegateForIndex(i)) d->paint(&p, o, i);
            if (grid) {
                p.setPen(lines);
                p.drawLine(x + w - 1, y, x + w - 1, y + rowH - 1);
                p.drawLine(x, y + rowH - 1, x + w - 1, y + rowH - 1);
            }
        }
        y += rowH;
    }
}

QModelIndex at(const QTableView* view, int fixedRows, const QPoint& p) {
    if (!lifted(view, fixedRows) || p.y() < 0 || p.y() >= height(view, fixedRows)) return {};
    const int col = view->columnAt(p.x());
    if (col < 0) return {};
    int y = 0;
    for (int r = 0; r < fixedRows; ++r) {
        if (view->isRowHidden(r)) continue;
        y += view->rowHeight(r);
        if (p.y() < y) return view->model()->index(r, col);
    }
    return {};
}

void uncover(QTableView* view, int fixedRows, const QModelIndex& index) {
    if (!index.isValid() || index.row() < fixedRows) return;
    QScrollBar* bar = view->verticalScrollBar();
    // Steps the scroll bar back one unit at a time until the row starts at or below the band, or
    // until the rows are no longer lifted, or until the top is reached.
    while (lifted(view, fixedRows) && view->rowViewportPosition(index.row()) < height(view, fixedRows) && bar->value() > 0)
        bar->setValue(bar->value() - 1);
}

QRect sight(const QTableView* view, int fixedRows) {
    const QWidget* port = view->viewport();
    QRect r = port->geometry();
    if (lifted(view, fixedRows)) r.setTop(r.top() + height(view, fixedRows));
    return r;
}

} // namespace orvan::ui::fixedrows
