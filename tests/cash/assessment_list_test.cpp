// The assessment list's searches, revoke and re-print lines, against the
// stored rows of saved assessments.
#include "DbTest.h"
#include "support/Workstations.h"
#include "cash/AssessmentList.h"
#include "cash/AssessmentSave.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

#include <gtest/gtest.h>
#include <QHash>
#include <algorithm>

namespace orvan::test {
namespace {

// Each test starts with the global clinical connection set to this database, no stored assessments
// and the counter at 154. It also adds doctor T77 and exam T901 under revenue ZQ, which the
// re-print reads back by name.
class AssessmentList : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        // TearDown resets the globals again, so no later test sees a pointer to this fixture's
        // connection.
        modGlobals.gcnClinical = &db();
        db().execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
        // With the counter at 154, the first assessment saved in a test is numbered ZQ154, as the
        // search test expects.
        db().execute(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = 154"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('T77', 'REYES', 'JUAN')"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID) VALUES ('T901', 'NEBULIZATION TREATMENT', 'ZQ')"));
    }
    void TearDown() override {
        resetGlobals();
        DbTest::TearDown();
    }
    // Saves two rows for one patient on the given day: an exam with amount 100.00 for quantity 3,
    // and a doctor's fee of 500.00. The listed total is the sum of the row amounts, 600.00, and
    // the re-print divides 100.00 by 3 to get 33.33.
    QString save(const QString& last, QDate day) {
        cash::AssessmentEntry e;
        e.lastName = last;
        e.firstName = QStringLiteral("ANA");
        e.idNum = QStringLiteral("CASH");
        e.hospNum = QStringLiteral("W1");
        e.doctorId = QStringLiteral("T77");
        e.doctorName = QStringLiteral("REYES, JUAN");
        e.today = day;
        cash::AssessmentRow exam, fee;
        exam.dept = "ZQ", exam.code = "T901", exam.particular = "NEB", exam.quantity = "3", exam.amount = "100.00";
        fee.dept = "MD", fee.code = "T77", fee.particular = "PF", fee.amount = "500.00";
        e.rows = {exam, fee};
        return cash::saveAssessment(db(), e, QStringLiteral("E100"), false);
    }
    // Marks every stored row of the assessment paid under the given receipt, as the cashier would,
    // without going through payAssessment.
    void pay(const QString& number, const QString& receipt) {
        db().execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET ORNumber = ?, Status = 'P' WHERE RefNum = ?"),
                     {receipt, number});
    }
    // Joins the eight listed fields with '|', so one string compares a whole listing row.
    QStringList shown(const std::vector<cash::AssessmentListing>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << QStringList{r.patientName, r.date, r.doctor, r.number, r.total, r.status, r.user, r.idNum}.join('|');
        return out;
    }
    // Counts user-log rows whose Remarks match a LIKE pattern; callers pass '%' to match any
    // assessment number.
    int audits(const QString& like) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogs WHERE Remarks LIKE ?"), {like}).toInt();
    }
    // A fixed day keeps the listed dates and the search periods the same on every run.
    const QDate day{2026, 3, 9};
};

// The second assessment is saved a day later and paid. Blanks around the search text are ignored,
// and empty text lists everything in the period. The listed status of a paid assessment is its
// receipt, not "PAID". searchAssessmentsByName ignores assessment numbers, and '%' typed as text
// is matched as a literal character.
TEST_P(AssessmentList, SearchesByNameNumberAndPeriod) {
    const QString a = save("O'BRIEN", day);
    const QString b = save("OBRA", day.addDays(1));
    save("LIM", day.addDays(5));
    pay(b, "OR5001");
    EXPECT_EQ(shown(cash::searchAssessments(db(), "O'BRIEN", day, day)),
              QStringList{"O'BRIEN, ANA |03/09/2026|REYES, JUAN|ZQ154|600.00|UNPAID|E100|CASH"});
    EXPECT_EQ(shown(cash::searchAssessments(db(), "  O ", day, day.addDays(1))).size(), 2);
    // With empty text both assessments are listed, and the later, paid one comes second.
    EXPECT_EQ(cash::searchAssessments(db(), "", day, day.addDays(1)).at(1).status, "OR5001");
    EXPECT_EQ(cash::searchAssessments(db(), " " + b + " ", day, day.addDays(9)).size(), 1u);
    EXPECT_EQ(cash::searchAssessments(db(), "", day, day.addDays(9)).size(), 3u);
    EXPECT_TRUE(cash::searchAssessments(db(), "", day.addDays(2), day.addDays(4)).empty());
    EXPECT_TRUE(cash::searchAssessmentsByName(db(), a, day, day).empty()) << "names only";
    EXPECT_EQ(cash::searchAssessmentsByName(db(), "LI", day, day.addDays(9)).size(), 1u);
    EXPECT_TRUE(cash::searchAssessments(db(), "O%", day, day.addDays(9)).empty()) << "a wildcard is a letter";
}

// No database is needed. "OR5001" and "XORX" both list as PAID, while lower-case "or5001" is shown
// unchanged, as are REVOKED and UNPAID.
TEST(AssessmentListStatus, PaidRevokedOrAsIs) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"PAID", "PAID"}, {"OR5001", "PAID"}, {"XORX", "PAID"}, {"or5001", "or5001"}, {"REVOKED", "REVOKED"}, {"UNPAID", "UNPAID"}};
    for (const auto& [status, listed] : cases)
        EXPECT_EQ(cash::listedStatus(status), listed) << status.toStdString();
}

// Revoking an open assessment writes one audit line ending in the number and ';'. A second revoke
// reports AlreadyRevoked. A revoke after payment reports Paid and keeps the receipt as the status.
TEST_P(AssessmentList, RevokeOnlyWhileOpen) {
    const QString open = save("OPEN", day), paid = save("PAID", day);
    EXPECT_EQ(cash::revokeAssessment(db(), open, "E100"), cash::RevokeOutcome::Revoked);
    EXPECT_EQ(cash::searchAssessments(db(), open, day, day).at(0).status, "REVOKED");
    EXPECT_EQ(audits("Cancel Assessment : " + open + ";"), 1);
    EXPECT_EQ(cash::revokeAssessment(db(), open, "E100"), cash::RevokeOutcome::AlreadyRevoked);
    // Paid at the cashier after the list was read: refused, nothing written.
    pay(paid, "OR5002");
    EXPECT_EQ(cash::revokeAssessment(db(), paid, "E100"), cash::RevokeOutcome::Paid);
    EXPECT_EQ(cash::searchAssessments(db(), paid, day, day).at(0).status, "OR5002");
    // '%' covers both assessments, so a count of 1 shows that neither the repeated revoke nor the
    // refused one wrote an audit line.
    EXPECT_EQ(audits("Cancel Assessment : %"), 1);
}

// The other patient's slip line in the same session is gone afterwards, leaving the assessment's
// two rows in SlipLine order. The exam row takes dept plus code ("ZQ" + "T901") and the exam name
// from tbCoVekExam, with remarks 100.00 / 3 = 33.33. The fee row has no quantity and no remarks.
// The number is passed with blanks, yet the audit line and the build log use it trimmed.
TEST_P(AssessmentList, ReprintPrintsTheAssessmentsOwnLines) {
    const QString number = save("O'BRIEN", day);
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanChargeSlip (SessionKey, ItemCode, Examination) VALUES (?, 'ZQ999', 'ANOTHER PATIENT')"),
                 {db().sessionKey()});
    cash::writeReprintSlip(db(), " " + number + " ", "E100", "ZQ");
    const db::Recordset rs = db().query(QStringLiteral("SELECT ItemCode, Examination, Quantity, Remarks FROM CLINICAL_AREA.tbOrvanChargeSlip "
                                                       "WHERE SessionKey = ? ORDER BY SlipLine"), {db().sessionKey()});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(0, "ItemCode"), "ZQT901");
    EXPECT_EQ(rs.text(0, "Examination"), "NEBULIZATION TREATMENT");
    EXPECT_EQ(rs.text(0, "Remarks"), "33.33");
    EXPECT_EQ(rs.text(1, "Examination"), "(PF) DR. REYES, JUAN");
    EXPECT_TRUE(rs.value(1, "Quantity").isNull());
    EXPECT_EQ(rs.text(1, "Remarks"), "");
    EXPECT_EQ(audits("Re-Print Assessment Slip : " + number), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbBuildLogUserUpdate WHERE Activity = ?"),
                          {"REPRINT ASSESSMENT " + number}).toInt(), 1);
}

// payAssessment trims the number and returns the receipt it gave, OR90001 on this first payment.
// After that, revoke reports Paid. Paying the same assessment again, a revoked one, or a number
// never stored throws DbError. The failed payment leaves the revoked assessment listed as REVOKED.
TEST_P(AssessmentList, CashierStandInPaysOnlyAnOpenAssessment) {
    const QString open = save("OPEN", day), revoked = save("GONE", day);
    EXPECT_EQ(cash::payAssessment(db(), " " + open + " "), "OR90001");
    EXPECT_EQ(cash::searchAssessments(db(), open, day, day).at(0).status, "OR90001");
    EXPECT_EQ(cash::revokeAssessment(db(), open, "E100"), cash::RevokeOutcome::Paid);
    EXPECT_THROW(cash::payAssessment(db(), open), db::DbError);
    cash::revokeAssessment(db(), revoked, "E100");
    EXPECT_THROW(cash::payAssessment(db(), revoked), db::DbError);
    EXPECT_THROW(cash::payAssessment(db(), "ZQ999999"), db::DbError);
    EXPECT_EQ(cash::searchAssessments(db(), revoked, day, day).at(0).status, "REVOKED");
}

// Eight cashiers' workstations at once on the same assessments: each is paid
// once, under the receipt its one payer was given, and a revoke racing the
// payments either revokes an assessment nobody paid or finds it paid.
TEST_P(AssessmentList, EightWorkstationsPayEachAssessmentOnce) {
    // Twelve assessments are raced twice: first with eight payers, then with four payers and four
    // revokers.
    QStringList numbers;
    for (int i = 0; i < 12; ++i)
        numbers << save(QStringLiteral("RACE"), day);
    for (const bool withRevokes : {false, true}) {
        SCOPED_TRACE(withRevokes ? "four pay, four revoke" : "eight pay");
        if (withRevokes) {
            // Puts every assessment back to unpaid and clears the user logs, so the second round's
            // audit count holds only its own revokes.
            db().execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET ORNumber = NULL, Status = 'U'"));
            db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogs"));
        }
        // atOnce runs eight stations, each on its own connection from openAnother, and returns
        // each station's list of what it settled.
        const std::vector<QStringList> won = atOnce(8, [this] { return openAnother(); }, [&](db::Connection& c, int station) {
            QStringList mine;   // "number=receipt" paid, "number=R" revoked
            for (const QString& n : std::as_const(numbers)) {
                // In the second round, stations 4 to 7 only revoke, and they record just the
                // revokes that succeeded.
                if (withRevokes && station >= 4) {
                    if (cash::revokeAssessment(c, n, QStringLiteral("E100")) == cash::RevokeOutcome::Revoked)
                        mine << n + QStringLiteral("=R");
                    continue;
                }
                try {
                    mine << n + QLatin1Char('=') + cash::payAssessment(c, n);
                } catch (const db::DbError& e) {
                    // Losing the race raises one of these two messages and is not recorded. Any
                    // other DbError is kept in the station's list, so it reaches the tally below.
                    if (e.message() != QStringLiteral("Assessment %1 is already paid.").arg(n) &&
                        e.message() != QStringLiteral("Assessment %1 is revoked.").arg(n))
                        mine << QStringLiteral("error: ") + e.message();
                }
            }
            return mine;
        });
        // Maps each number to its receipt, or to "R" if revoked. A number reported by two stations
        // fails the "settled twice" check.
        QHash<QString, QString> outcome;
        for (const QStringList& station : won) {
            for (const QString& w : station) {
                const QString n = w.section(QLatin1Char('='), 0, 0);
                EXPECT_FALSE(outcome.contains(n)) << "settled twice: " << w.toStdString() << " and " << outcome.value(n).toStdString();
                outcome.insert(n, w.section(QLatin1Char('='), 1));
            }
        }
        // Together with the check above, every assessment was settled by exactly one station.
        EXPECT_EQ(outcome.size(), numbers.size());
        for (const QString& n : std::as_const(numbers)) {
            // COALESCE turns NULL into '', so a revoked assessment's rows count one distinct
            // value. One distinct ORNumber means every row of the assessment carries the same
            // receipt.
            const db::Recordset rs = db().query(
                QStringLiteral("SELECT COUNT(DISTINCT COALESCE(ORNumber, '')), MIN(COALESCE(ORNumber, '')), MIN(Status), MAX(Status) "
                               "FROM BILLING.tbCashAssessment WHERE RefNum = ?"), {n});
            EXPECT_EQ(rs.at(0, 0).toInt(), 1) << n.toStdString();
            const bool revoked = outcome.value(n) == QLatin1String("R");
            EXPECT_EQ(rs.at(0, 1).toString(), revoked ? QString() : outcome.value(n)) << n.toStdString();
            EXPECT_EQ(rs.at(0, 2).toString(), revoked ? QStringLiteral("R") : QStringLiteral("P")) << n.toStdString();
            // MIN equal to MAX means no row of the assessment was left with a different status.
            EXPECT_EQ(rs.at(0, 3).toString(), rs.at(0, 2).toString()) << n.toStdString();
        }
        if (withRevokes) {
            // Every successful revoke wrote exactly one audit line, and a revoke that lost to a
            // payment wrote none.
            EXPECT_EQ(audits("Cancel Assessment : %"), int(std::count(outcome.cbegin(), outcome.cend(), QStringLiteral("R"))));
        }
    }
}

ORVAN_BOTH_BACKENDS(AssessmentList);

} // namespace
} // namespace orvan::test
