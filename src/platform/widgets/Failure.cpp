#include "platform/widgets/Failure.h"
#include "platform/database/DriverError.h"

#include <QDebug>

namespace orvan::ui {

QString failureReason(const std::exception& e) {
    if (const auto* db = dynamic_cast<const orvan::db::DbError*>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

namespace {
// A save that may have been stored (its commit's answer lost, the server not
// telling whether it committed) is said in its own sentence alone: a lead
// saying "not saved", a window's fixed "not saved" sentence or an error
// number would tell the user what is not known.
const orvan::db::DbError* unsettled(const std::exception& e) {
    const auto* db = dynamic_cast<const orvan::db::DbError*>(&e);
    return db && db->kind() == orvan::db::DbFailure::Unsettled ? db : nullptr;
}

void show(const QString& text, const std::exception& e, Icon icon, const QString& caption) {
    if (const auto* db = dynamic_cast<const orvan::db::DbError*>(&e); db && !db->statement().isEmpty())
        qInfo().noquote() << "orvan: failure:" << text << "[" << db->statement() << "]";
    msg(text, Buttons::Ok, icon, caption);
}
} // namespace

void showFailure(const QString& lead, const std::exception& e, Icon icon, const QString& caption) {
    show(unsettled(e) ? failureReason(e) : lead + failureReason(e), e, icon, caption);
}

void showFixedFailure(const QString& sentence, const std::exception& e, Icon icon, const QString& caption) {
    if (unsettled(e)) {
        show(failureReason(e), e, icon, caption);
        return;
    }
    const auto* db = dynamic_cast<const orvan::db::DbError*>(&e);
    qInfo().noquote() << "orvan: failure:" << sentence << failureReason(e) << "["
                      << (db ? db->statement() : QString()) << "]";
    msg(sentence, Buttons::Ok, icon, caption);
}

int failureNumber(const std::exception& e) {
    // The drivers' codes are texts (PostgreSQL's five-character states);
    // a code that is a number is given, any other is not one.
    if (const auto* db = dynamic_cast<const orvan::db::DriverError*>(&e)) {
        bool ok = false;
        const int n = db->code().toInt(&ok);
        return ok ? n : 0;
    }
    return 0;
}

void showNumberedFailure(const std::exception& e, Icon icon, const QString& caption) {
    if (unsettled(e)) {
        show(failureReason(e), e, icon, caption);
        return;
    }
    show(QStringLiteral("Error: ") + failureReason(e) + QStringLiteral(" (Number: ") +
             QString::number(failureNumber(e)) + QLatin1Char(')'),
         e, icon, caption);
}

} // namespace orvan::ui
