#pragma once
// A paste as a user makes it: Ctrl+V in the box, or the Paste of the box's own
// menu (opened by a right click on the widget its mouse events go to: a line
// box itself, a multi-line box's viewport).
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace orvan::test {

// Ctrl+V, as the keyboard sends it: the shortcut's check, then the key.
inline void pasteByKeys(QWidget* box) {
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(box, &over);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(box, &release);
}

// Opens the menu and clicks its Paste; a menu without one fails the test.
inline void pasteByMenu(QWidget* mouse) {
    bool found = false;
    QTimer::singleShot(0, [&found] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QLatin1String("&Paste"))) {
                found = true;
                a->trigger();
            }
        menu->close();
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), mouse->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(mouse, &e);
    EXPECT_TRUE(found) << "the menu has no Paste";
}

} // namespace orvan::test
