#include "app/ProgramForms.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/SecretHash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <cstdio>

namespace {
// Qt warnings nobody expected fail the running test; the offscreen platform's
// own chatter does not.
void messageHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    const QByteArray local = msg.toLocal8Bit();
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return;
    }
    const QString category = QString::fromLatin1(ctx.category ? ctx.category : "");
    const bool platformNoise = category.startsWith(QLatin1String("qt.qpa")) || msg.contains(QLatin1String("This plugin does not support")) ||
                               msg.contains(QLatin1String("QFont")) || msg.contains(QLatin1String("fontconfig")) ||
                               msg.contains(QLatin1String("XDG_RUNTIME_DIR"));
    std::fprintf(stderr, "Qt: %s\n", local.constData());
    if (platformNoise)
        return;
    if (type == QtFatalMsg)
        std::abort();
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "Unexpected Qt message: " << local.constData();
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORVAN_REPORTS_DIR"))
        qputenv("ORVAN_REPORTS_DIR", ORVAN_TEST_REPORTS_DIR);
    QApplication app(argc, argv);
    orvan::db::useCheapSecretHashes();
    QApplication::setApplicationName(QStringLiteral("orvan-tests"));
    qInstallMessageHandler(messageHandler);
    ::testing::InitGoogleTest(&argc, argv);
    orvan::app::registerProgramForms();
    try {
        orvan::db::ProcedureRegistry::verify();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return RUN_ALL_TESTS();
}
