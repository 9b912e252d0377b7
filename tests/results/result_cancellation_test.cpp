// Result cancellation under the offscreen platform on both backends: the
// retrieval, the refusals, the cancellation with its log and audit rows, a
// fault at each statement, a result cancelled meanwhile elsewhere, and the
// request entered again afterwards.
#include "shell/MainMenuFixture.h"
#include "core/clsGlobal.h"
#include "results/ResultCancellation.h"
#include "results/ResultStore.h"
#include "results/frmCancelResult.h"
#include "ScriptedUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <latch>
#include <thread>

namespace orvan::test {
namespace {

// Fixture for the cancellation tests. Its helpers seed requests with their stored results and read
// back statuses and row counts. `open()` runs a script inside the modal `frmCancelResult` and then
// returns, and the form it creates stays alive for later checks.
class ResultCancellationTest : public MainMenuTest {
protected:
    // If the base fixture skipped or failed, the method returns before any write, so nothing
    // touches a database that never opened.
    void SetUp() override {
        MainMenuTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ui.watch(&db());
        // The client name is set both in the global and in `tbHospitalInfo`, so the form sees
        // "TOV" whichever of the two it reads.
        modGlobals.gstrClientName = QStringLiteral("TOV");
        db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'TOV'"));
        // The doubled quote in SQL stores O'BRIEN, which lets the tests check that a name with an
        // apostrophe survives retrieval, logging and the audit text.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) "
                                    "VALUES ('H1', 'O''BRIEN', 'ANA', 'CRUZ')"));
        // A walk-in patient lives in `tbCashPatient` rather than `tbMaster`, so retrieval must
        // look in both tables to build the name.
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName) "
                                    "VALUES ('W1', 'DELA CRUZ', 'JUAN', 'P')"));
        db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoVekExam (VekExamID, VekExam, RevenueID) "
                                    "VALUES ('ABG01', 'ARTERIAL BLOOD GAS', 'ZQ')"));
    }
    // Deleting the form before the base teardown keeps it from outliving the fixture's connection;
    // `delete` on a null pointer does nothing when no test opened a form.
    void TearDown() override {
        delete form;
        MainMenuTest::TearDown();
    }
    // A request with a stored result and its nurse rows.
    void storedResult(const QString& num, const QString& status = QStringLiteral("W"), const QString& hosp = QStringLiteral("H1"),
                      const QString& ref = QStringLiteral("C8801ZQ")) {
        // Builds the full set of rows for one request. For num "800" the header gets nurse request
        // "N800", `TransDate` 2026-12-01 08:30 and the given status, which defaults to "W". The
        // later inserts key the station rows by that "N" number.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, RefNum, "
                                    "NurseRequestNum, PatientType, TransDate, RequestStatus) "
                                    "VALUES (?, ?, 'A1', 'ABG01', 'ZQ', ?, ?, 'I', ?, ?)"),
                     {num, hosp, ref, QStringLiteral("N") + num, QDateTime(QDate(2026, 12, 1), QTime(8, 30)), status});
        // Each of the two station tables gets one row with `RecordStatus` 'W', so later checks can
        // prove that a cancellation leaves them as they were.
        for (const char* t : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
            db().execute(QStringLiteral("INSERT INTO %1 (IdNum, HospNum, PatientType, RevenueID, ItemID, RequestNum, RecordStatus) "
                                        "VALUES ('A1', ?, 'I', 'ZQ', 'ABG01', ?, 'W')").arg(QLatin1String(t)),
                         {hosp, QStringLiteral("N") + num});
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanLogBook (RequestNum, HospNum, IdNum, ItemID) VALUES (?, ?, 'A1', 'ABG01')"),
                     {num, hosp});
        // The stored result carries Interpretation 'OLD', so a result entered again after
        // cancellation can be told apart by its new interpretation.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanResult (RequestNum, Interpretation, Result1) VALUES (?, 'OLD', '7.40')"),
                     {num});
    }
    QString status(const QString& num) {
        return db().scalar(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?"), {num}).toString();
    }
    // The table name is concatenated into the SQL, so callers pass only literal table names.
    int rows(const QString& table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    // Returns the communication-file status first and the logbook status second, matching the
    // order of the expected lists.
    QStringList stationStatuses(const QString& num) {
        QStringList out;
        for (const char* t : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"})
            out << db().scalar(QStringLiteral("SELECT RecordStatus FROM %1 WHERE RequestNum = ?").arg(QLatin1String(t)),
                               {QStringLiteral("N") + num}).toString();
        return out;
    }
    // Replaces any earlier form and registers the script as the handler for the modal. The script
    // then runs while `showModal()` blocks; the handler captures `act` by reference, which stays
    // valid because `act` outlives the `showModal()` call.
    void open(const std::function<void(frmCancelResult&)>& act) {
        delete form;
        form = new frmCancelResult;
        ui.onModal(QStringLiteral("frmCancelResult"), [&](QDialog* d) { act(*static_cast<frmCancelResult*>(d)); });
        form->showModal();
    }
    // Types the number and presses Retrieve, the same path a user takes, so the form's own
    // text-change handling runs.
    static void retrieve(frmCancelResult& f, const QString& num) {
        f.txtTransNum->setText(num);
        f.cmdRetrieve->click();
    }
    ScriptedUi ui;
    // Owned by the fixture and deleted on the next `open()` or in `TearDown()`, so the tests can
    // inspect the form after its modal loop ends.
    frmCancelResult* form = nullptr;
};

TEST_P(ResultCancellationTest, RetrievalAndRefusals) {
    // Request 800 belongs to a `tbMaster` patient with a reference number. Request 801 belongs to
    // walk-in W1 with an empty reference, which the form refuses to cancel.
    storedResult(QStringLiteral("800"));
    storedResult(QStringLiteral("801"), QStringLiteral("W"), QStringLiteral("W1"), QString());
    open([&](frmCancelResult& f) {
        // The reason box stays locked until a retrieval succeeds.
        EXPECT_FALSE(f.txtReason->isEnabled());
        // Empty number: the message, then the search finds nothing.
        f.cmdRetrieve->click();
        // An empty number first shows the prompt and then still runs the search, so two messages
        // appear in this order.
        EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Enter Transaction Number."), QStringLiteral("No Data Found.")}));
        // Found: the details, the reason opened.
        ui.clear();
        retrieve(f, QStringLiteral("800"));
        EXPECT_TRUE(ui.texts().isEmpty());
        EXPECT_EQ(f.txtHospnum->text(), QStringLiteral("H1"));
        EXPECT_EQ(f.txtRefNum->text(), QStringLiteral("C8801ZQ"));
        // The name is built as "Last, First Middle" from the patient row.
        EXPECT_EQ(f.txtPatientName->text(), QStringLiteral("O'BRIEN, ANA CRUZ"));
        EXPECT_EQ(f.txtExamName->text(), QStringLiteral("ARTERIAL BLOOD GAS"));
        EXPECT_TRUE(f.txtReason->isEnabled());
        // An empty reason.
        f.btnSave->click();
        EXPECT_EQ(ui.lastText(), QStringLiteral("Reason to Cancel is Empty!"));
        // Not found: the details cleared, the reason locked.
        f.txtReason->setText(QStringLiteral("WRONG"));
        // An unknown number clears the details, including the reason typed before, and locks the
        // reason box again.
        retrieve(f, QStringLiteral("899"));
        EXPECT_EQ(ui.lastText(), QStringLiteral("No Data Found."));
        EXPECT_TRUE(f.txtHospnum->text().isEmpty());
        EXPECT_TRUE(f.txtReason->text().isEmpty());
        EXPECT_FALSE(f.txtReason->isEnabled());
        // A walk-in with an empty reference number: shown, reason locked, incomplete.
        retrieve(f, QStringLiteral("801"));
        EXPECT_EQ(f.txtPatientName->text(), QStringLiteral("DELA CRUZ, JUAN P"));
        EXPECT_FALSE(f.txtReason->isEnabled());
        f.btnSave->click();
        // The walk-in is displayed, but the empty reference number makes Save refuse it as
        // incomplete.
        EXPECT_EQ(ui.lastText(), QStringLiteral("Incomplete Data. Enter correct transaction number."));
        // An edit after a retrieval forgets it, without a message.
        retrieve(f, QStringLiteral("800"));
        // Message count before the keystroke, so the check at the end can prove the edit raised no
        // message.
        const int messages = ui.messages().size();
        f.txtTransNum->setFocus();
        // `setText` leaves the cursor at the end, so a real key press of "1" turns "800" into
        // "8001". That edit must discard the retrieved details.
        QKeyEvent k(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QApplication::sendEvent(f.txtTransNum, &k);
        EXPECT_EQ(f.txtTransNum->text(), QStringLiteral("8001"));
        EXPECT_TRUE(f.txtHospnum->text().isEmpty());
        EXPECT_FALSE(f.txtReason->isEnabled());
        EXPECT_EQ(ui.messages().size(), messages);
        EXPECT_TRUE(f.isVisible());
    });
    // No, and Enter (No is the question's default): closes, nothing written;
    // a refused signature: open, nothing written.
    for (const bool enter : {false, true}) {
        ui.clear();
        if (!enter) ui.answer(ui::Answer::No);
        bool closed = false;
        open([&](frmCancelResult& f) {
            retrieve(f, QStringLiteral("800"));
            f.txtReason->setText(QStringLiteral("X"));
            f.btnSave->click();
            // Read inside the script, because once `showModal()` returns the form is no longer
            // visible either way.
            closed = !f.isVisible();
        });
        EXPECT_TRUE(closed);
        // The question must be the only message: a No closes the form without a success or error
        // message.
        ASSERT_EQ(ui.texts(), QStringList{QStringLiteral("Proceed on Result Cancellation?")});
        EXPECT_EQ(ui.messages().back().defaultButton, ui::Answer::No);
    }
    // Both seeded results, 800 and 801, are still stored after the refusals.
    EXPECT_EQ(rows(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 2);
    // Turns on the signature step. The validation handler returns without setting a signer, and
    // the test expects the form to treat that as a refusal: it stays open and keeps the typed
    // reason.
    modGlobals.gblnIsAllowValidate = true;
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) {});
    ui.answer(ui::Answer::Yes);
    open([&](frmCancelResult& f) {
        retrieve(f, QStringLiteral("800"));
        f.txtReason->setText(QStringLiteral("X"));
        f.btnSave->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.txtReason->text(), QStringLiteral("X"));
    });
    // Reset so that later tests run with validation off.
    modGlobals.gblnIsAllowValidate = false;
    EXPECT_EQ(rows(QStringLiteral("CLINICAL_AREA.tbOrvanCancelledResults")), 0);
    EXPECT_EQ(rows(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 2);
    EXPECT_EQ(status(QStringLiteral("800")), QStringLiteral("W"));
}

// A cancellation from each status: the log row exactly, the entry row gone,
// only a resulted request back to "X", the nurse rows and the header kept.
TEST_P(ResultCancellationTest, CancellingLogsDeletesAndSetsTheRequestBack) {
    // A reason with an apostrophe, double quotes and a percent sign must be stored verbatim, which
    // checks that the insert binds the value instead of splicing it into SQL.
    const QString reason = QStringLiteral("Wrong patient's sample; O'Neil \"X\" 100%");
    // One request per starting status: "81W", "81R" and "81X".
    for (const QString& from : {QStringLiteral("W"), QStringLiteral("R"), QStringLiteral("X")}) {
        const QString num = QStringLiteral("81") + from;
        storedResult(num, from);
        ui.clear();
        // Clearing the audit log each round means the query at the end of the loop finds only this
        // round's row.
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogs"));
        bool closed = false;
        // One second of slack allows for server timestamps stored with whole-second precision.
        const QDateTime before = db().serverNow().addSecs(-1);
        ui.answer(ui::Answer::Yes);
        open([&](frmCancelResult& f) {
            retrieve(f, num);
            f.txtReason->setText(reason);
            f.btnSave->click();
            closed = !f.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Proceed on Result Cancellation?"), QStringLiteral("Result Successfully Deleted!")}));
        const db::Recordset log = db().query(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbOrvanCancelledResults WHERE RequestNum = ?"), {num});
        ASSERT_EQ(log.recordCount(), 1);
        EXPECT_EQ(log.text(0, QStringLiteral("Hospnum")), QStringLiteral("H1"));
        EXPECT_EQ(log.text(0, QStringLiteral("Idnum")), QStringLiteral("A1"));
        EXPECT_EQ(log.text(0, QStringLiteral("PatientName")), QStringLiteral("O'BRIEN, ANA CRUZ"));
        EXPECT_EQ(log.text(0, QStringLiteral("RevenueID")), QStringLiteral("ZQ"));
        EXPECT_EQ(log.text(0, QStringLiteral("ItemCode")), QStringLiteral("ABG01"));
        EXPECT_EQ(log.text(0, QStringLiteral("Itemname")), QStringLiteral("ARTERIAL BLOOD GAS"));
        // With validation off, the canceller is the logged-in employee, "0001".
        EXPECT_EQ(log.text(0, QStringLiteral("CancelledBy")), QStringLiteral("0001"));
        EXPECT_GE(log.dateTime(0, QStringLiteral("CancelledDate")), before);
        EXPECT_EQ(log.text(0, QStringLiteral("ReasonOfCancellation")), reason);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {num}).toInt(), 0);
        // Only a request in "W" goes back to "X"; "R" and "X" keep their status.
        EXPECT_EQ(status(num), from == QLatin1String("W") ? QStringLiteral("X") : from);
        // The nurse station rows are not touched by a cancellation.
        EXPECT_EQ(stationStatuses(num), (QStringList{QStringLiteral("W"), QStringLiteral("W")}));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanLogBook WHERE RequestNum = ?"), {num}).toInt(), 1);
        // The audit text has the shape "Cancel Result : NAME( EXAM - NUM ) ", with no space before
        // the opening parenthesis and one trailing space. For "81W" that is "Cancel Result :
        // O'BRIEN, ANA CRUZ( ARTERIAL BLOOD GAS - 81W ) ".
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogs WHERE EmployeeID = '0001'")).toString(),
                  QStringLiteral("Cancel Result : O'BRIEN, ANA CRUZ( ARTERIAL BLOOD GAS - %1 ) ").arg(num));
    }

    // Entered again: the header kept, so mode "1", with the marks of a new result.
    results::FullSave s;
    // A full save of request 81W: the header fields, the entry arguments and the station fields.
    s.header = {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("81W"), QStringLiteral("ABG01"), QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                QDateTime(QDate(2026, 12, 2), QTime(9, 0)), QStringLiteral("I"), QStringLiteral("0001"), QString(), QStringLiteral("NEW")};
    // The entry arguments are the request number and the interpretation, then 18 values n0..n17 at
    // positions 2..19, then a pipe list of 18 zeros, an empty value, "D02" and the employee, for
    // 24 arguments in all.
    s.entry.args = {QStringLiteral("81W"), QStringLiteral("NEW")};
    for (int i = 0; i < 18; ++i) s.entry.args << QStringLiteral("n%1").arg(i);
    s.entry.args << QStringLiteral("0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|") << QString() << QStringLiteral("D02") << QStringLiteral("0001");
    s.station = {QStringLiteral("I"), QStringLiteral("ABG01"), QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("N81W"),
                 QStringLiteral("81W"), QStringLiteral("C8801ZQ")};
    // The log-book header survived the cancellation, so the save reports mode "1" and sets the
    // request back to "W".
    EXPECT_EQ(results::ResultStore(db()).save(s), QStringLiteral("1"));
    EXPECT_EQ(status(QStringLiteral("81W")), QStringLiteral("W"));
    const std::optional<results::ResultEntry> back = results::ResultStore(db()).entry(QStringLiteral("81W"));
    ASSERT_TRUE(back);
    // Positions 2 and 19 are the first and last of the 18 values, which proves the new result
    // replaced the deleted one.
    EXPECT_EQ(back->at(2), QStringLiteral("n0"));
    EXPECT_EQ(back->at(19), QStringLiteral("n17"));
    EXPECT_EQ(back->text(QStringLiteral("Interpretation")), QStringLiteral("NEW"));
}

// With validation on, the signer cancels: the log row and the audit row
// name who signed, not the logged-in user.
TEST_P(ResultCancellationTest, TheSignerIsWhoCancels) {
    storedResult(QStringLiteral("830"));
    modGlobals.gblnIsAllowValidate = true;
    // The signature handler sets both global fields, as a successful signing would, naming "0002"
    // as the signer.
    ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [](QDialog*) {
        modGlobals.gstrValidatedBy = QStringLiteral("0002");
        modGlobals.gstrValidatedByName = QStringLiteral("SIGNER");
    });
    ui.answer(ui::Answer::Yes);
    open([&](frmCancelResult& f) {
        retrieve(f, QStringLiteral("830"));
        f.txtReason->setText(QStringLiteral("R"));
        f.btnSave->click();
    });
    // Reset so that later tests run with validation off.
    modGlobals.gblnIsAllowValidate = false;
    EXPECT_EQ(ui.lastText(), QStringLiteral("Result Successfully Deleted!"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CancelledBy FROM CLINICAL_AREA.tbOrvanCancelledResults WHERE RequestNum = '830'"))
                  .toString(),
              QStringLiteral("0002"));
    // This test makes only one cancellation, so exactly one audit row exists, and it must carry
    // the signer's ID.
    const db::Recordset audit = db().query(QStringLiteral("SELECT EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs"));
    ASSERT_EQ(audit.recordCount(), 1);
    EXPECT_EQ(audit.text(0, QStringLiteral("EmployeeID")), QStringLiteral("0002"));
    EXPECT_TRUE(audit.text(0, QStringLiteral("Remarks")).startsWith(QStringLiteral("Cancel Result : ")));
}

// A fault at each statement of the cancellation leaves everything as it
// was; a result cancelled elsewhere meanwhile writes nothing and says so.
TEST_P(ResultCancellationTest, AFaultOrACancellationElsewhereWritesNothing) {
    storedResult(QStringLiteral("820"));
    // Fails the n-th statement of the click, for n = 1, 2, ... up to one past the last statement.
    // The loop stops once n exceeds the statement count, because the cancellation then succeeds
    // and the form closes.
    for (int n = 1;; ++n) {
        ui.clear();
        bool closed = false;
        ui.answer(ui::Answer::Yes);
        open([&](frmCancelResult& f) {
            retrieve(f, QStringLiteral("820"));
            f.txtReason->setText(QStringLiteral("R"));
            // Armed just before the click and disarmed right after, so the retrieval and the
            // checks run normally.
            db().failNthStatement(n);
            f.btnSave->click();
            db().failNthStatement(0);
            closed = !f.isVisible();
        });
        if (closed) {
            // A successful run means every earlier n injected a fault. Requiring n > 4 proves that
            // at least four statements were each failed and rolled back.
            EXPECT_GT(n, 4);
            break;
        }
        // Stops the loop from running forever if a fault never lets the form close.
        ASSERT_LT(n, 20);
        EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("The result was not cancelled: "))) << n << ui.lastText().toStdString();
        EXPECT_EQ(rows(QStringLiteral("CLINICAL_AREA.tbOrvanCancelledResults")), 0) << n;
        EXPECT_EQ(rows(QStringLiteral("CLINICAL_AREA.tbOrvanResult")), 1) << n;
        EXPECT_EQ(rows(QStringLiteral("CLINICAL_AREA.tbVEK_UserLogs")), 0) << n;
        EXPECT_EQ(status(QStringLiteral("820")), QStringLiteral("W")) << n;
    }

    // A fresh request, with the log and audit rows left by the first part's successful run
    // removed.
    storedResult(QStringLiteral("821"));
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanCancelledResults"));
    db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogs"));
    ui.clear();
    ui.answer(ui::Answer::Yes);
    open([&](frmCancelResult& f) {
        retrieve(f, QStringLiteral("821"));
        f.txtReason->setText(QStringLiteral("R"));
        // Another workstation cancels it between the retrieval and the click.
        results::ResultCancellation(db()).cancel(QStringLiteral("821"), {}, QStringLiteral("0900"), QStringLiteral("FIRST"), {});
        f.btnSave->click();
        EXPECT_TRUE(f.isVisible());
        // The form found nothing left to delete: it cleared the details, locked the reason and
        // stayed open.
        EXPECT_TRUE(f.txtHospnum->text().isEmpty());
        EXPECT_FALSE(f.txtReason->isEnabled());
    });
    EXPECT_EQ(ui.lastText(), QStringLiteral("No Data Found."));
    // The single log row is the one written by the direct call.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanCancelledResults WHERE RequestNum = '821'")).toInt(), 1);
    EXPECT_EQ(rows(QStringLiteral("CLINICAL_AREA.tbVEK_UserLogs")), 0);
}

// Two workstations cancelling one result at the same moment, each on its own
// connection in its own thread with its audit row on that connection: one
// log row and one audit row; the other finds nothing left to delete and
// writes nothing.
TEST_P(ResultCancellationTest, TwoWorkstationsCancellingOneResultAtOnce) {
    // Five rounds, each on its own request "860".."864", give the race several chances to go
    // wrong.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const QString num = QStringLiteral("86%1").arg(round);
        storedResult(num);
        // Details are read once on the fixture's connection and shared by both threads.
        const std::optional<results::CancelDetails> d = results::ResultCancellation(db()).retrieve(num);
        ASSERT_TRUE(d);
        // The latch releases both workstations only after both have arrived, so their
        // cancellations start together.
        std::latch start(2);
        // `done` stays empty until `cancel()` returns; `error` receives the message of any
        // exception.
        struct Workstation {
            std::optional<bool> done;
            QString error;
        };
        // The audit callback writes on the same connection that is cancelling. The checks below
        // expect an audit row only from the cancellation that went through.
        auto work = [&](db::Connection& c, Workstation& w, const QString& by) {
            start.arrive_and_wait();
            try {
                w.done = results::ResultCancellation(c).cancel(num, *d, by, QStringLiteral("Wrong patient"), [&] {
                    clsGlobal::SaveAuditTrail_UserLogFile(c, QStringLiteral("ZQ"), by,
                                                          results::ResultCancellation::auditText(d->patientName, d->examName, num));
                });
            } catch (const std::exception& e) {
                w.error = QString::fromUtf8(e.what());
            }
        };
        Workstation a, b;
        std::thread other([&] {
            // The second thread opens and owns its own connection, which is freed when the
            // thread's lambda ends.
            std::unique_ptr<db::Connection> c = openAnother();
            work(*c, b, QStringLiteral("0002"));
        });
        work(db(), a, QStringLiteral("0001"));
        other.join();
        // Empty concatenated errors mean neither thread threw.
        ASSERT_EQ(a.error + b.error, QString());
        ASSERT_TRUE(a.done && b.done);
        // Exactly one of the two results must be true.
        EXPECT_NE(*a.done, *b.done) << "exactly one cancellation went through";
        const QString winner = *a.done ? QStringLiteral("0001") : QStringLiteral("0002");
        const db::Recordset logs = db().query(QStringLiteral("SELECT CancelledBy FROM CLINICAL_AREA.tbOrvanCancelledResults "
                                                             "WHERE RequestNum = ?"), {num});
        ASSERT_EQ(logs.recordCount(), 1);
        EXPECT_EQ(logs.at(0, 0).toString(), winner);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogs WHERE Remarks = ?"),
                              {results::ResultCancellation::auditText(d->patientName, d->examName, num)}).toInt(),
                  1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {num}).toInt(), 0);
        EXPECT_EQ(status(num), QStringLiteral("X"));
    }
}

// Instantiates the parameterized suite so each `TEST_P` runs once per backend.
ORVAN_BOTH_BACKENDS(ResultCancellationTest);

} // namespace
} // namespace orvan::test
