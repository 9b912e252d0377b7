#pragma once
// What a user sees wrong in a built window, at the font it is drawn in: a
// caption cut by its control (a label, button, check box, option, frame
// title, list heading or a date box narrower than its text), a control lying
// past the edge of its frame, tab page or window, and a control covering
// another's caption.  The controls are the named ones (the design's), found
// by type, so the check holds however a window's layout is made.  One line a
// fault, naming the control.
#include "platform/widgets/FlexGrid.h"

#include <QAbstractButton>
#include <algorithm>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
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
#include <QTabWidget>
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
            QSize need = textSize(fm, text);
            if (l->wordWrap()) {
                const int h = l->heightForWidth(l->width());
                if (h > l->height())
                    out << QStringLiteral("%1: \"%2\" is cut (needs %3 px of height, has %4)")
                               .arg(l->objectName(), text).arg(h).arg(l->height());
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
            const QMargins m = e->textMargins();
            int room = e->width() - m.left() - m.right() - (e->hasFrame() ? 2 * 2 + 2 * 2 : 4);
            // A box's own buttons (a calendar, a clear button) take their room from the text.
            for (const QToolButton* b : e->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
                if (b->isVisibleTo(e))
                    room -= b->width();
            const int need = fm.horizontalAdvance(shown);
            if (need > room)
                cut(e, shown, need, room);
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
                const int need = hfm.horizontalAdvance(text) + margin;
                if (need > width)
                    out << QStringLiteral("%1: heading \"%2\" is cut (needs %3 px, has %4)")
                               .arg(w->objectName(), text).arg(need).arg(width);
            }
        }
    }

    // Each control lies inside its frame, tab page or window.
    for (const QWidget* w : controls) {
        const QWidget* p = w->parentWidget();
        if (!p || w->isWindow())
            continue;
        const QRect inside(QPoint(0, 0), p->size());
        // A control wholly out of sight is one the design keeps unseen.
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

// A message box shows its whole title: it is at least as wide as the title's
// text in the program's font.
inline QString messageBoxFault(const QMessageBox& box) {
    const int need = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
    QString fault;
    if (box.width() < need)
        fault = QStringLiteral("the box titled \"%1\" is %2 px wide, its title needs %3")
                    .arg(box.windowTitle()).arg(box.width()).arg(need);
    return fault;
}

} // namespace orvan::test
