// The program: picks the suite's databases (--db, else ORVAN_DB, else the
// embedded SQLite set in the user's data folder), then runs start-up, which
// logs the user in and shows the main window.
#include "core/modGlobals.h"
#include "core/modMain_Startup.h"
#include "platform/database/Location.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/UiService.h"
#include "requests/frmSearchAsker.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvan"));
    QApplication::setApplicationVersion(QStringLiteral(ORVAN_VERSION));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvan"));

    orvan::ui::QtUiService service;
    orvan::ui::setUi(&service);
    orvan::requests::SearchAsker asker;
    orvan::requests::CodeAsker::install(&asker);
    Halvex_User::clsCurrentUser::setConnectionText(orvan::db::connectionText(app.arguments()));

    modMain::Main();
    // A main window that refused to load has closed itself already: without a
    // visible window the event loop would never end.
    QWidget* w = modMain::MainWindow();
    const int rc = (w && w->isVisible()) ? app.exec() : 0;

    // The components close their own connections before the shared one.
    resetGlobals();
    Halvex_User::clsCurrentUser::releaseConnection();
    orvan::requests::CodeAsker::install(nullptr);
    orvan::ui::setUi(nullptr);
    return rc;
}
