#pragma once
// The reversible scrambler that turns a typed access code into the form the
// check procedures receive, so a code never travels as typed.
#include <QString>

namespace modEncryption {

// Mode "E" scrambles `text`, mode "D" restores a scrambled text; any other
// mode (case counts) gives the empty text.  `key` is the site's 13-letter key
// and `start` its start value (16 to 255; restoring reads it from the text).
// Characters count by their Windows-1252 codes.
QString Scramble(const QString& mode, const QString& key, const QString& text, int start);

// Windows-1252 code of a character (63, "?", for one the code page lacks) and
// back.
int ansiCode(QChar c);
QChar ansiChar(int code);

} // namespace modEncryption
