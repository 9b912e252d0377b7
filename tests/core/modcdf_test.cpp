// The key and character helpers of modCDF.
#include "core/modCDF.h"

#include <gtest/gtest.h>

namespace {

// Both sets are compared as exact strings, so their order is part of the contract: the digits run
// 1 to 9 and then 0, and the letters run A to Z.
TEST(ModCdf, CharacterSets) {
    EXPECT_EQ(modCDF::NumericChars(), QStringLiteral("1234567890"));
    EXPECT_EQ(modCDF::UpperLetters(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

TEST(ModCdf, FilterKeyToSet) {
    // The set holds the digits, the capitals and five punctuation marks, one of them the blank,
    // but no lower-case letters. The lower-case cases therefore show that capitalisation happens
    // before the membership check.
    const QString allowed = modCDF::NumericChars() + modCDF::UpperLetters() + QStringLiteral(",.-/ ");
    // Each case gives the key passed in, the value FilterKeyToSet returns (0 means refused) and
    // what the caller's variable holds afterwards, because the key is passed by reference and may
    // be rewritten.
    struct Case { const char* name; short key; short result; short keyAfter; };
    // Codes 8, 9, 13 and 27 pass even though they are not in the set, while code 1 is refused.
    // Codes 96 and 123 sit just outside a to z, so they are neither capitalised nor accepted.
    const Case cases[] = {
        {"lower-case letter becomes its capital", 'a', 'A', 'A'},
        {"z", 'z', 'Z', 'Z'},
        {"capital kept", 'Q', 'Q', 'Q'},
        {"digit", '7', '7', '7'},
        {"allowed punctuation", '/', '/', '/'},
        {"blank", ' ', ' ', ' '},
        {"apostrophe refused", '\'', 0, '\''},
        {"percent refused", '%', 0, '%'},
        {"backspace", 8, 8, 8},
        {"tab", 9, 9, 9},
        {"enter", 13, 13, 13},
        {"escape", 27, 27, 27},
        {"other control key", 1, 0, 1},
        {"code 96 is not a letter", 96, 0, 96},
        {"code 123 is not a letter", 123, 0, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        short key = c.key;
        EXPECT_EQ(modCDF::FilterKeyToSet(allowed, key), c.result);
        EXPECT_EQ(key, c.keyAfter);
    }
    // A lower-case letter outside the set is still turned into its capital.
    short key = 'b';
    // 'b' is rewritten to 'B' in place and then refused, because this set holds only four digits.
    // The rewrite of the key does not depend on whether the key is accepted.
    EXPECT_EQ(modCDF::FilterKeyToSet(QStringLiteral("0123"), key), 0);
    EXPECT_EQ(key, 'B');
}

// A comma or a blank is refused while the text holds nothing but blanks, and a comma is also
// refused once the text already has one. Letters and backspace pass even in an empty box.
TEST(ModCdf, FilterCommaKey) {
    struct Case { const char* name; const char* text; short key; short result; };
    const Case cases[] = {
        {"first comma after a name", "SANTOS", ',', ','},
        {"second comma", "SANTOS, J", ',', 0},
        {"blank after a name", "SANTOS", ' ', ' '},
        {"letter after a name", "SANTOS,", 'J', 'J'},
        {"comma typed first", "", ',', 0},
        {"blank typed first", "", ' ', 0},
        {"comma after blanks only", "   ", ',', 0},
        {"blank after blanks only", "  ", ' ', 0},
        {"letter typed first", "", 'S', 'S'},
        {"backspace in an empty box", "", 8, 8},
        // Only blanks count as empty, as in UpTrim: a tab is text.
        {"comma after a tab", "\t", ',', ','},
        {"blank after a tab and blanks", " \t ", ' ', ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modCDF::FilterCommaKey(QString::fromLatin1(c.text), c.key), c.result);
    }
}

// The argument is cut to its first character whatever the answer is. An empty text stays empty and
// gives false.
TEST(ModCdf, StartsWithLetterCutsTheTextToItsFirstCharacter) {
    struct Case { const char* text; bool result; const char* after; };
    const Case cases[] = {
        {"SANTOS", true, "S"}, {"santos", true, "s"}, {"1234", false, "1"},
        {" SANTOS", false, " "}, {"", false, ""}, {"-A", false, "-"}, {"z", true, "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(modCDF::StartsWithLetter(t), c.result);
        EXPECT_EQ(t, QString::fromLatin1(c.after));
    }
    // U+00C9 counts as a letter to QChar, but this check accepts only the plain A to Z and a to z
    // ranges.
    QString accented = QStringLiteral("\u00C9mile");
    EXPECT_FALSE(modCDF::StartsWithLetter(accented)) << "only A to Z count";
}

// Blanks are trimmed at both ends and the rest is capitalised. An apostrophe inside the text is
// kept, and text of only blanks becomes empty.
TEST(ModCdf, UpTrim) {
    EXPECT_EQ(modCDF::UpTrim(QStringLiteral("  dela cruz ")), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(modCDF::UpTrim(QStringLiteral("")), QStringLiteral(""));
    EXPECT_EQ(modCDF::UpTrim(QStringLiteral("   ")), QStringLiteral(""));
    EXPECT_EQ(modCDF::UpTrim(QStringLiteral("o'brien")), QStringLiteral("O'BRIEN"));
}

} // namespace
