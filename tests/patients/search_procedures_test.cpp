// The search procedures with the texts users type.
#include "HostileText.h"
#include "PatientSearchFixture.h"

namespace orvan::test {
namespace {

class SearchProceduresTest : public PatientSearchTest {};

TEST_P(SearchProceduresTest, EveryTypedTextFindsItselfAndNothingElse) {
    // Only texts that equal their trimmed form and are at most 60 characters are kept, since each
    // is typed below wrapped in blanks and must still come back exactly as stored.
    QStringList names;
    for (const QString& t : hostileTexts())
        if (!t.trimmed().isEmpty() && t == t.trimmed() && t.size() <= 60)
            names << t;
    // More than 20 texts must survive the filter, so the check covers a wide spread of them.
    ASSERT_GT(names.size(), 20);
    for (int i = 0; i < names.size(); ++i) {
        // Person i gets hospital number H plus i and one visit tied to that number, so every name
        // has a row of its own to be found by.
        const QString hosp = QStringLiteral("H%1").arg(i);
        person(hosp, names[i], QStringLiteral("X"));
        visit({QStringLiteral("V%1").arg(i), hosp, QString()});
    }
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto rs = db().callProcedure(QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"),
                                           {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("  ") + name + QLatin1Char(' ')});
        QStringList found;
        for (int r = 0; r < rs.recordCount(); ++r)
            found << rs.text(r, QStringLiteral("LastName"));
        // A name holding a comma is read as last name, then first name, so its matches need not
        // begin with the whole text; every other match must.
        EXPECT_TRUE(found.contains(name));
        for (const QString& f : found)
            EXPECT_TRUE(f.startsWith(name) || name.contains(QLatin1Char(','))) << f.toStdString();
    }
}

TEST_P(SearchProceduresTest, WildcardsAreThemselves) {
    struct Case {
        const char* typed;
        QStringList found;
    };
    person(QStringLiteral("H1"), QStringLiteral("100% OXYGEN"), QStringLiteral("A"));
    person(QStringLiteral("H2"), QStringLiteral("100X OXYGEN"), QStringLiteral("B"));
    person(QStringLiteral("H3"), QStringLiteral("50_50"), QStringLiteral("C"));
    person(QStringLiteral("H4"), QStringLiteral("50A50"), QStringLiteral("D"));
    person(QStringLiteral("H5"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"));
    person(QStringLiteral("H6"), QStringLiteral("DELA CRUZ"), QStringLiteral("PEDRO"));
    for (int i = 1; i <= 6; ++i)
        admission(QStringLiteral("A%1").arg(i), QStringLiteral("H%1").arg(i));
    // "100%" finds A1 but not "100X", "50_" finds A3 but not "50A50", and "%" alone finds nothing,
    // so wildcards match only themselves; "dela" finds nothing among the upper-case names.
    const Case cases[] = {
        {"100%", {QStringLiteral("A1")}},
        {"50_", {QStringLiteral("A3")}},
        {"%", {}},
        {"DELA CRUZ, JU", {QStringLiteral("A5")}},
        {"DELA CRUZ,", {QStringLiteral("A5"), QStringLiteral("A6")}},
        {"dela", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto rs = db().callProcedure(QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients"),
                                           {QStringLiteral("1"), QStringLiteral("0"), QString::fromUtf8(c.typed)});
        QStringList ids;
        for (int r = 0; r < rs.recordCount(); ++r)
            ids << rs.text(r, QStringLiteral("IdNum"));
        // The lists are compared in order, so "DELA CRUZ," must give A5 before A6.
        EXPECT_EQ(ids, c.found);
    }
}

ORVAN_BOTH_BACKENDS(SearchProceduresTest);

} // namespace
} // namespace orvan::test
