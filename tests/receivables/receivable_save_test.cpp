// The older receivable form's save and slip: what each department's row
// writes in the three shapes, the checks before anything is written, a fault
// at any statement, the paid receipt used once, and the printed slip.
#include "ReceivablesFixture.h"
#include "SaveFaults.h"
#include "support/ZonesApart.h"
#include "platform/widgets/RowModel.h"
#include "receivables/ReceivableEntrySave.h"
#include "requests/NurseStationMarks.h"
#include "../platform/reports/ReportProbes.h"
#include "core/frmReportViewer.h"
#include "support/ViewerPdf.h"
#include "platform/reports/Export.h"
#include "platform/reports/ReportViewer.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/EditGrid.h"
#include "receivables/ReceivableEntryGrid.h"
#include "receivables/ReceivableEntryRules.h"
#include "receivables/frmReceivableEntry.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace orvan::test {
namespace {

namespace rcv = orvan::receivables;

// Builds one grid row as the form would hold it. The description is the code plus " ITEM", the
// type is "STATION" and the quantity is 1. The unit price equals the amount, so quantity times
// unit gives the amount back. For example, charge("ZQ", "NEB", "300") gives "NEB ITEM" at 300 and
// 300. An empty nurse number marks a row added by hand rather than one taken from a ward request.
rcv::ReceivableEntryRow charge(const char* dept, const char* code, const char* amount, const char* nurse = "") {
    rcv::ReceivableEntryRow r;
    r.dept = QString::fromLatin1(dept);
    r.code = QString::fromLatin1(code);
    r.description = r.code + QStringLiteral(" ITEM");
    r.type = QStringLiteral("STATION");
    r.quantity = QStringLiteral("1");
    r.amount = Money::parse(QString::fromLatin1(amount));
    r.unit = r.amount;
    r.nurseRequestNum = QString::fromLatin1(nurse);
    return r;
}

// Seeds one person H1 with admission 240001 and visit 500001B. It also sets the hospital name and
// address that SaveAndPrint looks for on the printed slip.
class ReceivableSave : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        // A skipped or failed base set-up leaves nothing to seed into, so the seeding stops here.
        if (IsSkipped() || HasFatalFailure())
            return;
        person(QStringLiteral("H1"), QStringLiteral("CRUZ"), QStringLiteral("ANA"));
        admission({QStringLiteral("240001"), QStringLiteral("H1")});
        visit({QStringLiteral("500001B"), QStringLiteral("H1")});
        modGlobals.gstrCompany = QStringLiteral("ORVAN GENERAL HOSPITAL");
        modGlobals.gstrAddress1 = QStringLiteral("1 Test Street, Test City");
        ui.watch(&db());
    }
    void TearDown() override {
        // The billed patient is shared state that open() writes before each showing. Emptying it
        // keeps one test's id number from reaching the next test.
        rcv::currentBilledPatient() = {};
        ReceivablesTest::TearDown();
    }
    // Fields run in the order id, nurse, cash, OR number, doctor code, doctor name, and the
    // brace-initialised cases rely on that order. The defaults open a regular in-patient charge
    // for 240001 requested by D101.
    struct Opening {
        const char* id = "240001";
        bool nurse = false;
        bool cash = false;
        const char* orNum = "";
        const char* doctorId = "D101";
        const char* doctorName = "REYES,ANA CRUZ";
    };
    // The patient, nurse flag, cash flag and receipt number are set before show(). Tests that pass
    // no rows then check what the form prefilled from ward requests or the receipt, so that
    // prefill is evidently done by the time show() returns.
    void open(frmReceivableEntry& f, const Opening& o, std::vector<rcv::ReceivableEntryRow> rows) {
        rcv::currentBilledPatient().idNumber = QString::fromLatin1(o.id);
        f.setNurseCommnunication(o.nurse);
        f.setCashBasis(o.cash);
        f.setCashOrNum(QString::fromLatin1(o.orNum));
        // Cleared before showing. A successful save is also expected to leave it false.
        f.AskOnExit = false;
        f.show();
        // Rows are replaced only when some are given. An empty list keeps the form's own prefill,
        // which the nurse and cash cases rely on.
        if (!rows.empty()) {
            // A trailing empty row is appended, matching the grid the form keeps. RowCount also
            // counts a heading row, so three charges make RowCount 5.
            rows.push_back({});
            f.grid().model().setRows(rows);
        }
        // As the first code typed would.
        f.cmdSave->setEnabled(true);
        f.cmdSavePrint->setEnabled(true);
        f.txtDoctorID->setText(QString::fromLatin1(o.doctorId));
        f.txtDoctor->setText(QString::fromLatin1(o.doctorName));
        // Drops anything shown while opening, so ui.texts() afterwards holds only what the save
        // showed.
        ui.clear();
    }
    // Reads each record as its trimmed cells joined by "|". Every occurrence of the drawn slip
    // number becomes "{slip}", so expected rows need not know the number. An empty slip would
    // match at every position, so a control character is searched for instead, and the cells stay
    // as read.
    QStringList rows(const QString& sql, const QString& slip = {}) {
        const db::Recordset rs = db().query(sql);
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < rs.fieldCount(); ++c)
                cells << rs.at(i, c).toString().trimmed();
            out << cells.join(QLatin1Char('|')).replace(slip.isEmpty() ? QStringLiteral("\x01") : slip, QStringLiteral("{slip}"));
        }
        return out;
    }
    // The table and condition are pasted into the SQL text. The default condition "1 = 1" counts
    // every row.
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where).toInt();
    }
    // Returns the counter's current value. Tests compare it before and after a save to see how
    // many numbers were drawn.
    qint64 counter(const char* name) {
        return db().scalar(QStringLiteral("SELECT CounterValue FROM CLINICAL_AREA.tbOrvanCounter WHERE CounterName = ?"),
                           {QString::fromLatin1(name)}).toLongLong();
    }
    // Everything a save may write, and both counters.
    QList<qint64> written() {
        // Returns eight values: six row counts, then the REQUESTNUM counter at index 6 and the
        // CHARGESLIP counter at index 7. Comparing whole lists shows that a refused or failed save
        // wrote no row and drew no number.
        return {count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster")), count(QStringLiteral("BILLING.tbBillPatientLedger")),
                count(QStringLiteral("CARDIO.tbHrtRequest")), count(QStringLiteral("CARDIO.tbHrtBill")),
                count(QStringLiteral("BILLING.tbReceivableOtherInfo")),
                count(QStringLiteral("CARDIO.tbHrtCashExam"), QStringLiteral("Used = 1")), counter("REQUESTNUM"),
                counter("CHARGESLIP")};
    }
    // Inserts an unused paid receipt with two lines, ZQ/NEB at 300 and HK/ECG at 450. A cash-basis
    // opening on that receipt prefills these two lines.
    void receipt(const char* orNum) {
        db().execute(QStringLiteral("INSERT INTO CARDIO.tbHrtCashExam (OrNum, LineNo, RevenueID, ItemID, Exam, Quantity, "
                                    "Amount, Used) VALUES (?, 1, 'ZQ', 'NEB', 'NEBULIZATION', 1, 300, 0), "
                                    "(?, 2, 'HK', 'ECG', 'ELECTROCARDIOGRAM', 1, 450, 0)"),
                     {QString::fromLatin1(orNum), QString::fromLatin1(orNum)});
    }
};

// "=" shows a nurse number equal to the row's own request number; otherwise the nurse number
// appears as stored, empty for none. The amount is cast to an integer so 300.00 compares as "300".
const QString kMaster = QStringLiteral(
    "SELECT ItemID, RefNum, CASE WHEN NurseRequestNum = RequestNum THEN '=' ELSE NurseRequestNum END, PatientType, "
    "ItemFlag, RevenueID, CAST(Amount AS INTEGER), RequestDoctor FROM CLINICAL_AREA.tbOrvanMaster ORDER BY RequestNum");
// Ledger lines in the order written. DoctorID and DoctorName show which lines keep the requesting
// doctor, and the debit is cast to an integer as in kMaster.
const QString kLedger = QStringLiteral(
    "SELECT RevenueID, ItemID, RefNum, PatientType, ItemClass, RoomID, DoctorID, DoctorName, CAST(Debit AS INTEGER) "
    "FROM BILLING.tbBillPatientLedger ORDER BY LedgerLine");
// Cardiology requests, with the same "=" convention for nurse numbers as kMaster. RequestStatus is
// the last cell, expected "N" for each new row.
const QString kCardio = QStringLiteral(
    "SELECT RevenueID, ItemID, RefNum, PatientType, CASE WHEN NurseRequestNum = RequestNum THEN '=' ELSE "
    "NurseRequestNum END, DoctorID, DoctorName, RequestStatus FROM CARDIO.tbHrtRequest ORDER BY RequestNum");
// Cardiology bill lines. SourceID shows the department the line came from, such as "HS" in the
// expected rows.
const QString kCardioBill = QStringLiteral(
    "SELECT RevenueID, ItemID, RefNum, PatientType, SourceID, ItemClass, DoctorID, DoctorName FROM CARDIO.tbHrtBill "
    "ORDER BY BillLine");

// What each department's row sends, in the regular, nurse-request and
// cash-basis shapes.
TEST_P(ReceivableSave, WhatEachShapeWrites) {
    // OR-1 is the receipt the cash-basis case opens on.
    receipt("OR-1");
    // The ward's requests the nurse rows below came from.
    db().execute(QStringLiteral("INSERT INTO CARDIO.tbHrtNurseRequest (RequestNum, IdNum, ItemID, Exam, Quantity, Amount) "
                                "VALUES ('HR7', '500001B', 'NEB', 'NEB', 1, 300), ('HR8', '500001B', 'ECG', 'ECG', 1, 450)"));
    // A table row lists the opening, the grid rows, and what each of the four queries must return
    // afterwards.
    struct Case {
        const char* name;
        Opening opening;
        std::vector<rcv::ReceivableEntryRow> rows;
        QStringList master, ledger, cardio, cardioBill;
        int requests;     // request numbers drawn
        int slips;        // slip numbers drawn
    };
    // In the regular case, seven departments go in. Only ZQ reaches the master table. ZQ and MD
    // reach the ledger, with MD as class P and no doctor. HK and HM become cardiology requests,
    // and only HK gets a bill line. HS, RN and RU appear in none of the four lists. Seven request
    // numbers and one slip number are drawn. The cash case draws no slip number and uses the
    // receipt number as RefNum.
    const Case cases[] = {
        {"regular in-patient",
         {},
         {charge("ZQ", "NEB", "300"), charge("MD", "D102", "500"), charge("HK", "ECG", "450"), charge("HM", "H1", "100"),
          charge("HS", "E9", "50"), charge("RN", "T1", "20"), charge("RU", "T2", "20")},
         {"NEB|{slip}|=|O|0|ZQ|300|REYES,ANA CRUZ"},
         {"ZQ|NEB|{slip}|O|D|401|D101|REYES,ANA CRUZ|300", "MD|D102|{slip}|O|P|401|||500"},
         {"HK|ECG|{slip}|I|=|D101||N", "HM|H1|{slip}|I|=|D101||N"},
         {"HK|ECG|{slip}|I|HS|D|D101|"},
         7, 1},
        {"nurse request, doctor typed by name, out-patient",
         {"500001B", true, false, "", "0", "DR. OUTSIDE"},
         {charge("ZQ", "NEB", "300", "HR7"), charge("ZQ", "ABG", "1200"), charge("HK", "ECG", "450", "HR8")},
         {"NEB|{slip}|HR7|O|0|ZQ|300|DR. OUTSIDE", "ABG|{slip}||O|0|ZQ|1200|DR. OUTSIDE"},
         {"ZQ|NEB|{slip}|O|D|OPD|0|DR. OUTSIDE|300", "ZQ|ABG|{slip}|O|D|OPD|0|DR. OUTSIDE|1200"},
         {"HK|ECG|{slip}|O|=|0|DR. OUTSIDE|N"},
         {"HK|ECG|{slip}|O|HS|D|0|DR. OUTSIDE"},
         3, 1},
        {"cash basis",
         {"240001", false, true, "OR-1"},
         {},   // the receipt's rows, and a doctor's fee added below
         {"NEB|OR-1||O|0|ZQ|300|REYES,ANA CRUZ"},
         {"MD|D102|OR-1|O|P|401|||500"},
         {"HK|ECG|OR-1|I|=|D101||N"},
         {"HK|ECG|OR-1|I|HS|D|D101|"},
         3, 0},
    };
    // Each case empties the output tables so the four lists hold only its own save. The counters
    // are not reset, so they are compared by difference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"CLINICAL_AREA.tbOrvanMaster", "BILLING.tbBillPatientLedger", "CARDIO.tbHrtRequest",
                              "CARDIO.tbHrtBill", "BILLING.tbReceivableOtherInfo"})
            db().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        const QList<qint64> before = written();
        frmReceivableEntry f;
        // A leftover slip number is set first, so a regular save must show it draws a new number
        // rather than reusing the old one.
        f.ChargeSlipNo = QStringLiteral("C999ZQ");   // an earlier showing's slip
        open(f, c.opening, c.rows);
        // The receipt prefilled two lines, plus the empty row and the heading, giving four. Model
        // row 2 then becomes a doctor's fee of 500, which is the case's only ledger line.
        if (c.opening.cash) {
            ASSERT_EQ(f.grid().RowCount(), 4);
            f.grid().model().update(2, [](rcv::ReceivableEntryRow& r) { r = charge("MD", "D102", "500"); });
        }
        ASSERT_TRUE(f.Save_Data()) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
        EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
        // A drawn slip number shows as {slip}; a receipt number as itself.
        const QString slip = c.opening.cash ? QString() : f.ChargeSlipNo;
        // A cash-basis save takes the receipt number as its slip number and draws none.
        if (c.opening.cash)
            EXPECT_EQ(f.ChargeSlipNo, QStringLiteral("OR-1"));
        else
            EXPECT_TRUE(slip.startsWith(QLatin1Char('C')) && slip.endsWith(QStringLiteral("ZQ")) && slip != "C999ZQ");
        EXPECT_EQ(rows(kMaster, slip), c.master);
        EXPECT_EQ(rows(kLedger, slip), c.ledger);
        EXPECT_EQ(rows(kCardio, slip), c.cardio);
        EXPECT_EQ(rows(kCardioBill, slip), c.cardioBill);
        const QList<qint64> after = written();
        // The counters' growth equals the numbers the case says were drawn, for example 7 and 1 in
        // the regular case.
        EXPECT_EQ(after[6] - before[6], c.requests);
        EXPECT_EQ(after[7] - before[7], c.slips);
        const QString id = QString::fromLatin1(c.opening.id);
        // The patient's TotalCharges must equal the sum of the ledger debits, for example 300 +
        // 500 = 800 in the regular case.
        EXPECT_EQ(Money::fromVariant(db().scalar(
                      QStringLiteral("SELECT TotalCharges FROM BILLING.tbReceivableOtherInfo WHERE IdNum = ?"), {id})),
                  Money::fromVariant(db().scalar(
                      QStringLiteral("SELECT SUM(Debit) FROM BILLING.tbBillPatientLedger WHERE IdNum = ?"), {id})));
        EXPECT_FALSE(f.AskOnExit);
        EXPECT_FALSE(f.TotalOnHold);
        f.close();
    }
    // Both receipt lines end up used, by the cash case alone.
    EXPECT_EQ(count(QStringLiteral("CARDIO.tbHrtCashExam"), QStringLiteral("Used = 1")), 2) << "the receipt is used up";
}

// Whatever the workstation's and the server's time zones (the server's
// clock in the hour the workstation's clocks skip among them), an older
// receivable stores the server's clock as it reads on the request, its bill
// lines and the heart station's rows, and Result Entry lists it so.
TEST_P(ReceivableSave, ASaveStoresTheServersClockWhateverTheTwoZones) {
    for (const ZonePair& zones : zonePairs()) {
        SCOPED_TRACE(zones.workstation);
        ZonesApart apart(db(), zones);
        frmReceivableEntry f;
        open(f, {}, {charge("ZQ", "NEB", "300"), charge("HK", "ECG", "450")});
        // The stored time is checked as text against server clock readings taken just before and
        // just after the save. This only holds if serverClock and storedText give the same
        // sortable form.
        const QString before = apart.serverClock();
        ASSERT_TRUE(f.Save_Data()) << ui.texts().join(QLatin1Char('|')).toStdString();
        const QString after = apart.serverClock();
        const QString slip = f.ChargeSlipNo;
        const QString stored =
            apart.storedText(QStringLiteral("TransDate"), QStringLiteral("CLINICAL_AREA.tbOrvanMaster WHERE RefNum = ?"), {slip});
        EXPECT_LE(before, stored);
        EXPECT_LE(stored, after);
        // Each of the other three tables must hold exactly the same time text as the master row
        // for this slip.
        for (const char* table : {"BILLING.tbBillPatientLedger", "CARDIO.tbHrtRequest", "CARDIO.tbHrtBill"}) {
            SCOPED_TRACE(table);
            EXPECT_EQ(apart.storedText(QStringLiteral("TransDate"), QString::fromLatin1(table) + QStringLiteral(" WHERE RefNum = ?"), {slip}),
                      stored);
        }
        // Finds this slip among the patient's listed requests. Its "Trans. Date", formatted as the
        // grid would show it, must read as the stored wall clock in "MM/dd/yyyy hh:mm:ss AP" under
        // the C locale.
        const db::Recordset listed =
            db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvangetpatientbyidnum"), {QStringLiteral("240001")});
        QString shown;
        for (int i = 0; i < listed.recordCount(); ++i)
            if (listed.text(i, QStringLiteral("Charge Slip")) == slip)
                shown = grid::formatValue(grid::Format::Auto, listed.value(i, QStringLiteral("Trans. Date")));
        // Confirms the slip was listed at all before its date is compared.
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown, QLocale::c().toString(db::wallClockOf(stored), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        f.close();
        // Messages are cleared so the next zone pair's failure output shows only its own save.
        ui.clear();
    }
}

// Nurse-prefilled rows turned to the section's department after F3 deleted
// another keep their own request numbers; a row added by hand has none.
TEST_P(ReceivableSave, NurseRowsKeepTheirNumbersAfterADeletion) {
    // Adds three ward requests, HR1 to HR3, for items E1 to E3, timed 08:01 to 08:03.
    for (int i = 1; i <= 3; ++i)
        db().execute(QStringLiteral("INSERT INTO CARDIO.tbHrtNurseRequest (RequestNum, IdNum, ItemID, Exam, Quantity, "
                                    "Amount, RequestDate) VALUES (?, '240001', ?, 'EXAM', 1, 100, ?)"),
                     {QStringLiteral("HR%1").arg(i), QStringLiteral("E%1").arg(i),
                      QDateTime(QDate(2024, 3, 9), QTime(8, i))});
    frmReceivableEntry f;
    open(f, {"240001", true}, {});
    // Three prefilled requests, the empty row and the heading make 5.
    ASSERT_EQ(f.grid().RowCount(), 5);
    // Sends the F3 deletion for row 1, removing HR1. HR2 and HR3 move up to rows 1 and 2, and the
    // empty row moves to row 3.
    emit f.grdInput->DeleteRowKey(1);
    for (int r = 1; r <= 3; ++r)
        f.grdInput->SetCellText(r, 1, QStringLiteral("ZQ"));
    f.grdInput->SetCellText(3, 2, QStringLiteral("ABG"));
    f.grdInput->SetCellText(3, 7, QStringLiteral("1200"));
    ASSERT_TRUE(f.Save_Data()) << ui.texts().join(QLatin1Char('|')).toStdString();
    // The two nurse rows keep HR2 and HR3 after moving, and the hand-added ABG row has an empty
    // nurse number.
    EXPECT_EQ(rows(kMaster, f.ChargeSlipNo), (QStringList{"E2|{slip}|HR2|O|0|ZQ|100|REYES,ANA CRUZ",
                                                          "E3|{slip}|HR3|O|0|ZQ|100|REYES,ANA CRUZ",
                                                          "ABG|{slip}||O|0|ZQ|1200|REYES,ANA CRUZ"}));
    f.close();
}

// The requesting doctor as the user names one: a doctor of the masters'
// widest names picked by code shows whole (read-only), and the request and
// the bill line keep what their 100-character columns hold of it, as they
// always have; a name typed after the code "0" comes out in capitals and
// stops at those 100 characters, and is kept as typed.
TEST_P(ReceivableSave, ADoctorPickedShowsWholeAndATypedOneStopsAtItsColumn) {
    // Each name part is 60 characters, so "last,first middle" is 60 + 1 + 60 + 1 + 60 = 182
    // characters.
    const QString last = QString(59, QLatin1Char('L')) + QLatin1Char('2');
    const QString first = QString(59, QLatin1Char('F')) + QLatin1Char('1');
    const QString middle = QString(60, QLatin1Char('M'));
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                "VALUES ('W009', ?, ?, ?)"),
                 {last, first, middle});
    // The code search is connected to the test database and set as the global search object, so
    // pressing Return in the doctor code box can look up W009.
    auto codes = std::make_shared<Fennix::clsCodeSearch>();
    codes->Connection = &db();
    codes->SearchMode = true;
    modGlobals.gobjCodeSearch = codes;
    // Sends only a key press, no release, directly to the given widget.
    auto key = [](QWidget* w, int k, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    };
    const QString whole = last + QLatin1Char(',') + first + QLatin1Char(' ') + middle;
    // "ABCDE" repeated 20 times is 100 characters, the column's width.
    const QString typed = QStringLiteral("ABCDE").repeated(20);
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked ? "picked" : "typed");
        // Both tables are emptied so the single-row scalar reads below see only this pass's save.
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanMaster"));
        db().execute(QStringLiteral("DELETE FROM BILLING.tbBillPatientLedger"));
        frmReceivableEntry f;
        open(f, {}, {charge("ZQ", "NEB", "300")});
        // "W009" picks the wide doctor. "0" leaves the name box editable for typing.
        f.txtDoctorID->setText(QString::fromLatin1(picked ? "W009" : "0"));
        key(f.txtDoctorID, Qt::Key_Return, QStringLiteral("\r"));
        if (picked) {
            EXPECT_EQ(f.txtDoctor->text(), whole) << "the picked doctor whole, 182 characters";
            EXPECT_TRUE(f.txtDoctor->isReadOnly());
        } else {
            ASSERT_FALSE(f.txtDoctor->isReadOnly());
            // Types 100 lower-case letters cycling a to e, then a 101st letter "z". The box must
            // show them as capitals and drop the "z".
            for (int i = 0; i < 101; ++i) {
                const char letter = i < 100 ? "abcde"[i % 5] : 'z';
                key(f.txtDoctor, Qt::Key_A + (letter - 'a'), QString(QLatin1Char(letter)));
            }
            EXPECT_EQ(f.txtDoctor->text(), typed) << "capitals, up to the column's 100 characters";
        }
        ASSERT_TRUE(f.Save_Data()) << ui.texts().join(QLatin1Char('|')).toStdString();
        // The picked name is kept as its first 100 of 182 characters. The typed name is kept whole
        // at 100.
        const QString kept = picked ? whole.left(100) : typed;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RequestDoctor FROM CLINICAL_AREA.tbOrvanMaster")).toString(), kept);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT DoctorName FROM BILLING.tbBillPatientLedger")).toString(), kept);
        f.close();
    }
}

// The ward's requests the save charged (a row turned to the section's or to
// a cardiology department) are marked charged, once: the prefill offers them
// no more and a form filled before the save is refused with nothing written.
// A row left "HS" charges nothing and its request stays waiting.
TEST_P(ReceivableSave, TheWardRequestsItChargedAreOfferedNoMore) {
    // Adds three waiting ward requests, HR1 to HR3, for 240001.
    for (int i = 1; i <= 3; ++i)
        db().execute(QStringLiteral("INSERT INTO CARDIO.tbHrtNurseRequest (RequestNum, IdNum, ItemID, Exam, Quantity, "
                                    "Amount, RequestDate) VALUES (?, '240001', ?, 'EXAM', 1, 100, ?)"),
                     {QStringLiteral("HR%1").arg(i), QStringLiteral("E%1").arg(i),
                      QDateTime(QDate(2024, 3, 9), QTime(8, i))});
    // Both forms are opened before either saves, so the stale one also holds HR1 in row 1.
    frmReceivableEntry f, stale;
    for (frmReceivableEntry* form : {&f, &stale}) {
        open(*form, {"240001", true}, {});
        ASSERT_EQ(form->grid().RowCount(), 5);
        form->grdInput->SetCellText(1, 1, QStringLiteral("ZQ"));
    }
    // f charges HR1 under ZQ and HR2 under HK. Row 3, HR3, keeps the department it was prefilled
    // with.
    f.grdInput->SetCellText(2, 1, QStringLiteral("HK"));
    ASSERT_TRUE(f.Save_Data()) << ui.texts().join(QLatin1Char('|')).toStdString();
    const auto statuses = [this] {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT RequestNum, COALESCE(RecordStatus, '') AS RecordStatus FROM CARDIO.tbHrtNurseRequest ORDER BY RequestNum"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("RequestNum")) + u'|' + rs.text(r, QStringLiteral("RecordStatus"));
        return out;
    };
    // Only the two charged requests are marked "X". HR3 stays empty and waiting.
    EXPECT_EQ(statuses(), (QStringList{"HR1|X", "HR2|X", "HR3|"}));
    frmReceivableEntry again;
    open(again, {"240001", true}, {});
    // A fresh opening offers only HR3, so one row plus the empty row and the heading make 3.
    ASSERT_EQ(again.grid().RowCount(), 3);
    EXPECT_EQ(again.grid().row(1).nurseRequestNum, QStringLiteral("HR3"));

    const QList<qint64> before = written();
    ui.clear();
    // The stale form still charges HR1, which is now taken. Its save returns false with the
    // RequestTaken message, draws no number and changes no status.
    EXPECT_FALSE(stale.Save_Data());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("The charges were not saved: ") + requests::RequestTaken().what()});
    EXPECT_EQ(written(), before);
    EXPECT_EQ(statuses(), (QStringList{"HR1|X", "HR2|X", "HR3|"}));
    for (auto* form : {&f, &stale, &again})
        form->close();
}

// A receipt already charged elsewhere fails the whole save.
TEST_P(ReceivableSave, AReceiptIsChargedOnce) {
    // Two forms prefill from OR-2 before either saves.
    receipt("OR-2");
    frmReceivableEntry first;
    open(first, {"240001", false, true, "OR-2"}, {});
    frmReceivableEntry second;
    open(second, {"240001", false, true, "OR-2"}, {});
    // Two receipt lines, the empty row and the heading make 4.
    ASSERT_EQ(second.grid().RowCount(), 4);
    ASSERT_TRUE(first.Save_Data()) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QList<qint64> before = written();
    ui.clear();
    // The first save already used the receipt, so the second is refused at line NEB, and nothing
    // it would write appears.
    EXPECT_FALSE(second.Save_Data());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral(
                              "The charges were not saved: The item NEB of receipt OR-2 has already been charged.")});
    EXPECT_EQ(written(), before);
    frmReceivableEntry third;
    open(third, {"240001", false, true, "OR-2"}, {});
    // A used receipt prefills nothing, leaving the empty row and the heading.
    EXPECT_EQ(third.grid().RowCount(), 2) << "the used receipt prefills nothing";
    for (auto* f : {&first, &second, &third})
        f->close();
}

// The checks: each message, False, nothing written, no number drawn, the
// form open with its rows.
TEST_P(ReceivableSave, ChecksBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* doctorId;
        const char* doctorName;
        std::vector<rcv::ReceivableEntryRow> rows;
        const char* message;
    };
    // A code of blanks counts as no code, giving "nothing to save". An empty code between two
    // filled ones gives "Code is Missing" instead.
    const Case cases[] = {
        {"no doctor code", "", "REYES,ANA CRUZ", {charge("ZQ", "NEB", "300")}, "Pls. supply requesting doctor."},
        {"no doctor name", "D101", "", {charge("ZQ", "NEB", "300")}, "Pls. supply requesting doctor."},
        {"an empty grid", "D101", "REYES,ANA CRUZ", {}, "There is nothing to save."},
        {"a code of blanks", "D101", "REYES,ANA CRUZ", {charge("ZQ", "   ", "300")}, "There is nothing to save."},
        {"a gap between codes", "D101", "REYES,ANA CRUZ",
         {charge("ZQ", "NEB", "300"), charge("ZQ", "", "0"), charge("MD", "D102", "500")},
         "Code is Missing. Please check your entry."},
    };
    // Taken once before the loop, so no case may write a row or draw a number.
    const QList<qint64> before = written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmReceivableEntry f;
        Opening o;
        o.doctorId = c.doctorId;
        o.doctorName = c.doctorName;
        open(f, o, c.rows);
        const int gridRows = f.grid().RowCount();
        // Goes through the Save button, so the message, the Saved flag and the open form are
        // checked as the user would meet them.
        f.cmdSave->click();
        EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
        EXPECT_EQ(ui.messages().back().icon, ui::Icon::Information);
        EXPECT_FALSE(f.Saved);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.grid().RowCount(), gridRows);
        EXPECT_EQ(written(), before);
        f.close();
    }
}

// A fault at any statement of a save with an exam, a doctor's fee and a
// cardiology row leaves everything as it was and keeps the form open.
TEST_P(ReceivableSave, AFaultAtAnyStatementLeavesNothing) {
    // Every table of every database, but the user's trail note of the click.
    const auto everyTable = [this] {
        // The click writes a trail note to the user log-in table even when the save fails, so
        // those rows are left out of the comparison.
        QStringList rows = everyRow(db());
        rows.removeIf([](const QString& r) { return r.startsWith(QLatin1String("clinical_area.tbvek_userlogin|"), Qt::CaseInsensitive); });
        return rows;
    };
    const QList<qint64> before = written();
    bool saved = false;
    int faults = 0;
    // Fails statement n of the save, for n from 1 upward. The loop ends at the first n beyond the
    // save's last statement, when the save succeeds. The cap of 100 stops a save that never
    // completes.
    for (int n = 1; n < 100 && !saved; ++n) {
        SCOPED_TRACE(n);
        frmReceivableEntry f;
        open(f, {}, {charge("ZQ", "NEB", "300"), charge("MD", "D102", "500"), charge("HK", "ECG", "450")});
        const QStringList everyBefore = everyTable();
        // 0 turns failure injection off again before anything is checked.
        db().failNthStatement(n);
        f.cmdSave->click();
        db().failNthStatement(0);
        saved = f.Saved;
        if (saved)
            break;
        ++faults;
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The charges were not saved: "))) << ui.lastText().toStdString();
        EXPECT_EQ(written(), before);
        EXPECT_EQ(everyTable(), everyBefore);
        EXPECT_TRUE(f.isVisible());
        // The three charges, the empty row and the heading are still there, making 5.
        EXPECT_EQ(f.grid().RowCount(), 5);
        EXPECT_FALSE(f.TotalOnHold);
        f.close();
    }
    EXPECT_TRUE(saved);
    // More than ten failing points show the save ran, and rolled back from, over ten separate
    // statements.
    EXPECT_GT(faults, 10);
}

// The print rows of Save and Print, failed at each statement in turn, leave
// every table as it was.
TEST_P(ReceivableSave, ThePrintRowsAreAllOrNothing) {
    // An earlier print row already belongs to this session before the print rows are filled.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanChargeSlip (SessionKey, ItemCode, Examination) VALUES (?, 'ZQ002', 'LAST SLIP')"),
                 {db().sessionKey()});
    const std::vector<rcv::ReceivableEntryRow> rows{charge("ZQ", "NEB", "1300"), charge("RN", "T1", "20"), charge("HK", "ECG", "450")};
    // failEachStatement must find more than one statement to fail. After it, the session holds
    // three rows, one per charge, not the four an added set would make.
    EXPECT_GT(failEachStatement(db(), [&] { rcv::ReceivableEntrySave(db()).fillPrintRows(rows, QStringLiteral("0001")); }), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ?"),
                          {db().sessionKey()}).toInt(), 3);
}

// Save and Print: the slip shows its six values and this workstation's rows;
// a slip that cannot be printed after the commit warns, and the form closes
// with its rows saved once.
TEST_P(ReceivableSave, SaveAndPrint) {
    receipt("OR-3");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    // The report viewer is sent to the PDF path checked below.
    viewerToPdf(ui, pdf);
    // Another workstation's print rows stay out of this slip.
    std::unique_ptr<db::Connection> other = openAnother();
    other->callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveChargeSlip2"),
                         {QStringLiteral("OTHERWS"), QStringLiteral("OTHER"), QStringLiteral("1"), QStringLiteral("1"),
                          QStringLiteral("0002"), QString()});
    for (const bool cash : {false, true}) {
        SCOPED_TRACE(cash ? "cash basis" : "regular");
        // The PDF is removed so the existence check proves this pass printed.
        QFile::remove(pdf);
        frmReceivableEntry f;
        open(f, cash ? Opening{"240001", false, true, "OR-3"} : Opening{},
             cash ? std::vector<rcv::ReceivableEntryRow>{}
                  : std::vector<rcv::ReceivableEntryRow>{charge("ZQ", "NEB", "1300"), charge("RN", "T1", "20")});
        f.cmdSavePrint->click();
        ASSERT_TRUE(f.Saved) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(f.isVisible());
        ASSERT_TRUE(QFile::exists(pdf));
        const QString text = pdfText(pdf);
        // Cash shows the receipt number and both receipt lines. Regular shows the drawn slip and
        // amounts with thousands separators, such as 1,300.00.
        const QStringList expected =
            cash ? QStringList{"OR-3", "NEB", "ECG", "300.00", "450.00"} : QStringList{f.ChargeSlipNo, "NEB", "T1", "1,300.00", "20.00"};
        for (const QString& e : expected + QStringList{"240001", "ZQ", "0001", "ORVAN GENERAL HOSPITAL", "1 Test Street"})
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << " not on the slip:\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("OTHERWS")));
        EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Save and Print; ")));
    }
    // The other session's print row is still its only one.
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ?"),
                            {other->sessionKey()}).toInt(), 1);

    // The slip cannot be printed: the charges stay saved, once.
    const QByteArray reports = qgetenv("ORVAN_REPORTS_DIR");
    qputenv("ORVAN_REPORTS_DIR", dir.filePath(QStringLiteral("missing")).toUtf8());
    frmReceivableEntry f;
    open(f, {}, {charge("ZQ", "ABG", "1200")});
    f.cmdSavePrint->click();
    reports.isNull() ? qunsetenv("ORVAN_REPORTS_DIR") : qputenv("ORVAN_REPORTS_DIR", reports);
    // Two messages follow: the saved notice, then a critical warning.
    ASSERT_EQ(ui.messages().size(), 2) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Data Successfully Saved!"));
    EXPECT_TRUE(ui.messages()[1].text.endsWith(QStringLiteral("\r\n\r\nPlease notify the IT department.")));
    EXPECT_EQ(ui.messages()[1].caption, QStringLiteral("Warning"));
    EXPECT_EQ(ui.messages()[1].icon, ui::Icon::Critical);
    EXPECT_TRUE(f.Saved);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Save and Print; ")));
    // The charge is saved exactly once despite the print failure.
    EXPECT_EQ(count(QStringLiteral("CLINICAL_AREA.tbOrvanMaster"), QStringLiteral("ItemID = 'ABG'")), 1);
}

ORVAN_BOTH_BACKENDS(ReceivableSave);

} // namespace
} // namespace orvan::test
