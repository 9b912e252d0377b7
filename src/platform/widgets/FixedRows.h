#pragma once
// The fixed rows of a grid (its captions) stay at the top of its view while
// the rows under them scroll, as in every flex grid.  The grids keep their
// fixed rows as ordinary rows of their model, so a view scrolled down draws
// them again over the top of its viewport, takes a click there as a click on
// them, and brings a cell hidden under them into sight below them.  The grid
// classes call these from their own overrides.
#include <QModelIndex>
#include <QStyleOptionViewItem>

class QPoint;
class QTableView;

namespace orvan::ui::fixedrows {

// The height the fixed rows take at the top of the viewport, in its pixels.
int height(const QTableView* view, int fixedRows);
// True when the view is scrolled down and the fixed rows are drawn over the
// top of it rather than in their own place.
bool lifted(const QTableView* view, int fixedRows);
// Draws the fixed rows over the top of the viewport when lifted; `base` is
// the view's own item option.
void paint(QTableView* view, int fixedRows, const QStyleOptionViewItem& base);
// The fixed cell drawn at `p` (viewport pixels) when lifted; invalid otherwise.
QModelIndex at(const QTableView* view, int fixedRows, const QPoint& p);
// A cell of a scrolling row hidden under the lifted fixed rows is scrolled
// down into sight below them.
void uncover(QTableView* view, int fixedRows, const QModelIndex& index);
// The part of the grid widget's own pixels where scrolling cells are seen.
QRect sight(const QTableView* view, int fixedRows);

} // namespace orvan::ui::fixedrows
