#include "HandlerEscapes.h"
#include "app/ProgramForms.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/SecretHash.h"
#include "platform/widgets/GuardedApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace orvan::test {
namespace {
ExpectedEscapes* heldEscapes = nullptr;
} // namespace

ExpectedEscapes::ExpectedEscapes() : m_outer(heldEscapes) { heldEscapes = this; }
ExpectedEscapes::~ExpectedEscapes() { heldEscapes = m_outer; }
ExpectedEscapes* ExpectedEscapes::current() { return heldEscapes; }

// The program's application object, whose escaped failures fail the running
// test (the sentence is still shown, as the program shows it).
class TestApplication : public ui::GuardedApplication {
public:
    using GuardedApplication::GuardedApplication;

protected:
    void escaped(const QString& what) override {
        if (ExpectedEscapes* held = ExpectedEscapes::current()) {
            held->add(what);
            return;
        }
        const QByteArray text = what.toLocal8Bit();
        if (::testing::UnitTest::GetInstance()->current_test_info())
            ADD_FAILURE() << "An exception escaped an event handler: " << text.constData();
        else
            std::fprintf(stderr, "An exception escaped an event handler outside any test: %s\n", text.constData());
    }
};
} // namespace orvan::test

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
// Tests measure texts in the fonts a fresh Debian machine has (the DejaVu
// fonts of fonts-dejavu-core), whatever else this machine installed, so a
// text that fits here fits on such a machine.  Without those files the
// machine's own fonts are used.
std::unique_ptr<QTemporaryDir> useFreshMachineFonts() {
    const QString from = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    const QStringList core = {QStringLiteral("DejaVuSans.ttf"),      QStringLiteral("DejaVuSans-Bold.ttf"),
                              QStringLiteral("DejaVuSansMono.ttf"),  QStringLiteral("DejaVuSansMono-Bold.ttf"),
                              QStringLiteral("DejaVuSerif.ttf"),     QStringLiteral("DejaVuSerif-Bold.ttf")};
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") || !QFile::exists(from + core.first()))
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid() || !QDir(dir->path()).mkdir(QStringLiteral("fonts")))
        return nullptr;
    for (const QString& f : core)
        QFile::link(from + f, dir->filePath(QStringLiteral("fonts/") + f));
    QFile conf(dir->filePath(QStringLiteral("fonts.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        return nullptr;
    conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                              "  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                              "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                   .arg(dir->filePath(QStringLiteral("fonts")), dir->filePath(QStringLiteral("cache")))
                   .toUtf8());
    conf.close();
    qputenv("FONTCONFIG_FILE", conf.fileName().toLocal8Bit());
    return dir;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORVAN_REPORTS_DIR"))
        qputenv("ORVAN_REPORTS_DIR", ORVAN_TEST_REPORTS_DIR);
    const std::unique_ptr<QTemporaryDir> fonts = useFreshMachineFonts();
    // The program's own application object: what escapes a handler is shown,
    // and fails the running test.
    orvan::test::TestApplication app(argc, argv);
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
