#pragma once
#include <QString>
#include <QStringList>

namespace orvan::db {

// Which databases a program opens: the --db option, else the ORVAN_DB
// environment variable, else the embedded SQLite set in the user's data folder.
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
