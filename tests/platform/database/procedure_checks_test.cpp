/*
 * Checks that procedures declared in the registry are checked against their declared argument
 * shapes before any statement runs, and how the registry finds procedures by name. A test schema
 * step and a procedure are registered at load; the procedure writes one row per accepted call, so
 * refused calls leave the probe table empty. The parameterised tests run on both backends; the
 * registry tests need no database.
 */
#include "DbTest.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QDir>

using namespace orvan::db;
using orvan::test::DbTest;

namespace {
// The step is registered at namespace scope, so it is in place before any test opens a database;
// the bool only makes the call run at load. IF NOT EXISTS lets the step run again on a database
// that already has the table.
const bool schemaRegistered = Schema::add({QStringLiteral("zz_procedure_checks_test"), 9001, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbCheckProbe (Id KEY_AUTOID, Code VARCHAR(5), Amount TYPE_MONEY, Day TIMESTAMP, Note VARCHAR(20));
)"), {}});

// Writes its values, so a refused call can be seen to have run nothing.
Recordset addProbe(Connection& c, const QVariantList& a) {
    // a.value(i) yields an invalid QVariant for an index past the end, so shorter shapes still
    // bind four values; an absent note is bound as a typed null text.
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbCheckProbe (Code, Amount, Day, Note) VALUES (?, ?, ?, ?)"),
              {a.value(0), a.value(1), a.value(2), a.size() > 3 ? a[3] : nullText()});
    return Recordset{};
}

// Two shapes: the full one has widths of 5 and 20 for the texts and a default of NONE for @Note;
// the older one has the first two parameters only.
const bool procRegistered = ProcedureRegistry::add(
    {QStringLiteral("CLINICAL_AREA.spCheckProbe"),
     {{QStringLiteral("@Code"), QMetaType::QString, 5},
      {QStringLiteral("@Amount"), QMetaType::Double},
      {QStringLiteral("@Day"), QMetaType::QDateTime},
      {QStringLiteral("@Note"), QMetaType::QString, 20, QVariant(QStringLiteral("NONE"))}},
     addProbe,
     // Older callers send the code and the amount only.
     {{{QStringLiteral("@Code"), QMetaType::QString, 5}, {QStringLiteral("@Amount"), QMetaType::Double}}}});

class ProcedureChecks : public DbTest {};
} // namespace

// Each case names the first check that refuses it, and its message is compared word for word.
TEST_P(ProcedureChecks, CallsThatMatchNoDeclaredShapeAreRefusedBeforeAnyStatement) {
    const QDateTime day(QDate(2026, 12, 1), QTime(8, 0));
    struct Case {
        const char* name;
        QVariantList args;
        QString error;
    };
    const Case cases[] = {
        {"missing value", QVariantList{QStringLiteral("A1")},
         QStringLiteral("Procedure or function 'CLINICAL_AREA.spCheckProbe' expects parameter '@Amount', which was not supplied.")},
        {"no values", QVariantList{}, QStringLiteral("Procedure or function 'CLINICAL_AREA.spCheckProbe' expects parameter '@Code', which was not supplied.")},
        {"extra value", {QStringLiteral("A1"), 10.5, day, QStringLiteral("N"), QStringLiteral("X")},
         QStringLiteral("Procedure or function CLINICAL_AREA.spCheckProbe has too many arguments specified.")},
        {"over-wide text", {QStringLiteral("ABCDEF"), 10.5, day},
         QStringLiteral("CLINICAL_AREA.spCheckProbe: String or binary data would be truncated (parameter 1 takes 5 characters, 6 given).")},
        {"over-wide default parameter", {QStringLiteral("A1"), 10.5, day, QString(21, QLatin1Char('N'))},
         QStringLiteral("CLINICAL_AREA.spCheckProbe: String or binary data would be truncated (parameter 4 takes 20 characters, 21 given).")},
        {"text for a number", {QStringLiteral("A1"), QStringLiteral("1,250.00x"), day},
         QStringLiteral("CLINICAL_AREA.spCheckProbe: parameter 2 (@Amount) takes a number; \"1,250.00x\" cannot be converted.")},
        {"text for a date", {QStringLiteral("A1"), 1.5, QStringLiteral("tomorrow")},
         QStringLiteral("CLINICAL_AREA.spCheckProbe: parameter 3 (@Day) takes a date and time; \"tomorrow\" cannot be converted.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unchanged statement count after the call shows the refusal came before anything
        // reached the database.
        const int before = db().statementCount();
        try {
            db().callProcedure(QStringLiteral("CLINICAL_AREA.spCheckProbe"), c.args);
            // Reached only if callProcedure returned without throwing.
            ADD_FAILURE() << "the call was not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), c.error);
        }
        EXPECT_EQ(db().statementCount(), before);
    }
    // Seven refused calls leave zero rows.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbCheckProbe")).toInt(), 0);
}

// Covers both shapes, text converted to a number, typed nulls and a name spelled in another case.
TEST_P(ProcedureChecks, DefaultsFillLeftOutTrailingValuesAndEachShapeIsAccepted) {
    const QDateTime day(QDate(2026, 12, 1), QTime(8, 0));
    // Three values on the four-parameter shape: @Note takes its default, read back as NONE below.
    db().callProcedure(QStringLiteral("clinical_area.SPCHECKPROBE"), {QStringLiteral("A1"), 10.5, day});
    db().callProcedure(QStringLiteral("CLINICAL_AREA.spCheckProbe"), {QStringLiteral("A2"), QStringLiteral("7.25"), day, QStringLiteral("SEEN")});
    // Two values match the older shape; its Note is read back as null, not NONE.
    db().callProcedure(QStringLiteral("CLINICAL_AREA.spCheckProbe"), {QStringLiteral("A3"), 3});
    db().callProcedure(QStringLiteral("CLINICAL_AREA.spCheckProbe"), {nullText(), nullNumber(), nullDateTime()});
    const Recordset rs = db().query(QStringLiteral("SELECT Code, Note FROM CLINICAL_AREA.tbCheckProbe ORDER BY Id"));
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.text(0, QStringLiteral("Note")), QStringLiteral("NONE"));
    EXPECT_EQ(rs.text(1, QStringLiteral("Note")), QStringLiteral("SEEN"));
    // Column 1 of the select is Note.
    EXPECT_TRUE(rs.at(2, 1).isNull());
    EXPECT_EQ(rs.text(2, QStringLiteral("Code")), QStringLiteral("A3"));
}

// verify passes before the twin is added, so the failure below comes only from the second name,
// equal to the first but for case.
TEST(ProcedureRegistryTest, ANameRegisteredTwiceIsAnErrorAtStart) {
    EXPECT_NO_THROW(ProcedureRegistry::verify());
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spCheckTwin"), {}, addProbe});
    ProcedureRegistry::add({QStringLiteral("clinical_area.SPCHECKTWIN"), {}, addProbe});
    try {
        ProcedureRegistry::verify();
        ADD_FAILURE() << "the twin was not found";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The stored procedure clinical_area.SPCHECKTWIN is registered twice."));
    }
}

// A procedure is found by its name however it is spelled, the same one for
// a name asked before as for one never asked, also once more procedures
// were registered since (the registry's table then grows and moves its
// entries), and a name that was not yet registered is found once it is.
TEST(ProcedureRegistryTest, AProcedureIsFoundByItsNameAsTheRegistryHoldsItNow) {
    // %1 is filled with a counter to make distinct names.
    const QString later = QStringLiteral("CLINICAL_AREA.spCheckLater%1");
    const Procedure* asked = ProcedureRegistry::find(QStringLiteral("CLINICAL_AREA.spCheckProbe"));
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(ProcedureRegistry::find(QStringLiteral(" clinical_area.SPCHECKPROBE ")), asked);
    EXPECT_EQ(ProcedureRegistry::find(later.arg(0)), nullptr);
    // One more than every name registered so far, so the count of names more than doubles before
    // the second lookup.
    const qsizetype more = ProcedureRegistry::names().size() + 1;
    for (qsizetype i = 0; i < more; ++i)
        ProcedureRegistry::add({later.arg(i), {}, addProbe});
    const Procedure* now = ProcedureRegistry::find(QStringLiteral("CLINICAL_AREA.spCheckProbe"));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now, ProcedureRegistry::find(QStringLiteral("Clinical_Area.SpCheckProbe")));
    // The stored name keeps its registered spelling, whatever spelling found it.
    EXPECT_EQ(now->name, QStringLiteral("CLINICAL_AREA.spCheckProbe"));
    ASSERT_NE(ProcedureRegistry::find(later.arg(0)), nullptr);
    EXPECT_EQ(ProcedureRegistry::find(later.arg(0))->name, later.arg(0));
}

// Instantiates ProcedureChecks once for each backend.
ORVAN_BOTH_BACKENDS(ProcedureChecks);
