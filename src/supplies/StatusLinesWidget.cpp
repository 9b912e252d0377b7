/*
 * Drawing and selection helpers shared by the status lists and the return lists. statusImages
 * paints the pictures once into a hash keyed by name. bindStatusLines gives the row model a look
 * callback that turns each line's record status into one of those names, then sets up the view.
 * chosenLine and chooseLine read and set the single chosen row.
 */
#include "supplies/StatusLinesWidget.h"

#include "platform/widgets/Form.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QTableView>

namespace orvan::supplies {

namespace {

// Drawn: a green tick mark for paid, an amber dot for pending, a red cross
// for revoked.
QPixmap picture(const QColor& color, int shape) {
    // Each picture is a 16x16 transparent pixmap drawn with a 3-pixel pen; shape 0 is the tick, 1
    // a filled dot, and any other value the cross.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(color, 3));
    if (shape == 0) {
        g.drawLine(3, 9, 7, 13);
        g.drawLine(7, 13, 13, 3);
    } else if (shape == 1) {
        g.setBrush(color);
        g.drawEllipse(4, 4, 8, 8);
    } else {
        g.drawLine(3, 3, 13, 13);
        g.drawLine(13, 3, 3, 13);
    }
    return p;
}

} // namespace

QHash<QString, QPixmap> statusImages() {
    QHash<QString, QPixmap> images;
    images.insert(QStringLiteral("paid"), picture(QColor(0x00, 0x80, 0x00), 0));
    images.insert(QStringLiteral("pending"), picture(QColor(0xE0, 0x90, 0x00), 1));
    images.insert(QStringLiteral("revoke"), picture(QColor(0xC0, 0x00, 0x00), 2));
    images.insert(QStringLiteral("lt"), picture(QColor(0x00, 0x00, 0xC0), 1));
    return images;
}

void bindStatusLines(QTableView* view, grid::RowModel<StatusLine>& lines, const QHash<QString, QPixmap>& images) {
    // The hash is captured by value, so the look keeps working after the caller's hash is gone; a
    // status name that is missing from the hash gets an empty pixmap.
    lines.setLook([images](const StatusLine& l, int col, int role) -> QVariant {
        if (col == 0 && role == Qt::DecorationRole)
            return images.value(statusPicture(l.recordStatus));
        return {};
    });
    view->setModel(&lines);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    for (int c = 0; c < lines.columnCount(); ++c) {
        view->setColumnWidth(c, orvan::ui::tw(lines.column(c).width));
        view->setColumnHidden(c, lines.column(c).hidden);
    }
}

int chosenLine(const QTableView* view) {
    const QModelIndex i = view->currentIndex();
    // A current index alone is not enough: the row must also be selected, so a cleared selection
    // gives -1.
    return i.isValid() && view->selectionModel()->isRowSelected(i.row(), {}) ? i.row() : -1;
}

void chooseLine(QTableView* view, int line) {
    // The row is both selected and made current, so chosenLine then returns this line.
    view->selectRow(line);
    view->setCurrentIndex(view->model()->index(line, 0));
}

} // namespace orvan::supplies
