// The discharge-notice list, the pending-request refusal and the clearance
// with its logs, on both backends.
#include "DischargeFixture.h"
#include "FailureLog.h"
#include "GridFit.h"
#include "HostileText.h"
#include "MasterNames.h"
#include "WindowFit.h"
#include "WindowKeys.h"
#include "patients/DischargeClearance.h"
#include "patients/frmClearPatient.h"
#include "patients/frmDischargeNotice.h"
#include "core/AdminSettings.h"
#include "core/frmPassCode.h"
#include "patients/modMain_Discharge.h"
#include "platform/agent/AgentControl.h"
#include "platform/agent/Character.h"
#include "platform/database/DbError.h"
#include "platform/suite/Tavorn.h"
#include "platform/widgets/BoxColumns.h"
#include "shell/frmMainMenu.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextCursor>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace orvan;
using orvan::patients::DischargeClearance;
using orvan::test::DischargeTest;

namespace {

// Sends press then release synchronously, as one typed key would.
void pressKey(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// An ASCII character sends its upper-cased code as the key, which equals Qt's key code. Any other
// character sends key 0 and carries only its text.
void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text)
        pressKey(w, ch.unicode() < 128 ? int(ch.toUpper().unicode()) : 0, QString(ch));
}

// Waits ms milliseconds while processing events in slices of at most 10 ms, so timers fire in real
// time during the wait.
void spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The texts of every column of one top-level row, for whole-row comparisons.
QStringList rowTexts(const QTreeWidget* list, int row) {
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c)
        out << list->topLevelItem(row)->text(c);
    return out;
}

} // namespace

// --- the notice list --------------------------------------------------------------

TEST_P(DischargeTest, NoticeListShowsOpenNoticesAndClearedOnesOfPatientsStillAdmitted) {
    addStandardPatient();
    addPerson(QStringLiteral("00100002"), QStringLiteral("O'BRIEN"), QStringLiteral("ANA"));   // no middle name
    addAdmission(QStringLiteral("240002"), QStringLiteral("00100002"), QStringLiteral("ICU-1"), kAdmitted);
    addPerson(QStringLiteral("00100003"), QStringLiteral("REYES"), QStringLiteral("LUZ"), QStringLiteral("G"));
    // The trailing true gives these admissions the state the notes below call gone home.
    addAdmission(QStringLiteral("240003"), QStringLiteral("00100003"), QStringLiteral("301"), kAdmitted, true);
    addPerson(QStringLiteral("00100004"), QStringLiteral("TAN"), QStringLiteral("LEO"), QStringLiteral("K"));
    addAdmission(QStringLiteral("240004"), QStringLiteral("00100004"), QStringLiteral("302"), kAdmitted, true);

    // 240001 open; 240002 cleared, still admitted; 240003 cleared and gone
    // home (left out); 240004 open although gone home; 240009 no admission.
    addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN CORA VILLAR"), kNoticed});
    Notice cleared{QStringLiteral("240002"), QStringLiteral("00100002"), QStringLiteral("RN BENJIE TAN"),
                   kNoticed.addSecs(-3600)};
    cleared.clearDate = kCleared;
    cleared.clearedBy = QStringLiteral("0001");
    addNotice(cleared);
    Notice gone{QStringLiteral("240003"), QStringLiteral("00100003"), QStringLiteral("RN X"), kNoticed.addDays(-5)};
    gone.clearDate = kCleared.addDays(-5);
    gone.clearedBy = QStringLiteral("0001");
    addNotice(gone);
    addNotice({QStringLiteral("240004"), QStringLiteral("00100004"), QStringLiteral("RN Y"),
               QDateTime(QDate(2024, 3, 6), QTime(0, 0))});
    // A notice with no admission and no time: the name and time columns come out empty, and it
    // sorts last.
    Notice orphan{QStringLiteral("240009"), QStringLiteral("00100009"), QStringLiteral("RN Z"), QDateTime()};
    orphan.room = QStringLiteral("ER");
    addNotice(orphan);

    frmDischargeNotice list;
    list.show();
    const QTreeWidget* lv = list.lvwRequest;
    ASSERT_EQ(lv->columnCount(), 5);
    QStringList headers;
    for (int c = 0; c < 5; ++c)
        headers << lv->headerItem()->text(c);
    EXPECT_EQ(headers, QStringList({"Patient", "Room", "Adm. #", "Discharge Nurse", "Notice Time"}));
    // The design's widths at the least: a column widens to hold its texts.
    EXPECT_GE(lv->columnWidth(0), ui::tw(3000));
    EXPECT_GE(lv->columnWidth(4), ui::tw(2100));

    // In the procedure's order: by notice time, a notice without one last.
    ASSERT_EQ(lv->topLevelItemCount(), 4);
    // A notice at midnight shows its date only, 03/06/2024, while the others show date and time.
    EXPECT_EQ(rowTexts(lv, 0), QStringList({"TAN, LEO K", "302", "240004", "RN Y", "03/06/2024"}));
    EXPECT_EQ(rowTexts(lv, 1), QStringList({"O'BRIEN, ANA", "ICU-1", "240002", "RN BENJIE TAN", "03/07/2024 01:00:00 PM"}));
    EXPECT_EQ(rowTexts(lv, 2),
              QStringList({"DELA CRUZ, JUAN SANTOS", "WARD-3", "240001", "RN CORA VILLAR", "03/07/2024 02:00:00 PM"}));
    // The orphan shows only the room, admission number and nurse stored on the notice.
    EXPECT_EQ(rowTexts(lv, 3), QStringList({"", "ER", "240009", "RN Z", ""}));
    orvan::test::expectGridFits(*lv);
    QStringList icons;
    for (int r = 0; r < 4; ++r)
        icons << lv->topLevelItem(r)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(icons, QStringList({"Uncheck", "Check", "Uncheck", "Uncheck"}));
    // Both icon pictures are loaded, even though no row of the empty case uses them.
    EXPECT_FALSE(list.picCheck->pixmap().isNull());
    EXPECT_FALSE(list.picUncheck->pixmap().isNull());
    list.close();
}

TEST_P(DischargeTest, EmptyListShowsHeadersAndSelectDoesNothing) {
    frmDischargeNotice list;
    list.show();
    EXPECT_EQ(list.lvwRequest->topLevelItemCount(), 0);
    EXPECT_EQ(list.lvwRequest->headerItem()->text(0), QStringLiteral("Patient"));
    // Select with no rows does nothing: no message, no result, and the list stays open.
    list.cmdSelect->click();
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(list.Valid());
    EXPECT_TRUE(ui.messages().isEmpty());
    list.close();
}

// What counts as pending: the section's requests of the admission that the
// ward sent and nobody took over, or that were charged and not resulted.
TEST_P(DischargeTest, PendingRequestsOfTheSection) {
    const QVariant none;                       // no row in that file
    const QVariant null = db::nullText();      // a row without status
    struct Case {
        const char* name;
        QString dept;
        QString idNum;
        QVariant comm;
        QVariant log;
        bool pending;
    };
    const QString adm = QStringLiteral("240001");
    const QString zq = QStringLiteral("ZQ");
    // A null or empty status in both files is pending, as is X in the log book, even with no
    // communication row. W and R are not, nor is any request of another department or admission.
    const Case cases[] = {
        {"nothing requested", zq, adm, none, none, false},
        {"sent, not taken over", zq, adm, null, null, true},
        {"sent, empty status", zq, adm, QString(), QString(), true},
        {"charged, not resulted", zq, adm, QStringLiteral("X"), QStringLiteral("X"), true},
        {"charged by the section itself", zq, adm, none, QStringLiteral("X"), true},
        {"resulted", zq, adm, QStringLiteral("W"), QStringLiteral("W"), false},
        {"revoked", zq, adm, QStringLiteral("R"), QStringLiteral("R"), false},
        {"another department's request", QStringLiteral("LB"), adm, null, QStringLiteral("X"), false},
        {"another admission's request", zq, QStringLiteral("240002"), null, QStringLiteral("X"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are emptied per case so only this case's request is seen.
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseLogBook"));
        addRequest(c.idNum, c.dept, c.comm, c.log);
        EXPECT_EQ(DischargeClearance(db()).hasPendingRequests(adm, zq), c.pending);
    }
}

TEST_P(DischargeTest, SelectRefusesPatientWithPendingRequestsAndHandsBackOthers) {
    addStandardPatient();
    addPerson(QStringLiteral("00100002"), QStringLiteral("REYES"), QStringLiteral("ANA"));
    addAdmission(QStringLiteral("240002"), QStringLiteral("00100002"), QStringLiteral("ICU-1"), kAdmitted);
    addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN A"), kNoticed});
    addNotice({QStringLiteral("240002"), QStringLiteral("00100002"), QStringLiteral("RN B"), kNoticed.addSecs(60)});
    // A request with null status makes 240002 pending; 240001 has none.
    addRequest(QStringLiteral("240002"), QStringLiteral("ZQ"), db::nullText(), db::nullText());

    struct Case {
        const char* name;
        int row;
        bool valid;
        QStringList messages;
    };
    const Case cases[] = {
        {"nothing pending", 0, true, {}},
        {"a request pending", 1, false,
         {"The patient still have pending requests. Please process the requests before clearing the patient for "
          "discharge."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        frmDischargeNotice list;
        list.show();
        // Rows follow notice time: 240001 first, then 240002 a minute later.
        list.lvwRequest->topLevelItem(c.row)->setSelected(true);
        list.cmdSelect->click();
        // The list closes in both cases; only Valid tells a refusal from a pick.
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(list.Valid(), c.valid);
        // The admission number is handed back even when refused.
        EXPECT_EQ(list.IdNum(), list.lvwRequest->topLevelItem(c.row)->text(2));
        EXPECT_EQ(ui.texts(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(ui.messages().front().icon, ui::Icon::Information);
        }
    }
}

TEST_P(DischargeTest, CloseAndEscapeHandBackNothing) {
    addStandardPatient();
    addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN A"), kNoticed});
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "&Close");
        frmDischargeNotice list;
        list.show();
        list.lvwRequest->topLevelItem(0)->setSelected(true);
        if (escape)
            pressKey(&list, Qt::Key_Escape);
        else
            list.cmdClose->click();
        EXPECT_FALSE(list.isVisible());
        EXPECT_FALSE(list.Valid());
        // Closing clears the number even though a row was selected.
        EXPECT_EQ(list.IdNum(), QString());
    }
}

// A failed read of the list, or of the pending check, is said through the
// one failure helper and logged with its statement.
TEST_P(DischargeTest, FailingNoticeListIsReportedAndLeavesTheListEmpty) {
    addStandardPatient();
    addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN A"), kNoticed});
    // One Critical message, and one log line beginning with the same sentence followed by " [ ".
    const auto expectSaidAndLogged = [&](const test::LoggedFailures& logged, const QString& said) {
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.lastText(), said);
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(logged.lines().size(), 1);
        EXPECT_TRUE(logged.lines().value(0).startsWith(said + QStringLiteral(" [ "))) << logged.lines().value(0).toStdString();
    };
    {
        test::LoggedFailures logged;
        db().failNthStatement(1);
        frmDischargeNotice list;
        list.show();
        db().failNthStatement(0);
        // A failed load leaves the list empty instead of half filled.
        EXPECT_EQ(list.lvwRequest->topLevelItemCount(), 0);
        expectSaidAndLogged(logged, QStringLiteral("The discharge notices could not be read: Injected fault"));
        list.close();
    }
    ui.clear();
    frmDischargeNotice list;
    list.show();
    list.lvwRequest->topLevelItem(0)->setSelected(true);
    test::LoggedFailures logged;
    db().failNthStatement(1);
    list.cmdSelect->click();
    db().failNthStatement(0);
    expectSaidAndLogged(logged, QStringLiteral("The pending requests could not be checked: Injected fault"));
    // A failed pending check keeps the list open and gives no result.
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(list.Valid());
    list.close();
}

// --- the clearance dialog ------------------------------------------------------

TEST_P(DischargeTest, ClearanceDialogShowsTheNoticeForEachState) {
    // Logs in user 0001, whose code and name fill Cleared By on an open notice.
    logIn();
    addStandardPatient();
    db().execute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                                "VALUES ('D007', 'RIZAL', 'JOSE', 'P')"));
    // Making D007 the attending doctor gives the doctor box the text "RIZAL, JOSE P".
    db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr1 = 'D007' WHERE IdNum = '240001'"));
    addPerson(QStringLiteral("00100002"), QStringLiteral("REYES"), QStringLiteral("ANA"));
    // Eight hours past kAdmitted, so this date shows with a time, 08:00:00 AM, while 240001's
    // midnight admission shows the date only.
    addAdmission(QStringLiteral("240002"), QStringLiteral("00100002"), QStringLiteral("ICU-1"),
                 kAdmitted.addSecs(8 * 3600));
    Notice open{QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN CORA VILLAR"), kNoticed,
                kOrdered};
    // An open notice with null remarks shows an empty remarks box.
    open.remarks = db::nullText();
    addNotice(open);
    Notice done{QStringLiteral("240002"), QStringLiteral("00100002"), QStringLiteral("RN BENJIE TAN"), kNoticed,
                kOrdered};
    done.clearDate = kCleared;
    // A stored clearer shows as its bare code 0900, not in the "(code) name" form used for the
    // current user.
    done.clearedBy = QStringLiteral("0900");
    done.clearRemarks = QStringLiteral("NO THERAPY DUE");
    addNotice(done);

    struct Case {
        const char* name;
        QString idNum;
        QStringList fields;   // the fourteen boxes, form order
        QString clearRemarks;
        bool remarkLocked;
        bool saveEnabled;
        QString secondButton;
    };
    // An open notice shows the current user and "For clearing" and allows Save. A cleared one
    // locks the remark, disables Save and relabels the second button &Close. A missing notice
    // shows every box empty with Save off.
    const Case cases[] = {
        {"not yet cleared", QStringLiteral("240001"),
         {"DELA CRUZ", "JUAN", "SANTOS", "00100001", "240001", "03/04/2024", "WARD-3", "RIZAL, JOSE P",
          "03/07/2024 02:00:00 PM", "03/07/2024 01:05:09 PM", "RN CORA VILLAR", "", "(0001) DELA PAZ, MARIA SANTOS",
          "For clearing"},
         "", false, true, "&Ignore"},
        {"already cleared", QStringLiteral("240002"),
         {"REYES", "ANA", "", "00100002", "240002", "03/04/2024 08:00:00 AM", "ICU-1", "", "03/07/2024 02:00:00 PM",
          "03/07/2024 01:05:09 PM", "RN BENJIE TAN", "MAY GO HOME", "0900", "03/07/2024 03:30:00 PM"},
         "NO THERAPY DUE", true, false, "&Close"},
        {"no notice for the admission", QStringLiteral("249999"),
         {"", "", "", "", "", "", "", "", "", "", "", "", "", ""}, "", false, false, "&Ignore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmClearPatient dlg;
        dlg.setIdNum(c.idNum);
        dlg.show();
        const QWidget* boxes[] = {dlg.txtSname,      dlg.txtFname,      dlg.txtMname,          dlg.txtHospNo,
                                  dlg.txtAdmNo,      dlg.txtAdmDate,    dlg.txtRoomNo,         dlg.txtDoctor,
                                  dlg.txtNoticeDate, dlg.txtOrderDate,  dlg.txtDischargeNurse, dlg.txtRemarks,
                                  dlg.txtClearedBy,  dlg.txtClearDate};
        QStringList shown;
        for (const QWidget* b : boxes)
            shown << b->property("text").toString();
        EXPECT_EQ(shown, c.fields);
        EXPECT_EQ(dlg.txtClearRemarks->toPlainText(), c.clearRemarks);
        EXPECT_EQ(dlg.txtClearRemarks->isReadOnly(), c.remarkLocked);
        EXPECT_EQ(dlg.cmdSave->isEnabled(), c.saveEnabled);
        EXPECT_EQ(dlg.cmdIgnore->text(), c.secondButton);
        // The second button closes the dialog in every state.
        dlg.cmdIgnore->click();
        EXPECT_FALSE(dlg.isVisible());
    }
    // Each of the three openings writes the same three trail entries.
    EXPECT_EQ(trail(), QStringLiteral("Open Clear Patient Form; Click Ignore; Exit Clear Patient Form; ").repeated(3));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A notice whose nurse and remarks fill their columns, opened by a user named
// as wide as the user master keeps names (each name one unbroken word): the
// nurse, the remarks and the clearing user's "(code) name" show whole, over
// their boxes' lines and past them, every other text of the window whole.
TEST_P(DischargeTest, ClearanceShowsTheUserTheNurseAndTheRemarksWholeAtTheirColumnsWidths) {
    using namespace orvan::test::masterNames;
    // Gives user 0001 the master's widest names, so Cleared By is as long as it can be.
    db().execute(QStringLiteral("UPDATE PASSWORD.tbPasswordMaster SET Lastname = ?, FirstName = ?, Middlename = ? "
                                "WHERE EmployeeID = '0001'"),
                 {kWordLast, kWordFirst, kWordMiddle});
    logIn();
    addStandardPatient();
    // The nurse is 58 Ws plus N9, and the remarks 248 Ms plus R9. Their last two characters differ
    // from the rest, so a cut end would show.
    Notice n{QStringLiteral("240001"), QStringLiteral("00100001"), QString(58, QLatin1Char('W')) + QStringLiteral("N9"), kNoticed,
             kOrdered};
    n.remarks = QString(248, QLatin1Char('M')) + QStringLiteral("R9");
    addNotice(n);

    frmClearPatient dlg;
    dlg.setIdNum(QStringLiteral("240001"));
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.txtClearedBy->text(), QStringLiteral("(0001) ") + wordsJoined());
    EXPECT_EQ(dlg.txtDischargeNurse->text(), n.nurse);
    EXPECT_EQ(dlg.txtRemarks->text(), n.remarks.toString());
    // windowFaults lists every text of the window not shown whole; the list must be empty.
    const QStringList faults = orvan::test::windowFaults(dlg);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(DischargeTest, SaveClearsThePatientWithItsLogsExactly) {
    logIn();
    addStandardPatient();
    addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN A"), kNoticed});

    frmClearPatient dlg;
    dlg.setIdNum(QStringLiteral("240001"));
    dlg.show();
    // The name box can be edited; the audit names the patient of the notice.
    dlg.txtSname->setText(QStringLiteral("SOMEONE ELSE"));
    dlg.txtClearRemarks->setFocus();
    // The apostrophes typed here are stored as backquotes, as the stored remark and the reopened
    // dialog show.
    typeText(dlg.txtClearRemarks, QStringLiteral("don't nebulize; 'ok'"));
    dlg.cmdSave->click();

    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(ui.texts(), QStringList({"Patient has been cleared for discharge."}));
    EXPECT_EQ(ui.messages().front().icon, ui::Icon::Information);
    // The notice is cleared by 0001, with each apostrophe of the remark turned into a backquote.
    EXPECT_EQ(clearance(QStringLiteral("240001")), QStringLiteral("cleared|0001|don`t nebulize; `ok`"));
    EXPECT_EQ(userUpdates(), QStringList({"0001|ZQ|DISCHARGE NOTICE(CLEAR PATIENT) 240001"}));
    // The audit names the notice's patient, DELA CRUZ, JUAN, not the edited box.
    EXPECT_EQ(audits(), QStringList({"ZQ|0001|Clear Patient for Discharge : DELA CRUZ, JUAN"}));
    EXPECT_EQ(trail(), QStringLiteral("Open Clear Patient Form; Click Save; Exit Clear Patient Form; "));

    // Opened again, the stored clearance shows read-only.
    frmClearPatient again;
    again.setIdNum(QStringLiteral("240001"));
    again.show();
    // Reopened, Cleared By shows the stored code alone.
    EXPECT_EQ(again.txtClearedBy->text(), QStringLiteral("0001"));
    EXPECT_EQ(again.txtClearRemarks->toPlainText(), QStringLiteral("don`t nebulize; `ok`"));
    EXPECT_FALSE(again.cmdSave->isEnabled());
    again.close();
}

TEST_P(DischargeTest, RemarkTakesAtMostThirtyCharacters) {
    addStandardPatient();
    addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN A"), kNoticed});
    frmClearPatient dlg;
    dlg.setIdNum(QStringLiteral("240001"));
    dlg.show();
    QPlainTextEdit* box = dlg.txtClearRemarks;
    box->setFocus();
    // 30 characters: ABCDEFGHIJ three times.
    const QString thirty = QStringLiteral("ABCDEFGHIJ").repeated(3);
    // The five keys past 30 are dropped.
    typeText(box, thirty + QStringLiteral("KLMNO"));
    EXPECT_EQ(box->toPlainText(), thirty) << "typing stops at 30";
    // Return at 30 adds no line break.
    test::pressKeyOn(box, Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), thirty) << "a line break is a character too";
    EXPECT_TRUE(ui.texts().isEmpty());
    // A paste that would pass 30 is refused whole, never cut; a line break
    // pasted counts once, however the clipboard sent it.
    struct Case { const char* name; QString kept; int selected; QString pasted; QString after; bool refused; };
    // Worked numbers: 45 Zs into an empty box are refused, and 29 after NO make 31, refused whole.
    // ZZ\r\nZZ counts as five, giving NOZZ\nZZ of seven. Thirty pasted over a selected NO replace
    // it, leaving 30.
    const Case cases[] = {
        {"past the width into an empty box", "", 0, QStringLiteral("Z").repeated(45), "", true},
        {"past the width after a few characters", "NO", 0, QStringLiteral("Z").repeated(29), "NO", true},
        {"within the width, a line break sent as two", "NO", 0, QStringLiteral("ZZ\r\nZZ"), "NOZZ\nZZ", false},
        {"over a selection, within it", "NO", 2, thirty, thirty, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        box->setPlainText(c.kept);
        QTextCursor cursor = box->textCursor();
        cursor.movePosition(QTextCursor::End);
        // Selects c.selected characters back from the end, so the paste replaces them.
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, c.selected);
        box->setTextCursor(cursor);
        QGuiApplication::clipboard()->setText(c.pasted);
        test::pressKeyOn(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), c.after);
        // A refused paste shows longPasteText(30); an accepted one shows nothing.
        EXPECT_EQ(ui.texts(), c.refused ? QStringList{ui::longPasteText(30)} : QStringList{});
    }
    dlg.close();
}

// Every hostile text, held to the remark's rules, is stored exactly.
TEST_P(DischargeTest, RemarksAndNamesSurviveHostileText) {
    const QStringList texts = test::hostileTexts();
    int n = 0;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Distinct numbers per text: the first gives admission 250001 and hospital number
        // 00900001.
        const QString idNum = QStringLiteral("25%1").arg(++n, 4, 10, QLatin1Char('0'));
        const QString hosp = QStringLiteral("009%1").arg(n, 5, 10, QLatin1Char('0'));
        const QString name = text.left(60);   // the name columns' width
        addPerson(hosp, name, name);
        addAdmission(idNum, hosp, QStringLiteral("W"), kAdmitted);
        addNotice({idNum, hosp, QStringLiteral("RN A"), kNoticed});
        DischargeClearance dc(db());
        const auto notice = dc.notice(idNum);
        ASSERT_TRUE(notice.has_value());
        EXPECT_EQ(notice->lastName, name);
        // Clears directly through DischargeClearance, with the raw hostile text as the remark.
        dc.clear({idNum, QStringLiteral("0001"), text, notice->lastName, notice->firstName}, QStringLiteral("ZQ"));
        // storedClearRemark gives the form the remark is stored in: at most 30 characters and no
        // apostrophe.
        const QString stored = patients::storedClearRemark(text);
        EXPECT_LE(stored.size(), 30);
        EXPECT_FALSE(stored.contains(QLatin1Char('\'')));
        EXPECT_EQ(clearance(idNum), QStringLiteral("cleared|0001|") + stored);
        EXPECT_EQ(audits().last(), QStringLiteral("ZQ|0001|Clear Patient for Discharge : ") + name + QStringLiteral(", ") + name);
    }
}

// A clearance is all or nothing: whichever of its statements fails, nothing
// of it is left, and the dialog says so instead of reporting success.
TEST_P(DischargeTest, FailedSaveLeavesNothingAndIsReported) {
    addStandardPatient();
    addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN A"), kNoticed});
    const QString before = trail();
    int statements = 0;
    {
        // Count the statements of a clearance on a copy of the row, then undo it.
        db::Transaction probe(db());
        const int start = db().statementCount();
        DischargeClearance(db()).clear({QStringLiteral("240001"), QStringLiteral("0001"), QStringLiteral("R"),
                                        QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN")},
                                       QStringLiteral("ZQ"));
        // The difference is how many statements one clearance runs.
        statements = db().statementCount() - start;
    }
    ASSERT_GE(statements, 4);
    // Fails each statement of the clearance in turn, first to last. After each, the notice is
    // still open, and no user update, audit or trail entry is left.
    for (int i = 1; i <= statements; ++i) {
        SCOPED_TRACE(i);
        db().failNthStatement(i);
        EXPECT_THROW(DischargeClearance(db()).clear({QStringLiteral("240001"), QStringLiteral("0001"),
                                                     QStringLiteral("R"), QStringLiteral("DELA CRUZ"),
                                                     QStringLiteral("JUAN")},
                                                    QStringLiteral("ZQ")),
                     db::DbError);
        db().failNthStatement(0);
        // "open||" is the notice with no clear date, no clearer and no remark.
        EXPECT_EQ(clearance(QStringLiteral("240001")), QStringLiteral("open||"));
        EXPECT_TRUE(userUpdates().isEmpty());
        EXPECT_TRUE(audits().isEmpty());
        EXPECT_EQ(trail(), before);
    }

    // The dialog's own failures, at its load and at its save, are said
    // through the one failure helper and logged with their statement.
    {
        test::LoggedFailures logged;
        db().failNthStatement(1);
        frmClearPatient failedLoad;
        failedLoad.setIdNum(QStringLiteral("240001"));
        failedLoad.show();
        db().failNthStatement(0);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.lastText(), QStringLiteral("The discharge notice could not be read: Injected fault"));
        EXPECT_EQ(ui.messages().front().icon, ui::Icon::Critical);
        ASSERT_EQ(logged.lines().size(), 1);
        EXPECT_TRUE(logged.lines().value(0).startsWith(ui.lastText() + QStringLiteral(" [ ")));
        failedLoad.close();
        ui.clear();
    }
    frmClearPatient dlg;
    dlg.setIdNum(QStringLiteral("240001"));
    dlg.show();
    test::LoggedFailures logged;
    // The first statement of the save runs and the second fails.
    db().failNthStatement(2);
    dlg.cmdSave->click();
    db().failNthStatement(0);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("The patient could not be cleared for discharge: Injected fault"));
    EXPECT_EQ(ui.messages().front().icon, ui::Icon::Critical);
    ASSERT_EQ(logged.lines().size(), 1);
    EXPECT_TRUE(logged.lines().value(0).startsWith(ui.lastText() + QStringLiteral(" [ ")));
    EXPECT_EQ(clearance(QStringLiteral("240001")), QStringLiteral("open||"));
    dlg.close();
}

// Another workstation cleared the patient while this dialog was open: the
// second save changes nothing and does not claim success.
TEST_P(DischargeTest, SaveAfterAnotherWorkstationClearedIsRefused) {
    addStandardPatient();
    addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN A"), kNoticed});
    frmClearPatient dlg;
    dlg.setIdNum(QStringLiteral("240001"));
    dlg.show();
    // A second connection, as another workstation would, clears the notice while this dialog is
    // open.
    auto other = openAnother();
    other->execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET ZQClearDate = ?, ZQClearedBy = '0900', "
                                  "ZQClearRemarks = 'FIRST' WHERE IdNum = '240001'"),
                   {kCleared});
    // The other connection is closed before this dialog saves.
    other.reset();
    dlg.cmdSave->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("no discharge notice waiting for clearance")));
    // The first clearance stays exactly as stored.
    EXPECT_EQ(clearance(QStringLiteral("240001")), QStringLiteral("cleared|0900|FIRST"));
    EXPECT_TRUE(audits().isEmpty());
    EXPECT_TRUE(userUpdates().isEmpty());
    dlg.close();
}

// --- the opener -------------------------------------------------------------------

// The whole command as the main window runs it: the list, then (at the site
// that signs clearances, after the access code) the clearance.
TEST_P(DischargeTest, OpenerSignsTheClearanceWhereTheSiteAsksForIt) {
    logIn();
    addStandardPatient();
    db().execute(QStringLiteral("INSERT INTO PASSWORD.tbPasswordMaster (EmployeeID, Lastname, FirstName, Middlename, "
                                "DeptID) VALUES ('0777', 'LUNA', 'ROSA', 'M', 'ZQ')"));
    // Gives employee 0777 the access code 5678.
    AdminSettings::setAccessCode(db(), QStringLiteral("0777"), QStringLiteral("5678"));

    // None: no code is asked. Right and Wrong: 5678 or 1234 is typed. Cancelled: Escape in the
    // code box.
    enum class Code { None, Right, Wrong, Cancelled };
    struct Case {
        const char* name;
        QString site;
        Code code;
        QStringList forms;
        QString clearedBy;       // shown by the clearance before the save
        QString stored;          // the notice's clearance columns after
        QStringList messages;
    };
    // At site ZOKEL no code is asked and the logged-in user clears. At KWE the code dialog comes
    // between the list and the clearance, and only the right code opens the clearance, signed by
    // 0777.
    const Case cases[] = {
        {"other site: no code, the current user", QStringLiteral("ZOKEL"), Code::None,
         {"frmDischargeNotice", "frmClearPatient"}, QStringLiteral("(0001) DELA PAZ, MARIA SANTOS"),
         QStringLiteral("cleared|0001|OK"), {"Patient has been cleared for discharge."}},
        {"KWE, right code: the signer", QStringLiteral("KWE"), Code::Right,
         {"frmDischargeNotice", "frmPassCode", "frmClearPatient"}, QStringLiteral("(0777) LUNA, ROSA M"),
         QStringLiteral("cleared|0777|OK"), {"Patient has been cleared for discharge."}},
        {"KWE, wrong code", QStringLiteral("KWE"), Code::Wrong, {"frmDischargeNotice", "frmPassCode"}, QString(),
         QStringLiteral("open||"), {"Invalid Password! (-)"}},
        {"KWE, cancelled", QStringLiteral("KWE"), Code::Cancelled, {"frmDischargeNotice", "frmPassCode"}, QString(),
         QStringLiteral("open||"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from one fresh notice and empty logs.
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeNotice"));
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbVEK_UserLogs"));
        db().execute(QStringLiteral("DELETE FROM BUILD_FILE.tbBuildLogUserUpdate"));
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbVEK_UserLogin SET Remarks = 'LogIn:'"));
        addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN A"), kNoticed});
        // The client name decides whether the access code is asked.
        modGlobals.gstrClientName = c.site;
        ui.clear();
        QString shownClearedBy;
        // The handlers are registered before the command runs; each drives its modal form when
        // that form opens.
        ui.onModal(QStringLiteral("frmDischargeNotice"), [](QDialog* d) {
            auto* list = static_cast<frmDischargeNotice*>(d);
            list->lvwRequest->topLevelItem(0)->setSelected(true);
            list->cmdSelect->click();
        });
        ui.onModal(QStringLiteral("frmPassCode"), [&c](QDialog* d) {
            auto* f = static_cast<frmPassCode*>(d);
            // The user ID is typed and confirmed first, then the code is typed or the box is
            // escaped.
            typeText(f->txtUserID, QStringLiteral("0777"));
            pressKey(f->txtUserID, Qt::Key_Return);
            if (c.code == Code::Cancelled) {
                pressKey(f->txtAccesscode, Qt::Key_Escape);
                return;
            }
            typeText(f->txtAccesscode, c.code == Code::Right ? QStringLiteral("5678") : QStringLiteral("1234"));
            pressKey(f->txtAccesscode, Qt::Key_Return);
        });
        ui.onModal(QStringLiteral("frmClearPatient"), [&shownClearedBy](QDialog* d) {
            auto* f = static_cast<frmClearPatient*>(d);
            shownClearedBy = f->txtClearedBy->text();
            f->txtClearRemarks->setPlainText(QStringLiteral("OK"));
            f->cmdSave->click();
        });
        // Runs the whole command as the main window would.
        modMain::ShowDischargeNotices();
        // The modal forms shown, in order; a refused code ends the command before the clearance.
        EXPECT_EQ(ui.modalForms(), c.forms);
        EXPECT_EQ(shownClearedBy, c.clearedBy);
        EXPECT_EQ(clearance(QStringLiteral("240001")), c.stored);
        EXPECT_EQ(ui.texts(), c.messages);
        const bool cleared = c.stored.startsWith(QLatin1String("cleared"));
        // The signer is the second field of the stored clearance, empty when nothing was cleared.
        const QString signer = c.stored.section(u'|', 1, 1);
        EXPECT_EQ(userUpdates(), cleared ? QStringList{signer + QStringLiteral("|ZQ|DISCHARGE NOTICE(CLEAR PATIENT) 240001")}
                                         : QStringList());
        EXPECT_EQ(audits(), cleared ? QStringList{QStringLiteral("ZQ|") + signer +
                                                  QStringLiteral("|Clear Patient for Discharge : DELA CRUZ, JUAN")}
                                    : QStringList());
        // The action trail keeps the log-in user's notes whoever signs.
        EXPECT_EQ(trail(), cleared ? QStringLiteral("Open Clear Patient Form; Click Save; Exit Clear Patient Form; ")
                                   : QString());
    }
}

TEST_P(DischargeTest, OpenerShowsNoClearanceForRefusedOrClosedList) {
    addStandardPatient();
    addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN A"), kNoticed});
    addRequest(QStringLiteral("240001"), QStringLiteral("ZQ"), db::nullText(), db::nullText());
    for (const bool select : {true, false}) {
        SCOPED_TRACE(select ? "pending request" : "closed");
        ui.clear();
        ui.onModal(QStringLiteral("frmDischargeNotice"), [select](QDialog* d) {
            auto* list = static_cast<frmDischargeNotice*>(d);
            list->lvwRequest->topLevelItem(0)->setSelected(true);
            (select ? list->cmdSelect : list->cmdClose)->click();
        });
        modMain::ShowDischargeNotices();
        EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmDischargeNotice")});
        EXPECT_EQ(clearance(QStringLiteral("240001")), QStringLiteral("open||"));
    }
}

// End to end on the main window: the poll announces the notice; while the
// list is open neither discharge timer runs and "merlin" is silent and hidden;
// closing the list starts the poll again, which announces again while the
// clearance is open; after the save the opener's last poll finds nothing.
TEST_P(DischargeTest, AnnouncementStopsWhileTheListIsOpenAndResumesWhenItCloses) {
    logIn();
    modGlobals.gobjDrug = std::make_shared<Tavorn::clsDrug>();
    // Scales the character's timing by 0.01, so speech ends within the short spins; it is restored
    // to 1.0 at the end.
    agent::Character::setTimeScale(0.01);
    addStandardPatient();
    addNotice({QStringLiteral("240001"), QStringLiteral("00100001"), QStringLiteral("RN A"), kNoticed});

    frmMainMenu main;
    main.load();
    ASSERT_TRUE(main.loadCompleted());
    // The other main-window timers are stopped so only the notice poll and the merlin timer tick.
    for (QTimer* t : {main.Timer1, main.Timer7, main.Timer8, main.tmrLight})
        t->stop();
    agent::Character& merlin = main.Agent1->Characters(QStringLiteral("merlin"));
    const QString announcement = QStringLiteral("Speak You have discharge notice.");
    EXPECT_TRUE(main.tmrNotice->isActive());
    EXPECT_TRUE(main.tmrMerlin->isActive());
    // Loading has already queued or played the announcement.
    EXPECT_TRUE(merlin.pendingRequests().contains(announcement) || merlin.playedRequests().contains(announcement));
    // Short ticks, so the test sees several of them.
    main.tmrNotice->setInterval(40);
    main.tmrMerlin->setInterval(40);
    // 150 ms covers several 40 ms ticks.
    spin(150);
    ASSERT_TRUE(merlin.playedRequests().contains(announcement));

    struct Seen {
        bool notice = true, repeat = true, shown = true, queued = true, played = true;
    } inList, inClearance;
    ui.onModal(QStringLiteral("frmDischargeNotice"), [&](QDialog* d) {
        // Played requests are cleared and then 300 ms pass, so anything played now happened while
        // the list was open.
        merlin.clearPlayed();
        spin(300);
        inList = {main.tmrNotice->isActive(), main.tmrMerlin->isActive(), merlin.isShown(), !merlin.isIdle(),
                  !merlin.playedRequests().isEmpty()};
        auto* list = static_cast<frmDischargeNotice*>(d);
        list->lvwRequest->topLevelItem(0)->setSelected(true);
        list->cmdSelect->click();
    });
    ui.onModal(QStringLiteral("frmClearPatient"), [&](QDialog* d) {
        merlin.clearPlayed();
        spin(300);
        inClearance = {main.tmrNotice->isActive(), main.tmrMerlin->isActive(), merlin.isShown(), !merlin.isIdle(),
                       merlin.playedRequests().contains(announcement)};
        static_cast<frmClearPatient*>(d)->cmdSave->click();
    });
    // Opens the list from the main window; the handlers registered above run inside.
    main.OpenDischargeNotices();

    // While the list was open, neither timer ran, and merlin was hidden, idle and silent.
    EXPECT_FALSE(inList.notice);
    EXPECT_FALSE(inList.repeat);
    EXPECT_FALSE(inList.shown);
    EXPECT_FALSE(inList.queued);
    EXPECT_FALSE(inList.played);
    // During the clearance the poll ran again and announced again.
    EXPECT_TRUE(inClearance.notice);
    EXPECT_TRUE(inClearance.played);
    // Cleared: the opener's poll finds no notice, the poll goes on, merlin rests.
    EXPECT_TRUE(main.tmrNotice->isActive());
    // After the save, the poll found no notice and stopped the merlin timer.
    EXPECT_FALSE(main.tmrMerlin->isActive());
    spin(150);
    EXPECT_FALSE(merlin.isShown());
    // Cleared by 0001 with an empty remark, since the handler saved without typing one.
    EXPECT_EQ(clearance(QStringLiteral("240001")), QStringLiteral("cleared|0001|"));
    for (QTimer* t : {main.tmrNotice, main.tmrMerlin})
        t->stop();
    // Restores the normal time scale so later tests run at full timing.
    agent::Character::setTimeScale(1.0);
}

// Runs every DischargeTest on both database backends.
ORVAN_BOTH_BACKENDS(DischargeTest);
