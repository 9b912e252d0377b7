#pragma once
// The user's ways out of a window: a key sent to whichever control has it,
// and the window manager's close (close box or Alt+F4), which Qt delivers as
// a spontaneous close event.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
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

} // namespace orvan::test
