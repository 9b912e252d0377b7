#include "WholeText.h"

#include "DateTimePickerWidget.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace orvan::ui {

namespace {

class WholeOnEntry : public QObject {
public:
    // `clicks` is the widget the box's mouse presses reach (a text view's
    // viewport).
    WholeOnEntry(QWidget* box, QWidget* clicks, std::function<void()> selectAll)
        : QObject(box), m_box(box), m_selectAll(std::move(selectAll)) {
        setObjectName(QStringLiteral("wholeOnEntry"));
        box->installEventFilter(this);
        if (clicks != box) clicks->installEventFilter(this);
    }

    // The box was entered: its text is selected whole, now and again after
    // the box's own handling of the entry (Tab into a masked box puts the
    // caret on its first blank).
    void arm() {
        m_armed = true;
        m_selectAll();
        QTimer::singleShot(0, m_box, [this] {
            if (m_armed && m_box->hasFocus()) m_selectAll();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) arm();
            break;
        case QEvent::MouseButtonPress:
            // The click that enters the box selects; it places no caret.
            if (m_armed && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_armed = false;
                m_selectAll();
                return true;
            }
            m_armed = false;
            break;
        case QEvent::KeyPress:
            // A key typed before the deferred selection came still
            // replaces the whole text.
            if (m_armed) m_selectAll();
            m_armed = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* m_box;
    std::function<void()> m_selectAll;
    bool m_armed = false;
};

WholeOnEntry* wholeOf(QWidget* box) {
    if (box)
        for (QObject* child : box->children())
            if (auto* whole = dynamic_cast<WholeOnEntry*>(child))
                return whole;
    return nullptr;
}

} // namespace

void selectWholeOnEntry(QLineEdit* box) {
    if (!wholeOf(box)) new WholeOnEntry(box, box, [box] { box->selectAll(); });
}

void selectWholeOnEntry(QTextEdit* box) {
    if (!wholeOf(box)) new WholeOnEntry(box, box->viewport(), [box] { box->selectAll(); });
}

void focusWhole(QWidget* box) {
    if (!box) return;
    box->setFocus();
    if (auto* picker = qobject_cast<DateTimePicker*>(box)) {
        picker->selectWhole();
    } else if (WholeOnEntry* whole = wholeOf(box)) {
        whole->arm();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
    }
}

} // namespace orvan::ui
