/*
 * Installs a per-box key filter that resends each key press whose text changes when upper-cased,
 * as a copy carrying the capital text.
 */
#include "UpperKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace orvan::patients {

// The filter is parented to the box and goes with it.
void UpperKeys::install(QWidget* box) { box->installEventFilter(new UpperKeys(box)); }

bool UpperKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString up = k->text().toUpper();
        // The resent copy passes this filter again but is already upper-case, so it falls through.
        if (up != k->text()) {
            QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), up, k->isAutoRepeat(), ushort(k->count()));
            QCoreApplication::sendEvent(watched, &upper);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvan::patients
