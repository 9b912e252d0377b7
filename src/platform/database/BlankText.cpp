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

namespace {

// The white-space characters a database of `encoding` (not UTF8) holds,
// asked once per encoding.
QString heldBy(Connection& c, const QString& encoding) {
    static QMutex lock;
    static QHash<QString, QString> held;   // encoding -> the characters it holds
    {
        QMutexLocker guard(&lock);
        const auto found = held.constFind(encoding);
        if (found != held.constEnd()) return *found;
    }
    QString out;
    for (const QChar ch : whiteSpaceCharacters()) {
        // Every encoding of the server holds ASCII.
        if (ch.unicode() < 0x80) {
            out += ch;
            continue;
        }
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

// A pattern of every white-space character, each an alternative of its own,
// repeated at the start of a text and at its end.  On SQL_ASCII each byte is
// a character to the server, and an alternative is a character's whole UTF-8
// sequence: its first byte (ASCII or a lead byte) never stands inside
// another character's sequence, so it matches only where a character
// starts, and takes that character whole ("à", C3 A0, holds no match).
const QString& wholeSequencesAtTheEnds() {
    static const QString pattern = [] {
        QStringList one;
        for (const QChar ch : whiteSpaceCharacters()) one << QString(ch);   // none is a pattern's special character
        const QString any = QStringLiteral("(?:") + one.join(QLatin1Char('|')) + QLatin1Char(')');
        return QLatin1Char('^') + any + QStringLiteral("+|") + any + QStringLiteral("+$");
    }();
    return pattern;
}

} // namespace

BlankTrim blankTrim(Connection& c) {
    BlankTrim t;
    if (c.backend() == Backend::Sqlite) return t;
    const QString encoding = c.scalar(QStringLiteral("SELECT current_setting('server_encoding')")).toString().toUpper();
    if (encoding == QLatin1String("UTF8")) return t;
    if (encoding == QLatin1String("SQL_ASCII")) {
        t.function = QStringLiteral("regexp_replace");
        t.after = QStringLiteral(", '', 'g'");
        t.value = wholeSequencesAtTheEnds();
        return t;
    }
    t.value = heldBy(c, encoding);
    return t;
}

} // namespace orvan::db
