// The program: picks the suite's databases (--db, else ORVAN_DB, else the
// embedded SQLite set in the user's data folder), then runs start-up, which
// logs the user in and shows the main window.
#include "core/modGlobals.h"
#include "core/modMain_Startup.h"
#include "platform/database/Connection.h"
#include "platform/database/Location.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QDebug>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvan"));
    QApplication::setApplicationVersion(QStringLiteral(ORVAN_VERSION));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvan"));

    orvan::ui::QtUiService service;
    orvan::ui::setUi(&service);
    const QString where = orvan::db::connectionText(app.arguments());
    Halvex_User::clsCurrentUser::setConnectionText(where);

    // The databases gain the steps of this build before anyone logs in.  When
    // they cannot be reached the log-in says so, as it always did.
    std::unique_ptr<orvan::db::Connection> cn;
    try {
        cn = orvan::db::Connection::open(orvan::db::ConnectionOptions::parse(where));
    } catch (const std::exception&) {
    }
    if (cn) {
        try {
            orvan::db::ProcedureRegistry::verify();
            orvan::db::Schema::upgrade(*cn);
        } catch (const orvan::db::DbError& e) {
            if (!e.statement().isEmpty())
                qWarning().noquote() << "orvan: schema upgrade failed:" << e.message() << "[" << e.statement() << "]";
            orvan::ui::msg(e.message(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
            orvan::ui::setUi(nullptr);
            return 1;
        }
        Halvex_User::clsCurrentUser::adoptConnection(cn.get());
    }

    modMain::Main();
    // A main window that refused to load has closed itself already: without a
    // visible window the event loop would never end.
    QWidget* w = modMain::MainWindow();
    const int rc = (w && w->isVisible()) ? app.exec() : 0;

    // The components close their own connections before the shared one.
    resetGlobals();
    Halvex_User::clsCurrentUser::releaseConnection();
    cn.reset();
    orvan::ui::setUi(nullptr);
    return rc;
}
