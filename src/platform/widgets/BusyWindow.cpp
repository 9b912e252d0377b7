#include "platform/widgets/BusyWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace orvan::ui {

namespace {

bool isUserInput(const QEvent& e) {
    switch (e.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    case QEvent::Close:
        // The window's close button; the program's own closing goes on.
        return e.spontaneous();
    default:
        return false;
    }
}

// Drops the user's input to one window (its widgets and its native window).
class DropInput : public QObject {
public:
    explicit DropInput(QWidget* window) : m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!m_window || !isUserInput(*e))
            return false;
        if (watched->isWidgetType())
            return static_cast<QWidget*>(watched)->window() == m_window;
        if (watched->isWindowType())
            return static_cast<QWindow*>(watched) == m_window->windowHandle();
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

BusyWindow::BusyWindow(QWidget* window) : m_window(window ? window->window() : nullptr) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyWindow::~BusyWindow() {
    // The clicks and keys that came while the step ran wait in the queues:
    // they are taken now and those for this window dropped.
    if (m_window) {
        DropInput drop(m_window);
        qApp->installEventFilter(&drop);
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&drop);
    }
    QApplication::restoreOverrideCursor();
}

} // namespace orvan::ui
