/*
 * Checks modEncryption::Scramble, which in mode E turns a text and a key into upper-case hex led
 * by a two-digit start value, and in mode D turns that back. It also checks ansiCode and ansiChar,
 * which map characters to and from the Windows code page. The tests pin known encodings, the
 * output's shape, the refusal of every other mode, round trips for each code from 1 to 254 at
 * several start values, and that the key changes both directions.
 */
#include "core/modEncryption.h"

#include <gtest/gtest.h>
#include <QStringList>

using modEncryption::Scramble;

namespace {

// One key and one start value shared by the tests; kStart shows up as the leading A7 of every
// expected result below.
const QString kKey = QStringLiteral("QWERTYUIOPASD");
constexpr int kStart = 0xA7;

TEST(Scramble, EncodesKnownTexts)
{
    // Expected values worked out by hand from the algorithm: modulus 255,
    // XOR with the key letter, two-character upper-case hex.
    struct Case { const char* name; QString text; QString expected; };
    // A scrambled value below 16 is written as a blank and one digit, not with a leading zero, as
    // the last two cases show; this is why the shape test allows a blank.
    const Case cases[] = {
        {"empty text gives the start digits alone", QString(), QStringLiteral("A7")},
        {"one letter", QStringLiteral("A"), QStringLiteral("A7B9")},
        {"digits", QStringLiteral("1234"), QStringLiteral("A789EC65CB")},
        {"letters and a blank", QStringLiteral("ab cd"), QStringLiteral("A758ED4BFC35")},
        {"longer than the key restarts the key", QStringLiteral("ABCDEFGHIJKLMNOP"),
         QStringLiteral("A7B9ACAABC56C558E97C96A0BF49C641D4")},
        {"codes above 127 by the Windows code page", QString::fromUtf8("é€ñ"), QStringLiteral("A7C0164D")},
        {"value 0 is a blank and a digit", QString::fromUtf8("©"), QStringLiteral("A7 0")},
        {"value 1 is a blank and a digit", QString::fromUtf8("¨"), QStringLiteral("A7 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Scramble(QStringLiteral("E"), kKey, c.text, kStart), c.expected);
    }
}

TEST(Scramble, OutputShapeAndStartValue)
{
    const QString out = Scramble(QStringLiteral("E"), kKey, QStringLiteral("hello world"), 0x10);
    // Two start digits plus two per character: "hello world" has 11 characters, so 2 + 22 = 24.
    EXPECT_EQ(out.size(), 2 + 2 * 11);
    EXPECT_TRUE(out.startsWith(QLatin1String("10")));
    for (QChar ch : out)
        EXPECT_TRUE(QStringLiteral("0123456789ABCDEF ").contains(ch)) << out.toStdString();
    // The start value is written as given even at 255, and an empty text adds nothing after it.
    EXPECT_EQ(Scramble(QStringLiteral("E"), kKey, QString(), 255), QStringLiteral("FF"));
}

TEST(Scramble, OtherModesGiveEmptyText)
{
    // Only the single upper-case letters E and D are modes; lower case, empty and doubled letters
    // all give an empty result.
    for (const char* mode : {"e", "d", "", "X", "EE"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Scramble(QString::fromLatin1(mode), kKey, QStringLiteral("1234"), kStart), QString());
    }
}

TEST(Scramble, RestoreGivesTheTextBack)
{
    QStringList texts = {
        QStringLiteral("0"), QStringLiteral("PASSWORD"), QStringLiteral("a b  c "), QStringLiteral("  lead"),
        QStringLiteral("12 AB cd 34"), QString::fromUtf8("Ñoño €5 ©¨·"), QString(40, QLatin1Char('x')),
    };
    // Every code from 1 to 254 survives, whatever the start value.
    QString all;
    for (int code = 1; code <= 254; ++code)
        all += modEncryption::ansiChar(code);
    texts << all;
    for (int start : {16, 0x7F, kStart, 255}) {
        for (const QString& t : texts) {
            SCOPED_TRACE(t.left(20).toStdString());
            const QString scrambled = Scramble(QStringLiteral("E"), kKey, t, start);
            // Restore gets 0 as its start for every start value tried, so the start it works from
            // must come from the scrambled text's leading digits.
            EXPECT_EQ(Scramble(QStringLiteral("D"), kKey, scrambled, 0), t);
        }
    }
}

TEST(Scramble, RestoreDependsOnTheKey)
{
    const QString scrambled = Scramble(QStringLiteral("E"), kKey, QStringLiteral("SECRET1"), kStart);
    // A wrong key must neither restore the text nor scramble it to the same output.
    EXPECT_NE(Scramble(QStringLiteral("D"), QStringLiteral("ZZZZZZZZZZZZZ"), scrambled, 0), QStringLiteral("SECRET1"));
    EXPECT_NE(Scramble(QStringLiteral("E"), QStringLiteral("ZZZZZZZZZZZZZ"), QStringLiteral("SECRET1"), kStart), scrambled);
}

TEST(Scramble, WindowsCodePage)
{
    struct Case { QChar ch; int code; };
    const Case cases[] = {
        {QChar(u'A'), 65}, {QChar(u'\u20AC'), 0x80}, {QChar(u'\u0178'), 0x9F}, {QChar(u'\u00E9'), 0xE9},
        {QChar(u'\u00FF'), 0xFF}, {QChar(u'\u0081'), 0x81}, {QChar(u'\u4E2D'), 63},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modEncryption::ansiCode(c.ch), c.code);
        // Characters the code page lacks give 63, and many characters share that code, so only the
        // other codes are checked in reverse.
        if (c.code != 63) {
            EXPECT_EQ(modEncryption::ansiChar(c.code), c.ch);
        }
    }
}

} // namespace
