// The program: picks the suite's databases (--db, else ORVAN_DB, else the
// embedded SQLite set in the user's data folder), then runs start-up, which
// logs the user in and shows the main window.
#include "app/ProgramForms.h"
#include "core/modGlobals.h"
#include "core/modMain_Startup.h"
#include "platform/database/Connection.h"
#include "platform/database/Location.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/GuardedApplication.h"
#include "platform/widgets/UiService.h"
#include "requests/frmSearchAsker.h"

#include <QApplication>
#include <QDebug>
#include <QWidget>
#include <cstdio>

namespace {
// --help and --version answer before any window system is touched, so they
// work over ssh and in scripts without a display.
int answerWithoutDisplay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--help" || a == "-h") {
            std::fputs("usage: orvan [--db TEXT]\n"
                       "  Starts Orvan on the suite's databases: --db TEXT, else the ORVAN_DB environment\n"
                       "  variable, else the embedded databases in the user's data folder.\n"
                       "  TEXT: sqlite:/folder or postgresql://user@host:port/dbname[?sslmode=...]\n"
                       "  (the password comes from PGPASSWORD or ~/.pgpass).\n"
                       "  orvan-admin creates the databases and users.\n", stdout);
            return 0;
        }
        if (a == "--version" || a == "-v") {
            std::printf("orvan %s\n", ORVAN_VERSION);
            return 0;
        }
    }
    return -1;
}
} // namespace

int main(int argc, char** argv) {
    if (const int rc = answerWithoutDisplay(argc, argv); rc >= 0)
        return rc;
    // A failure no form caught is told to the user; the program goes on.
    orvan::ui::GuardedApplication app(argc, argv);
    orvan::app::registerProgramForms();
    QApplication::setApplicationName(QStringLiteral("orvan"));
    QApplication::setApplicationVersion(QStringLiteral(ORVAN_VERSION));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvan"));

    orvan::ui::QtUiService service;
    orvan::ui::setUi(&service);
    orvan::requests::SearchAsker asker;
    orvan::requests::CodeAsker::install(&asker);
    // A wrong address or a folder without databases is said before the
    // log-in, naming the command that makes them (on a screen when there is
    // one: the offscreen platform has nobody to close a message box).
    const bool someoneToTell = QGuiApplication::platformName() != QLatin1String("offscreen");
    // A --db without its value names no databases: refused before any is
    // opened, never taken for no --db (ORVAN_DB or the default folder).
    if (const QString refused = orvan::db::takeDbOption(app.arguments().mid(1)).refused; !refused.isEmpty()) {
        std::fprintf(stderr, "orvan: %s\nusage: orvan [--db TEXT]\n", qPrintable(refused));
        if (someoneToTell)
            orvan::ui::msg(refused, orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
        orvan::requests::CodeAsker::install(nullptr);
        orvan::ui::setUi(nullptr);
        return 2;
    }
    const QString where = orvan::db::connectionText(app.arguments().mid(1));
    try {
        const auto options = orvan::db::ConnectionOptions::parse(where);
        if (options.backend == orvan::db::Backend::Sqlite &&
            !orvan::db::Connection::sqliteDatabasesPresent(options.sqliteFolder)) {
            // A folder that lost the log-in table's file but holds rows is
            // a hospital's: named as such, never taken for an empty one.
            QString text = orvan::db::Schema::heldWithoutLogIn(options.sqliteFolder);
            if (text.isEmpty())
                text = orvan::db::Connection::missingDatabasesMessage(options.sqliteFolder);
            std::fprintf(stderr, "orvan: %s\n", qPrintable(text));
            if (someoneToTell)
                orvan::ui::msg(text, orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
            orvan::ui::setUi(nullptr);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvan: %s\n", e.what());
        if (someoneToTell)
            orvan::ui::msg(QString::fromUtf8(e.what()), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
        orvan::ui::setUi(nullptr);
        return 1;
    }
    Halvex_User::clsCurrentUser::setConnectionText(where);

    // The databases gain the steps of this build before anyone logs in.  When
    // they cannot be reached the log-in says so, as it always did.  A
    // database without the schema (an empty one, a misspelt name) is left as
    // it is: the set-up tool makes the databases, never the program.
    const auto cannotStart = [&](const QString& text) {
        std::fprintf(stderr, "orvan: %s\n", qPrintable(text));
        if (someoneToTell)
            orvan::ui::msg(text, orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
        orvan::requests::CodeAsker::install(nullptr);
        orvan::ui::setUi(nullptr);
        return 1;
    };
    std::unique_ptr<orvan::db::Connection> cn;
    try {
        cn = orvan::db::Connection::open(orvan::db::ConnectionOptions::parse(where));
    } catch (const orvan::db::DbError& e) {
        // A file another program holds was waited for once already: said
        // now, not waited for again by the log-in.
        if (e.kind() == orvan::db::DbFailure::Busy)
            return cannotStart(e.message());
    } catch (const std::exception&) {
    }
    if (cn) {
        // What the log line says failed: reading the databases, or upgrading them.
        const char* step = "the databases could not be read:";
        try {
            orvan::db::ProcedureRegistry::verify();
            // Only databases without the schema's tables answer false: a
            // busy database or a log-in that may not read them is said as
            // such (thrown), never taken for an empty one.
            if (!orvan::db::Schema::present(*cn)) {
                QString text = orvan::db::Schema::heldWithoutLogIn(*cn);
                if (text.isEmpty())
                    text = orvan::db::Connection::missingDatabasesMessage(orvan::db::ConnectionOptions::parse(where));
                cn.reset();
                return cannotStart(text);
            }
            step = "schema upgrade failed:";
            orvan::db::Schema::upgrade(*cn);
        } catch (const orvan::db::DbError& e) {
            if (!e.statement().isEmpty())
                qWarning().noquote() << "orvan:" << step << e.message() << "[" << e.statement() << "]";
            cn.reset();
            return cannotStart(e.message());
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
    orvan::requests::CodeAsker::install(nullptr);
    cn.reset();
    orvan::ui::setUi(nullptr);
    return rc;
}
