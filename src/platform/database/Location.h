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

} // namespace orvan::db
