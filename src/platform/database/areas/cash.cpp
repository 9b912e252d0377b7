// The cashier's assessments of walk-in patients, with a month of demo
// assessments paid at the cashier.
#include "demo_shared.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>
#include <QTime>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("cash"), 62, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BILLING.tbCashAssessment (
  AssessLine KEY_AUTOID,
  RefNum VARCHAR(20) NOT NULL,
  HospNum VARCHAR(20),
  PatientName VARCHAR(150),
  ItemID VARCHAR(20),
  RevenueID VARCHAR(10),
  Quantity DOUBLE PRECISION,
  Amount TYPE_MONEY,
  TransDate TIMESTAMP,
  ORNumber VARCHAR(20),
  Status VARCHAR(1),
  UserID VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixCashAssessmentRef ON BILLING.tbCashAssessment (RefNum);
CREATE INDEX IF NOT EXISTS ixCashAssessmentDate ON BILLING.tbCashAssessment (TransDate, RevenueID);
)"), {}});

// The assessment counter (one row), and what a saved assessment keeps with
// each row: the identification number, the requesting doctor, the STAT mark
// and the description; the list searches names.
const bool assessmentSave = Schema::addStep({QStringLiteral("cash"), 2, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS BILLING.tbAssessmentNum (
  AssessmentNum INTEGER NOT NULL
);
INSERT INTO BILLING.tbAssessmentNum (AssessmentNum) VALUES (1);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN IdNum VARCHAR(20);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN DoctorName VARCHAR(100);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN Stat VARCHAR(1);
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN Description VARCHAR(150);
CREATE INDEX IF NOT EXISTS ixCashAssessmentName ON BILLING.tbCashAssessment (PatientName PATTERN_OPS);
)")});

const bool demoRows = Demo::add({QStringLiteral("cash"), 81, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
    QRandomGenerator r(o.seed + 214);
    const QVector<demo::Exam> exams = demo::exams(c);
    const QString cashier = demo::staff(c).first();
    Transaction tx(c);
    // Receipts after the ones the demo requests paid with.
    int cashRef = 7001, receipt = 36001;
    for (int back = 30; back >= 0; --back) {
        const QDate day = o.today.addDays(-back);
        for (int k = 0; k < 1 + int(r.bounded(3)); ++k) {
            const demo::Exam& e = exams[int(r.bounded(int(exams.size())))];
            c.execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, Quantity, "
                                     "Amount, TransDate, ORNumber, Status, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("A%1").arg(cashRef++), QStringLiteral("W%1").arg(90000 + int(r.bounded(500))),
                       QStringLiteral("WALK-IN PATIENT %1").arg(int(r.bounded(200))), e.id, QStringLiteral("ZQ"), 1, e.rate,
                       QDateTime(day, QTime(9 + int(r.bounded(8)), int(r.bounded(60)))), QStringLiteral("OR%1").arg(receipt++),
                       r.bounded(12) == 0 ? QStringLiteral("R") : QStringLiteral("P"), cashier});
        }
    }
    tx.commit();
}});

} // namespace
} // namespace orvan::db
