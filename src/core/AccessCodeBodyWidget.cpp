/*
 * Finds the dialog's user-id box and code box by their accessField property, and turns Enter and
 * Esc in them into focus moves or the body's signals.
 */
#include "AccessCodeBodyWidget.h"

#include "RightsForms.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orvan::core {

AccessCodeBody::AccessCodeBody(QWidget* parent) : QWidget(parent) {}

void AccessCodeBody::setUp(QChar mask) {
    // A box with any other role, or none, is ignored; if two boxes share a role, the last one
    // found is kept.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        const QString role = box->property("accessField").toString();
        if (role == QLatin1String("userId"))
            m_userId = box;
        else if (role == QLatin1String("accessCode"))
            m_code = box;
    }
    Q_ASSERT(m_userId && m_code);
    rightsforms::maskWith(m_code, mask);
    m_userId->installEventFilter(this);
    m_code->installEventFilter(this);
}

bool AccessCodeBody::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Esc and Enter are consumed here; all other keys reach the boxes.
        if (key == Qt::Key_Escape) {
            emit cancelled();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_userId)
                m_code->setFocus();
            else
                emit submitted();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvan::core
