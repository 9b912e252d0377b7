// A failed comparison of Qt's strings shows the texts, quoted, whatever
// file of the binary compared them: no file of this one includes the
// printers itself, every test file is given them by the build.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

TEST(FailureText, AComparisonOfStringsShowsTheirTexts) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("Data Successfully Saved!"), QStringLiteral("0 rows")),
                            "Which is: \"0 rows\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringList({QStringLiteral("ABG"), QStringLiteral("NEB")}),
                                      QStringList({QStringLiteral("ABG")})),
                            "Which is: { \"ABG\" \"NEB\" }");
}
