#include "WholeText.h"

#include "DateTimePickerWidget.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace orvan::ui {

namespace {

// Selects a box's whole text; a box of lines shows its first line.
void selectAllOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
    } else if (auto* text = qobject_cast<QTextEdit*>(box)) {
        text->selectAll();
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->minimum());
    }
}

class WholeOnEntry : public QObject {
public:
    explicit WholeOnEntry(QWidget* box) : QObject(box), m_box(box) {
        setObjectName(QStringLiteral("wholeOnEntry"));
        box->installEventFilter(this);
        // A box of lines takes its clicks on its viewport.
        if (auto* text = qobject_cast<QTextEdit*>(box))
            text->viewport()->installEventFilter(this);
    }

    // The box was entered: its text is selected whole, now and again after
    // the box's own handling of the entry (Tab into a masked box puts the
    // caret on its first blank).
    void arm() {
        m_armed = true;
        selectAllOf(m_box);
        QTimer::singleShot(0, m_box, [this] {
            if (m_armed && m_box->hasFocus()) selectAllOf(m_box);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box && event->type() != QEvent::MouseButtonPress)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) arm();
            break;
        case QEvent::MouseButtonPress:
            // The click that enters the box selects; it places no caret.
            if (m_armed && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_armed = false;
                selectAllOf(m_box);
                return true;
            }
            m_armed = false;
            break;
        case QEvent::KeyPress:
            // A key typed before the deferred selection came still
            // replaces the whole text.
            if (m_armed) selectAllOf(m_box);
            m_armed = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* m_box;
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
    if (box && !wholeOf(box)) new WholeOnEntry(box);
}

void selectWholeOnEntry(QTextEdit* box) {
    if (box && !wholeOf(box)) new WholeOnEntry(box);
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
