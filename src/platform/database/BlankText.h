#pragma once
// What a text that looks blank is made of, the one rule for every statement
// that names a missing text ("NO STATION", "NO INTERPRETATION" ...): a text
// is blank when nothing is left of it once these characters are removed at
// both ends, and the text it stands for is what is left.
#include <QString>

namespace orvan::db {

class Connection;

// Every white-space character of Unicode (QChar::isSpace, the rule
// QString::trimmed() follows): blank, tab, line feed, vertical tab, form
// feed, carriage return, next line, the no-break space and the other spaces
// of Unicode, the line and paragraph separators.
const QString& whiteSpaceCharacters();

// How a statement takes those characters off both ends of a text on the
// connection's databases: `TRIM(text, ?)` binding the ones the databases
// can hold (a character their encoding cannot hold is in no text there, and
// is left out rather than refused by the server; SQLite holds them all, a
// PostgreSQL database is asked once per encoding).  A PostgreSQL database of
// SQL_ASCII keeps the bytes each client sends, the program's UTF-8 as it
// came, and its TRIM takes single bytes, so that the no-break space's would
// cut "à" (C3 A0) in two: there it is `regexp_replace(text, ?, '', 'g')`
// binding a pattern that takes each character by its whole UTF-8 sequence.
struct BlankTrim {
    QString function = QStringLiteral("TRIM");  // the call's name
    QString after;                              // its arguments after the bound value
    QString value = whiteSpaceCharacters();     // bound after the text

    // `text` (a statement's expression) without the blanks at its ends:
    // the call, with one `?` for `value`.
    QString sql(const QString& text) const {
        return function + QLatin1Char('(') + text + QStringLiteral(", ?") + after + QLatin1Char(')');
    }
};

BlankTrim blankTrim(Connection& c);

} // namespace orvan::db
