/*
 * Works out which databases a program opens and writes the command lines shown to the
 * administrator. takeDbOption separates --db options from the other words, and connectionText
 * builds on it, falling back to the ORVAN_DB variable and then a SQLite folder. shellWord quotes a
 * text for a shell, and dbOption, programWord and adminCommand build on it, so a printed command
 * names the same databases and program when it is typed.
 */
#include "Location.h"
#include "DbError.h"
#include "HospitalSetUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace orvan::db {

QString defaultSqliteFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a writable data location the folder goes under the home folder's .local/share, so
    // the result always ends in /orvan/db.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/orvan/db");
}

QString missingDbAddress() {
    return missingValue(QStringLiteral("The database address"), QStringLiteral("--db TEXT"));
}

DbOption takeDbOption(const QStringList& arguments) {
    DbOption r;
    // A second --db with its value is left among the words, as a command
    // leaves an option given twice.
    const auto take = [&](const QString& value, const QStringList& words) {
        // A blank value refuses the whole line, but scanning goes on, so the other words still
        // reach rest.
        if (value.trimmed().isEmpty()) {
            r.refused = missingDbAddress();
        } else if (r.given) {
            r.rest << words;
        } else {
            r.given = true;
            r.address = value;
        }
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == QLatin1String("--db")) {
            // An option after it is kept among the words: it is not the value.
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-'))) {
                // Both words are consumed together, so the address is not scanned again as a word
                // of its own.
                take(arguments[i + 1], {word, arguments[i + 1]});
                ++i;
            } else {
                r.refused = missingDbAddress();
            }
        } else if (word.startsWith(QLatin1String("--db="))) {
            take(word.mid(5), {word});
        } else {
            r.rest << word;
        }
    }
    return r;
}

QString connectionText(const QStringList& arguments) {
    const DbOption option = takeDbOption(arguments);
    // A refusal wins even when another --db carried a value.
    if (!option.refused.isEmpty())
        throw DbError(option.refused);
    if (option.given)
        return option.address;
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
    // Each quote becomes '\'' (close, escaped quote, reopen): it's is written 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString dbOption(const QString& connectionText) {
    return QStringLiteral("--db ") + shellWord(connectionText);
}

QString programWord(const QString& program) {
    const QString called = QCoreApplication::arguments().value(0);
    // With no slash, lastIndexOf gives -1 and left(0) gives nothing, so only the name remains;
    // "build/orvan" keeps "build/" in front of the program.
    return shellWord(called.left(called.lastIndexOf(QLatin1Char('/')) + 1) + program);
}

QString adminCommand(const QString& connectionText, const QString& words) {
    return programWord(QStringLiteral("orvan-admin")) + QLatin1Char(' ') + dbOption(connectionText) + QLatin1Char(' ') + words;
}

} // namespace orvan::db
