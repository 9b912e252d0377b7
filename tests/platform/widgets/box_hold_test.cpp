// A held box, line or multi-line, refuses what would pass its length by every
// way text comes in besides the keys: its own menu's Paste and a drop.  What
// fits goes in; what does not leaves the box as it was, with one sentence.
#include "platform/widgets/BoxColumns.h"
#include "support/Pasting.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

namespace orvan::test {
namespace {

// A box of either kind, held to 10 characters, and the widget its mouse
// events go to.
struct Held {
    std::unique_ptr<QWidget> box;
    QWidget* mouse = nullptr;
    std::function<QString()> text;
};

Held lineBox() {
    auto* e = new QLineEdit;
    e->setMaxLength(10);
    ui::refuseLongPastes(e);
    return {std::unique_ptr<QWidget>(e), e, [e] { return e->text(); }};
}

Held multiLineBox() {
    auto* e = new QPlainTextEdit;
    ui::holdPlainText(e, 10);
    return {std::unique_ptr<QWidget>(e), e->viewport(), [e] { return e->toPlainText(); }};
}

void setText(QWidget* box, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setText(text);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
}

void drop(const Held& h, const QString& text) {
    QMimeData data;
    data.setText(text);
    // A drop comes after the drag entered the box.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(h.mouse, &enter);
    QDropEvent e(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(h.mouse, &e);
}

TEST(BoxHold, TheMenuAndADropAreRefusedPastTheLengthAsAPasteIs) {
    ScriptedUi ui;
    const QString eleven = QStringLiteral("ABCDEFGHIJK");
    struct Case { const char* name; std::function<Held()> make; bool byMenu; QString given; QString after; bool refused; };
    const Case cases[] = {
        {"line box, menu, past", lineBox, true, eleven, "XY", true},
        {"line box, menu, fits", lineBox, true, "ABCDEFGH", "XYABCDEFGH", false},
        {"line box, drop, past", lineBox, false, eleven, "XY", true},
        {"line box, drop, fits", lineBox, false, "ABC", "ABCXY", false},
        {"multi-line box, menu, past", multiLineBox, true, eleven, "XY", true},
        {"multi-line box, menu, fits", multiLineBox, true, "ABCDEFGH", "XYABCDEFGH", false},
        {"multi-line box, drop, past", multiLineBox, false, eleven, "XY", true},
        {"multi-line box, drop, fits", multiLineBox, false, "ABC", "ABCXY", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        Held h = c.make();
        h.box->show();
        setText(h.box.get(), QStringLiteral("XY"));
        if (auto* e = qobject_cast<QPlainTextEdit*>(h.box.get()))
            e->moveCursor(QTextCursor::End);
        if (c.byMenu) {
            QApplication::clipboard()->setText(c.given);
            pasteByMenu(h.mouse);
        } else {
            drop(h, c.given);
        }
        EXPECT_EQ(h.text().toStdString(), c.after.toStdString());
        EXPECT_EQ(ui.texts(), c.refused ? QStringList{ui::longPasteText(10)} : QStringList{});
    }
}

} // namespace
} // namespace orvan::test
