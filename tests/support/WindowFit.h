#pragma once
// What a user sees wrong in a built window, at the font it is drawn in: a
// caption cut by its control (a label, button, check box, option, frame
// title, list heading or a date box narrower than its text), a list heading
// that is only its column's number (none given yet), a value cut by
// the box, choice or list cell that shows it (its digits counted at the
// font's widest, so a box that holds one date holds them all), a control lying
// past the edge of its frame, tab page or window, a control lying across the
// edge of a frame it is not in (shown or shown only for some records), two
// controls that paint their whole rectangle overlapping by any pixel, and a
// control covering another's caption.  The controls are the named ones (the design's), found
// by type, so the check holds however a window's layout is made.  One line a
// fault, naming the control.
#include "platform/widgets/FlexGrid.h"

#include <QAbstractButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTableView>
#include <QTreeView>
#include <vector>

namespace orvan::test {

namespace fit {

// The text as shown: mnemonic ampersands drawn as underlines, "&&" as one.
inline QString shown(QString text) {
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

// The text with each digit drawn as the font's widest digit: the widest of
// the values of its shape ("12/05/2026 08:00:00 PM", "240001").
inline QString widestDigits(const QFontMetrics& fm, QString text) {
    QChar wide = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(wide))
            wide = QLatin1Char(d);
    for (QChar& c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = wide;
    return text;
}

// The widest line of a text and the height of its lines, in a font.
inline QSize textSize(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    return {widest, fm.height() * int(lines.size())};
}

// A control of the design: named by the form (Qt's own parts are unnamed or
// "qt_..."), shown with the window, and not a part of a list's viewport.
inline bool isControl(const QWidget* w, const QWidget* window) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (!w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0)
        return false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (p->objectName() == QLatin1String("qt_scrollarea_viewport") || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p))
            return false;
    }
    return true;
}

// A control that holds others (a frame, a tab page, a widget the design
// promotes as a container) rather than painting over what lies below it.
inline bool isContainer(const QWidget* w) {
    if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w) ||
        qobject_cast<const QStackedWidget*>(w))
        return true;
    const QByteArray cls = w->metaObject()->className();
    if (cls == "QFrame" || cls == "QWidget")
        return true;
    for (const QObject* o : w->children())
        if (const auto* c = qobject_cast<const QWidget*>(o); c && !c->objectName().isEmpty() &&
                                                            !c->objectName().startsWith(QLatin1String("qt_")) &&
                                                            !c->isWindow())
            return true;
    return false;
}

// A control that paints its whole rectangle: what lies under it is hidden.
inline bool isOpaque(const QWidget* w) {
    if (isContainer(w))
        return false;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->autoFillBackground() || l->frameShape() != QFrame::NoFrame || !l->pixmap().isNull();
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return false;
    return true;
}

// The rectangle of a widget in its window's coordinates, less what its
// frames and pages cut off.
inline QRect seenRect(const QWidget* w, const QWidget* window, QRect r) {
    r.translate(w->mapTo(window, QPoint(0, 0)));
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (p == window)
            break;
    }
    return r;
}

struct Caption {
    const QWidget* owner;
    QString text;
    QRect rect;   // where its text is drawn, in the window's coordinates
};

inline bool isAncestor(const QWidget* a, const QWidget* of) {
    for (const QWidget* p = of->parentWidget(); p; p = p->parentWidget())
        if (p == a)
            return true;
    return false;
}

// The cells of a filled list whose text its column cuts: each shown
// column's cells from the first row of values, the first column also giving
// room to a tree's branch and a row's icon.
template <class View>
QStringList cellFaults(const View& v, int firstRow, int branch) {
    QStringList out;
    const QAbstractItemModel* m = v.model();
    if (!m)
        return out;
    const QFontMetrics fm(v.font());
    const int margin = 2 * (v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1);
    const int rows = std::min(m->rowCount(), firstRow + 400);
    for (int c = 0; c < m->columnCount(); ++c) {
        const int width = v.columnWidth(c);
        if (v.isColumnHidden(c) || width <= 1)
            continue;
        for (int r = firstRow; r < rows; ++r) {
            const QModelIndex i = m->index(r, c);
            // As the item draws it: a closing blank counts where it elides.
            const QString text = m->data(i, Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            // A cell drawn in a font of its own (a highlighted row's bold).
            const QVariant font = m->data(i, Qt::FontRole);
            const QFontMetrics cfm = font.isValid() ? QFontMetrics(font.value<QFont>()) : fm;
            int need = cfm.horizontalAdvance(widestDigits(cfm, text)) + margin;
            // A row's icon, at the view's icon size or the style's small
            // one, keeps a margin of its own.
            const int icon = v.iconSize().isValid() ? v.iconSize().width()
                                                     : v.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &v);
            if (c == 0)
                need += branch + (m->data(i, Qt::DecorationRole).isNull() ? 0 : icon + margin);
            // A text wider than the whole list (a log's trail of actions)
            // is read whole elsewhere, never in one column.
            if (need > width && need <= v.viewport()->width()) {
                out << QStringLiteral("%1: cell (%2,%3) \"%4\" is cut (needs %5 px, has %6)")
                           .arg(v.objectName()).arg(r).arg(c).arg(text).arg(need).arg(width);
                break;   // a column's first cut cell names it
            }
        }
    }
    return out;
}

// A list whose columns pass its width, so that it scrolls sideways (its
// design not making it wider than itself), while
// one column is grown to its widest text (ui::kGrownSections) and the
// others' room to spare would hold the overflow:
// the spare room goes to the grown column before the list scrolls.  The
// last column of a list view that stretches it is the view's room, not a
// column's spare.
inline QStringList spareFaults(const QAbstractItemView& view) {
    QStringList out;
    const auto* table = qobject_cast<const QTableView*>(&view);
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const QAbstractItemModel* m = view.model();
    if ((!table && !tree) || !m)
        return out;
    const QHeaderView* header = table ? table->horizontalHeader() : tree->header();
    const bool headings = table ? header->isVisible() : !tree->isHeaderHidden();
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int line = table && table->showGrid() ? 1 : 0;
    const int icon = view.iconSize().isValid() ? view.iconSize().width()
                                               : view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    const int iconMargin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    int lastShown = -1;
    for (int v = header->count() - 1; v >= 0 && lastShown < 0; --v)
        if (!header->isSectionHidden(header->logicalIndex(v)))
            lastShown = header->logicalIndex(v);
    std::map<int, int> needs;
    int columns = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        const int width = header->sectionSize(c);
        if (header->isSectionHidden(c) || width <= 1)
            continue;
        columns += width;
        if (tree && header->stretchLastSection() && c == lastShown)
            continue;
        int need = headings ? ui::drawnTextWidth(header->font(), header, m->headerData(c, Qt::Horizontal).toString().trimmed()) +
                                  headerMargin
                            : 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, c);
            const QString text = i.data(Qt::DisplayRole).toString().trimmed();
            if (text.isEmpty())
                continue;
            const QVariant font = i.data(Qt::FontRole);
            const int before = tree && c == 0 ? (tree->rootIsDecorated() ? tree->indentation() : 0) +
                                                    (i.data(Qt::DecorationRole).isNull() ? 0 : icon + iconMargin)
                                              : 0;
            need = std::max(need, ui::cellTextNeed(view, font.isValid() ? font.value<QFont>() : view.font(), text) + before + line);
        }
        needs[c] = need;
    }
    // Only where the spare room would keep the list from scrolling sideways:
    // a list made wider than itself by design scrolls however its columns
    // share their room.
    int spare = 0;
    for (const auto& [c, need] : needs)
        spare += std::max(0, header->sectionSize(c) - need);
    if (columns <= view.viewport()->width() || columns - spare > view.viewport()->width() ||
        ui::designedWidth(*header) > view.viewport()->width())
        return out;
    // A column the widening made as wide as its text (not one the design
    // made so).
    int grown = -1;
    const QList<int> widened = header->property(ui::kGrownSections).value<QList<int>>();
    for (const auto& [c, need] : needs)
        if (widened.contains(c) && need > 0 && header->sectionSize(c) <= need + 1)
            grown = c;
    if (grown < 0)
        return out;
    for (const auto& [c, need] : needs)
        if (c != grown && header->sectionSize(c) - need > 2)
            out << QStringLiteral("%1: column %2 spares %3 px that column %4, grown to its text, takes before "
                                  "the list scrolls sideways (columns of %5 px in %6)")
                       .arg(view.objectName()).arg(c).arg(header->sectionSize(c) - need).arg(grown).arg(columns)
                       .arg(view.viewport()->width());
    return out;
}

} // namespace fit

// Every fault of a built window (shown, so that its layouts have run).
inline QStringList windowFaults(const QWidget& window) {
    using namespace fit;
    QStringList out;
    std::vector<Caption> captions;
    std::vector<const QWidget*> controls;
    auto cut = [&out](const QWidget* w, const QString& text, int need, int room) {
        out << QStringLiteral("%1: \"%2\" is cut (needs %3 px, has %4)").arg(w->objectName(), text).arg(need).arg(room);
    };

    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!isControl(w, &window))
            continue;
        controls.push_back(w);
        const QFontMetrics fm = w->fontMetrics();

        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (!l->pixmap().isNull() || l->text().trimmed().isEmpty())
                continue;
            const QString text = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText &&
                                                                      Qt::mightBeRichText(l->text()))
                                     ? QString()
                                     : shown(l->text());
            if (text.isEmpty())
                continue;
            // Without a box to move to, the label shows its "&" as typed.
            if (!l->buddy() && shown(l->text()) != l->text().replace(QLatin1String("&&"), QLatin1String("&")))
                out << QStringLiteral("%1: \"%2\" shows its \"&\" (it has no box to move to)").arg(l->objectName(), l->text());
            const QRect room = l->contentsRect().adjusted(l->margin() + l->indent(), l->margin(), -l->margin(),
                                                         -l->margin());
            QSize need = textSize(fm, widestDigits(fm, text));
            if (l->wordWrap()) {
                const int h = l->heightForWidth(l->width());
                if (h > l->height())
                    out << QStringLiteral("%1: \"%2\" is cut (needs %3 px of height, has %4)")
                               .arg(l->objectName(), text).arg(h).arg(l->height());
                // A word-wrapped label breaks only between words: a word
                // wider than its line runs past the label's edge.
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    if (const int wide = fm.horizontalAdvance(widestDigits(fm, word)); wide > room.width()) {
                        cut(l, word, wide, room.width());
                        break;
                    }
                need = QSize(std::min(need.width(), room.width()), std::min(h, room.height()));
            } else if (need.width() > room.width()) {
                cut(l, text, need.width(), room.width());
            }
            const QRect drawn = QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                                                    need.boundedTo(room.size()), room);
            // The ink of a line lies within its ascent and descent, below the
            // room kept for accents.
            captions.push_back({l, text, seenRect(l, &window, drawn.adjusted(0, 2, 0, -1))});
            continue;
        }

        // A read-only text view (a heading that breaks a long name over its
        // lines), or one the user cannot reach for now, shows its whole text
        // where it cannot be scrolled to.
        if (const auto* t = qobject_cast<const QTextEdit*>(w); t && (t->isReadOnly() || !t->isEnabled())) {
            const QString text = t->toPlainText();
            const QSize room = t->viewport()->size();
            // A box lays its text out when it comes to paint it: the room the
            // text needs is read from a copy laid out now, at the box's width,
            // in its font, margin and wrapping.
            QTextDocument laid;
            laid.setDefaultFont(t->document()->defaultFont());
            laid.setDefaultTextOption(t->document()->defaultTextOption());
            laid.setDocumentMargin(t->document()->documentMargin());
            laid.setPlainText(text);
            laid.setTextWidth(t->lineWrapMode() == QTextEdit::NoWrap ? -1 : room.width());
            const QSizeF doc = laid.size();
            if (!text.trimmed().isEmpty() &&
                ((doc.width() > room.width() && t->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) ||
                 (doc.height() > room.height() && t->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)))
                out << QStringLiteral("%1: \"%2\" is cut (needs %3x%4 px, has %5x%6)")
                           .arg(t->objectName(), text)
                           .arg(std::ceil(doc.width()))
                           .arg(std::ceil(doc.height()))
                           .arg(room.width())
                           .arg(room.height());
            // One that scrolls past its lines shows two of them at least: a
            // box of one line would show the value's first line alone, beside
            // a scroll bar too short to work.
            const int lines = 2 * QFontMetrics(t->font()).lineSpacing();
            if (!text.trimmed().isEmpty() && doc.height() > room.height() && room.height() < lines)
                out << QStringLiteral("%1: \"%2\" scrolls in a box of one line (needs %3 px to show two, has %4)")
                           .arg(t->objectName(), text)
                           .arg(lines)
                           .arg(room.height());
            continue;
        }

        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->text().isEmpty())
                continue;
            const QString text = shown(b->text());
            const QSize need = textSize(fm, text);
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
                const bool check = qobject_cast<const QCheckBox*>(b);
                const QRect contents = b->style()->subElementRect(
                    check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
                if (need.width() > contents.width())
                    cut(b, text, need.width(), contents.width());
                const QRect drawn(contents.left(), contents.center().y() - need.height() / 2 + 1,
                                  std::min(need.width(), contents.width()), need.height() - 2);
                captions.push_back({b, text, seenRect(b, &window, drawn)});
            } else if (qobject_cast<const QPushButton*>(b)) {
                int room = b->width() - 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &o, b);
                if (!b->icon().isNull())
                    room -= b->iconSize().width() + 4;
                if (need.width() > room)
                    cut(b, text, need.width(), room);
                if (need.height() > b->height())
                    out << QStringLiteral("%1: \"%2\" is cut (needs %3 px of height, has %4)")
                               .arg(b->objectName(), text).arg(need.height()).arg(b->height());
                const QRect drawn = QStyle::alignedRect(b->layoutDirection(), Qt::AlignCenter,
                                                        QSize(std::min(need.width(), room), fm.ascent()), b->rect());
                captions.push_back({b, text, seenRect(b, &window, drawn)});
            }
            continue;
        }

        if (const auto* g = qobject_cast<const QGroupBox*>(w); g && !g->title().isEmpty()) {
            const QString text = shown(g->title());
            const int need = fm.horizontalAdvance(text);
            // The style draws the title from 8 px in, inside the frame's line.
            const int room = g->width() - 16;
            if (need > room)
                cut(g, text, need, room);
            const QRect drawn(8, 1, std::min(need, room), fm.ascent());
            captions.push_back({g, text, seenRect(g, &window, drawn)});
            continue;
        }

        // A date or time box shows its whole format.
        if (const auto* d = qobject_cast<const QDateTimeEdit*>(w)) {
            const QString text = QDateTime(QDate(2026, 12, 28), QTime(11, 57, 0)).toString(d->displayFormat());
            const QLineEdit* e = d->findChild<QLineEdit*>();
            const int need = fm.horizontalAdvance(text);
            const int room = e ? e->width() - 4 : d->width();
            if (need > room)
                cut(d, text, need, room);
            continue;
        }

        // A box holds the text it shows.
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            // A date box holds a whole date, whatever it shows now.
            const bool dateBox = e->inputMask().startsWith(QLatin1String("99/99/9999"));
            const QString shown = dateBox ? QStringLiteral("12/28/2026") : e->text();
            if (shown.isEmpty() || e->echoMode() != QLineEdit::Normal)
                continue;
            // A box the user cannot type in shows what its opener gives it:
            // a length limit it reaches has cut that text.
            if (e->isReadOnly() && !dateBox && e->maxLength() < 32767 && shown.size() >= e->maxLength())
                out << QStringLiteral("%1: \"%2\" fills its limit of %3 characters (the rest is cut)")
                           .arg(e->objectName(), shown).arg(e->maxLength());
            const QMargins m = e->textMargins();
            int room = e->width() - m.left() - m.right() - (e->hasFrame() ? 2 * 2 + 2 * 2 : 4);
            // A box's own buttons (a calendar, a clear button) take their room from the text.
            for (const QToolButton* b : e->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
                if (b->isVisibleTo(e))
                    room -= b->width();
            const int need = fm.horizontalAdvance(widestDigits(fm, shown));
            if (need > room)
                cut(e, shown, need, room);
            continue;
        }

        // A choice shows its whole current text beside its arrow.
        if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            const QString text = c->currentText();
            if (text.trimmed().isEmpty())
                continue;
            QStyleOptionComboBox o;
            o.initFrom(c);
            o.editable = c->isEditable();
            o.frame = c->hasFrame();
            const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width() -
                             (c->isEditable() ? 4 : 2);
            const int need = fm.horizontalAdvance(widestDigits(fm, text.trimmed()));
            if (need > room)
                cut(c, text, need, room);
            continue;
        }

        // A list's headings: a flex grid's fixed rows, a list view's header.
        if (const auto* g = qobject_cast<const ui::FlexGrid*>(w)) {
            const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
            for (int r = 0; r < std::min(g->FixedRows(), g->Rows()); ++r)
                for (int c = 0; c < g->Cols(); ++c) {
                    const int width = g->columnWidth(c);
                    // The grid shows a heading without its padding blanks.
                    const QString text = g->model()->index(r, c).data(Qt::DisplayRole).toString();
                    if (g->isColumnHidden(c) || width <= 1 || text.isEmpty())
                        continue;
                    const int need = QFontMetrics(g->font()).horizontalAdvance(text) + margin;
                    if (need > width)
                        out << QStringLiteral("%1: heading \"%2\" is cut (needs %3 px, has %4)")
                                   .arg(g->objectName(), text).arg(need).arg(width);
                }
            out << cellFaults(*g, g->FixedRows(), 0);
            continue;
        }
        const QHeaderView* header = nullptr;
        if (const auto* t = qobject_cast<const QTreeView*>(w))
            header = t->isHeaderHidden() ? nullptr : t->header();
        else if (const auto* t = qobject_cast<const QTableView*>(w))
            header = t->horizontalHeader()->isVisible() ? t->horizontalHeader() : nullptr;
        if (header && header->model()) {
            const QFontMetrics hfm(header->font());
            const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < header->count(); ++c) {
                const int width = header->sectionSize(c);
                const QString text = header->model()->headerData(c, Qt::Horizontal).toString().trimmed();
                if (header->isSectionHidden(c) || width <= 1 || text.isEmpty())
                    continue;
                // A list given no headings shows the columns' numbers.
                if (text == QString::number(c + 1))
                    out << QStringLiteral("%1: heading \"%2\" is the column's number, no heading")
                               .arg(w->objectName(), text);
                const int need = hfm.horizontalAdvance(text) + margin;
                if (need > width)
                    out << QStringLiteral("%1: heading \"%2\" is cut (needs %3 px, has %4)")
                               .arg(w->objectName(), text).arg(need).arg(width);
            }
        }
        if (const auto* t = qobject_cast<const QTreeView*>(w))
            out << cellFaults(*t, 0, t->rootIsDecorated() ? t->indentation() : 0);
        else if (const auto* t = qobject_cast<const QTableView*>(w))
            out << cellFaults(*t, 0, 0);
    }

    // A control the window shows only for some records (a patient's CDF, a
    // precaution, a warning) is held to the same places as the shown ones:
    // hidden on this record, it is in sight on the next.
    std::vector<const QWidget*> placed = controls;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const QWidget* p = w->parentWidget();
        if (!w->isHidden() || w->isWindow() || isContainer(w) || !p || (p != &window && !p->isVisibleTo(&window)))
            continue;
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || w->width() <= 0 ||
            w->height() <= 0)
            continue;
        bool part = false;
        for (const QWidget* a = p; a && a != &window; a = a->parentWidget())
            part = part || a->objectName().startsWith(QLatin1String("qt_")) ||
                   qobject_cast<const QComboBox*>(a) || qobject_cast<const QAbstractSpinBox*>(a);
        if (!part)
            placed.push_back(w);
    }

    // Each control lies inside its frame, tab page or window.
    for (const QWidget* w : controls) {
        const QWidget* p = w->parentWidget();
        if (!p || w->isWindow())
            continue;
        const QRect inside(QPoint(0, 0), p->size());
        // A control wholly out of sight is one the design keeps unseen: Tab
        // must not take the user's cursor there.
        if (!inside.intersects(w->geometry()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<const QLabel*>(w) && !isContainer(w))
            out << QStringLiteral("%1 lies out of sight, yet Tab moves to it").arg(w->objectName());
        if (!inside.contains(w->geometry()) && inside.intersects(w->geometry())) {
            const QRect g = w->geometry();
            const QString what = p == &window ? QStringLiteral("the window")
                                 : p->objectName().isEmpty() ? QStringLiteral("its page")
                                                             : p->objectName();
            out << QStringLiteral("%1 reaches past %2 (%3,%4 %5x%6 in %7x%8)")
                       .arg(w->objectName(), what)
                       .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                       .arg(p->width()).arg(p->height());
        }
    }

    // No control lies across the edge of a frame it is not in (the frame's
    // line drawn through it), and no two controls that paint their whole
    // rectangle overlap, by however few pixels.
    for (size_t i = 0; i < placed.size(); ++i) {
        const QWidget* w = placed[i];
        if (isContainer(w))
            continue;
        const QWidget* p = w->parentWidget();
        for (const QObject* o : p ? p->children() : QObjectList()) {
            const auto* f = qobject_cast<const QWidget*>(o);
            if (!f || f == w || f->isWindow() || !f->isVisibleTo(&window) ||
                !(qobject_cast<const QGroupBox*>(f) || qobject_cast<const QTabWidget*>(f)))
                continue;
            if (f->geometry().intersects(w->geometry()) && !f->geometry().contains(w->geometry())) {
                const QRect over = f->geometry() & w->geometry();
                out << QStringLiteral("%1 lies across the edge of %2 (%3x%4 px of it inside)")
                           .arg(w->objectName(), f->objectName())
                           .arg(over.width()).arg(over.height());
            }
        }
        if (!isOpaque(w))
            continue;
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const QWidget* o = placed[j];
            // Two hidden controls may share a place: the window shows one
            // at a time (a list's cell editors, alternative captions).
            if (!isOpaque(o) || isAncestor(o, w) || isAncestor(w, o) || w->isHidden() || o->isHidden())
                continue;
            const QRect over = seenRect(w, &window, w->rect()) & seenRect(o, &window, o->rect());
            if (!over.isEmpty())
                out << QStringLiteral("%1 overlaps %2 (%3x%4 px)")
                           .arg(w->objectName(), o->objectName())
                           .arg(over.width()).arg(over.height());
        }
    }

    // No control covers another's caption, and no two captions run into each other.
    for (size_t i = 0; i < captions.size(); ++i) {
        const Caption& c = captions[i];
        if (c.rect.isEmpty())
            continue;
        for (const QWidget* o : controls) {
            const QRect over = seenRect(o, &window, o->rect()) & c.rect;
            if (o != c.owner && !isAncestor(o, c.owner) && isOpaque(o) && !over.isEmpty())
                out << QStringLiteral("%1 covers %2's \"%3\" (%4x%5 px of it)")
                           .arg(o->objectName(), c.owner->objectName(), c.text)
                           .arg(over.width()).arg(over.height());
        }
        for (size_t j = i + 1; j < captions.size(); ++j) {
            const Caption& d = captions[j];
            // A title drawn twice a pixel or two apart is a shadowed title.
            const QPoint apart = d.rect.topLeft() - c.rect.topLeft();
            if (d.text == c.text && apart.manhattanLength() <= 4)
                continue;
            if (d.owner != c.owner && d.rect.intersects(c.rect))
                out << QStringLiteral("%1's \"%2\" runs into %3's \"%4\"")
                           .arg(c.owner->objectName(), c.text, captions[j].owner->objectName(), captions[j].text);
        }
    }
    out.removeDuplicates();
    return out;
}

// A message box shows its whole title: the title bar shows the box's title
// and the program's name ("Message — Orvan"), in a bold face, between the
// window's icon on its left and its three buttons on its right, each a square
// of the bar's height.
inline QString messageBoxFault(const QMessageBox& box) {
    const QString name = QGuiApplication::applicationDisplayName();
    const QString title = name.isEmpty() || box.windowTitle() == name
                              ? box.windowTitle()
                              : box.windowTitle() + QStringLiteral(" \u2014 ") + name;
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int bar = fm.height() + 8;
    const int need = fm.horizontalAdvance(title) + 4 * bar + 16;
    QString fault;
    if (box.width() < need)
        fault = QStringLiteral("the box titled \"%1\" is %2 px wide, its title bar needs %3")
                    .arg(title).arg(box.width()).arg(need);
    return fault;
}

} // namespace orvan::test
