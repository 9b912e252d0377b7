// Start-up to the log-in dialog, offscreen, on demo databases, as a ratio to a
// bare Qt Widgets program's one dialog: the program's own start-up work (the
// department constants, the components, the log-in dialog) against Qt's cost
// of showing a comparable dialog.
#include "BenchSupport.h"
#include "ScriptedUi.h"
#include "core/modGlobals.h"
#include "core/modMain_Startup.h"
#include "platform/database/SecretHash.h"
#include "platform/database/Schema.h"
#include "platform/suite/Halvex_User.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvan;

namespace {

struct DemoSet {
    QTemporaryDir dir;
    DemoSet() {
        auto c = db::Connection::open(db::ConnectionOptions::parse(QStringLiteral("sqlite:") + dir.path()));
        db::Schema::apply(*c);
        db::DemoOptions o;
        o.patients = 300;
        db::Demo::load(*c, o);
    }
};

// The program's start-up up to its log-in dialog, which is answered Cancel as
// soon as it shows (start-up then ends, as the program does).
void BM_StartUpToLogIn_program(benchmark::State& state) {
    static DemoSet demo;
    test::ScriptedUi ui;
    bool shown = false;
    ui.onModal(QStringLiteral("frmLogIn"), [&shown](QDialog* d) {
        QApplication::processEvents();
        shown = d->isVisible();
        d->reject();
    });
    for (auto _ : state) {
        resetGlobals();
        modMain::resetStartupFactory();
        Halvex_User::clsCurrentUser::setConnectionText(QStringLiteral("sqlite:") + demo.dir.path());
        modMain::Main();
        if (!shown) state.SkipWithError("the log-in dialog did not show");
        Halvex_User::clsCurrentUser::releaseConnection();
    }
    resetGlobals();
}
BENCHMARK(BM_StartUpToLogIn_program)->Name("BM_StartUpToLogIn/program")->Unit(benchmark::kMillisecond);

// The baseline: a bare dialog with the same controls, shown and closed.
void BM_StartUpToLogIn_driver(benchmark::State& state) {
    for (auto _ : state) {
        QDialog d;
        d.resize(320, 180);
        auto* title = new QLabel(QStringLiteral("Log in"), &d);
        auto* code = new QLineEdit(&d);
        auto* password = new QLineEdit(&d);
        password->setEchoMode(QLineEdit::Password);
        auto* ok = new QPushButton(QStringLiteral("&OK"), &d);
        auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &d);
        title->setGeometry(16, 12, 288, 20);
        code->setGeometry(120, 46, 180, 21);
        password->setGeometry(120, 78, 180, 21);
        ok->setGeometry(120, 120, 85, 28);
        cancel->setGeometry(215, 120, 85, 28);
        d.show();
        QApplication::processEvents();
        if (!d.isVisible()) state.SkipWithError("the dialog did not show");
        d.reject();
    }
}
BENCHMARK(BM_StartUpToLogIn_driver)->Name("BM_StartUpToLogIn/driver")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    db::useCheapSecretHashes();
    benchmark::Initialize(&argc, argv);
    orvan::bench::RatioReporter reporter(QStringLiteral("/program"));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
