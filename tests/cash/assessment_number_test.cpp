// Numbering of the cash assessment: the counter drawn inside the save's
// transaction, stored numbers passed over, and the BIR charge-slip number.
#include "DbTest.h"
#include "cash/AssessmentNumber.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

// The counter table holds one row. store inserts a bare numbered row that drawing must pass over.
// draw takes a number inside a transaction and commits it.
class AssessmentNumber : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
    }
    void TearDown() override {
        resetGlobals();
        DbTest::TearDown();
    }
    void setCounter(int n) { db().execute(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = ?"), {n}); }
    int counter() { return db().scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum")).toInt(); }
    void store(const QString& number) {
        db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, Status) VALUES (?, 'U')"), {number});
    }
    // The commit keeps the counter's advance; the block in CounterAndStoredNumbers shows a
    // transaction left uncommitted gives the number back.
    QString draw(bool bir, const QString& id) {
        db::Transaction tx(db());
        const QString n = cash::drawAssessmentNumber(db(), bir, id);
        tx.commit();
        return n;
    }
};

// Traced: the counter at 154 gives ZQ154 and moves to 155. With ZQ155 and ZQ156 already stored,
// the next draw gives ZQ157 and moves the counter to 158. A draw of ZQ158 that is rolled back
// leaves the counter at 158.
TEST_P(AssessmentNumber, CounterAndStoredNumbers) {
    setCounter(154);
    EXPECT_EQ(draw(false, "CASH"), "ZQ154");
    EXPECT_EQ(counter(), 155);
    // Numbers already stored are passed over.
    store("ZQ155");
    store("ZQ156");
    EXPECT_EQ(draw(false, "240001"), "ZQ157");
    EXPECT_EQ(counter(), 158);
    // A rolled-back save gives its number back.
    {
        db::Transaction tx(db());
        EXPECT_EQ(cash::drawAssessmentNumber(db(), false, "CASH"), "ZQ158");
    }
    EXPECT_EQ(counter(), 158);
}

// Without a counter row there is no number; the DbError names the empty table.
TEST_P(AssessmentNumber, EmptyCounterTableFailsWithTheReason) {
    db().execute(QStringLiteral("DELETE FROM BILLING.tbAssessmentNum"));
    try {
        draw(false, "CASH");
        FAIL() << "no number without a counter row";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), "The assessment counter (BILLING.tbAssessmentNum) has no row.");
    }
}

TEST_P(AssessmentNumber, BirNumberByPatientKind) {
    setCounter(154);
    EXPECT_EQ(cash::assessmentPatientKind(" 240001 "), "I");
    EXPECT_EQ(cash::assessmentPatientKind("500001B"), "O");
    EXPECT_EQ(cash::assessmentPatientKind("CASH"), "O");
    EXPECT_EQ(draw(true, "CASH"), "O0000001");
    EXPECT_EQ(draw(true, "240001"), "I0000001");
    store("I0000002");
    EXPECT_EQ(draw(true, "240001"), "I0000003");
    EXPECT_EQ(counter(), 154) << "the assessment counter is not drawn";
}

ORVAN_BOTH_BACKENDS(AssessmentNumber);

} // namespace
} // namespace orvan::test
