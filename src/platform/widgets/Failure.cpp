#include "platform/widgets/Failure.h"
#include "platform/database/DbError.h"

#include <QDebug>

namespace orvan::ui {

QString failureReason(const std::exception& e) {
    if (const auto* db = dynamic_cast<const orvan::db::DbError*>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

void showFailure(const QString& lead, const std::exception& e, Icon icon, const QString& caption) {
    const QString reason = failureReason(e);
    if (const auto* db = dynamic_cast<const orvan::db::DbError*>(&e); db && !db->statement().isEmpty())
        qInfo().noquote() << "orvan: failure:" << lead + reason << "[" << db->statement() << "]";
    msg(lead + reason, Buttons::Ok, icon, caption);
}

} // namespace orvan::ui
