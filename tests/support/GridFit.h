#pragma once
// What a filled grid shows that a user should not see: a raw date-time
// ("2026-12-14T10:00:00", a record's value passed through as text), a cell or
// heading its column cuts (each column holds its widest text, however many
// columns the grid has: where they pass its width it scrolls sideways), a
// grid whose columns pass its width with no way to scroll to them, and a grid
// cut off by its window's edge.  (fit::spareFaults, in WindowFit.h, finds a
// list scrolling sideways while a column spares the room one grown to its
// text could have taken.)
#include "WindowFit.h"
#include "platform/widgets/FlexGrid.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

namespace orvan::test {

// One line per fault found, naming the list, the cell and the text.  Works on
// a flex grid (its heading row is a row of cells) and on a list view (its
// headings are the header's).
inline QStringList gridFaults(const QAbstractItemView& view) {
    static const QRegularExpression iso(QStringLiteral(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2})"));
    QStringList out;
    const QAbstractItemModel* m = view.model();
    if (!m)
        return out;
    const auto* table = qobject_cast<const QTableView*>(&view);
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    auto width = [&](int c) { return table ? table->columnWidth(c) : tree ? tree->columnWidth(c) : 0; };
    auto hidden = [&](int c) { return table ? table->isColumnHidden(c) : tree ? tree->isColumnHidden(c) : true; };
    // The room a cell's text has is its column less the delegate's margins
    // and a grid's line.
    const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) +
                       (table && table->showGrid() ? 1 : 0);
    int used = table && table->verticalHeader()->isVisible() ? table->verticalHeader()->width() : 0;
    // Whole as the view's item draws it: laid out in the room the cell
    // leaves (wrapped at words where the view wraps), one line whose letters
    // stay inside it; else the item ends the text with an ellipsis.
    auto whole = [&](const QString& text, const QFont& font, int room) {
        QTextLayout layout(text, font, view.viewport());
        QTextOption option;
        option.setWrapMode(table && table->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(room);
        const bool more = layout.createLine().isValid();
        layout.endLayout();
        return !more && line.naturalTextWidth() <= room;
    };
    auto look = [&](int r, int c, const QString& text, int extra, const QFont& font) {
        if (iso.match(text).hasMatch())
            out << QStringLiteral("%1 (%2,%3): raw date-time \"%4\"").arg(view.objectName()).arg(r).arg(c).arg(text);
        // Laid out untrimmed: the item counts a closing blank before it elides.
        if (!text.trimmed().isEmpty() && !whole(text, font, width(c) - margin - extra))
            out << QStringLiteral("%1 (%2,%3): \"%4\" cut at %5 px").arg(view.objectName()).arg(r).arg(c).arg(text).arg(width(c));
    };
    for (int c = 0; c < m->columnCount(); ++c) {
        if (hidden(c) || width(c) <= 1)
            continue;
        used += width(c);
        // A heading is drawn by the header, in its own font and margins.
        if (const QHeaderView* header = tree && !tree->isHeaderHidden()                               ? tree->header()
                                        : table && table->horizontalHeader()->isVisible() ? table->horizontalHeader()
                                                                                           : nullptr) {
            const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            look(-1, c, m->headerData(c, Qt::Horizontal).toString(), headerMargin - margin, header->font());
        }
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, c);
            // A list view's first column also holds the row's icon.
            const int icon = tree && c == 0 && !m->data(i, Qt::DecorationRole).isNull() ? view.iconSize().width() + 4 : 0;
            const QVariant font = m->data(i, Qt::FontRole);
            look(r, c, m->data(i, Qt::DisplayRole).toString(), icon, font.isValid() ? font.value<QFont>() : view.font());
        }
    }
    const int room = view.contentsRect().width();
    // The grid itself lies inside its window, not cut off by the window's edge.
    const QWidget* window = view.window();
    if (window != &view && !window->rect().contains(QRect(view.mapTo(window, QPoint(0, 0)), view.size())))
        out << QStringLiteral("%1: the grid reaches past its window's edge").arg(view.objectName());
    const auto* scroll = static_cast<const QAbstractScrollArea*>(&view);
    if (used > room && scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        out << QStringLiteral("%1: columns of %2 px pass the grid's %3 px and it cannot scroll to them")
                   .arg(view.objectName()).arg(used).arg(room);
    return out;
}

inline void expectGridFits(const QAbstractItemView& grid) {
    const QStringList faults = gridFaults(grid);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace orvan::test
