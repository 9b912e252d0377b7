/*
 * Builds and shows the failure message for the out-patient windows: the exception's reason, then a
 * line asking the user to notify IT, in a critical box captioned "Warning".
 */
#include "outpatient/NotifyItWidget.h"

#include "platform/database/DbError.h"
#include "platform/widgets/Failure.h"

#include <QDebug>

namespace orvan::outpatient {

QString notifyItText(const std::exception& e) {
    return ui::failureReason(e) + QStringLiteral("\r\n\r\nPlease notify the IT department.");
}

void notifyIt(const std::exception& e) {
    // Only a DbError that carries its statement is logged, message and statement together; the
    // statement never appears in the box.
    if (const auto* db = dynamic_cast<const db::DbError*>(&e); db && !db->statement().isEmpty())
        qInfo().noquote() << "orvan: failure:" << db->message() << "[" << db->statement() << "]";
    ui::msg(notifyItText(e), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Warning"));
}

} // namespace orvan::outpatient
