// The counters, request rows, bill lines and user-update log every request
// form writes through.
#include "RequestsFixture.h"
#include "support/Workstations.h"
#include "core/Vb.h"
#include "requests/NurseStationMarks.h"
#include "requests/RequestCalls.h"
#include "requests/frmDailyCharges.h"

#include <QSet>

#include <vector>

namespace orvan::test {
namespace {

using requests::BillLine;
using requests::RequestCalls;
using requests::RequestLine;

// Fixture for the request-call tests. ORVAN_BOTH_BACKENDS at the end of the namespace instantiates
// it, so every TEST_P below runs once for each parameter that macro supplies.
class RequestCallsTest : public RequestsTest {};

// A fresh fixture hands out request number 1 first. A charge slip is "C", then the counter, then
// the department code. Drawing a number is the only thing that moves a counter: the two increment
// procedures leave both counters as they were.
TEST_P(RequestCallsTest, CountersDrawInsideTheSaveAndTheAdvanceCallsAdvanceNothing) {
    RequestCalls calls(db());
    EXPECT_EQ(calls.nextRequestNumber(), QStringLiteral("1"));
    EXPECT_EQ(calls.nextRequestNumber(), QStringLiteral("2"));
    // With the counter set to 1234, the draw returns C1234ZQ and leaves 1235. The stored value is
    // therefore the next number to hand out, not the last one given.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanCounter SET CounterValue = 1234 WHERE CounterName = 'CHARGESLIP'"));
    EXPECT_EQ(calls.nextChargeSlip(QStringLiteral("ZQ")), QStringLiteral("C1234ZQ"));
    EXPECT_EQ(counter(QStringLiteral("CHARGESLIP")), 1235);
    // Neither procedure moves a counter. CHARGESLIP stays at 1235, and REQUESTNUM stays at 3 after
    // the two draws of 1 and 2.
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanincrefnum"));
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanincrequestnum"));
    EXPECT_EQ(counter(QStringLiteral("CHARGESLIP")), 1235);
    EXPECT_EQ(counter(QStringLiteral("REQUESTNUM")), 3);

    // A save that rolls back gives its numbers back.
    {
        // The transaction is never committed, so leaving the scope rolls it back. The draws of 3
        // and C1235ZQ inside it are undone, and REQUESTNUM reads 3 again afterwards.
        db::Transaction tx(db());
        EXPECT_EQ(calls.nextRequestNumber(), QStringLiteral("3"));
        EXPECT_EQ(calls.nextChargeSlip(QStringLiteral("ZQ")), QStringLiteral("C1235ZQ"));
    }
    EXPECT_EQ(counter(QStringLiteral("REQUESTNUM")), 3);

    // The two slip counters stay apart.
    const qint64 cashSlip = db().scalar(QStringLiteral("SELECT ChargeSlip FROM CLINICAL_AREA.tbOrvanSlip")).toLongLong();
    calls.nextChargeSlip(QStringLiteral("ZQ"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ChargeSlip FROM CLINICAL_AREA.tbOrvanSlip")).toLongLong(), cashSlip);

    // A counter without its row fails the save with a sentence.
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName = 'REQUESTNUM'"));
    // With the REQUESTNUM row deleted, the draw throws DbError rather than inventing a starting
    // value.
    EXPECT_THROW(calls.nextRequestNumber(), db::DbError);
}

// Each of 8 separate connections draws 20 request numbers and 20 charge slips. Every pair is drawn
// in its own committed transaction.
TEST_P(RequestCallsTest, EightWorkstationsNeverDrawOneNumberTwice) {
    constexpr int kThreads = 8, kEach = 20;
    // atOnce runs the body on kThreads connections opened by openAnother. It returns each body's
    // list, indexed by thread. The body ignores the thread index it is given.
    const auto got = atOnce(kThreads, [this] { return openAnother(); }, [&](db::Connection& c, int) {
        QStringList numbers;
        RequestCalls calls(c);
        for (int i = 0; i < kEach; ++i) {
            db::Transaction tx(c);
            // The R prefix keeps request numbers and slips distinct in one set. A repeated string
            // can then only be the same kind of number drawn twice.
            numbers << QStringLiteral("R") + calls.nextRequestNumber() << calls.nextChargeSlip(QStringLiteral("ZQ"));
            tx.commit();
        }
        return numbers;
    });
    // Each thread's numbers are checked against the union of the earlier threads, which catches
    // duplicates across threads. Duplicates within one thread show up in the final size check.
    QSet<QString> seen;
    for (int t = 0; t < kThreads; ++t) {
        for (const QString& n : got[t])
            EXPECT_FALSE(seen.contains(n)) << n.toStdString();
        seen.unite(QSet<QString>(got[t].begin(), got[t].end()));
    }
    // 2 × 8 × 20 = 320 distinct strings are expected.
    EXPECT_EQ(seen.size(), 2 * kThreads * kEach);
    // Both counters start at 1 in the fixture, so 160 committed draws of each leave them at 161.
    EXPECT_EQ(counter(QStringLiteral("REQUESTNUM")), 1 + kThreads * kEach);
    EXPECT_EQ(counter(QStringLiteral("CHARGESLIP")), 1 + kThreads * kEach);
}

// formType trims the exam ID, so " ABG " gives "A". A NULL FormType comes back as an empty string.
// A missing exam row throws DbError, and the first line of its message is a full sentence.
TEST_P(RequestCallsTest, FormTypeOfAnExam) {
    RequestCalls calls(db());
    EXPECT_EQ(calls.formType(QStringLiteral(" ABG ")), QStringLiteral("A"));
    EXPECT_EQ(calls.formType(QStringLiteral("NEB")), QStringLiteral("B"));
    db().execute(QStringLiteral("UPDATE BUILD_FILE.tbCoVekExam SET FormType = NULL WHERE VekExamID = 'NEB'"));
    EXPECT_EQ(calls.formType(QStringLiteral("NEB")), QString());
    try {
        calls.formType(QStringLiteral("NOSUCH"));
        ADD_FAILURE() << "an exam without a row gave a form type";
    } catch (const db::DbError& e) {
        // Only the first line of the message is compared; anything after the first newline is not
        // checked.
        EXPECT_EQ(QString::fromUtf8(e.what()).section(QLatin1Char('\n'), 0, 0),
                  QStringLiteral("The exam NOSUCH has no result-form type, so nothing was saved."));
    }
}

// Builds the fixed request the write tests use. RequestNum 1234 is the key the AddRequest test
// looks up. The ZQ/ZQ item flag is "0", as the department table below shows.
RequestLine sampleRequest() {
    RequestLine r;
    r.hospNum = QStringLiteral("H100");
    r.idNum = QStringLiteral("240001");
    r.requestNum = QStringLiteral("1234");
    r.itemId = QStringLiteral("ABG");
    // AmountOf accepts a thousands separator: "1,500.00" is read back as 1500.
    r.amount = Vb::AmountOf(QStringLiteral("1,500.00"));
    r.doctorId = QStringLiteral("D001");
    r.patientType = QStringLiteral("I");
    r.refNum = QStringLiteral("C77ZQ");
    r.userId = QStringLiteral("0001");
    r.nurseRequestNum = QStringLiteral("1234");
    r.formType = QStringLiteral("A");
    r.quantity = Vb::NumberOf(QStringLiteral("1"));
    r.itemFlag = requests::itemFlagOf(QStringLiteral("ZQ"), QStringLiteral("ZQ"));
    r.revenueId = QStringLiteral("ZQ");
    r.stat = true;
    r.requestDoctor = QStringLiteral("SANTOS, RAMON");
    return r;
}

// addRequest writes exactly one tbOrvanMaster row. stat=true is stored as "Y". RequestStatus is
// set to "X" although no such field is set on the line. Printed is left empty, and TransDate is
// filled in by the write.
TEST_P(RequestCallsTest, AddRequestWritesItsArgumentsAsAChargedRequest) {
    patients();
    RequestCalls(db()).addRequest(sampleRequest());
    const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = '1234'"));
    ASSERT_EQ(rs.recordCount(), 1);
    const std::pair<const char*, const char*> expected[] = {
        {"HospNum", "H100"},  {"IdNum", "240001"}, {"ItemID", "ABG"},        {"DoctorID", "D001"},
        {"PatientType", "I"}, {"RefNum", "C77ZQ"}, {"UserID", "0001"},       {"NurseRequestNum", "1234"},
        {"Formtype", "A"},    {"ItemFlag", "0"},   {"RevenueID", "ZQ"},      {"Stat", "Y"},
        {"RequestStatus", "X"}, {"RequestDoctor", "SANTOS, RAMON"},
    };
    for (const auto& [col, value] : expected)
        EXPECT_EQ(rs.text(0, QString::fromLatin1(col)), QString::fromLatin1(value)) << col;
    EXPECT_EQ(Money::fromVariant(rs.value(0, QStringLiteral("Amount"))), Money::fromInt(1500));
    EXPECT_DOUBLE_EQ(rs.number(0, QStringLiteral("Quantity")), 1.0);
    EXPECT_TRUE(rs.text(0, QStringLiteral("Printed")).isEmpty());
    EXPECT_TRUE(rs.dateTime(0, QStringLiteral("TransDate")).isValid());

    // The same number twice is refused, not a second row.
    EXPECT_THROW(RequestCalls(db()).addRequest(sampleRequest()), db::DbError);
    // The refused duplicate leaves the table at one row.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster")), 1);
}

// The second argument stays at ZQ throughout, so the table only shows how the first argument
// chooses. ZQ gives flag 0 and class D. OX gives an empty flag and class D. PH, MD and EQ each
// give flag 1 and class P.
TEST_P(RequestCallsTest, ItemFlagAndItemClassByDepartment) {
    struct Case { const char* dept; const char* flag; const char* cls; };
    const Case cases[] = {{"ZQ", "0", "D"}, {"OX", "", "D"}, {"PH", "1", "P"}, {"MD", "1", "P"}, {"EQ", "1", "P"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dept);
        EXPECT_EQ(requests::itemFlagOf(QString::fromLatin1(c.dept), QStringLiteral("ZQ")), QString::fromLatin1(c.flag));
        EXPECT_EQ(requests::itemClassOf(QString::fromLatin1(c.dept), QStringLiteral("ZQ")), QString::fromLatin1(c.cls));
    }
}

// addBill writes one BILLING.tbBillPatientLedger row per call. Description is looked up from the
// item, so ABG becomes ARTERIAL BLOOD GAS. The amount goes to Debit, and Credit stays zero.
TEST_P(RequestCallsTest, BillLinesReadBackFromThePatientsLedger) {
    patients();
    RequestCalls calls(db());
    BillLine b;
    b.patientType = QStringLiteral("I");
    b.idNum = QStringLiteral("240001");
    b.transDate = QDateTime(QDate(2026, 12, 14), QTime(13, 5, 9));
    b.refNum = QStringLiteral("C77ZQ");
    b.itemId = QStringLiteral("ABG");
    b.amount = Vb::AmountOf(QStringLiteral("1,250.50"));
    b.revenueId = QStringLiteral("ZQ");
    b.userId = QStringLiteral("0001");
    b.quantity = 2;
    b.itemClass = QStringLiteral("D");
    b.room = QStringLiteral("301");
    // Markup 12.5 reads back as "12.50"; toPlain always shows two decimals here.
    b.markup = Vb::AmountOf(QStringLiteral("12.5"));
    b.doctorId = QStringLiteral("D001");
    b.doctorName = QStringLiteral("SANTOS, RAMON");
    calls.addBill(b);

    BillLine fee = b;   // a doctor's fee: the 12-value shape
    // With doctorsFee set, the ledger row takes its Description from doctorName and leaves
    // DoctorID empty, as row 1 checks below.
    fee.doctorsFee = true;
    fee.itemId = QStringLiteral("D001");
    fee.revenueId = QStringLiteral("MD");
    fee.itemClass = QStringLiteral("P");
    fee.amount = Money::fromInt(800);
    fee.quantity = 1;
    calls.addBill(fee);

    // Ordering by LedgerLine puts the exam first and the fee second, in insert order.
    const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM BILLING.tbBillPatientLedger ORDER BY LedgerLine"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(0, QStringLiteral("IdNum")), QStringLiteral("240001"));
    // HospNum was never set on the BillLine, so the write fills it from the patient rows that
    // patients() seeded under IdNum 240001.
    EXPECT_EQ(rs.text(0, QStringLiteral("HospNum")), QStringLiteral("H100"));
    EXPECT_EQ(rs.text(0, QStringLiteral("PatientType")), QStringLiteral("I"));
    EXPECT_EQ(rs.dateTime(0, QStringLiteral("TransDate")), b.transDate);
    EXPECT_EQ(rs.text(0, QStringLiteral("RefNum")), QStringLiteral("C77ZQ"));
    EXPECT_EQ(rs.text(0, QStringLiteral("ItemID")), QStringLiteral("ABG"));
    EXPECT_EQ(rs.text(0, QStringLiteral("Description")), QStringLiteral("ARTERIAL BLOOD GAS"));
    EXPECT_EQ(Money::fromVariant(rs.value(0, QStringLiteral("Debit"))).toPlain(), QStringLiteral("1250.50"));
    EXPECT_EQ(Money::fromVariant(rs.value(0, QStringLiteral("Credit"))), Money());
    EXPECT_EQ(rs.text(0, QStringLiteral("RevenueID")), QStringLiteral("ZQ"));
    EXPECT_EQ(rs.text(0, QStringLiteral("UserID")), QStringLiteral("0001"));
    EXPECT_DOUBLE_EQ(rs.number(0, QStringLiteral("Quantity")), 2.0);
    EXPECT_EQ(rs.text(0, QStringLiteral("ItemClass")), QStringLiteral("D"));
    EXPECT_EQ(rs.text(0, QStringLiteral("RoomID")), QStringLiteral("301"));
    EXPECT_EQ(Money::fromVariant(rs.value(0, QStringLiteral("Markup"))).toPlain(), QStringLiteral("12.50"));
    EXPECT_EQ(rs.text(0, QStringLiteral("DoctorID")), QStringLiteral("D001"));
    EXPECT_EQ(rs.text(0, QStringLiteral("DoctorName")), QStringLiteral("SANTOS, RAMON"));

    EXPECT_EQ(rs.text(1, QStringLiteral("RevenueID")), QStringLiteral("MD"));
    EXPECT_EQ(rs.text(1, QStringLiteral("Description")), QStringLiteral("SANTOS, RAMON"));
    EXPECT_EQ(rs.text(1, QStringLiteral("ItemClass")), QStringLiteral("P"));
    EXPECT_EQ(Money::fromVariant(rs.value(1, QStringLiteral("Debit"))), Money::fromInt(800));
    EXPECT_EQ(rs.text(1, QStringLiteral("DoctorID")), QString());

    // Any other count of values is refused.
    EXPECT_THROW(db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanaddbill"), {QStringLiteral("I"), QStringLiteral("240001")}),
                 db::DbError);
}

// Values are passed as parameters, so text that would break a concatenated statement is stored
// exactly as typed. A value too wide for its column throws instead of being truncated.
TEST_P(RequestCallsTest, ValuesTravelBoundSoHostileTextIsStoredAsTyped) {
    patients();
    RequestLine r = sampleRequest();
    // The quotes, semicolons and comment marker would end or alter a statement built as text.
    // Reading the value back intact shows it was bound as a parameter.
    r.requestDoctor = QStringLiteral("O'NEAL'); DELETE FROM CLINICAL_AREA.tbOrvanMaster; --");
    RequestCalls(db()).addRequest(r);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RequestDoctor FROM CLINICAL_AREA.tbOrvanMaster")).toString(), r.requestDoctor);
    // A value wider than its column is refused, never cut.
    r.requestNum = QStringLiteral("1235");
    r.refNum = QString(31, QLatin1Char('C'));
    EXPECT_THROW(RequestCalls(db()).addRequest(r), db::DbError);
}

// One row of an in-patient save, as the save runs it: numbers, form type,
// request, the section's log-book row, bill line, user-update log.
void saveOneRow(db::Connection& c) {
    // Every step runs inside one transaction that is committed last. Any throw before the commit
    // leaves it uncommitted, and it is rolled back when tx is destroyed.
    db::Transaction tx(c);
    RequestCalls calls(c);
    // The slip is drawn first and reused as the request's RefNum, the log book's chargeSlip and
    // the bill's RefNum, so all three rows share it.
    const QString slip = calls.nextChargeSlip(QStringLiteral("ZQ"));
    RequestLine r = sampleRequest();
    r.requestNum = calls.nextRequestNumber();
    r.nurseRequestNum = r.requestNum;
    // The form type is looked up rather than taken from sampleRequest. An unknown exam throws here
    // and aborts the whole save.
    r.formType = calls.formType(r.itemId);
    r.refNum = slip;
    calls.addRequest(r);
    requests::LogBookLine l;
    l.hospNum = r.hospNum;
    l.idNum = r.idNum;
    l.itemId = r.itemId;
    l.description = QStringLiteral("ARTERIAL BLOOD GAS");
    l.amount = r.amount;
    l.employee = r.userId;
    l.chargeSlip = slip;
    l.department = QStringLiteral("ZQ");
    l.patientType = QStringLiteral("I");
    l.requestNum = r.requestNum;
    // The log-book row is written for station ZQ into STATION.tbNurseLogBook, which the fault test
    // counts.
    requests::NurseStationMarks(c, QStringLiteral("ZQ")).addLogBook(l);
    BillLine b;
    b.patientType = QStringLiteral("I");
    b.idNum = r.idNum;
    // TransDate comes from the server clock, matching how the other rows are stamped.
    b.transDate = c.serverNow();
    b.refNum = slip;
    b.itemId = r.itemId;
    b.amount = r.amount;
    b.revenueId = QStringLiteral("ZQ");
    b.userId = r.userId;
    b.itemClass = QStringLiteral("D");
    b.room = QStringLiteral("301");
    calls.addBill(b);
    calls.logUserUpdate(r.userId, QStringLiteral("ZQ"), QStringLiteral("IPD SAVE REQUEST ") + r.idNum);
    tx.commit();
}

// A clean save is run once to count its statements. Then each of those statements is failed in
// turn, and every state must match the clean save exactly, with no partial rows and no advanced
// counters.
TEST_P(RequestCallsTest, AFaultAtAnyStatementLeavesNothing) {
    patients();
    auto snapshot = [this] {
        return QStringList{QString::number(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"))),
                           QString::number(count(QStringLiteral("BILLING.tbBillPatientLedger"))),
                           QString::number(count(QStringLiteral("STATION.tbNurseLogBook"))),
                           QString::number(count(QStringLiteral("BUILD_FILE.tbBuildLogUserUpdate"))),
                           QString::number(counter(QStringLiteral("REQUESTNUM"))),
                           QString::number(counter(QStringLiteral("CHARGESLIP")))};
    };
    const QStringList before = snapshot();
    // The difference between the two statement counts is the number of statements one saveOneRow
    // issues.
    const int start = db().statementCount();
    saveOneRow(db());
    const int statements = db().statementCount() - start;
    ASSERT_GT(statements, 6);
    const QStringList after = snapshot();
    // One clean save leaves one row in each of the four tables and both counters moved from 1 to
    // 2.
    EXPECT_EQ(after, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("2"), QStringLiteral("2")}));
    for (int n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        // The nth statement of the next save is made to fail. Resetting to 0 before the snapshot
        // keeps the snapshot's own queries from being failed.
        db().failNthStatement(n);
        EXPECT_THROW(saveOneRow(db()), db::DbError);
        db().failNthStatement(0);
        EXPECT_EQ(snapshot(), after);
    }
}

// dailyChargeNotice returns a notice only for a same-day request with status X for that hospital
// number, item and department, and it trims the hospital number. CheckDailyCharges shows that
// notice as an information message, or nothing when there is none.
TEST_P(RequestCallsTest, DailyChargeNoticeForAStandingChargeOfToday) {
    patients();
    RequestCalls calls(db());
    EXPECT_FALSE(calls.dailyChargeNotice(QStringLiteral("H100"), QStringLiteral("ABG"), QStringLiteral("ZQ")));
    RequestLine r = sampleRequest();
    calls.addRequest(r);
    const auto notice = calls.dailyChargeNotice(QStringLiteral(" H100 "), QStringLiteral("ABG"), QStringLiteral("ZQ"));
    ASSERT_TRUE(notice);
    // The time inside the parentheses depends on the clock, so only the start and the end of the
    // notice are checked.
    EXPECT_TRUE(notice->startsWith(QStringLiteral("ARTERIAL BLOOD GAS was already charged to this patient today (1 time, last at ")))
        << notice->toStdString();
    EXPECT_TRUE(notice->endsWith(QStringLiteral(", charge slip C77ZQ).")));
    EXPECT_FALSE(calls.dailyChargeNotice(QStringLiteral("H100"), QStringLiteral("NEB"), QStringLiteral("ZQ")));
    // What the look-ups show: the notice as it comes, never a stop.
    requests::CheckDailyCharges(QStringLiteral("H100 "), QStringLiteral("ABG"), QStringLiteral("ZQ"));
    requests::CheckDailyCharges(QStringLiteral("H100"), QStringLiteral("NEB"), QStringLiteral("ZQ"));
    // Exactly one message appears. The NEB look-up has no standing charge and shows nothing, and
    // the trailing space in "H100 " still matched.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, *notice);
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
    // A revoked request, or one of another day, is no standing charge of today.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'R'"));
    EXPECT_FALSE(calls.dailyChargeNotice(QStringLiteral("H100"), QStringLiteral("ABG"), QStringLiteral("ZQ")));
    // Moving TransDate back one day by the server clock puts the request outside today.
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X', TransDate = ?"),
                 {db().serverNow().addDays(-1)});
    EXPECT_FALSE(calls.dailyChargeNotice(QStringLiteral("H100"), QStringLiteral("ABG"), QStringLiteral("ZQ")));
}

// REPORTS.sp_Check_CurrentCharges takes an ID number, a department and an item, and returns the
// current amount; an empty result is shown as "none". A medicine's bill line and its stock-card
// issue must count as one charge.
TEST_P(RequestCallsTest, CurrentChargesCountEachChargeOnce) {
    patients();
    RequestCalls calls(db());
    auto current = [this](const char* dept, const char* item) {
        const db::Recordset rs = db().callProcedure(QStringLiteral("REPORTS.sp_Check_CurrentCharges"),
                                                    {QStringLiteral("240001"), QString::fromLatin1(dept), QString::fromLatin1(item)});
        return rs.isEmpty() ? QStringLiteral("none") : Money::fromVariant(rs.value(0, QStringLiteral("Amount"))).toPlain();
    };
    EXPECT_EQ(current("ZQ", "ABG"), QStringLiteral("none"));

    BillLine exam;
    exam.patientType = QStringLiteral("I");
    exam.idNum = QStringLiteral("240001");
    exam.transDate = db().serverNow();
    exam.refNum = QStringLiteral("C9ZQ");
    exam.itemId = QStringLiteral("ABG");
    exam.amount = Money::fromInt(1200);
    exam.revenueId = QStringLiteral("ZQ");
    exam.userId = QStringLiteral("0001");
    exam.itemClass = QStringLiteral("D");
    calls.addBill(exam);
    // A medicine: its bill line and its stock-card issue are one charge.
    BillLine medicine = exam;
    medicine.itemId = QStringLiteral("PH0001");
    medicine.revenueId = QStringLiteral("PH");
    medicine.itemClass = QStringLiteral("P");
    medicine.amount = Vb::AmountOf(QStringLiteral("77.00"));
    medicine.quantity = 2;
    calls.addBill(medicine);
    // The stock-card issue mirrors the bill line: same RefNum C9ZQ, item and amount 77, with
    // Quantity -2 and QtyIssued 2.
    db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                                "QtyIssued, Amount, RevenueID, StockCardRevenueID, LocationID, TransType) "
                                "VALUES ('H100', '240001', 'PH0001', ?, 'C9ZQ', -2, 2, 77, 'PH', 'PH', '20', 'O')"),
                 {db().serverNow()});
    EXPECT_EQ(current("ZQ", "ABG"), QStringLiteral("1200.00"));
    // 77.00, not 154.00: the bill line and the stock issue are not added together.
    EXPECT_EQ(current("PH", "PH0001"), QStringLiteral("77.00"));
    EXPECT_EQ(current("PH", "NEB"), QStringLiteral("none"));
}

// Instantiates every RequestCallsTest case under the backends this macro supplies.
ORVAN_BOTH_BACKENDS(RequestCallsTest);

} // namespace
} // namespace orvan::test
