#pragma once
// The user's ways out of a window: a key sent to whichever control has it,
// and the window manager's close (close box or Alt+F4), which Qt delivers as
// a spontaneous close event.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace orvan::test {

inline void pressKeyOn(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &release);
}

// Types `text` a character at a time into whichever control has the focus
// then, as a user's keys arrive (a first key may open an editor that takes
// the next).
inline void typeAtFocus(const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(QApplication::focusWidget(), &key);
    }
}

// Returns whether the window closed.  The close reaches the window's native
// window as the window system's does (Qt then closes the widget inside it),
// and what the window posted for it runs before the return.
inline bool closeBox(QWidget* w) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    // sendEvent() would clear the spontaneous mark; notify() delivers it as is.
    if (QWindow* native = w->windowHandle()) {
        QCoreApplication::instance()->notify(native, &e);
    } else {
        QCoreApplication::instance()->notify(w, &e);
        if (e.isAccepted() && w->isVisible())
            w->hide();
    }
    QCoreApplication::sendPostedEvents();
    return !w->isVisible();
}

// A mouse button's press, release or double-click at a point of a window,
// as the window system delivers it: to the window's native window, which
// hands it to the widget on top there and gives the focus as a click does.
inline void mouseOnWindow(QWidget* window, const QPoint& inWindow, QEvent::Type type) {
    QWindow* native = window->window()->windowHandle();
    const QPoint at = window->mapTo(window->window(), inWindow);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(window->window()->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(native, &e);
}

} // namespace orvan::test
