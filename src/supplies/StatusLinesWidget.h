#pragma once
// What the request status lists and the return request lists share on
// screen: the status pictures and a view of request lines.
#include "supplies/RequestStatus.h"

#include <QHash>
#include <QPixmap>

class QTableView;

namespace orvan::supplies {

// "paid", "pending", "revoke" (and "lt", which no line shows).
QHash<QString, QPixmap> statusImages();

// Shows the lines in the view, one whole row chosen at a time, nothing
// edited, the columns at their widths (a width of 0 hidden), and the line's
// status picture, from `images`, beside its first column.
void bindStatusLines(QTableView* view, grid::RowModel<StatusLine>& lines, const QHash<QString, QPixmap>& images);

// The line chosen in the view, or -1; choosing one selects it.
int chosenLine(const QTableView* view);
void chooseLine(QTableView* view, int line);

} // namespace orvan::supplies
