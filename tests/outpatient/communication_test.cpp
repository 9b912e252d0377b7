// The nurse communication inbox: its list, Process into the request forms,
// Print, Recognize and Revoke, against a real database.
#include "InboxFixture.h"
#include "SaveFaults.h"
#include "outpatient/NurseInbox.h"
#include "outpatient/frmCommunication.h"
#include "outpatient/frmOutRequest.h"
#include "platform/widgets/FlexGrid.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestBase.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Tavorn.h"
#include "requests/frmSearchAsker.h"

#include <QPushButton>

namespace orvan::test {
namespace {

// Fixture for the nurse communication inbox: open() shows it as the main window does, and choose()
// enters a cell of a list row, which makes that row the current one.
class CommunicationTest : public InboxTest {
protected:
    // The inbox as the main window opens it.
    frmCommunication& open() {
        // Looks the default instance up again after processing events instead of keeping a
        // reference from before; tests where the inbox may close at once check hasDefault()
        // instead.
        frmCommunication::Default().showModeless();
        QApplication::processEvents();
        return frmCommunication::Default();
    }
    // Enters column 3 of the row; the grid then moves the cursor to column 0, as the list test
    // checks.
    void choose(frmCommunication& f, int row) { f.mfgrdPatient->setCurrentCell(row, 3); }
};

// A cell's colour or font as the grid paints it.
QVariant cellLook(ui::FlexGrid* g, int row, int col, int role) { return g->model()->index(row, col).data(role); }
// The grid may hold a background as a brush or as a colour; both yield a QColor, and an empty
// value yields an invalid one, which is how a plain cell shows.
QColor colourOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QBrush) return v.value<QBrush>().color();
    return v.value<QColor>();
}
// The background colour a cell paints with, invalid when the cell has none.
QColor back(ui::FlexGrid* g, int row, int col) { return colourOf(cellLook(g, row, col, Qt::BackgroundRole)); }

// Only a charged ("X") row waits, so opening finds nothing and the inbox closes itself at once,
// with no message and with both its open and exit in the trail.
TEST_P(CommunicationTest, NothingPendingOpensAndClosesWithoutAMessage) {
    addWaiting({.status = QStringLiteral("X")});
    open();
    QApplication::processEvents();
    EXPECT_FALSE(frmCommunication::hasDefault() && frmCommunication::Default().isVisible());
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(trail(), QStringLiteral("Open Communication File Form; Exit Communication File Form; "));
}

// Five waiting rows give three list rows plus the header: 9001 and 9002 share patient 240001 and
// order NEB and make one row, and the "X" row is left out. The checks expect 9003's out-patient
// row second and the highlighted O2 row third.
TEST_P(CommunicationTest, OneRowPerPatientAndOrderWithItsMarksAndColours) {
    addWaiting({.order = QStringLiteral("NEB"), .requestNum = QStringLiteral("9001")});
    addWaiting({.order = QStringLiteral("NEB"), .requestNum = QStringLiteral("9002"), .item = QStringLiteral("CPT"), .minute = 1});
    addWaiting({.idNum = QStringLiteral("O77001"), .hospNum = QStringLiteral("H200"), .type = QStringLiteral("O"),
                .order = QStringLiteral("ABG"), .requestNum = QStringLiteral("9003"), .printStatus = QStringLiteral("P"),
                .minute = 2});
    addWaiting({.order = QStringLiteral("O2"), .requestNum = QStringLiteral("9004"), .printStatus = QStringLiteral("P"),
                .highlight = QStringLiteral("Y"), .minute = 3});
    addWaiting({.order = QStringLiteral("CPT"), .status = QStringLiteral("X"), .minute = 4});   // charged already
    frmCommunication& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Communication File"));
    // Recognize stays hidden at ZOKEL, and Process is disabled until a cell is entered.
    EXPECT_FALSE(f.cmdRecognize->isVisible());
    EXPECT_FALSE(f.cmdChoose->isEnabled());
    ASSERT_EQ(f.mfgrdPatient->Rows(), 4);
    ASSERT_EQ(f.mfgrdPatient->Cols(), 14);
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(0, 0), QStringLiteral("IdNum"));
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(0, 13), QStringLiteral("Highlight"));
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(1, 1), QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(1, 10), QStringLiteral("R9001"));
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(2, 0), QStringLiteral("O77001"));
    // Column 1, the name, is about 3400 wide, give or take 15; columns 8 and 12 are hidden at zero
    // width.
    EXPECT_NEAR(f.mfgrdPatient->ColWidth(1), 3400, 15);
    EXPECT_EQ(f.mfgrdPatient->ColWidth(8), 0);
    EXPECT_EQ(f.mfgrdPatient->ColWidth(12), 0);
    // Plain, printed, printed and highlighted.
    EXPECT_FALSE(back(f.mfgrdPatient, 1, 4).isValid());
    EXPECT_EQ(back(f.mfgrdPatient, 2, 4), frmCommunication::kPrintedColor);
    EXPECT_FALSE(cellLook(f.mfgrdPatient, 2, 4, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(back(f.mfgrdPatient, 3, 0), frmCommunication::kHighlightColor);
    EXPECT_EQ(back(f.mfgrdPatient, 3, 13), frmCommunication::kHighlightColor);
    EXPECT_EQ(colourOf(cellLook(f.mfgrdPatient, 3, 1, Qt::ForegroundRole)), QColor(255, 0, 0));
    EXPECT_TRUE(cellLook(f.mfgrdPatient, 3, 1, Qt::FontRole).value<QFont>().bold());
    // Entering a cell takes the row from column 0 and enables Process.
    choose(f, 2);
    EXPECT_EQ(f.mfgrdPatient->Col(), 0);
    EXPECT_TRUE(f.cmdChoose->isEnabled());
}

// Process hands the nurse's request to the patient's request form.
TEST_P(CommunicationTest, ProcessOpensTheRequestFormOfThePatientPrefilled) {
    struct Case {
        const char* name;
        const char* site;
        Waiting row;
        const char* form;           // nullptr: nothing opens
        const char* reference;
    };
    const Case cases[] = {
        {"in-patient", "ZOKEL", {.refNum = QStringLiteral("R9001 ")}, "frmRequest", "R9001 "},
        {"in-patient at KWE", "KWE", {.refNum = QStringLiteral(" R9001 ")}, "frmRequest", " R9001 "},
        {"out-patient", "ZOKEL",
         {.idNum = QStringLiteral("O77001 "), .hospNum = QStringLiteral("H200"), .type = QStringLiteral("O")},
         "frmOutRequest", "R9001"},
        {"admission not found", "ZOKEL", {.idNum = QStringLiteral("999999")}, nullptr, ""},
        {"visit not found", "ZOKEL", {.idNum = QStringLiteral("O99999"), .type = QStringLiteral("O")}, nullptr, ""},
        {"type neither I nor O", "ZOKEL", {.type = QStringLiteral("W")}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'"));
        modGlobals.gstrClientName = QString::fromLatin1(c.site);
        addWaiting(c.row);
        ui.clear();
        frmCommunication& f = open();
        choose(f, 1);
        f.cmdChoose->click();
        QApplication::processEvents();
        // Nothing opened: the inbox is the only modeless form, still visible, and the trail has
        // the click but no exit.
        if (!c.form) {
            EXPECT_EQ(ui.modelessForms(), QStringList{QStringLiteral("frmCommunication")});
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(trail(), QStringLiteral("Open Communication File Form; Click Choose; "));
            f.close();
            continue;
        }
        // The opened form joins the inbox in the modeless list while the inbox itself is no longer
        // visible; its exit is logged before the click.
        EXPECT_EQ(ui.modelessForms(), (QStringList{QStringLiteral("frmCommunication"), QString::fromLatin1(c.form)}));
        EXPECT_FALSE(frmCommunication::hasDefault() && frmCommunication::Default().isVisible());
        EXPECT_TRUE(trail().endsWith(QStringLiteral("Exit Communication File Form; Click Choose; "))) << trail().toStdString();
        if (QLatin1String(c.form) == QLatin1String("frmRequest")) {
            // The in-patient form gets the admission, type "I", no cash basis, the
            // nurse-communication flag, and the requesting nurse and remarks of the waiting row.
            frmRequest& r = frmRequest::Default();
            EXPECT_EQ(r.PatIdNum, QStringLiteral("240001"));
            EXPECT_FALSE(r.CashBasis);
            EXPECT_EQ(r.PatientType, QStringLiteral("I"));
            EXPECT_TRUE(r.NurseCommnunication);
            EXPECT_EQ(r.RequestingNurse, QStringLiteral("RN CORA VILLAR"));
            EXPECT_EQ(r.NursingRemarks, QStringLiteral("STAT PLEASE"));
            EXPECT_EQ(r.RefNurseReq, QString::fromLatin1(c.reference));
            EXPECT_TRUE(r.isVisible());
            EXPECT_FALSE(r.isModal());
            // The reference handed over is the one the form's prefill looks
            // the request up by: the nurse's exam fills the first row.
            EXPECT_EQ(r.grid().row(1).code.trimmed(), QStringLiteral("NEB"));
            EXPECT_EQ(r.mstrNurseRequestNum.value(1), QStringLiteral("9001"));
            r.close();
        } else {
            // The out-patient form gets the trimmed ID, no cash basis and the same nurse fields
            // and flag.
            frmOutRequest& o = frmOutRequest::Default();
            EXPECT_EQ(o.IdNumber, QStringLiteral("O77001"));
            EXPECT_FALSE(o.CashBasis);
            EXPECT_EQ(o.RequestingNurse, QStringLiteral("RN CORA VILLAR"));
            EXPECT_EQ(o.NursingRemarks, QStringLiteral("STAT PLEASE"));
            EXPECT_EQ(o.RefNurseReq, QString::fromLatin1(c.reference));
            EXPECT_TRUE(o.NurseCommnunication);
            EXPECT_TRUE(o.isVisible());
            o.close();
        }
        QApplication::processEvents();
    }
}

// An in-patient form already open for another patient (250000) keeps that patient when Process is
// clicked, and the inbox stays open with no exit in the trail.
TEST_P(CommunicationTest, AnOpenRequestFormComesForwardUntouchedAndTheInboxStays) {
    addWaiting({});
    frmRequest& r = frmRequest::Default();
    r.PatIdNum = QStringLiteral("250000");
    r.showModeless();
    frmCommunication& f = open();
    choose(f, 1);
    f.cmdChoose->click();
    EXPECT_EQ(frmRequest::Default().PatIdNum, QStringLiteral("250000"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Open Communication File Form; Click Choose; ")));
}

// At KWE, order "00" marks another doctor's order. The two "00" rows for 240001 make one list row,
// so three waiting rows give two list rows and a pending count of 3.
TEST_P(CommunicationTest, AtKweAnotherDoctorsOrderIsRecognisedNotProcessed) {
    modGlobals.gstrClientName = QStringLiteral("KWE");
    addWaiting({.order = QStringLiteral("00"), .requestNum = QStringLiteral("9001"), .refNum = QStringLiteral("K-1")});
    addWaiting({.order = QStringLiteral("00"), .requestNum = QStringLiteral("9002"), .minute = 1});
    addWaiting({.order = QStringLiteral("NEB"), .requestNum = QStringLiteral("9003"), .minute = 2});
    EXPECT_EQ(pendingCount(), 3);
    frmCommunication& f = open();
    EXPECT_TRUE(f.cmdRecognize->isVisible());
    ASSERT_EQ(f.mfgrdPatient->Rows(), 3);
    // The NEB row: Recognize refuses.
    choose(f, 2);
    f.cmdRecognize->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("You Are Not Allowed To Use This Option"));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Exclamation);
    // The "00" row: Process refuses and logs nothing.
    ui.clear();
    const QString before = trail();
    choose(f, 1);
    f.cmdChoose->click();
    EXPECT_EQ(ui.lastText(), QStringLiteral("ATTENTION: OTHER DOCTOR'S REQUEST/ORDER. Please Use Recognize Button."));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Exclamation);
    EXPECT_EQ(trail(), before);
    // Recognize prints it and takes it off the list and the pending count.
    ui.clear();
    f.cmdRecognize->click();
    ASSERT_TRUE(ui.messages().isEmpty()) << ui.lastText().toStdString();
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(reports::CallLog::lastOpen()->file.endsWith(QStringLiteral("OrvanNurseRequestForm_Recognize.rpt")));
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Nurse Request Form"));
    EXPECT_EQ(stationStatuses(), (QStringList{QStringLiteral("240001/00/A/P"), QStringLiteral("240001/00/A/P"),
                                              QStringLiteral("240001/NEB//")}));
    EXPECT_TRUE(audits().isEmpty());
    EXPECT_EQ(userUpdates(), QStringList{QStringLiteral("0001|ZQ|PRINT COMM.REQUEST FORM 240001")});
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Print Request; ")));
    EXPECT_EQ(pendingCount(), 1);
    ASSERT_EQ(f.mfgrdPatient->Rows(), 2);
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(1, 9), QStringLiteral("NEB"));
}

// Print on the first row opens the nurse request form report on CLINICAL_AREA with nine values in
// order: the ID as stored, padding kept, the hospital's name and address, the patient's name, the
// reference, "301", the list's column 5 as shown, the nurse as stored and the employee's name.
TEST_P(CommunicationTest, PrintMarksThePatientSendsTrimmedValuesAndReportsTheRowAsShown) {
    addWaiting({.idNum = QStringLiteral("240001  "), .refNum = QStringLiteral("R-7"), .nurse = QStringLiteral("RN TAN ")});
    addWaiting({.idNum = QStringLiteral("O77001"), .hospNum = QStringLiteral("H200"), .type = QStringLiteral("O"),
                .order = QStringLiteral("ABG"), .minute = 5});
    frmCommunication& f = open();
    choose(f, 1);
    f.cmdPrint->click();
    ASSERT_TRUE(ui.messages().isEmpty()) << ui.lastText().toStdString();
    ASSERT_NE(reports::CallLog::lastOpen(), nullptr);
    EXPECT_TRUE(reports::CallLog::lastOpen()->file.endsWith(QStringLiteral("OrvanNurseRequestForm.rpt")));
    EXPECT_EQ(reports::CallLog::lastOpen()->database, QStringLiteral("CLINICAL_AREA"));
    const QVariantList values = reports::CallLog::lastOpen()->values;
    ASSERT_EQ(values.size(), 9);
    EXPECT_EQ(values[0], QStringLiteral("240001  "));
    EXPECT_EQ(values[1], QStringLiteral("TEST GENERAL HOSPITAL"));
    EXPECT_EQ(values[2], QStringLiteral("1 HOSPITAL ROAD"));
    EXPECT_EQ(values[3], QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    EXPECT_EQ(values[4], QStringLiteral("R-7"));
    EXPECT_EQ(values[5], QStringLiteral("301"));
    EXPECT_EQ(values[6], f.list().row(0).text(5));
    EXPECT_EQ(values[7], QStringLiteral("RN TAN "));
    EXPECT_EQ(values[8], employeeName());
    EXPECT_EQ(reports::CallLog::lastShow()->caption, QStringLiteral("Nurse Request Form"));
    // The report is shown without its group tree and is not sent straight to the printer.
    EXPECT_FALSE(reports::CallLog::lastShow()->groupTree);
    EXPECT_FALSE(reports::CallLog::lastShow()->directPrint);
    // Printing writes one audit naming the patient and one log line naming the admission, and ends
    // the trail with the click.
    EXPECT_EQ(audits(), QStringList{QStringLiteral("ZQ|0001|Print Communication Request for Patient : DELA CRUZ, JUAN SANTOS; ")});
    EXPECT_EQ(userUpdates(), QStringList{QStringLiteral("0001|ZQ|PRINT COMM.REQUEST FORM 240001")});
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Click Print Request; ")));

    // The out-patient's row: printed, and the reloaded list shows it so.
    choose(f, 2);
    // Printing the out-patient row reloads the list, where that row now shows "P" in hidden column
    // 12 and the printed colour; printing takes nothing off the pending count of 2.
    f.cmdPrint->click();
    ASSERT_EQ(f.mfgrdPatient->Rows(), 3);
    EXPECT_EQ(f.mfgrdPatient->TextMatrix(2, 12), QStringLiteral("P"));
    EXPECT_EQ(back(f.mfgrdPatient, 2, 1), frmCommunication::kPrintedColor);
    EXPECT_EQ(pendingCount(), 2);
}

// The wards write the admission padded or not: Print, Recognize and Revoke
// reach the patient's waiting rows from the value the list shows, however
// the ward wrote it.
TEST_P(CommunicationTest, TheMarksReachAnAdmissionPaddedOrNot) {
    // Uses NurseInbox directly on the test connection. For each spelling of the admission, three
    // rows wait (a plain one, a "00" and an ABG), and the value the list shows is handed to all
    // three saves.
    outpatient::NurseInbox inbox(db());
    for (const QString& id : {QStringLiteral("240001"), QStringLiteral("240001   "), QStringLiteral(" 240001 ")}) {
        SCOPED_TRACE(id.toStdString());
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        addWaiting({.idNum = id});
        addWaiting({.idNum = id, .order = QStringLiteral("00"), .requestNum = QStringLiteral("9002"), .minute = 1});
        addWaiting({.idNum = id, .order = QStringLiteral("ABG"), .requestNum = QStringLiteral("9003"), .minute = 2});
        const QString shown = inbox.load().rows.front().text(0);
        inbox.savePrinted(shown);
        inbox.savePrintedRecognize(shown);
        EXPECT_EQ(inbox.revoke(QStringLiteral("ABG"), shown, QStringLiteral("0001")), outpatient::RevokeOutcome::Revoked);
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT COALESCE(RecordStatus, '') AS s, COALESCE(PrintStatus, '') AS p FROM STATION.tbNurseCommunicationFile "
            "ORDER BY CommID"));
        QStringList marks;
        for (int r = 0; r < rs.recordCount(); ++r)
            marks << rs.text(r, QStringLiteral("s")) + u'/' + rs.text(r, QStringLiteral("p"));
        // The plain row ends printed only, the "00" row recognised and printed, and the ABG row
        // revoked and printed, however the admission was padded.
        EXPECT_EQ(marks, (QStringList{QStringLiteral("/P"), QStringLiteral("A/P"), QStringLiteral("R/P")}));
    }
}

// Each case answers the confirmation, may mark the rows charged after the list was read, or fails
// statement 2 or 3 of the revoke. Both NEB rows change together or not at all, and the question
// with the Question icon always comes first.
TEST_P(CommunicationTest, RevokeInOneTransactionOrNotAtAll) {
    struct Case {
        const char* name;
        ui::Answer answer;
        bool chargedElsewhere;
        int failAt;                 // statement of the revoke that fails; 0: none
        QString message;
        QStringList statuses;
        bool audited;
        bool windowOpen;
    };
    const QString ok = QStringLiteral("Nurse Request Successfully Revoked");
    const Case cases[] = {
        {"yes", ui::Answer::Yes, false, 0, ok, {QStringLiteral("240001/NEB/R/"), QStringLiteral("240001/NEB/R/")}, true, false},
        {"no", ui::Answer::No, false, 0, QString(), {QStringLiteral("240001/NEB//"), QStringLiteral("240001/NEB//")}, false, true},
        {"charged meanwhile", ui::Answer::Yes, true, 0,
         QStringLiteral("Nothing was revoked: the request is no longer pending."),
         {QStringLiteral("240001/NEB/X/"), QStringLiteral("240001/NEB/X/")}, false, false},
        {"fault at the audit row", ui::Answer::Yes, false, 2, QString(),
         {QStringLiteral("240001/NEB//"), QStringLiteral("240001/NEB//")}, false, true},
        {"fault at the log line", ui::Answer::Yes, false, 3, QString(),
         {QStringLiteral("240001/NEB//"), QStringLiteral("240001/NEB//")}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"STATION.tbNurseCommunicationFile", "CLINICAL_AREA.tbVEK_UserLogs", "BUILD_FILE.tbBuildLogUserUpdate"})
            db().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        addWaiting({.requestNum = QStringLiteral("9001")});
        addWaiting({.requestNum = QStringLiteral("9002"), .item = QStringLiteral("CPT"), .minute = 1});
        ui.clear();
        frmCommunication& f = open();
        choose(f, 1);
        if (c.chargedElsewhere)
            db().execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X'"));
        // The recorder gives the case's answer to the confirmation; the fault is armed only after
        // the list has loaded, so the statement count runs from the click.
        ui.answer(c.answer);
        if (c.failAt) db().failNthStatement(c.failAt);
        f.cmdRevoke->click();
        QApplication::processEvents();
        ASSERT_GE(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Are you sure to revoke?"));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Question);
        // A fault shows a critical warning ending in the IT notice; No shows nothing after the
        // question; otherwise the second message is the case's own, with the information icon.
        if (c.failAt) {
            ASSERT_EQ(ui.messages().size(), 2);
            EXPECT_TRUE(ui.lastText().endsWith(QStringLiteral("\r\n\r\nPlease notify the IT department.")));
            EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Warning"));
            EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
        } else if (c.message.isEmpty()) {
            EXPECT_EQ(ui.messages().size(), 1);
        } else {
            ASSERT_EQ(ui.messages().size(), 2);
            EXPECT_EQ(ui.lastText(), c.message);
            EXPECT_EQ(ui.messages().back().icon, ui::Icon::Information);
        }
        // Only Yes without a fault revokes both rows and writes one audit and one log line;
        // "charged meanwhile" leaves the rows at "X" and writes neither.
        EXPECT_EQ(stationStatuses(), c.statuses);
        EXPECT_EQ(audits(), c.audited ? QStringList{QStringLiteral("ZQ|0001|Revoke Communication Request : 240001( NEB ) ")}
                                      : QStringList{});
        EXPECT_EQ(userUpdates(), c.audited ? QStringList{QStringLiteral("0001|ZQ|REVOKE COMM.REQUEST FORM 240001")}
                                           : QStringList{});
        // The trail gets the click for every Yes without a fault, including the one that revoked
        // nothing.
        EXPECT_EQ(trail().contains(QStringLiteral("Click Revoke; ")), c.answer == ui::Answer::Yes && !c.failAt);
        // The window closes after a completed Yes and stays open after No or a fault; it is closed
        // here so that the next case opens it fresh.
        const bool open = frmCommunication::hasDefault() && frmCommunication::Default().isVisible();
        EXPECT_EQ(open, c.windowOpen);
        if (open) frmCommunication::Default().close();
        QApplication::processEvents();
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'"));
    }
}

// The inbox's printed marks and each of the revoke's three statements,
// failed in turn: every table of every database stays as it was.
TEST_P(CommunicationTest, TheInboxSavesAreAllOrNothing) {
    addWaiting({.requestNum = QStringLiteral("9001")});
    addWaiting({.requestNum = QStringLiteral("9002"), .item = QStringLiteral("CPT"), .minute = 1});
    addWaiting({.idNum = QStringLiteral("240002"), .order = QStringLiteral("CPT"), .requestNum = QStringLiteral("9003")});
    outpatient::NurseInbox inbox(db());
    // failEachStatement runs the closure with each statement failed in turn; the revoke's closure
    // throws on any outcome but Revoked, so a refusal counts as a failure, and the count returned
    // for the revoke is 3. The final statuses are those of one complete run of each: 240001's rows
    // printed, 240002's CPT revoked.
    EXPECT_GT(failEachStatement(db(), [&] { inbox.savePrinted(QStringLiteral("240001")); }), 0);
    EXPECT_EQ(failEachStatement(db(), [&] {
                  if (inbox.revoke(QStringLiteral("CPT"), QStringLiteral("240002"), QStringLiteral("0001")) !=
                      outpatient::RevokeOutcome::Revoked)
                      throw db::DbError(QStringLiteral("not revoked"));
              }),
              3);
    EXPECT_EQ(stationStatuses(), (QStringList{"240001/NEB//P", "240001/NEB//P", "240002/CPT/R/"}));
}

TEST_P(CommunicationTest, AFailingListSaysSoAndTheWindowStaysUsable) {
    addWaiting({});
    frmCommunication& f = open();
    ui.clear();
    // The list is read again with its first statement failing: one warning ending in the IT
    // notice, while the window stays up and the grid keeps the header and the row it showed.
    db().failNthStatement(1);
    f.LoadCommunicationList();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.lastText().endsWith(QStringLiteral("\r\n\r\nPlease notify the IT department.")));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Warning"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.mfgrdPatient->Rows(), 2);
}

// A ward request processed from the inbox, priced and saved in the form it
// opens: the station rows charged ("X") with the slip number, the inbox
// without it, the main window's pending count down by one.
TEST_P(CommunicationTest, AProcessedRequestSavedLeavesTheInboxAndTheCount) {
    // Installs the code search, drug and code asker that the request forms use; Restore uninstalls
    // the asker in its destructor, so an ASSERT that returns early still leaves none installed.
    modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
    modGlobals.gobjCodeSearch->Connection = &db();
    modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
    modGlobals.gobjDrug->InitConnect(&db());
    requests::SearchAsker asker;   // as start-up installs it
    requests::CodeAsker::install(&asker);
    struct Restore {
        ~Restore() { requests::CodeAsker::install(nullptr); }
    } restore;
    struct Case {
        const char* name;
        Waiting row;
        const char* form;
    };
    // An in-patient ABG row opens frmRequest and an out-patient NEB row opens frmOutRequest; each
    // gets a log-book row for doctor D001 at 350, and the opened form's doctor box is expected to
    // show D001.
    const Case cases[] = {
        {"in-patient", {.order = QStringLiteral("ABG"), .refNum = QStringLiteral("9001"), .item = QStringLiteral("ABG")}, "frmRequest"},
        {"out-patient",
         {.idNum = QStringLiteral("O77001"), .hospNum = QStringLiteral("H200"), .type = QStringLiteral("O"),
          .order = QStringLiteral("NEB"), .requestNum = QStringLiteral("9002"), .refNum = QStringLiteral("9002")},
         "frmOutRequest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addWaiting(c.row);
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, ItemID, Quantity, "
                                    "Amount, DoctorID, RequestNum) VALUES (?, ?, ?, 'ZQ', ?, 1, 350, 'D001', ?)"),
                     {c.row.idNum, c.row.hospNum, c.row.type, c.row.item, c.row.requestNum});
        const int pending = pendingCount();
        ui.clear();
        frmCommunication& f = open();
        // Finds the row of this case's patient by the trimmed ID in column 0; 0 left means the
        // patient is not listed.
        int row = 0;
        for (int r = 1; r < f.mfgrdPatient->Rows(); ++r)
            if (f.mfgrdPatient->TextMatrix(r, 0).trimmed() == c.row.idNum) row = r;
        ASSERT_GT(row, 0);
        choose(f, row);
        f.cmdChoose->click();
        QApplication::processEvents();
        // The conditional needs one type, so the in-patient form is cast to the shared base that
        // the out-patient form also converts to.
        frmRequestBase& r = QLatin1String(c.form) == QLatin1String("frmRequest") ? static_cast<frmRequestBase&>(frmRequest::Default())
                                                                                   : frmOutRequest::Default();
        ASSERT_TRUE(r.isVisible());
        ASSERT_EQ(r.grid().row(1).code.trimmed(), c.row.item);
        EXPECT_EQ(r.txtDoctorID->text(), QStringLiteral("D001"));
        // Saving fills mstrChargeSlipNo; an empty one means the save refused, and the recorded
        // messages say why.
        r.cmdSave_Click();
        const QString slip = r.mstrChargeSlipNo;
        ASSERT_FALSE(slip.isEmpty()) << ui.texts().join(u'|').toStdString();
        // The save charges the inbox row, stamps it with the slip number, charges the log-book row
        // and lowers the pending count by one.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RecordStatus FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ?"),
                              {c.row.requestNum}).toString(), QStringLiteral("X"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT ReferenceNum FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ?"),
                              {c.row.requestNum}).toString(), slip);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RecordStatus FROM STATION.tbNurseLogBook WHERE RequestNum = ?"),
                              {c.row.requestNum}).toString(), QStringLiteral("X"));
        EXPECT_EQ(pendingCount(), pending - 1);
        QApplication::processEvents();
        // Opened again, the inbox has nothing of it.
        frmCommunication& again = open();
        for (int i = 1; i < again.mfgrdPatient->Rows(); ++i)
            EXPECT_NE(again.mfgrdPatient->TextMatrix(i, 10).trimmed(), c.row.refNum);
        if (frmCommunication::hasDefault()) frmCommunication::Default().close();
        QApplication::processEvents();
    }
}

// The inbox opened beside the out-patient form that a Process opened: a save
// there charges the request, and coming back to the inbox reads the list
// again, so the request is gone and, the list empty, the window closes.
TEST_P(CommunicationTest, ComingBackAfterAChargeBesideItReadsTheListAgain) {
    modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
    modGlobals.gobjCodeSearch->Connection = &db();
    const Waiting w{.idNum = QStringLiteral("O77001"), .hospNum = QStringLiteral("H200"), .type = QStringLiteral("O"),
                    .order = QStringLiteral("NEB"), .requestNum = QStringLiteral("9002"), .refNum = QStringLiteral("9002")};
    addWaiting(w);
    db().execute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, HospNum, PatientType, RevenueID, ItemID, Quantity, "
                                "Amount, DoctorID, RequestNum) VALUES ('O77001', 'H200', 'O', 'ZQ', 'NEB', 1, 350, 'D001', '9002')"));
    // Process opens the out-patient form; opening the inbox again puts it beside that form with
    // the one request still listed.
    frmCommunication& first = open();
    choose(first, 1);
    first.cmdChoose->click();
    QApplication::processEvents();
    frmOutRequest& form = frmOutRequest::Default();
    ASSERT_TRUE(form.isVisible());
    frmCommunication& inbox = open();   // opened again beside the form
    ASSERT_TRUE(inbox.isVisible());
    ASSERT_EQ(inbox.list().size(), 1);
    // The save charges the request while the inbox stays open with its old list.
    form.cmdSave_Click();
    ASSERT_FALSE(form.mstrChargeSlipNo.isEmpty()) << ui.texts().join(u'|').toStdString();
    QApplication::processEvents();
    // A deactivate followed by an activate, as when the user comes back from the form, makes the
    // inbox read its list again; finding it empty, the inbox closes.
    QEvent off(QEvent::WindowDeactivate);
    QApplication::sendEvent(&inbox, &off);
    QEvent on(QEvent::WindowActivate);
    QApplication::sendEvent(&inbox, &on);
    QApplication::processEvents();
    EXPECT_FALSE(frmCommunication::hasDefault() && frmCommunication::Default().isVisible())
        << "the charged request left the list, which closed";
}

// Instantiates every TEST_P of this fixture once per database backend.
ORVAN_BOTH_BACKENDS(CommunicationTest);

} // namespace
} // namespace orvan::test
