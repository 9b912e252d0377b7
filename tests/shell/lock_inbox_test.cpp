/*
 * Tests for the main menu's lock screen, the stat request form, the inbox actions and the
 * charge-entry guard. ShellFormsTest adds a second user and two helpers that script the log-in
 * dialog. Each helper registers a handler through ui.onModal, which runs when a modal form of that
 * name opens. The tests drive forms through clicks and key or mouse events. They then read what
 * the ui double recorded (messages, modal and modeless form names), the trail text, the log-in
 * table and the database's statement counter.
 */
#include "MainMenuFixture.h"
#include "outpatient/frmCommunication.h"
#include "outpatient/frmOutRequest.h"
#include "platform/suite/frmLogIn.h"
#include "platform/widgets/FlexGrid.h"
#include "shell/frmStandBy.h"
#include "shell/frmStatForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace orvan::test {
namespace {

class ShellFormsTest : public MainMenuTest {
protected:
    // User 0002, password "second-pass". It holds no rights until a test grants them.
    void addSecondUser() {
        orvan::suite::setUser(db(), QStringLiteral("0002"), QStringLiteral("ROXAS"), QStringLiteral("ANA"), QString(),
                              QStringLiteral("second-pass"), QStringLiteral("ZQ"));
    }
    // The log-in dialog answers with these credentials, or is cancelled.
    void logInAs(const QString& code, const QString& password) {
        // code and password are captured by value because the handler runs later, when frmLogIn
        // opens, after logInAs has returned.
        ui.onModal(QStringLiteral("frmLogIn"), [code, password](QDialog* d) {
            // The cast holds only because the handler is registered under the name "frmLogIn".
            auto* f = static_cast<Halvex_User::frmLogIn*>(d);
            f->txtEmployeeCode->setText(code);
            f->txtPassword->setText(password);
            f->cmdOK->click();
        });
    }
    void cancelLogIn() {
        ui.onModal(QStringLiteral("frmLogIn"), [](QDialog* d) {
            static_cast<Halvex_User::frmLogIn*>(d)->cmdCancel->click();
        });
    }
};

// Unlocked by another user: his rights count from then on, while the status
// bar, the exit note and the log-out stamp stay the first user's.
TEST_P(ShellFormsTest, UnlockByAnotherUserSwitchesRightsOnly) {
    addSecondUser();
    // Right "|1" goes only to 0002; Assessment below opens only if that user's rights are the ones
    // in force.
    grant(QStringLiteral("0002"), QStringLiteral("|1"));
    frmMainMenu& m = loadMain();
    m.show();
    // The status panel's text is kept so it can be compared after the unlock.
    const QString statusUser = m.StatusPanels[0]->text();
    bool stillUpAfterCancel = false;
    // Inside the lock screen, the first unlock attempt is cancelled: the screen must stay up and
    // no user is connected. The second attempt logs in as 0002.
    ui.onModal(QStringLiteral("frmStandBy"), [&](QDialog* d) {
        auto* lock = static_cast<frmStandBy*>(d);
        // The log-in handler is registered before the click because frmLogIn opens during cmdOK's
        // click.
        cancelLogIn();
        lock->cmdOK->click();
        stillUpAfterCancel = lock->isVisible();
        EXPECT_FALSE(modGlobals.gobjCurrentUser->Connected());
        logInAs(QStringLiteral("0002"), QStringLiteral("second-pass"));
        lock->cmdOK->click();
    });
    m.clickMenuItem(QStringLiteral("mnuLock"));
    EXPECT_TRUE(stillUpAfterCancel);
    // The modal forms in order: the start pause from loading, the lock screen, then one frmLogIn
    // for each unlock attempt.
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmshow"), QStringLiteral("frmStandBy"),
                                            QStringLiteral("frmLogIn"), QStringLiteral("frmLogIn")}));
    ASSERT_TRUE(modGlobals.gobjCurrentUser->Connected());
    EXPECT_EQ(modGlobals.gobjCurrentUser->EmployeeCode(), QStringLiteral("0002"));
    // The user who unlocked works on the test's own connection, not a new one.
    EXPECT_EQ(modGlobals.gobjCurrentUser->SQLConnection(), &db());
    EXPECT_TRUE(m.windowState().testFlag(Qt::WindowMaximized));

    // Clearing the recorded forms leaves only what the Assessment click opens.
    ui.clear();
    m.fltSubMenu[0]->click();   // "Assessment": right 1, which only 0002 holds
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmAssessment")});
    EXPECT_EQ(m.StatusPanels[0]->text(), statusUser);

    m.close();
    EXPECT_EQ(trail(), QStringLiteral("Exit program;"));
    EXPECT_TRUE(loggedOut(1));
    // A single row in the log-in table: the unlock as 0002 wrote no log-in row of its own.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogin")).toInt(), 1);
}

// The lock screen has no other way out: Esc and closing are refused, and
// it keeps its size (its border is fixed: no maximise, no stretching).
TEST_P(ShellFormsTest, TheLockScreenOnlyGivesWayToALogIn) {
    frmStandBy lock;
    lock.show();
    // Minimum and maximum are the same 340 by 166, so the screen cannot be resized.
    EXPECT_EQ(lock.minimumSize(), QSize(340, 166));
    EXPECT_EQ(lock.maximumSize(), QSize(340, 166));
    EXPECT_FALSE(lock.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // No minimise button; minimised anyway (a window manager's own menu),
    // it is shown again.
    EXPECT_FALSE(lock.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    lock.showMinimized();
    // Events are processed so the form can react to being minimised before its state is read.
    QApplication::processEvents();
    EXPECT_FALSE(lock.isMinimized());
    EXPECT_TRUE(lock.isVisible());
    press(&lock, Qt::Key_Escape);
    EXPECT_TRUE(lock.isVisible());
    // close is refused; the screen stays visible.
    lock.close();
    EXPECT_TRUE(lock.isVisible());
    EXPECT_EQ(lock.cmdOK->text(), QStringLiteral("&UNLOCK"));
    EXPECT_FALSE(lock.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // A cancelled log-in leaves the screen up; only the correct password of user 0001 takes it
    // down.
    cancelLogIn();
    lock.cmdOK->click();
    EXPECT_TRUE(lock.isVisible());
    logInAs(QStringLiteral("0001"), QStringLiteral("zq-test-password"));
    lock.cmdOK->click();
    EXPECT_FALSE(lock.isVisible());
}

TEST_P(ShellFormsTest, TheStatFormKeepsNothing) {
    frmStatForm f;
    f.show();
    EXPECT_FALSE(f.pctEntry->isVisible());
    EXPECT_EQ(f.Label1->text(), QStringLiteral("STAT REQUEST FORM"));
    f.txtRemarks->setPlainText(QStringLiteral("it's urgent"));
    // The statement count is read before Save, so an equal count afterwards shows that Save wrote
    // nothing.
    const int before = db().statementCount();
    f.cmdSave->click();
    EXPECT_EQ(db().statementCount(), before);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The inbox actions: the ways in, the message when nothing waits and what
// each does to "Bonzi".
TEST_P(ShellFormsTest, EmptyInboxSaysSoAndSilencesBonzi) {
    // Each case has an action, the icon the "No data found." box must carry, and whether Bonzi
    // must end idle.
    struct Case {
        const char* name;
        std::function<void(frmMainMenu&)> act;
        ui::Icon icon;
        bool bonziSilenced;
    };
    const Case cases[] = {
        {"inbox button", [](frmMainMenu& m) { m.cmdCommunication->click(); }, ui::Icon::Information, true},
        {"pending label", [](frmMainMenu& m) {
             // A QLabel has no click signal, so a left-button release at (2, 2) is sent to Label1
             // directly.
             QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
             QApplication::sendEvent(m.Label1, &up);
         }, ui::Icon::Information, true},
        {"second inbox button", [](frmMainMenu& m) { m.cmdPending->click(); }, ui::Icon::Information, false},
        {"double-click on Bonzi", [](frmMainMenu& m) { m.Agent2_DblClick(); }, ui::Icon::None, true},
    };
    frmMainMenu& m = loadMain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first stops Bonzi and starts it speaking. isIdle afterwards then tells only
        // whether this action silenced it.
        m.Bonzi->StopAll();
        m.Bonzi->Speak(QStringLiteral("You have a pending request!"));
        ui.clear();
        c.act(m);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("No data found."));
        EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
        EXPECT_EQ(ui.messages()[0].icon, c.icon);
        EXPECT_EQ(m.Bonzi->isIdle(), c.bonziSilenced);
        EXPECT_TRUE(ui.modelessForms().isEmpty());
        // With nothing waiting, no inbox opens and rsCommunication stays empty.
        EXPECT_TRUE(m.rsCommunication.isEmpty());
    }
}

TEST_P(ShellFormsTest, WaitingRequestsOpenTheInboxBesideTheWindow) {
    // Two waiting requests, so the inbox grid has a header row plus two rows.
    addWaitingRequest(QStringLiteral("A1"), QStringLiteral("1"));
    addWaitingRequest(QStringLiteral("A2"), QStringLiteral("2"));
    frmMainMenu& m = loadMain();
    ui.clear();
    // F1 on the main window opens the inbox without a message box.
    press(&m, Qt::Key_F1);
    ASSERT_EQ(ui.modelessForms(), QStringList{QStringLiteral("frmCommunication")});
    frmCommunication& inbox = frmCommunication::Default();
    EXPECT_TRUE(inbox.isVisible());
    // Three rows are expected: one header and one for each request.
    EXPECT_EQ(inbox.mfgrdPatient->Rows(), 3);
    EXPECT_EQ(inbox.mfgrdPatient->Cols(), 14);
    // The first request's code shows in column 0 of row 1, and the value "2" in column 10 of row
    // 2.
    EXPECT_EQ(inbox.mfgrdPatient->TextMatrix(1, 0), QStringLiteral("A1"));
    EXPECT_EQ(inbox.mfgrdPatient->TextMatrix(2, 10), QStringLiteral("2"));
    // With the inbox already open, the inbox button adds a second modeless form and shows no
    // message.
    m.cmdCommunication->click();
    EXPECT_EQ(ui.modelessForms().size(), 2);
    EXPECT_TRUE(ui.messages().isEmpty());
    inbox.close();
    EXPECT_TRUE(trail().startsWith(QStringLiteral("Open Communication File Form; ")));
}

// With its error trap the second inbox button and the double-click say what
// failed and go on; the others show the failure too instead of ending the
// program.
TEST_P(ShellFormsTest, AFailingInboxCheckIsReported) {
    frmMainMenu& m = loadMain();
    // Three ways in, each run with a failing statement. cmdCommunication is last in the loop.
    for (auto act : {std::function<void()>([&] { m.cmdPending->click(); }),
                     std::function<void()>([&] { m.Agent2_DblClick(); }),
                     std::function<void()>([&] { m.cmdCommunication->click(); })}) {
        ui.clear();
        // Before each action, the first statement the action runs is set to fail.
        db().failNthStatement(1);
        act();
        ASSERT_EQ(ui.messages().size(), 1);
        // The box must carry some text other than the empty-inbox message, so the failure itself
        // is shown.
        EXPECT_NE(ui.messages()[0].text, QStringLiteral("No data found."));
        EXPECT_FALSE(ui.messages()[0].text.isEmpty());
        EXPECT_TRUE(m.rsCommunication.isEmpty());
    }
}

// "Charge Entry": a visit billed today is closed; billed on an earlier day it
// still takes charges, and the form gets the visit with the caller's members.
TEST_P(ShellFormsTest, ChargeEntryRefusesAVisitBilledToday) {
    // Right "|2" lets user 0001 use the second sub-menu button, Charge Entry.
    grant(QStringLiteral("0001"), QStringLiteral("|2"));
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('H9', 'CRUZ', 'ANA')"));
    const QDateTime now = db().serverNow();
    struct Case { const char* name; QDateTime admitted; bool refused; };
    // Both visits are billed now. Only the admission date differs: today in one case, yesterday in
    // the other.
    const Case cases[] = {{"admitted today", now, true}, {"admitted yesterday", now.addDays(-1), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is emptied each round, so V9B is the only visit the lookup can find.
        db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbOutPatient"));
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, BillingDate) "
                                    "VALUES ('V9B', 'H9', ?, ?)"),
                     {c.admitted, now});
        // The main window is loaded again for each case, so the two cases do not share state.
        frmMainMenu& m = loadMain();
        ui.clear();
        frmOutRequest* seen = nullptr;
        QString id;
        // The flags start opposite to the expected values, so the checks prove the form set them.
        bool cash = true, nurse = true, show = false;
        // When frmOutRequest opens, its members are copied. seen stays null if the form never
        // opens.
        ui.onModal(QStringLiteral("frmOutRequest"), [&](QDialog* d) {
            seen = static_cast<frmOutRequest*>(d);
            id = seen->IdNumber;
            cash = seen->CashBasis;
            nurse = seen->NurseCommnunication;
            show = seen->ShowListPatient;
        });
        m.fltSubMenu[1]->click();
        if (c.refused) {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Cannot post charges because the patient's account has already "
                                                            "been closed. \r\nPlease contact BILLING DEPARTMENT for further "
                                                            "instructions."));
            EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Closed Bill"));
            EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
            // A refused visit shows the box and never opens the request form.
            EXPECT_EQ(seen, nullptr);
        } else {
            EXPECT_TRUE(ui.messages().isEmpty());
            EXPECT_EQ(id, QStringLiteral("V9B"));
            EXPECT_FALSE(cash);
            EXPECT_FALSE(nurse);
            EXPECT_TRUE(show);
        }
    }
}

// The out-patient form's close silences "Bonzi".
TEST_P(ShellFormsTest, ClosingTheOutPatientFormStopsBonzi) {
    frmMainMenu& m = loadMain();
    // Bonzi is both playing and speaking, so an idle Bonzi afterwards shows the close stopped
    // both.
    m.Bonzi->Play(QStringLiteral("Wave"));
    m.Bonzi->Speak(QStringLiteral("You have a pending request!"));
    frmOutRequest f;
    f.showModal();
    EXPECT_TRUE(m.Bonzi->isIdle());
    // The trail must hold only the open note; a closed form that changed nothing writes no exit
    // entry.
    EXPECT_EQ(trail(), QStringLiteral("Open Out-Patient Request Entry Form; ")) << "nothing changed: no exit entry";
}

ORVAN_BOTH_BACKENDS(ShellFormsTest);

} // namespace
} // namespace orvan::test
