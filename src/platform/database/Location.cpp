#include "Location.h"

#include <QDir>
#include <QRegularExpression>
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

QString shellWord(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    if (plain.match(text).hasMatch())
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString dbOption(const QString& connectionText) {
    return QStringLiteral("--db ") + shellWord(connectionText);
}

} // namespace orvan::db
