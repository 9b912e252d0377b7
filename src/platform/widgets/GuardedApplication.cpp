/*
 * Wraps Qt's event delivery so that an exception from any receiver is handed to escaped, shown to
 * the user, and the program keeps running.
 */
#include "platform/widgets/GuardedApplication.h"

#include "platform/widgets/Failure.h"

#include <stdexcept>

namespace orvan::ui {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        escaped(QString::fromUtf8(e.what()));
        showFailure(lead(), e, Icon::Critical, QStringLiteral("Warning"));
    } catch (...) {
        // A throw of no std::exception type gets a runtime_error carrying unknownReason, so
        // showFailure always receives a std::exception.
        escaped(unknownReason());
        showFailure(lead(), std::runtime_error(unknownReason().toStdString()), Icon::Critical,
                    QStringLiteral("Warning"));
    }
    // Reached only after a caught failure; the receiver's own result is lost.
    return false;
}

} // namespace orvan::ui
