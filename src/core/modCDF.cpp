#include "modCDF.h"

namespace modCDF {

QString NumericChars() { return QStringLiteral("1234567890"); }

QString UpperLetters() { return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"); }

short FilterKeyToSet(const QString& allowed, short& keyAscii) {
    if (keyAscii >= 97 && keyAscii <= 122)
        keyAscii = short(keyAscii - 32);
    switch (keyAscii) {
    case 8: case 9: case 13: case 27:
        return keyAscii;
    default:
        break;
    }
    // A code outside the character range names no character of the set.
    if (keyAscii <= 0)
        return 0;
    return allowed.contains(QChar(char16_t(keyAscii))) ? keyAscii : 0;
}

short FilterCommaKey(const QString& text, short keyAscii) {
    // "Empty" is blank-trimmed like UpTrim: a text of a tab is not empty.
    if (!UpTrim(text).isEmpty()) {
        if (keyAscii == ',' && text.contains(QLatin1Char(',')))
            return 0;
        return keyAscii;
    }
    if (keyAscii == ',' || keyAscii == ' ')
        return 0;
    return keyAscii;
}

bool StartsWithLetter(QString& text) {
    text = text.left(1);
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0).toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

QString UpTrim(const QString& text) {
    // Blanks only: the trim of the section's programs leaves tabs and line breaks.
    int b = 0, e = int(text.size());
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b).toUpper();
}

} // namespace modCDF
