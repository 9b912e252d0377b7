// The two request status lists: the lines of a load with their pictures,
// the searches, the revoke against the two station files, and the window.
#include "core/modGlobals.h"
#include "patients/PatientListsFixture.h"
#include "platform/database/Connection.h"
#include "platform/reports/CallLog.h"
#include "RequestFakes.h"
#include "../platform/reports/ReportProbes.h"
#include "core/frmReportViewer.h"
#include "support/ViewerPdf.h"
#include "platform/reports/Export.h"
#include "platform/reports/ReportViewer.h"
#include "supplies/frmCSRStatus.h"
#include "supplies/frmPHStatus.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>

namespace orvan::test {
namespace {

using supplies::RequestStatus;
using supplies::RevokeResult;
using supplies::StatusListKind;

// Tests the pharmacy and supplies request status lists against rows seeded into the station log
// book and the communication file. The fixture adds two patients with one admission each. Its
// helpers insert a log-book row of a given revenue kind, insert a communication-file row, and read
// back the record statuses of one request number in id order. Each test clears the tables it
// relies on before seeding. It then drives RequestStatus directly, or through the frmPHStatus and
// frmCSRStatus windows, and checks the loaded lines, status pictures, revoke outcomes, messages,
// user trail and printed report. failNthStatement injects a failing statement to show that a
// failed revoke or load changes no data and says so.
class RequestStatusTest : public PatientListsTest {
protected:
    void SetUp() override {
        PatientListsTest::SetUp();
        // When the base setup skipped or failed, seeding would run on a fixture that is not ready,
        // so it stops here.
        if (IsSkipped() || HasFatalFailure())
            return;
        addPerson("H1", "DELA CRUZ", "JUAN", "P");
        // Only H2's last name holds an apostrophe, so the search in LinesAndPicturesOnBothLists
        // can show that such text still matches.
        addPerson("H2", "O'BRIEN", "SEAN");
        addAdmission({"240001", "H1"});
        addAdmission({"240002", "H2"});
    }
public:
    // A log-book row of the kind.
    void logBook(const QString& kind, const QString& idNum, const QString& hosp, const QString& num, const QVariant& status,
                 const QVariant& quantity = 2.0, const QVariant& amount = 25.0, int daysAgo = 0) {
        // Every row shares requesting dept ZQ and item 1001, and only kind, numbers, status,
        // quantity, amount and age vary. RequestDate is now less daysAgo days, so a positive
        // daysAgo puts a row outside the unfiltered load; it is still found by a search, as
        // request 17 shows.
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, "
                                    "ItemID, Description, Quantity, Amount, RequestDate, RequestNum, RecordStatus) "
                                    "VALUES (?, ?, 'I', ?, 'ZQ', '1001', 'VENTOLIN', ?, ?, ?, ?, ?)"),
                     {hosp, idNum, kind, quantity, amount, QDateTime::currentDateTime().addDays(-daysAgo), num, status});
    }
    // dept defaults to PH, so communication rows belong to the pharmacy list unless another
    // revenue id is given.
    void comm(const QString& idNum, const QString& num, const QVariant& status, const QString& dept = QStringLiteral("PH")) {
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, RevenueID, RequestNum, RecordStatus) "
                                    "VALUES (?, ?, ?, ?)"),
                     {idNum, dept, num, status});
    }
    // Statuses come back in insert order, by LogBookID or CommID, so a test can tell which of two
    // rows with one request number changed.
    QStringList statuses(const QString& table, const QString& num) {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral("SELECT RecordStatus FROM STATION.") + table +
                                                QStringLiteral(" WHERE RequestNum = ? ORDER BY ") +
                                                (table == QLatin1String("tbNurseLogBook") ? "LogBookID" : "CommID"),
                                            {num});
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.text(i, "RecordStatus");   // Null and empty alike: pending
        return out;
    }
};

TEST_P(RequestStatusTest, LinesAndPicturesOnBothLists) {
    // The same seed and checks run for each list; k is the revenue id that the list being tested
    // shows.
    for (const StatusListKind* kind : {&StatusListKind::pharmacy(), &StatusListKind::supplies()}) {
        SCOPED_TRACE(kind->name.toStdString());
        const QString k = kind == &StatusListKind::pharmacy() ? "PH" : "CS";
        // Clearing between the two passes keeps the first kind's rows out of the second pass.
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        // With quantity and amount both null, the line shows quantity "1" and an empty amount, as
        // checked below.
        logBook(k, "240001", "H1", "11", QString(), QVariant(), QVariant());
        // A null-text status with an empty-string quantity; like the empty status above, it is
        // listed as pending.
        logBook(k, "240001", "H1", "12", db::nullText(), QString());
        logBook(k, "240001", "H1", "13", "1");
        logBook(k, "240001", "H1", "14", "X");
        logBook(k, "240001", "H1", "15", "R");
        logBook(k, "240002", "H2", "16", "C");
        logBook(k, "240002", "H2", "17", "1", 1.0, 5.0, 3);   // processed days ago: only by a search
        logBook(k == "PH" ? "CS" : "PH", "240001", "H1", "18", QString());   // the other kind
        // The unfiltered load lists requests 11 to 16 of this kind. Request 17 is left out for its
        // age and request 18 for its kind, even though 17 has status "1" like 13, which is listed.
        const auto lines = RequestStatus(db(), *kind).load(QString());
        QStringList keys;
        for (const auto& l : lines)
            keys << l.key;
        // Keys are a running count with a K suffix, one for each line in load order, so six lines
        // give 1K to 6K.
        EXPECT_EQ(keys, (QStringList{"1K", "2K", "3K", "4K", "5K", "6K"}));
        EXPECT_EQ(lines.size(), 6u);
        for (const auto& l : lines) {
            if (l.requestNum == "11") {
                EXPECT_EQ(l.quantity, "1");
                EXPECT_EQ(l.amount, "");
                EXPECT_EQ(supplies::statusPicture(l.recordStatus), "pending");
            }
            if (l.requestNum == "16") {
                // "C" shows the same revoke picture as a revoked line.
                EXPECT_EQ(supplies::statusPicture(l.recordStatus), "revoke");
            }
            if (l.requestNum == "13" || l.requestNum == "14") {
                // Processed "1" and paid "X" share one picture.
                EXPECT_EQ(supplies::statusPicture(l.recordStatus), "paid");
            }
        }
        // By admission number, by the start of the last name (blanks ignored,
        // an apostrophe bound as it stands).
        EXPECT_EQ(RequestStatus(db(), *kind).load("240002").size(), 2u);
        // The blanks are dropped and the lower-case start still matches the upper-case O'BRIEN.
        // The apostrophe neither breaks the query nor needs doubling.
        EXPECT_EQ(RequestStatus(db(), *kind).load("  o'bri ").size(), 2u);
        // "DELA" gives H1's five rows of this kind, 11 to 15, but not 18 of the other kind.
        EXPECT_EQ(RequestStatus(db(), *kind).load("DELA").size(), 5u);
        EXPECT_EQ(RequestStatus(db(), *kind).load("NOBODY").size(), 0u);
    }
}

// Each case seeds request 21 of admission 240001, builds a line with the case's loaded status and
// the padded number " 21 ", revokes it through the pharmacy list, and checks the result and both
// files.
TEST_P(RequestStatusTest, RevokeCases) {
    struct Case {
        const char* name;
        std::function<void(RequestStatusTest&)> rows;   // request "21" of 240001
        QString status;                                   // the line's status as loaded
        RevokeResult result;
        QStringList log, commFile;
    };
    // R and C are refused as already revoked, and 1 and X as processed, with no write. A pending
    // line sets R on its log-book row and on any matching communication row. When no log-book row
    // exists, or the stored row was processed after the load, the result is NotDone and nothing
    // changes.
    const QList<Case> cases = {
        {"already revoked", [](RequestStatusTest& t) { t.logBook("PH", "240001", "H1", "21", "R"); }, "R",
         RevokeResult::AlreadyRevoked, {"R"}, {}},
        {"C refused too", [](RequestStatusTest& t) { t.logBook("PH", "240001", "H1", "21", "C"); }, "C",
         RevokeResult::AlreadyRevoked, {"C"}, {}},
        {"processed 1", [](RequestStatusTest& t) { t.logBook("PH", "240001", "H1", "21", "1"); }, "1",
         RevokeResult::Processed, {"1"}, {}},
        {"paid X", [](RequestStatusTest& t) { t.logBook("PH", "240001", "H1", "21", "X"); }, "X",
         RevokeResult::Processed, {"X"}, {}},
        {"pending in the log book only", [](RequestStatusTest& t) { t.logBook("PH", "240001", "H1", "21", QString()); }, "",
         RevokeResult::Done, {"R"}, {}},
        {"in both files", [](RequestStatusTest& t) {
             // A null-text status and an empty one are both treated as pending.
             t.logBook("PH", "240001", "H1", "21", db::nullText());
             t.comm("240001", "21", db::nullText());
         }, "", RevokeResult::Done, {"R"}, {"R"}},
        {"in the communication file only", [](RequestStatusTest& t) { t.comm("240001", "21", QString()); }, "",
         RevokeResult::NotDone, {}, {""}},
        {"processed by another after the load", [](RequestStatusTest& t) {
             // The line was loaded as pending, but the stored row now reads "1". Revoke goes by
             // the stored row, returns NotDone, and leaves the communication row pending as well.
             t.logBook("PH", "240001", "H1", "21", "1");
             t.comm("240001", "21", QString());
         }, "", RevokeResult::NotDone, {"1"}, {""}},
        {"two rows of one number: the lowest id", [](RequestStatusTest& t) {
             // Two log-book rows share number 21; only the one with the lower LogBookID gets R,
             // giving {"R", ""} in id order.
             t.logBook("PH", "240001", "H1", "21", QString());
             t.logBook("PH", "240001", "H1", "21", QString());
         }, "", RevokeResult::Done, {"R", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        c.rows(*this);
        // A pending ward request of the same admission under another number.
        logBook("ZQ", "240001", "H1", "22", QString());
        comm("240001", "22", QString(), "ZQ");
        supplies::StatusLine line;
        line.idNum = "240001";
        // The padding is there because revoke must trim the number to match the stored "21".
        line.requestNum = " 21 ";
        line.recordStatus = c.status;
        EXPECT_EQ(RequestStatus(db(), StatusListKind::pharmacy()).revoke(line), c.result);
        EXPECT_EQ(statuses("tbNurseLogBook", "21"), c.log);
        EXPECT_EQ(statuses("tbNurseCommunicationFile", "21"), c.commFile);
        EXPECT_EQ(statuses("tbNurseLogBook", "22"), QStringList{""});
        EXPECT_EQ(statuses("tbNurseCommunicationFile", "22"), QStringList{""});
    }
}

// For k = 1 and k = 2, failing the first or the second statement of the revoke must throw and
// leave both rows pending, so a failure partway through writes nothing.
TEST_P(RequestStatusTest, RevokeFaultLeavesBothFiles) {
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        logBook("PH", "240001", "H1", "21", QString());
        comm("240001", "21", QString());
        // The same pending request 21 of 240001, with key 1K and an empty status, built by
        // position rather than by field names.
        supplies::StatusLine line{"1K", {}, {}, {}, {}, {}, {}, {}, {}, "21", {}, "", "240001"};
        db().failNthStatement(k);
        EXPECT_ANY_THROW(RequestStatus(db(), StatusListKind::pharmacy()).revoke(line));
        // The fault is reset before the checks so that their own reads do not fail.
        db().failNthStatement(0);
        EXPECT_EQ(statuses("tbNurseLogBook", "21"), QStringList{""});
        EXPECT_EQ(statuses("tbNurseCommunicationFile", "21"), QStringList{""});
    }
}

// The pharmacy window loads both requests. Revoking the pending one shows a message and reloads
// the list, and a search that matches nothing empties the list.
TEST_P(RequestStatusTest, WindowRevokesAndReloads) {
    logBook("PH", "240001", "H1", "31", QString());
    logBook("PH", "240001", "H1", "32", "1");
    frmPHStatus f;
    f.load();
    EXPECT_EQ(f.windowTitle(), "Pharmacy Requests");
    // The Print button is not visible on this window after load.
    EXPECT_FALSE(f.btnPrint->isVisible());
    ASSERT_EQ(f.lines().size(), 2);
    ui.clear();
    // With no line chosen, the revoke handler shows no message.
    f.btnCancel_Click();   // no line chosen: nothing
    EXPECT_TRUE(ui.messages().isEmpty());
    // The test does not fix the load order of 31 and 32, so it finds the pending row by its
    // number.
    const int pending = f.lines().row(0).requestNum == "31" ? 0 : 1;
    f.choose(pending);
    f.btnCancel->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Record Successfully Revoked");
    EXPECT_EQ(ui.messages()[0].caption, "Message");
    // Reloaded with the box's text: the line now revoked.
    for (int i = 0; i < f.lines().size(); ++i)
        if (f.lines().row(i).requestNum == "31") {
            EXPECT_EQ(supplies::statusPicture(f.lines().row(i).recordStatus), "revoke");
        }
    f.txtSearch->setText("NOBODY");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // Pressing Enter in the search box reloads with its text. An empty result leaves no line to
    // revoke, so Cancel is disabled.
    QApplication::sendEvent(f.txtSearch, &enter);
    EXPECT_EQ(f.lines().size(), 0);
    EXPECT_FALSE(f.btnCancel->isEnabled());
    f.btnClose->click();
    // The Cancel button is the revoke, so the trail records it as "Click Revoked", between the
    // open and the close.
    EXPECT_EQ(trail(), "Open Pharmacy Request Status Form; Click Revoked; Click Close; Exit Pharmacy Request Status Form; ");
}

// Failing the first statement of LoadRequests must show exactly one critical Warning whose text
// ends with the IT note.
TEST_P(RequestStatusTest, LoadFailureSaysSo) {
    frmCSRStatus f;
    f.load();
    EXPECT_EQ(f.windowTitle(), "CSR Requests");
    ui.clear();
    db().failNthStatement(1);
    f.LoadRequests("X");
    db().failNthStatement(0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.endsWith("\n\nPlease notify the IT department."));
    EXPECT_EQ(ui.messages()[0].caption, "Warning");
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
}

// A request saved by each entry is listed pending by its list, revoked to
// the "revoke" picture, and never reaches the inbox or the pending count.
TEST_P(RequestStatusTest, SavedRequestsEndToEnd) {
    FakeRequestPrompts prompts;
    struct Case { const supplies::RequestWindow* w; const StatusListKind* list; QString item; };
    for (const Case& c : {Case{&supplies::RequestWindow::pharmacy(), &StatusListKind::pharmacy(), "1001"},
                          Case{&supplies::RequestWindow::supplies(), &StatusListKind::supplies(), "2001"}}) {
        SCOPED_TRACE(c.w->name.toStdString());
        // Each request is saved through the entry window of its kind, for item 1001 or 2001, so
        // the list is read from rows the entry wrote rather than rows the fixture inserted.
        supplies::RequestEntry e(*c.w, db(), prompts);
        e.acceptPatient({"H1", "240001", "DELA CRUZ, JUAN P", "A", false, "D001"});
        e.model().setRows({{" 1", c.item, "ITEM", "OD", "1", {}, "0", Money::fromDouble(10), Money::fromDouble(10)}});
        e.save("DELA CRUZ, JUAN P", "0001", "ZQ");
        const RequestStatus list(db(), *c.list);
        auto lines = list.load(QString());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].itemID, c.item);
        EXPECT_EQ(supplies::statusPicture(lines[0].recordStatus), "pending");
        // The saved request was listed as pending, so revoking it must give Done.
        EXPECT_EQ(list.revoke(lines[0]), RevokeResult::Done);
        lines = list.load("240001");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(supplies::statusPicture(lines[0].recordStatus), "revoke");
        // After the revoke, the pending count is zero and the communication procedure returns no
        // rows.
        EXPECT_EQ(db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanCheckPending")).value(0, "TotalPending").toInt(), 0);
        EXPECT_TRUE(db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanCommunication")).isEmpty());
    }
}

// Print by Patient on each list: the user-update line, the trail, the four
// values in order and the caption; the pharmacy texts on both.
TEST_P(RequestStatusTest, PrintByPatient) {
    // The report reads the revenue id, company and address from these globals; the company and
    // address come back as values 1 and 2.
    modGlobals.gstrRevenueID = "ZQ";
    modGlobals.gstrCompany = "ST. LUKE HOSPITAL";
    modGlobals.gstrAddress1 = "1 MAIN ST.";
    // The admission " 240001" has a leading blank, and the blank reaches the report's first value
    // unchanged.
    logBook("PH", " 240001", "H1", "7041", QString());
    logBook("CS", " 240001", "H1", "7042", QString());
    // Printed beside the listed line: the patient's other requests of the
    // kind with their status, never another patient's or the other kind's.
    logBook("PH", "240001", "H1", "7043", "R", 1.0, 25.0, 2);
    logBook("CS", "240001", "H1", "7044", "X", 1.0, 25.0, 2);
    logBook("PH", "240002", "H2", "7045", QString());
    logBook("CS", "240002", "H2", "7046", QString());
    QTemporaryDir dir;
    for (bool pharmacy : {true, false}) {
        SCOPED_TRACE(pharmacy);
        reports::CallLog::clear();
        // Both logs are reset on each pass so that the single Activity read below is this pass's
        // print.
        db().execute(QStringLiteral("DELETE FROM BUILD_FILE.tbBuildLogUserUpdate"));
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'"));
        std::unique_ptr<supplies::RequestStatusWidget> f;
        if (pharmacy)
            f = std::make_unique<frmPHStatus>();
        else
            f = std::make_unique<frmCSRStatus>();
        f->load();
        // Only today's pending rows are listed: 7041 and 7045 for pharmacy, or 7042 and 7046 for
        // supplies. 7043 and 7044 are two days old and not pending.
        ASSERT_EQ(f->lines().size(), 2);   // the pending ones of both patients
        // Printing with no line chosen must open no report.
        f->btnPrint_Click();   // no line chosen: nothing
        EXPECT_EQ(reports::CallLog::lastOpen(), nullptr);
        const QString pdf = dir.filePath(pharmacy ? "ph.pdf" : "cs.pdf");
        // The PDF written to this path is read back by pdfText below.
        viewerToPdf(ui, pdf);
        f->choose(f->lines().row(0).idNum == " 240001" ? 0 : 1);
        f->btnPrint_Click();
        // The Activity text says PHARMACY on both lists.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Activity FROM BUILD_FILE.tbBuildLogUserUpdate")).toString(),
                  "PRINT PHARMACY REQUEST 240001");
        ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
        EXPECT_TRUE(reports::CallLog::lastOpen()->file.endsWith(pharmacy ? "PharmacyRequestByPatient.RPT" : "CSRRequestByPatient.RPT",
                                                                Qt::CaseInsensitive));
        const QVariantList v = reports::CallLog::lastOpen()->values;
        // Four values are passed, and the first three are checked here.
        ASSERT_EQ(v.size(), 4);
        EXPECT_EQ(v[0].toString(), " 240001");
        EXPECT_EQ(v[1].toString(), "ST. LUKE HOSPITAL");
        EXPECT_EQ(v[2].toString(), "1 MAIN ST.");
        ASSERT_NE(reports::CallLog::lastShow(), nullptr);
        EXPECT_EQ(reports::CallLog::lastShow()->caption, pharmacy ? "Pharmacy Request" : "CSR Request");
        // The trail names the pharmacy form on the supplies pass too.
        EXPECT_EQ(trail(), "Open Pharmacy Request Status Form; Click Print by Patient; ");
        const QString text = pdfText(pdf);
        const QStringList shown = pharmacy ? QStringList{"PHARMACY REQUESTS OF THE PATIENT", "7041", "PENDING", "7043", "REVOKED"}
                                           : QStringList{"SUPPLY REQUESTS OF THE PATIENT", "7042", "PENDING", "7044", "PROCESSED"};
        for (const QString& t : shown + QStringList{"ST. LUKE HOSPITAL", "1 MAIN ST.", "Adm. No.:", "DELA CRUZ, JUAN P",
                                                     "VENTOLIN"})
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << " not printed:\n" << text.toStdString();
        // The other patient's requests and the other kind's requests must not appear in the
        // printed text.
        for (const QString& t : pharmacy ? QStringList{"7042", "7044", "7045", "7046"} : QStringList{"7041", "7043", "7045", "7046"})
            EXPECT_FALSE(text.contains(t)) << t.toStdString() << " printed";
    }
}

// The TEST_P cases above run only through this instantiation.
ORVAN_BOTH_BACKENDS(RequestStatusTest);

} // namespace
} // namespace orvan::test
