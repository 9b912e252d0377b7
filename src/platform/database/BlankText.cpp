#include "platform/database/BlankText.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

#include <QHash>
#include <QMutex>

namespace orvan::db {

const QString& whiteSpaceCharacters() {
    static const QString all = [] {
        QString s;
        for (char32_t u = 0; u <= 0xFFFF; ++u)
            if (QChar::isSpace(u)) s += QChar(char16_t(u));
        return s;
    }();
    return all;
}

QString blankCharacters(Connection& c) {
    const QString& all = whiteSpaceCharacters();
    if (c.backend() == Backend::Sqlite) return all;
    const QString encoding = c.scalar(QStringLiteral("SELECT current_setting('server_encoding')")).toString().toUpper();
    if (encoding == QLatin1String("UTF8")) return all;
    static QMutex lock;
    static QHash<QString, QString> held;   // encoding -> the characters it holds
    {
        QMutexLocker guard(&lock);
        const auto found = held.constFind(encoding);
        if (found != held.constEnd()) return *found;
    }
    QString out;
    for (const QChar ch : all) {
        // Every encoding of the server holds ASCII.
        if (ch.unicode() < 0x80) {
            out += ch;
            continue;
        }
        if (encoding == QLatin1String("SQL_ASCII")) continue;
        try {
            // The server converts a bound text into its encoding, and
            // refuses one it cannot hold: inside a savepoint of its own, so
            // that a transaction open around it goes on.
            Transaction probe(c);
            c.scalar(QStringLiteral("SELECT CAST(? AS VARCHAR(1))"), {QString(ch)});
            probe.commit();
            out += ch;
        } catch (const DbError& e) {
            if (Connection::kindOf(e) != DbFailure::Statement) throw;
        }
    }
    QMutexLocker guard(&lock);
    held.insert(encoding, out);
    return out;
}

} // namespace orvan::db
