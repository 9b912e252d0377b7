#include "Location.h"

#include <QDir>
#include <QStandardPaths>

namespace orvan::db {

QString defaultSqliteFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/orvan/db");
}

QString connectionText(const QStringList& arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--db") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(QLatin1String("--db=")))
            return arguments[i].mid(5);
    }
    const QString env = qEnvironmentVariable("ORVAN_DB");
    if (!env.isEmpty())
        return env;
    return QStringLiteral("sqlite:") + defaultSqliteFolder();
}

} // namespace orvan::db
