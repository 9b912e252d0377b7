#pragma once
// Key and character helpers of the search boxes.
#include <QString>

namespace modCDF {

QString NumericChars();     // "1234567890"
QString UpperLetters();     // "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

// A lower-case letter's code is first turned, in the caller's variable too,
// into its capital.  Returns the key code when its character is among the
// allowed ones or it is backspace, tab, enter or escape (8, 9, 13, 27), else 0.
short FilterKeyToSet(const QString& allowed, short& keyAscii);

// Keeps a name search to one comma: 0 for a comma when the text already holds
// one, and for a comma or a blank typed first; else the key code.
short FilterCommaKey(const QString& text, short keyAscii);

// Cuts the caller's text to its first character; True when that is a letter
// A to Z in either case.
bool StartsWithLetter(QString& text);

// The text trimmed of blanks at both ends and upper-cased.
QString UpTrim(const QString& text);

// --- fund balance ---------------------------------------------------------

} // namespace modCDF
