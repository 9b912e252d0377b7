#pragma once
// What a text that looks blank is made of, the one rule for every statement
// that names a missing text ("NO STATION", "NO INTERPRETATION" ...): a text
// is blank when nothing is left of it once these characters are removed at
// both ends (`TRIM(text, ?)`), and the text it stands for is what is left.
#include <QString>

namespace orvan::db {

class Connection;

// Every white-space character of Unicode (QChar::isSpace, the rule
// QString::trimmed() follows): blank, tab, line feed, vertical tab, form
// feed, carriage return, next line, the no-break space and the other spaces
// of Unicode, the line and paragraph separators.
const QString& whiteSpaceCharacters();

// Those of them that the connection's databases can hold, to bind for
// `TRIM(text, ?)`: a character the database's encoding cannot hold is in no
// text there, and is left out rather than refused by the server.  SQLite
// holds them all; a PostgreSQL database is asked once per encoding (in
// SQL_ASCII, whose TRIM cuts bytes, only the ASCII ones).
QString blankCharacters(Connection& c);

} // namespace orvan::db
