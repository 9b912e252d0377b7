// Storing a cash assessment: the checks in order, the stored rows with their
// descriptions, audit lines and user-update log in one transaction, and the
// slip's print lines of this workstation only.
#include "DbTest.h"
#include "support/Workstations.h"
#include "support/ZonesApart.h"
#include "cash/AssessmentList.h"
#include "cash/AssessmentSave.h"
#include "SaveFaults.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace orvan::test {
namespace {

using cash::AssessmentEntry;
using cash::AssessmentRow;

// Builds one grid row. routinePrice is left empty unless given, as for the doctor's fee.
AssessmentRow row(const QString& dept, const QString& code, const QString& particular, const QString& type,
                  const QString& quantity, const QString& amount, const QString& routinePrice = QString()) {
    AssessmentRow r;
    r.dept = dept;
    r.code = code;
    r.particular = particular;
    r.type = type;
    r.quantity = quantity;
    r.amount = amount;
    r.routinePrice = routinePrice;
    return r;
}

// The last name has a trailing space, which the stored name and audit lines drop. Quantity "+2" is
// stored as 2, an empty quantity on a priced item as 1, and on the fee row as null. The fourth row
// is blank and is never stored.
AssessmentEntry entry() {
    AssessmentEntry e;
    e.lastName = QStringLiteral("O'BRIEN ");
    e.firstName = QStringLiteral("ANA");
    e.middleName = QStringLiteral("CRUZ");
    e.idNum = QStringLiteral("CASH");
    e.hospNum = QStringLiteral("W90001");
    e.doctorId = QStringLiteral("T77");
    e.doctorName = QStringLiteral("REYES, JUAN");
    e.today = QDate(2026, 3, 9);
    e.rows = {row("ZQ", "T901", "NEBULIZATION", "STAT", "+2", "300.00", "150"),
              row("TX", "T902", "SALBUTAMOL", "ROUTINE", "", "45.50", "45.5"),
              row("MD", "T77", "PF DR. REYES", "", "", "500.00"),
              AssessmentRow{}};
    return e;
}

// The entry checks report only the first refusal. "doctor before rows" breaks both the doctor and
// row 0 and must still get the doctor's message.
TEST(AssessmentChecks, FirstRefusalInOrder) {
    struct Case {
        const char* name;
        std::function<void(AssessmentEntry&)> change;
        QString text;
    };
    const std::vector<Case> cases = {
        {"no doctor", [](AssessmentEntry& e) { e.doctorId.clear(); e.doctorName.clear(); },
         "Incomplete Data. Enter requesting doctor."},
        {"particular only", [](AssessmentEntry& e) { e.rows[3].particular = " X "; },
         "Please check your entry for Department Code and Item Code."},
        {"code without department", [](AssessmentEntry& e) { e.rows[1].dept = "  "; },
         "Department Code is Missing. Please check your entry."},
        {"department without code", [](AssessmentEntry& e) { e.rows[0].code = " "; },
         "Item Code is Missing. Please check your entry."},
        {"doctor before rows", [](AssessmentEntry& e) { e.doctorId.clear(); e.doctorName.clear(); e.rows[0].code.clear(); },
         "Incomplete Data. Enter requesting doctor."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AssessmentEntry e = entry();
        k.change(e);
        const auto refusal = cash::checkAssessmentEntry(e);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, k.text);
    }
    EXPECT_FALSE(cash::checkAssessmentEntry(entry()));

    AssessmentEntry noName = entry();
    // The name check is a separate call from checkAssessmentEntry, and all three names blank
    // refuses it.
    noName.lastName = noName.firstName = noName.middleName = QStringLiteral("  ");
    const auto name = cash::checkAssessmentName(noName);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "Please enter the patient's lastname.");
    EXPECT_EQ(name->caption, "Assessment");
    EXPECT_FALSE(cash::checkAssessmentName(entry()));

    AssessmentEntry zero = entry();
    // The amounts check names the row's particular in its message. A missing item code is refused
    // by this same check with its own short text.
    zero.rows[2].amount = QStringLiteral("0.00");
    const auto amount = cash::checkAssessmentAmounts(zero);
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->text, "Please enter the quantity for the exam PF DR. REYES.");
    EXPECT_EQ(amount->icon, cash::AssessmentIcon::Exclamation);
    AssessmentEntry noCode = entry();
    noCode.rows[1].code.clear();
    EXPECT_EQ(cash::checkAssessmentAmounts(noCode)->text, "itemid not entered");
    EXPECT_FALSE(cash::checkAssessmentAmounts(entry()));
}

class AssessmentSave : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Globals are reset and the clinical connection is pointed at the test database.
        resetGlobals();
        modGlobals.gcnClinical = &db();
        // The seeds supply the stored descriptions. T901 takes its exam name, T902 its inventory
        // name (stocked at location T9, the location of TX), and T77 the doctor named with a
        // trailing space.
        db().execute(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = 154"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID) VALUES ('T901', 'NEBULIZATION TREATMENT', 'ZQ')"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRevenueCode (RevenueID, Revenue, LocationID) VALUES ('TX', 'TEST PHARMACY', 'T9')"));
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName) VALUES ('T902', 'SALBUTAMOL NEB 2.5MG')"));
        db().execute(QStringLiteral("INSERT INTO INVENTORY.tbInvent (ItemID, LocationID, OnHand) VALUES ('T902', 'T9', 10)"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('T77', 'REYES ', 'JUAN')"));
    }
    void TearDown() override {
        // Globals are reset again so gcnClinical does not outlive the test's connection.
        resetGlobals();
        DbTest::TearDown();
    }
    int counter() { return db().scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum")).toInt(); }
    // One pipe-joined line per stored row in AssessLine order. A null quantity is shown as "-" and
    // the amount with 2 decimals.
    QStringList stored() {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT RefNum, HospNum, PatientName, ItemID, RevenueID, Quantity, Amount, TransDate, Status, UserID, IdNum, "
            "DoctorID, DoctorName, Stat, Description FROM BILLING.tbCashAssessment WHERE RefNum LIKE 'ZQ%' ORDER BY AssessLine"));
        for (int i = 0; i < rs.recordCount(); ++i)
            out << QStringList{rs.text(i, "RefNum"), rs.text(i, "HospNum"), rs.text(i, "PatientName"), rs.text(i, "ItemID"),
                               rs.text(i, "RevenueID"), rs.value(i, "Quantity").isNull() ? "-" : QString::number(rs.number(i, "Quantity")),
                               Money::fromVariant(rs.value(i, "Amount")).toPlain(2),
                               rs.dateTime(i, "TransDate").date().toString(Qt::ISODate), rs.text(i, "Status"),
                               rs.text(i, "UserID"), rs.text(i, "IdNum"), rs.text(i, "DoctorID"), rs.text(i, "DoctorName"),
                               rs.text(i, "Stat"), rs.text(i, "Description")}
                       .join('|');
        return out;
    }
    // Audit remarks mentioning Assessment, in TransDate order, as "dept|employee|remarks".
    QStringList audits() {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT DeptID, EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs WHERE Remarks LIKE '%Assessment%' ORDER BY TransDate"));
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.text(i, "DeptID") + '|' + rs.text(i, "EmployeeID") + '|' + rs.text(i, "Remarks");
        return out;
    }
    QStringList userUpdates() {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT EmployeeCode, Module, Activity FROM BUILD_FILE.tbBuildLogUserUpdate WHERE Activity LIKE 'SAVE ASSESSMENT%'"));
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.text(i, "EmployeeCode") + '|' + rs.text(i, "Module") + '|' + rs.text(i, "Activity");
        return out;
    }
    // Slip print lines of one session key only, in SlipLine order.
    QStringList slipLines(const QString& session) {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT ItemCode, Examination, Quantity, Amount, Remarks, EmployeeCode FROM CLINICAL_AREA.tbOrvanChargeSlip "
            "WHERE SessionKey = ? ORDER BY SlipLine"), {session});
        for (int i = 0; i < rs.recordCount(); ++i)
            out << QStringList{rs.text(i, "ItemCode"), rs.text(i, "Examination"),
                               rs.value(i, "Quantity").isNull() ? "-" : QString::number(rs.number(i, "Quantity")),
                               Money::fromVariant(rs.value(i, "Amount")).toPlain(2), rs.text(i, "Remarks"),
                               rs.text(i, "EmployeeCode")}
                       .join('|');
        return out;
    }
};

TEST_P(AssessmentSave, RowsAuditAndLogUnderOneNumber) {
    // With the last argument false, the number is drawn from the counter with the ZQ prefix,
    // ZQ154, leaving 155. Rows, audits and the log all carry it.
    const QString number = cash::saveAssessment(db(), entry(), QStringLiteral("E100"), false);
    EXPECT_EQ(number, "ZQ154");
    EXPECT_EQ(counter(), 155);
    EXPECT_EQ(stored(), (QStringList{
        "ZQ154|W90001|O'BRIEN, ANA CRUZ|T901|ZQ|2|300.00|2026-03-09|U|E100|CASH|T77|REYES, JUAN|Y|NEBULIZATION TREATMENT",
        "ZQ154|W90001|O'BRIEN, ANA CRUZ|T902|TX|1|45.50|2026-03-09|U|E100|CASH|T77|REYES, JUAN|N|SALBUTAMOL NEB 2.5MG",
        "ZQ154|W90001|O'BRIEN, ANA CRUZ|T77|MD|-|500.00|2026-03-09|U|E100|CASH|T77|REYES, JUAN|N|(PF) DR. REYES, JUAN"}));
    EXPECT_EQ(audits(), (QStringList{"ZQ|E100|Save Assessment for Patient: O'BRIEN ( ZQ154 - T901 ) ",
                                     "ZQ|E100|Save Assessment for Patient: O'BRIEN ( ZQ154 - T902 ) ",
                                     "ZQ|E100|Save Assessment for Patient: O'BRIEN ( ZQ154 - T77 ) "}));
    EXPECT_EQ(userUpdates(), QStringList{"E100|ZQ|SAVE ASSESSMENT ZQ154"});
}

// Whatever the workstation's and the server's time zones, an assessment
// stores and lists the workstation's date as it reads, and its user-update
// log the server's clock as the server reads it.
TEST_P(AssessmentSave, TheWorkstationsDateAndTheServersClockWhateverTheTwoZones) {
    // For each pair of zones, TransDate must be midnight of e.today and the listing must show it
    // as MM/dd/yyyy.
    for (const ZonePair& zones : zonePairs()) {
        SCOPED_TRACE(zones.workstation);
        ZonesApart apart(db(), zones);
        AssessmentEntry e = entry();
        e.today = QDate(2026, 12, 16);
        const QString before = apart.serverClock();
        const QString number = cash::saveAssessment(db(), e, QStringLiteral("E100"), false);
        const QString after = apart.serverClock();
        const db::Recordset rows = db().query(
            QStringLiteral("SELECT CAST(TransDate AS VARCHAR) AS Stored FROM BILLING.tbCashAssessment WHERE RefNum = ?"), {number});
        ASSERT_EQ(rows.recordCount(), 3);
        for (int i = 0; i < rows.recordCount(); ++i)
            EXPECT_EQ(rows.text(i, "Stored").replace(u'T', u' ').left(19), "2026-12-16 00:00:00");
        const std::vector<cash::AssessmentListing> listed = cash::searchAssessments(db(), number, e.today, e.today);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].date, "12/16/2026");
        const QString logged = apart.storedText(QStringLiteral("LogDate"), QStringLiteral("BUILD_FILE.tbBuildLogUserUpdate WHERE Activity = ?"),
                                                {QStringLiteral("SAVE ASSESSMENT ") + number});
        // The log date must fall between two reads of the server's clock taken around the save.
        EXPECT_LE(before, logged);
        EXPECT_LE(logged, after);
    }
}

TEST_P(AssessmentSave, HandPricedRowTakesTheDepartmentName) {
    AssessmentEntry e = entry();
    // T999 is in no exam or item master, so the description falls back to the name of revenue code
    // TX.
    e.rows = {row("TX", "T999", "OXYGEN", "", "1", "80.00")};
    cash::saveAssessment(db(), e, QStringLiteral("E100"), false);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(stored().first().endsWith("|N|TEST PHARMACY")) << stored().first().toStdString();
}

TEST_P(AssessmentSave, AFaultAtAnyStatementLeavesEverythingAsItWas) {
    // failEachStatement fails each statement in turn and returns how many there were. Only the
    // final whole run may leave anything, so 3 rows remain and the counter reads 155.
    EXPECT_GT(failEachStatement(db(), [this] { cash::saveAssessment(db(), entry(), QStringLiteral("E100"), false); }), 7)
        << "every row, audit line and the log ran";
    EXPECT_EQ(stored().size(), 3);
    EXPECT_EQ(counter(), 155);
}

// Every other save of an assessment, failed at each statement in turn: every
// table of every database stays as it was, and once nothing fails it runs
// whole.
TEST_P(AssessmentSave, EveryAssessmentSaveIsAllOrNothing) {
    // A slip line already under this session gives the slip writers an earlier line to replace.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanChargeSlip (SessionKey, ItemCode, Examination) VALUES (?, 'ZQ002', 'LAST SLIP')"),
                 {db().sessionKey()});
    // Two assessments are saved first: one to pay and print, one to revoke.
    const QString toPay = cash::saveAssessment(db(), entry(), QStringLiteral("E100"), false);
    const QString toRevoke = cash::saveAssessment(db(), entry(), QStringLiteral("E100"), false);
    AssessmentEntry walkIn = entry();
    AssessmentEntry admitted = entry();
    admitted.idNum = QStringLiteral("240001");
    struct Case {
        const char* name;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"numbered by the database, a walk-in",
         [&] { cash::saveAssessment(db(), walkIn, QStringLiteral("E100"), true); }},
        {"numbered by the database, an admission",
         [&] { cash::saveAssessment(db(), admitted, QStringLiteral("E100"), true); }},
        {"the slip's print lines", [&] { cash::writeAssessmentSlip(db(), entry(), QStringLiteral("E100"), toPay); }},
        {"the re-print's lines", [&] { cash::writeReprintSlip(db(), toPay, QStringLiteral("E100"), QStringLiteral("ZQ")); }},
        {"the revoke",
         [&] {
             // A revoke reporting any outcome other than Revoked is turned into a database error,
             // so it counts as a failure.
             if (cash::revokeAssessment(db(), toRevoke, QStringLiteral("E100")) != cash::RevokeOutcome::Revoked)
                 throw db::DbError(QStringLiteral("not revoked"));
         }},
        {"the cashier's payment", [&] { cash::payAssessment(db(), toPay); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each save must run more than one statement, and each must be all-or-nothing.
        EXPECT_GT(failEachStatement(db(), c.save), 1);
    }
}

TEST_P(AssessmentSave, SlipLinesOfThisWorkstationOnly) {
    // A line under another session key must survive untouched. The earlier line of this session
    // must be replaced.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanChargeSlip (SessionKey, ItemCode, Examination) VALUES ('other', 'ZQ001', 'ANOTHER PATIENT')"));
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanChargeSlip (SessionKey, ItemCode, Examination) VALUES (?, 'ZQ002', 'LAST SLIP')"),
                 {db().sessionKey()});
    AssessmentEntry e = entry();
    const QString number = cash::saveAssessment(db(), e, QStringLiteral("E100"), false);
    cash::writeAssessmentSlip(db(), e, QStringLiteral("E100"), number);
    // The item code is the department followed by the code, and the remarks carry the routine
    // price. The fee row has none.
    EXPECT_EQ(slipLines(db().sessionKey()), (QStringList{"ZQT901|NEBULIZATION|2|300.00|150|E100",
                                                         "TXT902|SALBUTAMOL|1|45.50|45.5|E100",
                                                         "MDT77|PF DR. REYES|-|500.00||E100"}));
    EXPECT_EQ(slipLines("other"), QStringList{"ZQ001|ANOTHER PATIENT|-|0.00||"});
    // The last audit line is the combined save and print note, carrying the number but no item
    // code.
    EXPECT_EQ(audits().last(), "ZQ|E100|Save/Print Assessment for Patient: O'BRIEN ( ZQ154 ) ");
}

// Eight workstations saving at once each get numbers of their own, and no
// save fails for it.
TEST_P(AssessmentSave, EightWorkstationsNeverShareANumber) {
    constexpr int kStations = 8;
    constexpr int kEach = 4;
    // Each of 8 extra connections saves 4 entries at once. That makes 32 distinct numbers, 96 rows
    // and a counter at 154 + 32 = 186.
    const auto got = atOnce(kStations, [this] { return openAnother(); }, [&](db::Connection& c, int t) {
        QStringList numbers;
        for (int i = 0; i < kEach; ++i)
            numbers << cash::saveAssessment(c, entry(), QStringLiteral("E%1").arg(t), false);
        return numbers;
    });
    std::set<QString> all;
    for (const QStringList& numbers : got)
        all.insert(numbers.begin(), numbers.end());
    EXPECT_EQ(int(all.size()), kStations * kEach);
    EXPECT_EQ(stored().size(), 3 * kStations * kEach);
    EXPECT_EQ(counter(), 154 + kStations * kEach);
}

// Two workstations saving out-patient assessments numbered by the database
// at the same moment: no number is given twice, and each stored assessment
// holds only its own rows.
TEST_P(AssessmentSave, TwoWorkstationsDrawingNumbersOfTheDatabaseNeverShareOne) {
    constexpr int kEach = 8;
    const auto got = atOnce(2, [this] { return openAnother(); }, [&](db::Connection& c, int t) {
        QStringList numbers;
        for (int i = 0; i < kEach; ++i)
            numbers << cash::saveAssessment(c, entry(), QStringLiteral("E%1").arg(t), true);
        return numbers;
    });
    std::set<QString> all;
    for (const QStringList& numbers : got)
        for (const QString& n : numbers) {
            // A number drawn by the database starts with 'O' and is 8 characters long, and the ZQ
            // counter stays at 154.
            EXPECT_TRUE(n.startsWith(QLatin1Char('O')) && n.size() == 8) << n.toStdString();
            all.insert(n);
        }
    EXPECT_EQ(int(all.size()), 2 * kEach);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM BILLING.tbCashAssessment")).toInt(), 2 * kEach);
    // 16 distinct numbers with 3 rows each gives 48 rows, so no save picked up another's rows.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbCashAssessment")).toInt(), 3 * 2 * kEach);
    EXPECT_EQ(counter(), 154) << "the assessment counter is not drawn";
}

// Every TEST_P of this fixture is instantiated to run on each of the two database backends.
ORVAN_BOTH_BACKENDS(AssessmentSave);

} // namespace
} // namespace orvan::test
