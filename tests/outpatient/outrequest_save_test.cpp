// Saving and printing the out-patient request form: each kind of patient
// (registered visit, a ward nurse's request, a walk-in's receipt), the rows
// each department writes, the checks, a request charged at two
// workstations, faults at every statement, and the printed slip.
#include "OutRequestFixture.h"
#include "core/Vb.h"
#include "IncomeSeen.h"
#include "SaveFaults.h"
#include "core/modCDF.h"
#include "core/frmReportViewer.h"
#include "support/ViewerPdf.h"
#include "outpatient/frmOutRequest.h"
#include "platform/reports/CallLog.h"
#include "platform/reports/Export.h"
#include "platform/reports/ReportViewer.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"
#include "platform/suite/Tavorn.h"
#include "platform/widgets/FormRegistry.h"
#include "../platform/reports/ReportProbes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace orvan::test {
namespace {

using requests::ChargeRow;

// Tests of frmOutRequest's save and print against a seeded database, instantiated for both
// backends. SetUp logs a test user in, binds a drug object to the test connection and sets the
// pharmacy and central-supply revenue IDs. Each test then opens the form in one of three ways: a
// registered visit with typed rows (open), a ward nurse's pending requests (openNurse), or a
// walk-in's paid receipt (openCash). It fires a save or save-and-print and compares table counts
// that written() takes before and after. TearDown resets the globals and releases the user
// connection before the base fixture's own teardown.
class OutRequestSaveTest : public OutRequestFormTest {
protected:
    void SetUp() override {
        OutRequestFormTest::SetUp();
        // A skipped or failed base SetUp leaves no usable database, so logging in or building the
        // drug object is not attempted.
        if (IsSkipped() || HasFatalFailure())
            return;
        // An empty string means the login succeeded; any other value is the error text, which the
        // assertion prints.
        ASSERT_EQ(logInTestUser(db()), QString());
        modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
        // The drug object runs on the same test connection, so its reads see the rows the tests
        // insert.
        modGlobals.gobjDrug->InitConnect(&db());
        // Rows typed under "PH" are the ones whose stock moves on save in the first test.
        modGlobals.gstrPHRevenueID = QStringLiteral("PH");
        modGlobals.gstrCSRRevenueID = QStringLiteral("CS");
    }
    void TearDown() override {
        // Globals are reset first, while the user connection and the base fixture's database still
        // exist.
        resetGlobals();
        Halvex_User::clsCurrentUser::releaseConnection();
        OutRequestFormTest::TearDown();
    }
    // "Charge Entry" for the registered visit, with the rows typed.
    void open(frmOutRequest& f, std::vector<ChargeRow> rows) {
        // The registered visit's number; the seeded patient behind it is REYES,ANA, whose name
        // appears in the audit remarks.
        f.IdNumber = QStringLiteral("77001B");
        f.load();
        // The empty row added last stands for the grid's entry row, which a loaded form keeps
        // after its data rows.
        rows.emplace_back();
        // The rows replace whatever load put in the model, so a test controls every row the save
        // sees.
        f.grid().model().setRows(std::move(rows));
    }
    void receipt() {
        // Two paid items under receipt OR-77 for walk-in W12: ABG at 800 and NEB at 350, both
        // status 'P'. openCash prefills from these.
        db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, ItemID, RevenueID, Quantity, Amount, ORNumber, Status) VALUES "
                                    "('A1', 'W12', 'ABG', 'ZQ', 1, 800, 'OR-77', 'P'), ('A1', 'W12', 'NEB', 'ZQ', 1, 350, 'OR-77', 'P')"));
    }
    void openCash(frmOutRequest& f) {
        f.IdNumber = QStringLiteral("W12");
        // CashBasis and the receipt number must be set before load, because load prefills the grid
        // from them. The doctor is typed only after load.
        f.CashBasis = true;
        f.CashOrNum = QStringLiteral("OR-77");
        f.load();
        f.txtDoctorID->setText(QStringLiteral("D001"));
    }
    void openNurse(frmOutRequest& f) {
        f.IdNumber = QStringLiteral("77001B");
        // The flag is set before load so that load prefills the grid from the nurse's pending
        // requests. The flag name is spelled as the form declares it.
        f.NurseCommnunication = true;
        f.load();
    }
    // Everything a save writes, counted.
    QList<int> written() {
        // Index order matters to the tests: 0 request rows, 1 bill lines, 2 log-book rows, 3
        // stock-card rows, 4 audit rows, 5 update-log rows, 6 claimed communication rows, 7
        // claimed log-book rows, 8 used receipt items, 9 the CHARGESLIP counter and 10 the
        // REQUESTNUM counter. Whole lists are compared to prove nothing was written.
        return {count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster")), count(QStringLiteral("BILLING.tbBillPatientLedger")),
                count(QStringLiteral("STATION.tbNurseLogBook")), count(QStringLiteral("INVENTORY.tbInvStockCard")),
                count(QStringLiteral("CLINICAL_AREA.tbVEK_UserLogs")), count(QStringLiteral("BUILD_FILE.tbBuildLogUserUpdate")),
                count(QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("RecordStatus = 'X'")),
                count(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("RecordStatus = 'X'")),
                count(QStringLiteral("BILLING.tbCashAssessment"), QStringLiteral("OrvanUsed IS NOT NULL")),
                int(counter(QStringLiteral("CHARGESLIP"))), int(counter(QStringLiteral("REQUESTNUM")))};
    }
    QString requestText(const QString& item, const char* column) {
        // The column name is spliced into the SQL text while the values are bound. COALESCE makes
        // a NULL read as "", so a check for "" passes whether the column is NULL or empty.
        return db().scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM CLINICAL_AREA.tbOrvanMaster WHERE IdNum = ? AND ItemID = ?")
                               .arg(QLatin1String(column)),
                           {QStringLiteral("77001B"), item}).toString();
    }
    // The collected messages are joined with '|' and used only as assertion output.
    QString texts() { return ui.texts().join(QLatin1Char('|')); }
};

TEST_P(OutRequestSaveTest, ARegisteredVisitSavesAnExamAMedicineAndADoctorsFee) {
    frmOutRequest f;
    ChargeRow exam = chargeRow("ZQ", "ABG", "1560.00");
    // Setting the surcharged price and the STAT type is what the test later reads back as Stat 'Y'
    // and a Markup of 1560 on the exam's bill line.
    exam.surchargedPrice = Money::fromInt(1560);
    exam.type = QStringLiteral("STAT");
    open(f, {exam, chargeRow("PH", "PH0001", "77.00", "2"), chargeRow("MD", "D001", "500.00"), chargeRow("RU", "RU1", "90.00")});
    f.txtDoctor->setText(QStringLiteral("DR. O'HARA"));
    const QList<int> before = written();
    // The fund view is computed before the save so that only the save's effect is measured at the
    // end.
    modCDF::ComputePatientCDF(QStringLiteral("77001B"), QStringLiteral("H300"));
    const Money billBefore = modCDF::LastCdf.HospBill;
    f.cmdSave_Click();
    const QString slip = f.mstrChargeSlipNo;
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved! ChargeSlip No. : ") + slip});
    EXPECT_EQ(ui.messages().back().caption, "Message");
    // The slip number is "C", then the CHARGESLIP counter's value before the save, then the
    // department. For example, a counter at 41 gives "C41ZQ".
    EXPECT_EQ(slip, QStringLiteral("C%1ZQ").arg(before[9]));
    EXPECT_FALSE(f.isFormLoaded()) << "closed after the save";
    // The trail must end with the save click. An exit entry written when the form closes after a
    // save would make this fail.
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Save; "))) << "no exit entry after a save: " << trail().toStdString();

    // Request rows: "O", the visit's doctor, the doctor box's name, each
    // request its own number again as the nurse number.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"),
                    QStringLiteral("RefNum = ? AND PatientType = 'O' AND DoctorID = 'D001' AND RequestDoctor = 'DR. O''HARA' "
                                   "AND NurseRequestNum = RequestNum"), {slip}), 4);
    // Only the exam typed as STAT carries 'Y'; the other department's row carries 'N', and its
    // ItemFlag is read as "" through the COALESCE.
    EXPECT_EQ(requestText(QStringLiteral("ABG"), "Stat"), "Y");
    EXPECT_EQ(requestText(QStringLiteral("RU1"), "Stat"), "N");
    EXPECT_EQ(requestText(QStringLiteral("RU1"), "ItemFlag"), "");
    EXPECT_EQ(requestText(QStringLiteral("RU1"), "Formtype"), requestText(QStringLiteral("ABG"), "Formtype"))
        << "other departments carry the exam's form type";
    // One log-book row, for the exam.
    EXPECT_EQ(written()[2], before[2] + 1);
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("ItemID = 'ABG' AND ReferenceNum = ? AND PatientType = 'O'"), {slip}), 1);
    // A bill line for every row, the doctor's fee in the full shape.
    const db::Recordset bill = db().query(QStringLiteral("SELECT ItemID, RevenueID, ItemClass, Markup, DoctorID, PatientType "
                                                         "FROM BILLING.tbBillPatientLedger WHERE RefNum = ? ORDER BY ItemID"), {slip});
    ASSERT_EQ(bill.recordCount(), 4);
    // The rows come sorted by ItemID. Departments ZQ and RU get ItemClass D and the fee and
    // medicine rows get P. Only the surcharged exam has a non-zero Markup, and every line carries
    // the visit's doctor and type O.
    const QStringList expected{"ABG|ZQ|D|1560|D001|O", "D001|MD|P|0|D001|O", "PH0001|PH|P|0|D001|O", "RU1|RU|D|0|D001|O"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bill.text(i, QStringLiteral("ItemID")) + '|' + bill.text(i, QStringLiteral("RevenueID")) + '|' +
                      bill.text(i, QStringLiteral("ItemClass")) + '|' +
                      Money::fromVariant(bill.value(i, QStringLiteral("Markup"))).toPlain(0) + '|' +
                      bill.text(i, QStringLiteral("DoctorID")) + '|' + bill.text(i, QStringLiteral("PatientType")),
                  expected[i]);
    // The medicine's stock moves once; the audit rows and the update log.
    EXPECT_EQ(count(QStringLiteral("INVENTORY.tbInvStockCard"), QStringLiteral("ItemID = 'PH0001' AND RefNum = ?"), {slip}), 1);
    // Only the medicine moves stock, so exactly one stock-card row is added across all four rows.
    EXPECT_EQ(written()[3], before[3] + 1);
    // There is one audit row per saved row, all matching the patient and slip prefix, so the count
    // is 4.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbVEK_UserLogs"), QStringLiteral("Remarks LIKE ?"),
                    {QStringLiteral("Save Charges for Patient: REYES,ANA ( ") + slip + QStringLiteral(" - %")}), 4);
    EXPECT_EQ(count(QStringLiteral("BUILD_FILE.tbBuildLogUserUpdate"), QStringLiteral("Activity = ?"),
                    {QStringLiteral("SAVE OPD CHARGES ") + slip}), 1);
    // The fund view's hospital bill carries the charges.
    modCDF::ComputePatientCDF(QStringLiteral("77001B"), QStringLiteral("H300"));
    // The hospital bill grows by the typed amounts: 1560 + 77 + 500 + 90 = 2227. The medicine adds
    // 77 even though its quantity is 2, so the third chargeRow argument is the row amount.
    EXPECT_EQ(modCDF::LastCdf.HospBill - billBefore, Money::fromInt(1560 + 77 + 500 + 90));
    // And the out-patient income report lists every row of the slip.
    EXPECT_EQ(incomeRowsOfSlip(db(), QStringLiteral("IncomeReport_OPDNewer.rpt"), slip),
              (QStringList{"ARTERIAL BLOOD GAS|1560.00", "DR. SANTOS, RAMON|500.00", "RU1|90.00", "SALBRID|77.00"}));
}

TEST_P(OutRequestSaveTest, QuantitiesSaveAsTheGridComputedThem) {
    struct Case { const char* typed; int saved; };
    // Each case pairs a typed quantity with the one the grid settles on: 0 and -2 become 1, and
    // 2.5 becomes 2. All four tables must store that settled value.
    const Case cases[] = {{"0", 1}, {"-2", 1}, {"2.5", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frmOutRequest f;
        open(f, {chargeRow("ZQ", "ABG", "", c.typed)});
        // The price and amount are set after open so that the row passes the zero-amount check,
        // with the amount matching the settled quantity: 100 × 2 = 200 for the 2.5 case.
        f.grid().updateRow(1, [](ChargeRow& r) { r.price = Money::fromInt(100); });
        f.grid().updateRow(1, [&](ChargeRow& r) { r.amount = Money::fromInt(100 * c.saved); });
        f.cmdSavePrint_Click();
        ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
        const QString slip = f.mstrChargeSlipNo;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Quantity FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ?"), {slip}).toInt(), c.saved);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Quantity FROM BILLING.tbBillPatientLedger WHERE RefNum = ?"), {slip}).toInt(), c.saved);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Quantity FROM STATION.tbNurseLogBook WHERE ReferenceNum = ?"), {slip}).toInt(), c.saved);
        // The printed slip's rows are keyed by the connection's session key rather than by the
        // slip number.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Quantity FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ?"),
                              {db().sessionKey()}).toInt(), c.saved);
    }
}

TEST_P(OutRequestSaveTest, ANurseRequestMarksEachRowsOwnRequestOnly) {
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 1200, QStringLiteral("ROUTINE"));
    nurseRequest(QStringLiteral("NR2"), QStringLiteral("NEB"), 1, 350, QStringLiteral("ROUTINE"));
    nurseRequest(QStringLiteral("NR3"), QStringLiteral("NEB"), 2, 350, QStringLiteral("ROUTINE"));
    frmOutRequest f;
    openNurse(f);
    // Three requests give a RowCount of 5: rows 1 to 3 hold the requests, then the entry row, plus
    // the row before row 1 that RowCount also counts.
    ASSERT_EQ(f.grid().RowCount(), 5);
    // The second request is deleted from the grid and a row added by hand.
    std::vector<ChargeRow> rows = f.grid().model().rows();
    // The model vector starts at the first request, so index 1 is NR2. Removing it leaves NR1, NR3
    // and the entry row.
    rows.erase(rows.begin() + 1);
    // The entry row becomes a hand-typed exam, and a fresh entry row is appended after it, as a
    // loaded grid has.
    rows.back() = chargeRow("ZQ", "ABG", "1200.00");
    rows.emplace_back();
    f.grid().model().setRows(rows);
    const QList<int> before = written();
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    const QString slip = f.mstrChargeSlipNo;
    // Only the success message may appear; the hand row must raise no question about a missing
    // nurse request.
    EXPECT_EQ(ui.texts().size(), 1) << "no message for the hand row: " << texts().toStdString();
    // Both kept requests must be claimed ('X', this slip, processed by the logged-in user) and
    // referenced by exactly one request row.
    for (const char* req : {"NR1", "NR3"}) {
        SCOPED_TRACE(req);
        EXPECT_EQ(count(QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("RequestNum = ? AND RecordStatus = 'X' AND ReferenceNum = ?"),
                        {QString::fromLatin1(req), slip}), 1);
        EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook"),
                        QStringLiteral("RequestNum = ? AND RecordStatus = 'X' AND ReferenceNum = ? AND ProcessBy = '0001'"),
                        {QString::fromLatin1(req), slip}), 1);
        EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("NurseRequestNum = ? AND RefNum = ?"),
                        {QString::fromLatin1(req), slip}), 1);
    }
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("RequestNum = 'NR2' AND RecordStatus IS NULL")), 1)
        << "the deleted request stays pending";
    // A nurse request already has its log-book row from the ward, so the save claims that row
    // instead of adding one.
    EXPECT_EQ(written()[2], before[2]) << "no log-book row of the section's own for a nurse request";
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = ? AND ItemID = 'ABG' AND COALESCE(NurseRequestNum, '') = ''"),
                    {slip}), 1) << "the hand row carries no nurse number";
    // The three bill lines are NR1, NR3 and the hand row; the deleted NR2 is not billed.
    EXPECT_EQ(written()[1], before[1] + 3) << "three bill lines";
}

// A visit's ward request holding an exam and a medicine is prefilled whole:
// the save claims both communication-file rows, so the ward's next request
// for the visit brings only itself and the medicine is charged once.
TEST_P(OutRequestSaveTest, AWardRequestsRowOfAnotherDepartmentIsChargedOnce) {
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 1200, QStringLiteral("ROUTINE"));
    // A medicine request from the same ward on another department ("PH"), with its own log-book
    // row under a different doctor. The prefill must bring it in beside the exam.
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                                "Description, RequestNum, RefNum, Quantity, RequestType) "
                                "VALUES ('77001B', 'H300', 'O', 'PH', 'PH0001', 'PARACETAMOL', 'NR2', 'REF-1', 2, 'ROUTINE')"));
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, RevenueID, ItemID, Amount, Quantity, "
                                "DoctorID, RequestNum) VALUES ('77001B', 'H300', 'PH', 'PH0001', 38.5, 2, 'D002', 'NR2')"));
    frmOutRequest f;
    openNurse(f);
    // The exam, the medicine and the entry row, plus the row RowCount counts before row 1.
    ASSERT_EQ(f.grid().RowCount(), 4) << "the exam, the medicine and the entry row";
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    const QString slip = f.mstrChargeSlipNo;
    // Both request numbers must be claimed in both tables under this slip; otherwise the next
    // prefill would bring them back.
    for (const char* table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("RequestNum IN ('NR1', 'NR2') AND RecordStatus = 'X' AND ReferenceNum = ?"),
                        {slip}), 2);
    }
    // The ward's next request for the visit.
    nurseRequest(QStringLiteral("NR3"), QStringLiteral("NEB"), 1, 350, QStringLiteral("ROUTINE"));
    frmOutRequest next;
    openNurse(next);
    // Header, NEB and the entry row. A third data row would mean NR1 or NR2 was left pending.
    ASSERT_EQ(next.grid().RowCount(), 3) << "only the new request: " << next.grid().row(1).code.toStdString() << ", "
                                         << next.grid().row(2).code.toStdString();
    EXPECT_EQ(next.grid().row(1).code, "NEB");
    next.cmdSave_Click();
    ASSERT_TRUE(next.mblnSaved) << texts().toStdString();
    // The medicine appears once across both saves, in both the request table and the ledger.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("ItemID = 'PH0001'")), 1);
    EXPECT_EQ(count(QStringLiteral("BILLING.tbBillPatientLedger"), QStringLiteral("ItemID = 'PH0001'")), 1);
}

// A visit number that comes padded (a fixed-width field) is sent trimmed to
// every row of the save: the log-book check finds the nurse's row and the
// bill line carries the number the ledger and the fund balance look for.
TEST_P(OutRequestSaveTest, APaddedVisitNumberFindsTheLogBookAndBillsTrimmed) {
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 1200, QStringLiteral("ROUTINE"));
    frmOutRequest f;
    openNurse(f);
    ASSERT_EQ(f.grid().row(1).code, "ABG");
    // Both the form's number and its text box are padded after load, so the padding reaches only
    // the save path.
    f.IdNumber = QStringLiteral("77001B ");
    f.txtIdNum->setText(QStringLiteral("77001B "));
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    const QString slip = f.mstrChargeSlipNo;
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("RequestNum = 'NR1' AND RecordStatus = 'X' AND ReferenceNum = ?"),
                    {slip}), 1);
    EXPECT_EQ(count(QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("RequestNum = 'NR1' AND RecordStatus = 'X'")), 1);
    for (const char* table : {"BILLING.tbBillPatientLedger", "CLINICAL_AREA.tbOrvanMaster"}) {
        SCOPED_TRACE(table);
        // A stored IdNum with the trailing space would not match '77001B', so each count proves
        // the save trimmed the number.
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("RefNum = ? AND IdNum = '77001B'"), {slip}), 1);
    }
}

// A STAT line of a nurse request with mark-ups on ticks "&Stat" as it is
// filled; after the first tick every row is surcharged, and each bill line
// carries its own row's surcharged unit price.
TEST_P(OutRequestSaveTest, AStatNurseRequestSavesEachRowsSurchargedPrice) {
    // Mark-ups are on before load, so the prefill can already apply the STAT surcharge.
    modGlobals.gblnIsMarkup = true;
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 100, QStringLiteral("ROUTINE"));
    nurseRequest(QStringLiteral("NR2"), QStringLiteral("NEB"), 2, 200, QStringLiteral("STAT"));
    frmOutRequest f;
    openNurse(f);
    // The STAT line among the requests ticks the box as the grid fills.
    EXPECT_TRUE(f.chkStat->isChecked());
    // The timer tick recomputes the rows and totals, which the next checks read.
    f.Timer1_Timer();
    // Both rows are surcharged by 1.3: 1 × 100 → 130, and 2 × 200 × 1.3 → 520. The routine row is
    // included because the tick applies to every row. Gross is 130 + 520 = 650.
    EXPECT_EQ(f.grid().row(1).amount, Money::fromInt(130));
    EXPECT_EQ(f.grid().row(2).amount, Money::fromInt(520));
    EXPECT_EQ(f.txtGross->text(), "650.00");
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    const db::Recordset bill = db().query(QStringLiteral("SELECT ItemID, Debit, Markup FROM BILLING.tbBillPatientLedger WHERE RefNum = ? "
                                                         "ORDER BY ItemID"), {f.mstrChargeSlipNo});
    ASSERT_EQ(bill.recordCount(), 2);
    // Debit holds the row total while Markup holds the unit surcharged price: ABG 130/130, and NEB
    // 520 against 260 per unit.
    EXPECT_EQ(Money::fromVariant(bill.value(0, QStringLiteral("Debit"))), Money::fromInt(130));
    EXPECT_EQ(Money::fromVariant(bill.value(0, QStringLiteral("Markup"))), Money::fromInt(130));
    EXPECT_EQ(Money::fromVariant(bill.value(1, QStringLiteral("Debit"))), Money::fromInt(520));
    EXPECT_EQ(Money::fromVariant(bill.value(1, QStringLiteral("Markup"))), Money::fromInt(260));
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = ? AND Stat = 'Y'"), {f.mstrChargeSlipNo}), 2)
        << "the tick made every row STAT";
}

TEST_P(OutRequestSaveTest, ANurseRequestChargedAtAnotherWorkstationFailsTheSecondSave) {
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 1200, QStringLiteral("ROUTINE"));
    // Both forms are loaded before either saves, so both hold NR1 as pending.
    frmOutRequest first, second;
    openNurse(first);
    openNurse(second);
    first.cmdSave_Click();
    ASSERT_TRUE(first.mblnSaved) << texts().toStdString();
    const QList<int> before = written();
    // Clearing the messages leaves only the second save's refusal for the check below.
    ui.clear();
    second.cmdSave_Click();
    EXPECT_FALSE(second.mblnSaved);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("The charges were not saved: This request was already processed at another workstation.")});
    // The refused save adds nothing: not a request row, not a counter step, not a claim.
    EXPECT_EQ(written(), before);
    EXPECT_TRUE(second.isFormLoaded());
    EXPECT_EQ(second.grid().row(1).code, "ABG") << "the form keeps its rows";
}

TEST_P(OutRequestSaveTest, ACashPatientSavesUnderItsReceiptWithoutSlipOrBill) {
    receipt();
    // BIR numbering is on, yet a cash save must not draw a slip number from the database.
    modGlobals.gblnIsForBIR = true;
    const qint64 opd = db().scalar(QStringLiteral("SELECT OPDSlip FROM CLINICAL_AREA.tbChargeSlipSetUp WHERE DepartmentCode = 'ZQ'")).toLongLong();
    const QList<int> before = written();
    frmOutRequest f;
    openCash(f);
    // The two receipt items plus the row RowCount counts before row 1, with no entry row for a
    // cash form.
    ASSERT_EQ(f.grid().RowCount(), 3);
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    // The message ends at the colon because a cash save has no slip number.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved! ChargeSlip No. : ")});
    EXPECT_EQ(f.mstrChargeSlipNo, "");
    // The two request rows are filed under the receipt number and carry no nurse number.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"),
                    QStringLiteral("IdNum = 'W12' AND RefNum = 'OR-77' AND COALESCE(NurseRequestNum, '') = '' AND PatientType = 'O'")), 2);
    const QList<int> after = written();
    EXPECT_EQ(after[1], before[1]) << "no bill line";
    EXPECT_EQ(after[2], before[2]) << "no log-book row";
    EXPECT_EQ(after[6], before[6]) << "no station row";
    // Both receipt items are marked used, which is what keeps the second openCash empty.
    EXPECT_EQ(after[8], before[8] + 2) << "the receipt's items are used";
    EXPECT_EQ(after[9], before[9]) << "no slip number";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OPDSlip FROM CLINICAL_AREA.tbChargeSlipSetUp WHERE DepartmentCode = 'ZQ'")).toLongLong(), opd)
        << "a cash save draws no database number";
    // The remark is built with an empty slip and with the first row's code, ABG.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbVEK_UserLogs"), QStringLiteral("Remarks = 'Save Charges for Patient: SISON,LEA (  - ABG ) '")), 1);
    EXPECT_EQ(count(QStringLiteral("BUILD_FILE.tbBuildLogUserUpdate"), QStringLiteral("Activity = 'SAVE OPD CHARGES '")), 1);

    frmOutRequest again;
    openCash(again);
    // Only the row RowCount counts before row 1 remains: no items and no entry row.
    EXPECT_EQ(again.grid().RowCount(), 1) << "a used receipt prefills nothing, and keeps no entry row";
}

TEST_P(OutRequestSaveTest, TheSiteNumbersRegisteredVisitsByTheDatabase) {
    // With BIR numbering on, a registered visit's slip comes from the department's OPDSlip number.
    modGlobals.gblnIsForBIR = true;
    const qint64 opd = db().scalar(QStringLiteral("SELECT OPDSlip FROM CLINICAL_AREA.tbChargeSlipSetUp WHERE DepartmentCode = 'ZQ'")).toLongLong();
    const QList<int> before = written();
    frmOutRequest f;
    open(f, {chargeRow("ZQ", "ABG", "1200.00")});
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OPDSlip FROM CLINICAL_AREA.tbChargeSlipSetUp WHERE DepartmentCode = 'ZQ'")).toLongLong(), opd + 1)
        << "\"77001B\" is no number: an out-patient slip";
    // The CHARGESLIP counter stays put, so exactly one numbering source was used.
    EXPECT_EQ(written()[9], before[9]) << "the section's counter is left alone";
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = ?"), {f.mstrChargeSlipNo}), 1);
}

TEST_P(OutRequestSaveTest, ChecksAndRefusalsWriteNothingAndKeepTheForm) {
    // Each case is a single-row grid set to fail one check; noDoctor also empties both doctor
    // boxes, and message is the one text the save must show.
    struct Case { const char* name; std::vector<ChargeRow> rows; bool noDoctor; const char* message; };
    const Case cases[] = {
        {"no doctor", {chargeRow("ZQ", "ABG", "1200")}, true, "Incomplete Data. Enter requesting doctor."},
        {"a code without department", {chargeRow("", "ABG", "1200")}, false, "RevenueID is Missing. Please check your entry."},
        {"a department without code", {chargeRow("ZQ", "", "")}, false, "Code is Missing. Please check your entry."},
        {"a zero amount", {chargeRow("ZQ", "ABG", "0.00")}, false, "You cannot post zero amount. Please check your entry."},
        {"an emptied amount", {chargeRow("ZQ", "ABG", "")}, false, "You cannot post zero amount. Please check your entry."},
        {"nothing coded", {}, false, "There is nothing to save."},
    };
    // One baseline serves all cases, so any case that wrote even one row would fail every
    // comparison after it.
    const QList<int> before = written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmOutRequest f;
        open(f, c.rows);
        if (c.noDoctor) {
            f.txtDoctorID->clear();
            f.txtDoctor->clear();
        }
        // Clearing after open leaves only the save's own message to compare.
        ui.clear();
        f.cmdSave_Click();
        EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_FALSE(f.mblnSaved);
        EXPECT_TRUE(f.isFormLoaded());
        EXPECT_EQ(written(), before);
    }
    // No validated user: nothing written, the rows stay.
    modGlobals.gblnIsAllowValidate = true;
    modGlobals.gstrValidatedBy.clear();
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) {});
    // The call log is cleared so that a null last-open proves this attempt opened no report.
    reports::CallLog::clear();
    frmOutRequest f;
    open(f, {chargeRow("ZQ", "ABG", "1200")});
    ui.clear();
    f.cmdSavePrint_Click();
    EXPECT_FALSE(f.mblnSaved);
    EXPECT_TRUE(f.isFormLoaded());
    EXPECT_EQ(f.grid().row(1).code, "ABG");
    EXPECT_EQ(written(), before);
    EXPECT_EQ(reports::CallLog::lastOpen(), nullptr) << "nothing printed";
}

// "md" typed as a code gives a doctor's fee row, refused at the save until
// its fee is typed as the price.
TEST_P(OutRequestSaveTest, AFeeRowFromMdIsSavedOnlyWithItsFee) {
    frmOutRequest f;
    ChargeRow typed;
    typed.dept = QStringLiteral("ZQ");
    // A row holding only a department, with the code cell made current so that the lookup fills
    // this row.
    open(f, {typed});
    requests::ChargeGrid& g = f.grid();
    g.setCurrentCell(1, requests::col::Code);
    // Typing "md" resolves to the visit's doctor D001, and the price column is left open for the
    // fee.
    g.lookupsSet()->LookupItemCode(g, QStringLiteral("md"));
    ASSERT_EQ(g.row(1).code, "D001");
    EXPECT_FALSE(g.isColumnLocked(requests::col::Price));
    const QList<int> before = written();
    ui.clear();
    f.cmdSave_Click();
    // With no fee typed, the row's amount is zero and the zero-amount check refuses it without
    // writing.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("You cannot post zero amount. Please check your entry.")});
    EXPECT_EQ(written(), before);
    g.SetCellText(1, requests::col::Price, QStringLiteral("500"));
    g.setCurrentCell(1, requests::col::Quantity);
    int key = Qt::Key_Return;
    // Return on the quantity cell recomputes the row from the typed price 500; the key is passed
    // as a modifiable int.
    g.grdInput_KeyEvent(key);
    ui.clear();
    f.cmdSave_Click();
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    // The fee is billed at the typed 500.
    EXPECT_EQ(count(QStringLiteral("BILLING.tbBillPatientLedger"), QStringLiteral("RefNum = ? AND ItemID = 'D001' AND Debit = 500"),
                    {f.mstrChargeSlipNo}),
              1);
}

TEST_P(OutRequestSaveTest, AFaultAtAnyStatementLeavesNothingForEachKindOfPatient) {
    nurseRequest(QStringLiteral("NR1"), QStringLiteral("ABG"), 1, 1200, QStringLiteral("ROUTINE"));
    nurseRequest(QStringLiteral("NR2"), QStringLiteral("NEB"), 1, 350, QStringLiteral("ROUTINE"));
    nurseRequest(QStringLiteral("NR3"), QStringLiteral("NEB"), 2, 350, QStringLiteral("ROUTINE"));
    // Three paid items under OR-77 for W12, so the cash kind also saves three rows.
    db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, ItemID, RevenueID, Quantity, Amount, ORNumber, Status) VALUES "
                                "('A1', 'W12', 'ABG', 'ZQ', 1, 800, 'OR-77', 'P'), ('A1', 'W12', 'NEB', 'ZQ', 1, 350, 'OR-77', 'P'), "
                                "('A2', 'W12', 'NEB', 'ZQ', 1, 350, 'OR-77', 'P')"));
    for (const char* kind : {"registered", "nurse", "cash"}) {
        SCOPED_TRACE(kind);
        const QList<int> before = written();
        bool saved = false;
        // The fault moves one statement later on each pass until a save gets through. The bound of
        // 300 stops the loop even if saving never succeeds.
        for (int n = 1; n < 300 && !saved; ++n) {
            SCOPED_TRACE(n);
            frmOutRequest f;
            if (QByteArray(kind) == "registered")
                open(f, {chargeRow("ZQ", "ABG", "1200.00"), chargeRow("PH", "PH0001", "38.50"), chargeRow("MD", "D001", "500.00")});
            else if (QByteArray(kind) == "nurse")
                openNurse(f);
            else
                openCash(f);
            const int rows = f.grid().RowCount();
            ui.clear();
            const QStringList everyBefore = everyRow(db());
            // failNthStatement(n) fails the n-th statement of the next work, and 0 turns the fault
            // off before the checks run their own queries.
            db().failNthStatement(n);
            // SaveRequest is called directly, skipping the buttons' wrappers, so every statement
            // counted is the save's own.
            f.SaveRequest();
            db().failNthStatement(0);
            saved = f.mblnSaved;
            if (saved)
                break;
            // Each failed pass must show exactly one message with the fixed prefix, leave every
            // table row as it was, and keep the form open with its rows.
            ASSERT_EQ(ui.messages().size(), 1) << texts().toStdString();
            EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The charges were not saved: "))) << ui.lastText().toStdString();
            EXPECT_EQ(everyRow(db()), everyBefore);
            EXPECT_TRUE(f.isFormLoaded());
            EXPECT_EQ(f.grid().RowCount(), rows) << "the form keeps its rows";
        }
        EXPECT_TRUE(saved);
        // Three rows in each case: three typed rows, three nurse requests (NR1 to NR3), or three
        // receipt items.
        EXPECT_EQ(written()[0], before[0] + 3) << "three request rows once the faults stop";
    }
}

// "P&rint": the slip the viewer shows holds the seven values and the rows in
// grid order; the audit remark names the entry row's empty code.
// A load that fails at any of its reads opens no window: the user is told
// once and can try again, so no Save is reached on a half-read visit; a
// window that opens holds the visit's numbers and saves.
TEST_P(OutRequestSaveTest, ALoadFailedAtAnyStatementChargesNoBlankPatient) {
    // The number of statements one whole load issues is measured first, so the loop can fail each
    // of them in turn.
    int loadStatements = db().statementCount();
    {
        frmOutRequest whole;
        open(whole, {});
        // The form is scoped so it is destroyed before the loop; only the difference in the
        // statement count is kept.
        loadStatements = db().statementCount() - loadStatements;
    }
    // A load of two statements or fewer would mean the form read no visit, so the measurement
    // itself is checked.
    ASSERT_GT(loadStatements, 2);
    int notOpened = 0;
    for (int n = 1; n <= loadStatements; ++n) {
        SCOPED_TRACE(n);
        frmOutRequest f;
        f.IdNumber = QStringLiteral("77001B");
        bool patient = false, saves = false;
        // The handler runs only if the window opens. It types a doctor and signals a grid entry,
        // then records whether the visit's numbers loaded and whether both save buttons are
        // enabled.
        ui.onModal(QStringLiteral("frmOutRequest"), [&](QDialog*) {
            f.txtDoctorID->setText(QStringLiteral("D001"));
            emit f.grid().saveEnabled();            // a code entered on the grid
            patient = !f.txtIdNum->text().trimmed().isEmpty() && !f.txtHospNum->text().trimmed().isEmpty();
            saves = f.cmdSave->isEnabled() && f.cmdSavePrint->isEnabled();
        });
        ui.clear();
        const QList<int> before = written();
        db().failNthStatement(n);
        // NotOpened means a read failed before the window showed.
        const int shown = f.showModal();
        db().failNthStatement(0);
        if (shown != ui::Form::NotOpened) {
            // No read failed (the trail's note did): the visit whole.
            EXPECT_TRUE(patient) << "a window opened without its visit";
            EXPECT_TRUE(saves);
            continue;
        }
        ++notOpened;
        // A failed load leaves no visible or loaded form, one "could not be read" message, and no
        // written rows.
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.isFormLoaded());
        EXPECT_EQ(texts(), "The data could not be read: Injected fault");
        EXPECT_EQ(written(), before);
    }
    // At least one injected fault must have stopped a load, or the loop proved nothing.
    EXPECT_GT(notOpened, 0);
    // No request row may exist without a hospital number, which is what charging a half-read visit
    // would leave.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("COALESCE(HospNum, '') = ''")), 0);
}

TEST_P(OutRequestSaveTest, PrintShowsThisSaveSlip) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    // The viewer's output is sent to a PDF in the temporary directory, so the slip's printed text
    // can be searched.
    viewerToPdf(ui, pdf);
    frmOutRequest f;
    open(f, {chargeRow("ZQ", "ABG", "1200.00"), chargeRow("PH", "PH0001", "77.00", "2"), chargeRow("MD", "D001", "500.00")});
    // "Click Save and Print; " is written before the form closes.
    QString trailAtClose;
    // The handler copies the trail when the form signals its close, proving the click was logged
    // before closing rather than after.
    QObject::connect(&ui::formEvents(), &ui::FormEvents::outPatientRequestClosed, &f, [&] { trailAtClose = trail(); });
    f.cmdSavePrint_Click();
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    EXPECT_TRUE(trailAtClose.endsWith(QStringLiteral("Click Save and Print; "))) << trailAtClose.toStdString();
    const QString slip = f.mstrChargeSlipNo;
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    const QVariantList values = reports::CallLog::lastOpen()->values;
    // Values 3 to 6 of the report call are the slip number, the visit, the department and the copy
    // label.
    EXPECT_EQ(values.value(3).toString(), slip);
    EXPECT_EQ(values.value(4).toString(), "77001B");
    EXPECT_EQ(values.value(5).toString(), "ZQ");
    EXPECT_EQ(values.value(6).toString(), "ORIGINAL COPY");
    ASSERT_NE(reports::CallLog::lastShow(), nullptr) << texts().toStdString();
    EXPECT_EQ(reports::CallLog::lastShow()->caption, "Charge Slip Printing");
    EXPECT_FALSE(f.isFormLoaded());
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Save and Print; "))) << trail().toStdString();
    // The remark's code part is empty (" -  ) ") because, as the comment above says, the audit
    // remark names the entry row's empty code.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbVEK_UserLogs"), QStringLiteral("Remarks = ?"),
                    {QStringLiteral("Save / Print Charges for Patient: REYES,ANA ( ") + slip + QStringLiteral(" -  ) ")}), 1);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    qsizetype at = 0;
    // Each code is searched from the previous hit. A miss returns -1 and fails the GE check, and
    // std::max keeps the start from moving back after a miss.
    for (const QString& item : {QStringLiteral("ABG"), QStringLiteral("PH0001"), QStringLiteral("D001")}) {
        const qsizetype next = text.indexOf(item, at);
        EXPECT_GE(next, at) << item.toStdString() << " in grid order:\n" << text.toStdString();
        at = std::max(at, next);
    }
    // The amount must appear formatted with a thousands separator, "1,200.00".
    for (const QString& v : {slip, QStringLiteral("77001B"), QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("1,200.00")})
        EXPECT_TRUE(text.contains(v)) << v.toStdString() << " not on the slip:\n" << text.toStdString();
}

// With validation on, the user who typed the access code is the save's
// employee and the slip's signer.
TEST_P(OutRequestSaveTest, WithValidationOnTheSignerSavesAndPrints) {
    modGlobals.gblnIsAllowValidate = true;
    // The stub dialog stands for a user typing an access code: it sets the validated employee and
    // name.
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) {
        modGlobals.gstrValidatedBy = QStringLiteral("0042");
        modGlobals.gstrValidatedByName = QStringLiteral("LUZ VALIDA");
    });
    frmOutRequest f;
    open(f, {chargeRow("ZQ", "ABG", "1200.00")});
    f.cmdSavePrint_Click();
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    // The request row takes the validated user's code, not the logged-in user's.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("RefNum = ? AND UserID = '0042'"), {f.mstrChargeSlipNo}), 1);
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    // Value 2 of the report call is the signer's name.
    EXPECT_EQ(reports::CallLog::lastOpen()->values.value(2).toString(), "LUZ VALIDA");
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanChargeSlip"), QStringLiteral("SessionKey = ? AND EmployeeCode = '0042'"),
                    {db().sessionKey()}), 1);
}

// The department refresh may ask the user: it runs before the transaction.
TEST_P(OutRequestSaveTest, TheDepartmentRefreshAsksBeforeAnyTransaction) {
    // The asker records whether any question about a code or department came while the connection
    // was inside a transaction.
    struct WatchingAsker : RecordingAsker {
        db::Connection* c = nullptr;
        bool askedInTransaction = false;
        std::optional<QString> pickCode(const QString& caption, const QString& criteria, const QString& q) override {
            askedInTransaction = askedInTransaction || c->inTransaction();
            return RecordingAsker::pickCode(caption, criteria, q);
        }
        void notFound(const QString& text) override {
            askedInTransaction = askedInTransaction || c->inTransaction();
            RecordingAsker::notFound(text);
        }
    } watching;
    watching.c = &db();
    // The watching asker replaces the fixture's for this save, and the fixture's asker is
    // reinstalled right after it.
    requests::CodeAsker::install(&watching);
    frmOutRequest f;
    // "ZZ" is a department unknown to the master, which makes the refresh ask.
    open(f, {chargeRow("ZQ", "ABG", "1200.00"), chargeRow("ZZ", "VENT", "900.00")});
    f.cmdSave_Click();
    requests::CodeAsker::install(&asker);
    EXPECT_FALSE(watching.notices.isEmpty() && watching.picks.isEmpty()) << "the unknown department was asked about";
    EXPECT_FALSE(watching.askedInTransaction);
    // The save still goes through, with the unknown department kept as typed.
    EXPECT_TRUE(f.mblnSaved) << "a department the master refuses is saved as it stands: " << texts().toStdString();
}

// Two workstations, each on its own connection: different slip and request
// numbers, and each prints its own slip's rows.
TEST_P(OutRequestSaveTest, TwoWorkstationsGetDifferentSlipsAndPrintTheirOwn) {
    std::unique_ptr<db::Connection> other = openAnother();
    frmOutRequest f;
    open(f, {chargeRow("ZQ", "ABG", "1200.00")});
    f.cmdSavePrint_Click();
    ASSERT_TRUE(f.mblnSaved) << texts().toStdString();
    // The second form saves through the other connection. The connection is restored before the
    // assertion so that a failure does not leave the global pointing at it.
    modGlobals.gcnClinical = other.get();
    frmOutRequest g;
    open(g, {chargeRow("ZQ", "ABG", "1200.00"), chargeRow("ZQ", "NEB", "350.00")});
    g.cmdSavePrint_Click();
    modGlobals.gcnClinical = &db();
    ASSERT_TRUE(g.mblnSaved) << texts().toStdString();
    EXPECT_NE(f.mstrChargeSlipNo, g.mstrChargeSlipNo);
    // One request number from the first save and two from the second make 3 distinct numbers.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT RequestNum) FROM CLINICAL_AREA.tbOrvanMaster")).toInt(), 3);
    // The charge-slip rows are kept per session: 1 row for the first connection and 2 for the
    // other, so each print reads only its own.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanChargeSlip"), QStringLiteral("SessionKey = ?"), {db().sessionKey()}), 1);
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanChargeSlip"), QStringLiteral("SessionKey = ?"), {other->sessionKey()}), 2);
}

// Runs every test of this suite once on each backend.
ORVAN_BOTH_BACKENDS(OutRequestSaveTest);

} // namespace
} // namespace orvan::test
