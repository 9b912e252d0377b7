#pragma once
#include <QString>
#include <QStringList>

namespace orvan::db {

// A command line's --db options taken out of its words.  A --db is given
// without its value when it is the last word, when an option follows it
// (a word starting with "-": no address does), or when its value is blank
// ("--db=", or a script's "--db \"$DB\"" with DB unset): `refused` then
// holds the sentence that says so, and no other databases stand in for the
// ones meant.
struct DbOption {
    bool given = false;     // a --db with its value
    QString address;        // the value of the first one
    QString refused;        // the sentence for a --db without its value
    QStringList rest;       // the other words (a second --db with its value among them), in their order
};
DbOption takeDbOption(const QStringList& arguments);
// The sentence for a --db given without its value.
QString missingDbAddress();

// Which databases a program opens: the --db option, else the ORVAN_DB
// environment variable, else the embedded SQLite set in the user's data
// folder.  A --db without its value is thrown (DbError, missingDbAddress):
// never taken for no --db at all.
QString connectionText(const QStringList& arguments);
QString defaultSqliteFolder();

// A text as one word of a shell's command line: as it stands when every
// character is one no shell reads specially, else in single quotes.
QString shellWord(const QString& text);
// "--db TEXT" for a command line shown to be typed next: the same databases,
// whatever the text holds (blanks, quotes, a shell's special characters).
QString dbOption(const QString& connectionText);
// One of this build's programs ("orvan", "orvan-admin") as the administrator
// types it next: where the running program was called by a path
// ("build/orvan", as the README runs it from the checkout), the program
// beside it by the same path; where it was found on the shell's path, by
// its name.
QString programWord(const QString& program);
// A command of the set-up tool as the administrator types it next, on the
// databases `connectionText` names: the tool as programWord names it, the
// --db option (dbOption), then `words` ("init", "site CODE").
QString adminCommand(const QString& connectionText, const QString& words);

} // namespace orvan::db
