// orvan-admin: creates the suite's databases, loads the demo hospital and
// keeps users.  Secrets are read from standard input, never from the command
// line (where other users of the machine could see them).
#include "platform/database/Connection.h"
#include "platform/database/Location.h"
#include "platform/database/Schema.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

using namespace orvan::db;

namespace {
QTextStream out(stdout);
QTextStream err(stderr);

int usage() {
    err << "usage: orvan-admin [--db TEXT] init\n"
           "       orvan-admin [--db TEXT] demo [--patients N] [--site CODE]\n"
           "       orvan-admin [--db TEXT] user CODE --last NAME --first NAME [--middle NAME] [--dept ZQ]\n"
           "  TEXT: sqlite:/folder or postgresql://user@host:port/dbname (password from PGPASSWORD or ~/.pgpass)\n"
           "  user reads the new password from standard input.\n";
    err.flush();
    return 2;
}

QString option(const QStringList& a, const QString& name, const QString& def = {}) {
    const int i = a.indexOf(name);
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
}

QString readSecret(const QString& prompt) {
    err << prompt;
    err.flush();
    QTextStream in(stdin);
    return in.readLine().trimmed();
}
} // namespace

// The randomly made secrets of the demo set are printed once, here.
QString demoSecret(int length) {
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < length; ++i)
        s += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return s;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString where = connectionText(args);
    for (int i = 0; i < args.size(); ++i)
        if (args[i] == QLatin1String("--db")) {
            args.remove(i, 2);
            break;
        }
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    try {
        auto c = Connection::open(ConnectionOptions::parse(where));
        if (command == QLatin1String("init")) {
            Schema::apply(*c);
            out << "Databases ready: " << c->connectionString() << "\n";
            return 0;
        }
        if (command == QLatin1String("demo")) {
            Schema::apply(*c);
            DemoOptions o;
            o.patients = option(args, QStringLiteral("--patients"), QStringLiteral("300")).toInt();
            o.site = option(args, QStringLiteral("--site"), o.site);
            Demo::load(*c, o);
            out << "Demo hospital loaded (" << o.patients << " patients, site " << o.site << ") into "
                << c->connectionString() << "\n";
            return 0;
        }
        if (command == QLatin1String("user")) {
            if (args.isEmpty())
                return usage();
            err << "user: not available in this build\n";
            return 1;
        }
        return usage();
    } catch (const std::exception& e) {
        err << "orvan-admin: " << e.what() << "\n";
        return 1;
    }
}
