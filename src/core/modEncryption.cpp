/*
 * Scrambles text into a chain of two-character hex values and restores it. Each character is taken
 * by its Windows-1252 code (ansiCode and ansiChar), added to the previous output value modulo 255
 * and XORed with the key's characters in turn, so every value depends on all the ones before it.
 * The start value is written first, so restoring needs only the key.
 */
#include "modEncryption.h"

namespace modEncryption {

namespace {

// Code points of 0x80..0x9F in Windows-1252; the five holes map to the C1
// control of the same number, as the system's conversion does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString hex2(int v)
{
    // Right-aligned in two characters: below 16 a blank and one digit.
    return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char(' '));
}

int keyCode(const QString& key, int k)
{
    // k counts from 1, so k = 1 reads the key's first character; an empty key gives 0, which
    // leaves the value unchanged by the XOR.
    return key.isEmpty() ? 0 : ansiCode(key.at(k - 1));
}

} // namespace

int ansiCode(QChar c)
{
    const char16_t u = c.unicode();
    // Codes below 0x80 and from 0xA0 to 0xFF are the same in Unicode and Windows-1252, so only
    // 0x80 to 0x9F need the table.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return '?';
}

QChar ansiChar(int code)
{
    // Only the low byte counts, so 0x141 gives the same character as 0x41.
    code &= 0xFF;
    if (code >= 0x80 && code < 0xA0)
        return QChar(kHigh[code - 0x80]);
    return QChar(char16_t(code));
}

QString Scramble(const QString& mode, const QString& key, const QString& text, int start)
{
    const int keyLen = int(key.size());
    // Cycles 1, 2, ..., keyLen, 1, ...; with an empty key it stays at 1.
    auto nextK = [keyLen](int k) { return k < keyLen ? k + 1 : 1; };

    if (mode == QLatin1String("E")) {
        int prev = start & 0xFF;
        QString out = hex2(prev);
        out.reserve(2 + 2 * text.size());
        int k = 0;
        for (QChar ch : text) {
            // Example with start 16, "A" (65) and an empty key: (65 + 16) % 255 = 81, written "51"
            // after the leading "10", giving "1051".
            int v = (ansiCode(ch) + prev) % 255;
            k = nextK(k);
            v ^= keyCode(key, k);
            out += hex2(v);
            prev = v;
        }
        return out;
    }
    if (mode == QLatin1String("D")) {
        auto readHex = [](QString piece) {
            piece.remove(QLatin1Char(' '));
            bool ok = false;
            const int v = piece.toInt(&ok, 16);
            return ok ? v : 0;
        };
        int prev = readHex(text.left(2));
        QString out;
        int k = 0;
        for (qsizetype pos = 2; pos < text.size(); pos += 2) {
            const int x = readHex(text.mid(pos, 2));
            k = nextK(k);
            const int v = x ^ keyCode(key, k);
            // Undoes the modulo: a value at or below prev has wrapped. Example: code 250 after
            // prev 16 gave 266 % 255 = 11, and 11 + 255 - 16 = 250.
            const int code = v <= prev ? v + 255 - prev : v - prev;
            out += ansiChar(code);
            // The chain carries the scrambled value x, as scrambling kept v, not the restored
            // code.
            prev = x;
        }
        return out;
    }
    return QString();
}

} // namespace modEncryption
