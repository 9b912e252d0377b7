// The cash link's look-ups and its save, against the stored paid items.
#include "CashLinkFixture.h"
#include "SaveFaults.h"
#include "cash/CashLink.h"
#include "cash/CashRequestSave.h"
#include "requests/clsLoadExam.h"

#include <gtest/gtest.h>

namespace orvan::test {
namespace {

// The helpers turn the link's results into strings so that whole lists can be compared in one
// expectation.
class CashLink : public CashLinkTest {
protected:
    QStringList listed() {
        QStringList out;
        // Each open item becomes "receipt|name|code|description|amount".
        for (const cash::CashLinkItem& i : cash::openCashItems(db()))
            out << QStringList{i.receipt, i.patientName, i.code, i.description, i.amount}.join('|');
        return out;
    }
    // The grid of a receipt save: the receipt's exams as the listing fills them.
    cash::CashRequestEntry receiptEntry(const QString& receipt) {
        cash::CashRequestEntry e;
        // receiptEntry fixes the header fields and copies only the dept, code, exam, quantity and
        // amount of each line. The price and classification are dropped, and the classifier is
        // passed empty.
        e.hospNum = "W7", e.opdNum = "W7", e.doctorId = "D001", e.orNumber = receipt, e.employee = "E9";
        for (const cash::CashExamLine& l : cash::receiptExamLines(db(), receipt, "ZQ", {}))
            e.rows.push_back({l.dept, l.code, l.exam, l.quantity, l.amount});
        return e;
    }
    QStringList requests() {
        const db::Recordset rs = db().query(
            "SELECT RequestNum, HospNum, IdNum, ItemID, Amount, DoctorID, PatientType, RefNum, UserID, Quantity, RevenueID, "
            "Formtype, Stat FROM CLINICAL_AREA.tbOrvanMaster ORDER BY RequestNum");
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList row;
            // The amount is left out of this loop and added last, after the quantity's own place.
            // A row reads, for example, "1|W7|W7|ABG|D001|O|OR700|E9|ZQ|A|N|1200.00|1": the eleven
            // text fields, then the amount, then the quantity.
            for (const char* f : {"RequestNum", "HospNum", "IdNum", "ItemID", "DoctorID", "PatientType", "RefNum", "UserID",
                                  "RevenueID", "Formtype", "Stat"})
                row << rs.text(i, f);
            // The amount goes through Money so both backends print it the same way, for example
            // 1200.00.
            row << Money::fromVariant(rs.value(i, "Amount")).toPlain() << QString::number(rs.number(i, "Quantity"));
            out << row.join('|');
        }
        return out;
    }
};

TEST_P(CashLink, ListsOnlyTheOpenSectionItemsOfPaidAssessments) {
    walkInPaid();
    item("OR700", "DELA PAZ, JUAN REYES", "D001", "MD", 1, "500.00");              // a doctor's fee
    item("", "DELA PAZ, JUAN REYES", "ABG");                                        // unpaid
    item("OR701", "DELA PAZ, JUAN REYES", "ABG", "ZQ", 1, "1200.00", "R");          // revoked
    item("OR702", "SISON, ANA LIM", "NEB");
    db().execute("UPDATE BILLING.tbCashAssessment SET OrvanUsed = '240001' WHERE ORNumber = 'OR702'");   // used by a request form
    // Of the stored items, only the walk-in's two exam lines under OR700 are listed.
    EXPECT_EQ(listed(), (QStringList{"OR700|DELA PAZ, JUAN REYES|ABG|ARTERIAL BLOOD GAS|1200.00",
                                     "OR700|DELA PAZ, JUAN REYES|NEB|NEBULIZATION|700.00"}));
    // The stored procedure counts the same two items.
    EXPECT_EQ(db().callProcedure("CLINICAL_AREA.sp_nucashlink").recordCount(), 2);

    clsLoadExam exams(db());
    // The receipt is given with spaces around it and still matches OR700. The classification comes
    // from the exam loader for each code.
    const auto lines = cash::receiptExamLines(db(), " OR700 ", "ZQ", [&](const QString& code) {
        exams.LoadExam(code);
        return exams.Classification();
    });
    QStringList shown;
    for (const auto& l : lines)
        shown << QStringList{l.dept, l.code, l.exam, l.price, l.quantity, l.amount, l.classification}.join('|');
    EXPECT_EQ(shown, (QStringList{"ZQ|ABG|ARTERIAL BLOOD GAS|1200.00|1|1200.00|A", "ZQ|NEB|NEBULIZATION|350.00|2|700.00|A"}));
    // An unknown receipt gives no lines at all.
    EXPECT_TRUE(cash::receiptExamLines(db(), "OR999", "ZQ", {}).empty());

    // Once every item is linked, the procedure lists nothing.
    db().execute("UPDATE BILLING.tbCashAssessment SET OrvanUsed = 'LINKED'");
    EXPECT_TRUE(db().callProcedure("CLINICAL_AREA.sp_nucashlink").isEmpty());
}

TEST(CashLinkLastName, BeforeTheCommaElseTheFirstWord) {
    // A name with a comma keeps everything before it untrimmed (" LEE , ANA" gives " LEE "). A
    // name without a comma gives its first word, and an empty name gives an empty result.
    const std::pair<QString, QString> cases[] = {{"DELA PAZ, JUAN", "DELA PAZ"}, {" LEE , ANA", " LEE "},
                                                 {"SISON ANA LIM", "SISON"},    {"SISON", "SISON"},
                                                 {"", ""},                      {"O'BRIEN,PAT", "O'BRIEN"}};
    for (const auto& [name, last] : cases)
        EXPECT_EQ(cash::linkLastName(name), last) << name.toStdString();
}

TEST_P(CashLink, WalkInsByLastNameInTheTwelveColumns) {
    // The doubled quote stores D'ANGELO. The W9 name contains a literal percent sign.
    db().execute("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName) VALUES ('W8', 'D''ANGELO', 'RITA'), "
                 "('W9', 'D%X', 'NOT A WILDCARD')");
    const auto found = cash::findCashPatients(db(), "DELA");
    ASSERT_EQ(found.size(), 1u);
    const cash::CashPatientRow& r = found[0];
    EXPECT_EQ(QStringList({r.hospNum, r.opdNum, r.lastName, r.firstName, r.middleName, r.house, r.barangay, r.town,
                           r.birthDate.toString("MM/dd/yyyy"), r.age, r.civilStatus, r.sex}),
              QStringList({"W7", "W7", "DELA PAZ", "JUAN", "REYES", "12 RIZAL AVE.", "BRGY. 3", "PORT ALDEN, EAST RIDGE",
                           "04/09/1985", "40", "2", "M"}));
    // A quote in the search text still finds W8.
    EXPECT_EQ(cash::findCashPatients(db(), "D'AN").at(0).hospNum, "W8");
    // "D%" finds one patient, not the three a wildcard would match, so the percent sign is matched
    // as itself.
    EXPECT_EQ(cash::findCashPatients(db(), "D%").size(), 1u);
    // An empty search returns every walk-in, three here.
    EXPECT_EQ(cash::findCashPatients(db(), "").size(), 3u);
}

TEST_P(CashLink, ReceiptSaveLinksEachItemAndRequestsItInRowOrder) {
    walkInPaid();
    // A second paid ABG line makes the receipt's entry three rows, so ordering and repeated codes
    // are both tested.
    item("OR700", "DELA PAZ, JUAN REYES", "ABG", "ZQ", 1, "1200.00");   // a second paid ABG
    const cash::CashRequestEntry e = receiptEntry("OR700");
    ASSERT_EQ(e.rows.size(), 3u);
    const cash::CashRequestResult r = cash::saveCashRequests(db(), e);
    EXPECT_EQ(r.reference, "OR700");
    // Request numbers are drawn one per row in row order, and no doctor charge is made.
    EXPECT_EQ(r.requestNumbers, (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(r.doctorCharges, 0);
    // The two ABG rows get Formtype A and NEB gets B, and each request carries the receipt as
    // RefNum.
    EXPECT_EQ(requests(), (QStringList{"1|W7|W7|ABG|D001|O|OR700|E9|ZQ|A|N|1200.00|1",
                                       "2|W7|W7|NEB|D001|O|OR700|E9|ZQ|B|N|700.00|2",
                                       "3|W7|W7|ABG|D001|O|OR700|E9|ZQ|A|N|1200.00|1"}));
    // Each of the three items is marked as linked.
    EXPECT_EQ(count("BILLING.tbCashAssessment", "OrvanUsed = 'LINKED'"), 3);
    EXPECT_EQ(count("BILLING.tbCashAssessment", "OrvanUsed IS NULL"), 1) << "the medicine is no item of the link";
    EXPECT_EQ(count("RADIOLOGY.tbRadioDoctorCharge"), 0);
    EXPECT_EQ(count("RADIOLOGY.tbRadioNurseUpdate"), 0);
    EXPECT_TRUE(db().callProcedure("CLINICAL_AREA.sp_orvangetcashexam", {"OR700"}).isEmpty());
    EXPECT_TRUE(cash::openCashItems(db()).empty());
}

TEST_P(CashLink, ChargeSlipSaveDoctorsFeesAndNurseRequests) {
    cash::CashRequestEntry e;
    // The lower-case "or55" is not a receipt, so the save draws a charge-slip number as its
    // reference.
    e.hospNum = "00100002", e.opdNum = "500001B", e.doctorId = "D001", e.orNumber = "or55", e.employee = "E9";
    // Only the NEB row becomes a request. The MD row becomes a doctor charge. The row without a
    // code and the LB row write no request.
    e.rows = {{"ZQ", "NEB", "NEBULIZATION", "2", "700.00"},
              {"MD", "D001", "DOCTOR'S FEE", "", "500.00"},
              {"ZQ", "", "A ROW WITHOUT CODE", "", ""},
              {"LB", "X1", "ANOTHER DEPARTMENT", "1", "90.00"}};
    e.nursingRequest = true;
    // The slip number is read before the save so the expected reference "C<slip>R" and the
    // counter's step of one can be checked.
    const int slip = db().scalar("SELECT ChargeSlip FROM CLINICAL_AREA.tbOrvanSlip").toInt();
    const cash::CashRequestResult r = cash::saveCashRequests(db(), e);
    EXPECT_EQ(r.reference, QString("C%1R").arg(slip)) << "small letters are no receipt";
    EXPECT_EQ(db().scalar("SELECT ChargeSlip FROM CLINICAL_AREA.tbOrvanSlip").toInt(), slip + 1);
    EXPECT_EQ(requests(), QStringList{QString("1|00100002|500001B|NEB|D001|O|%1|E9|ZQ|B|N|700.00|2").arg(r.reference)});
    const db::Recordset fee = db().query("SELECT PatientType, RefNum, IdNum, DoctorID, Amount, UserID FROM RADIOLOGY.tbRadioDoctorCharge");
    ASSERT_EQ(fee.recordCount(), 1);
    EXPECT_EQ(QStringList({fee.text(0, "PatientType"), fee.text(0, "RefNum"), fee.text(0, "IdNum"), fee.text(0, "DoctorID"),
                           Money::fromVariant(fee.value(0, "Amount")).toPlain(), fee.text(0, "UserID")}),
              QStringList({"O", r.reference, "500001B", "D001", "500.00", "E9"}));
    // The nursing request adds one nurse update, for the NEB row.
    const db::Recordset nurse = db().query("SELECT HospNum, IdNum, ItemID, RevenueID FROM RADIOLOGY.tbRadioNurseUpdate");
    ASSERT_EQ(nurse.recordCount(), 1);
    EXPECT_EQ(nurse.text(0, "HospNum") + nurse.text(0, "IdNum") + nurse.text(0, "ItemID") + nurse.text(0, "RevenueID"),
              "00100002500001BNEBZQ");

    // In a receipt save the doctor's fee is passed over.
    item("OR9", "LACSON, PEDRO CRUZ", "NEB", "ZQ", 2, "700.00", "P", "00100002");
    // With a stored OR9 receipt, the same rows are saved as a receipt save, which makes no doctor
    // charge. The fee table keeps its single row.
    e.orNumber = "OR9";
    e.nursingRequest = false;
    EXPECT_EQ(cash::saveCashRequests(db(), e).doctorCharges, 0);
    EXPECT_EQ(count("RADIOLOGY.tbRadioDoctorCharge"), 1);
}

TEST_P(CashLink, ChecksInOrder) {
    struct Case {
        const char* name;
        QString orNumber;
        std::vector<cash::CashRequestRow> rows;
        QString text;
        int row;
    };
    const Case cases[] = {
        {"empty form", "", {{}}, "There are no entries to be saved.", -1},
        {"blank exams", "OR1", {{"ZQ", "ABG", "  ", "1", "1.00"}}, "There are no entries to be saved.", -1},
        {"zero amount asks for the quantity", "C1R",
         {{"ZQ", "ABG", "ABG", "1", "10.00"}, {"ZQ", "NEB", " NEBULIZATION ", "", ""}}, "Please indicate the quantity for the exam 'NEBULIZATION'.", 1},
        {"small letters are no receipt", "or1", {{"ZQ", "NEB", "NEB", "1", "0.00"}}, "Please indicate the quantity for the exam 'NEB'.", 0},
        {"a receipt save takes a zero amount", "OR1", {{"ZQ", "NEB", "NEB", "1", "0"}}, "", -1},
        {"a row without code is not checked", "", {{"ZQ", "", "NEB", "", ""}}, "", -1},
    };
    for (const Case& c : cases) {
        cash::CashRequestEntry e;
        e.orNumber = c.orNumber;
        e.rows = c.rows;
        const auto refusal = cash::checkCashRequest(e);
        // No refusal is compared as an empty text and row -1.
        EXPECT_EQ(refusal ? refusal->text : QString(), c.text) << c.name;
        EXPECT_EQ(refusal ? refusal->row : -1, c.row) << c.name;
        // The caption is checked only for refusals tied to a row.
        if (refusal && refusal->row >= 0) {
            EXPECT_EQ(refusal->caption, "Outpatient Charges");
        }
    }
}

TEST_P(CashLink, NothingToWriteDrawsNoNumber) {
    cash::CashRequestEntry e;
    e.orNumber = "OR5";
    // In a receipt save, the doctor's fee is passed over and the row without a code writes
    // nothing, so nothing at all is written.
    e.rows = {{"MD", "D001", "FEE", "", "500.00"}, {"ZQ", "", "NO CODE", "", ""}};
    const QStringList before = everyRow(db());
    EXPECT_FALSE(cash::writesAnything(e));
    // No reference is drawn when there is nothing to write.
    EXPECT_TRUE(cash::saveCashRequests(db(), e).reference.isEmpty());
    // Without a receipt, and with only the fee row left, the fee is written as a doctor charge.
    e.orNumber = "";
    e.rows.pop_back();
    EXPECT_TRUE(cash::writesAnything(e)) << "a doctor's fee outside a receipt save";
    e.rows.clear();
    cash::saveCashRequests(db(), e);
    // The snapshot is taken before either save, so both the receipt save and the save with no rows
    // must leave every table unchanged.
    EXPECT_EQ(everyRow(db()), before);
}

TEST_P(CashLink, AnItemLinkedOrUsedElsewhereIsRefusedWithNothingWritten) {
    walkInPaid();
    const cash::CashRequestEntry e = receiptEntry("OR700");
    cash::saveCashRequests(db(), e);
    const QStringList linked = everyRow(db());
    // A second save of the same entry finds its items linked and throws without writing.
    EXPECT_THROW(cash::saveCashRequests(db(), e), cash::CashItemTaken);
    EXPECT_EQ(everyRow(db()), linked);

    walkInPaid("OR800");
    const cash::CashRequestEntry other = receiptEntry("OR800");
    // The request form's cash mode charges the same receipt first.
    db().execute("UPDATE BILLING.tbCashAssessment SET OrvanUsed = 'W7' WHERE ORNumber = 'OR800' AND ItemID = 'NEB'");
    const QStringList used = everyRow(db());
    EXPECT_THROW(cash::saveCashRequests(db(), other), cash::CashItemTaken);
    EXPECT_EQ(everyRow(db()), used);
}

TEST_P(CashLink, AFaultAtAnyStatementLeavesNothing) {
    walkInPaid();
    // receiptEntry gives two rows. The pushed ABG row makes three, and the extra paid ABG item
    // added afterwards gives that row an item to link.
    cash::CashRequestEntry e = receiptEntry("OR700");
    e.rows.push_back({"ZQ", "ABG", "ARTERIAL BLOOD GAS", "1", "1200.00"});
    item("OR700", "DELA PAZ, JUAN REYES", "ABG", "ZQ", 1, "1200.00");
    e.nursingRequest = true;
    // The number of statements one save runs is returned, and the save must run more than nine.
    const int statements = failEachStatement(db(), [&] { cash::saveCashRequests(db(), e); });
    EXPECT_GT(statements, 9);
    // Three requests remain, one for each row of the entry.
    EXPECT_EQ(count("CLINICAL_AREA.tbOrvanMaster"), 3);
}

// The TEST_P cases of this fixture run only once they are instantiated, and this macro is applied
// to the fixture for that.
ORVAN_BOTH_BACKENDS(CashLink);

} // namespace
} // namespace orvan::test
