#include "MainMenuFixture.h"
#include "WindowKeys.h"
#include "platform/agent/AgentControl.h"
#include "platform/agent/CharacterWindow.h"
#include "patients/frmDischargeNotice.h"
#include "platform/database/Schema.h"
#include "shell/ShellPolls.h"

#include <QElapsedTimer>
#include <functional>
#include <QLabel>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSet>
#include <QStyleOption>
#include <QSqlQuery>
#include <QPushButton>
#include <QToolButton>

namespace orvan::test {
namespace {

using Poll = MainMenuTest;

const QStringList kBonziAnnouncement = {
    QStringLiteral("Play Wave"),
    QStringLiteral("Show"),
    QStringLiteral("Play MailCheckFull"),
    QStringLiteral("Speak You have a pending request!"),
    QStringLiteral("Play MailNext"),
    QStringLiteral("Speak You have a pending request!"),
    QStringLiteral("Speak You have a pending request!"),
    QStringLiteral("Play MailReturn"),
    QStringLiteral("Play GetAttention"),
    QStringLiteral("Speak You have a pending request!"),
    QStringLiteral("Speak Check your pending request list!"),
    QStringLiteral("Speak You have a pending request!"),
    QStringLiteral("Speak Check your pending request list!"),
    QStringLiteral("Play idle1_1"),
};
const QStringList kMerlinAnnouncement = {
    QStringLiteral("Show"),
    QStringLiteral("MoveTo 200,1"),
    QStringLiteral("Play announce"),
    QStringLiteral("Speak You have discharge notice."),
};

// The counts see only the rows they are about.
TEST_P(Poll, CountsTakeOnlyTheirRows) {
    addWaitingRequest(QStringLiteral("A1"), QStringLiteral("1"));
    addWaitingRequest(QStringLiteral("A2"), QStringLiteral("2"), QStringLiteral(""));
    addWaitingRequest(QStringLiteral("A3"), QStringLiteral("3"), QStringLiteral("X"));   // taken over
    addWaitingRequest(QStringLiteral("A4"), QStringLiteral("4"), QStringLiteral("R"));   // revoked
    db().execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RevenueID = 'LB' WHERE IdNum = 'A1'"));
    addWaitingRequest(QStringLiteral("A5"), QStringLiteral("5"));
    EXPECT_EQ(shell::pendingRequestCount(db()), 2);

    addLogBookRow(QStringLiteral("10"), QStringLiteral("PKG1"));                                   // counts
    addLogBookRow(QStringLiteral("11"), db::nullText());                                          // no package
    addLogBookRow(QStringLiteral("12"), QStringLiteral(""));                                      // empty package id
    addLogBookRow(QStringLiteral("13"), QStringLiteral("PKG2"), QStringLiteral("LB"));            // other department
    addLogBookRow(QStringLiteral("14"), QStringLiteral("PKG3"), QStringLiteral("ZQ"), QStringLiteral("W"));
    addLogBookRow(QStringLiteral("15"), QStringLiteral("PKG4"), QStringLiteral("ZQ"), QStringLiteral("X"),
                  QDateTime::currentDateTime());                                                 // printed
    addLogBookRow(QStringLiteral("16"), QStringLiteral("PKG'5"));                                 // counts
    EXPECT_EQ(shell::packageRequestCount(db()), 2);

    addDischargeNotice(QStringLiteral("A1"));
    addDischargeNotice(QStringLiteral("A2"), QDateTime::currentDateTime());
    EXPECT_EQ(shell::dischargeNoticeCount(db()), 1);
}

// With the switch on, the inbox button is the indicator; with it off the
// button gives way to the label.  The label shows in both cases.
TEST_P(Poll, PendingRequestsShowTheIndicatorBySwitch) {
    struct Case {
        bool switchOn;
        bool buttonWhenIdle;
        bool buttonWhenPending;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(c.switchOn);
        db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
        modGlobals.gblnIsCommunicationButtonEnable = c.switchOn;
        frmMainMenu& m = loadMain();
        EXPECT_EQ(m.cmdCommunication->isVisibleTo(&m), c.buttonWhenIdle);
        EXPECT_FALSE(m.Label1->isVisibleTo(&m));
        EXPECT_FALSE(m.Timer2->isActive());

        addWaitingRequest(QStringLiteral("A1"), QStringLiteral("1"));
        m.Timer1_Timer();
        EXPECT_EQ(m.cmdCommunication->isVisibleTo(&m), c.buttonWhenPending);
        EXPECT_TRUE(m.Label1->isVisibleTo(&m));
        EXPECT_TRUE(m.Timer2->isActive());

        db().execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X'"));
        m.Timer1_Timer();
        EXPECT_EQ(m.cmdCommunication->isVisibleTo(&m), c.buttonWhenIdle);
        EXPECT_FALSE(m.Label1->isVisibleTo(&m));
        EXPECT_FALSE(m.Timer2->isActive());
        m.Timer2->stop();
    }
}

TEST_P(Poll, BonziAnnouncesWhileRequestsWaitAndOnlyWhenIdle) {
    modGlobals.gblnIsAllowBonzi = true;
    frmMainMenu& m = loadMain();
    EXPECT_TRUE(m.Bonzi->isIdle());
    addWaitingRequest(QStringLiteral("A1"), QStringLiteral("1"));
    m.Timer1_Timer();
    EXPECT_EQ(m.Bonzi->pendingRequests(), kBonziAnnouncement);
    // The next ticks find him busy: the queue does not grow.
    m.Timer1_Timer();
    m.Timer1_Timer();
    EXPECT_EQ(m.Bonzi->pendingRequests(), kBonziAnnouncement);
    // Finished, he is announced again at the next tick.
    m.Bonzi->StopAll();
    m.Timer1_Timer();
    EXPECT_EQ(m.Bonzi->pendingRequests().size(), kBonziAnnouncement.size());

    // The request taken over: he stops talking at once and is hidden within
    // a second (what remains is his Show, then the Hide).
    orvan::agent::Character::setTimeScale(0.01);
    m.Bonzi->StopAll();
    m.Bonzi->Show();
    spin(50);
    ASSERT_TRUE(m.Bonzi->isShown());
    orvan::agent::Character::setTimeScale(1.0);
    m.Bonzi->StopAll();
    m.Timer1_Timer();   // queues the announcement again
    db().execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X'"));
    m.Timer1_Timer();
    // What is left plays in less than a second and ends with the Hide.
    const QStringList left = m.Bonzi->pendingRequests();
    ASSERT_FALSE(left.isEmpty());
    EXPECT_EQ(left.last(), QStringLiteral("Hide"));
    int ms = 0;
    for (const QString& r : left) {
        EXPECT_FALSE(r.startsWith(QLatin1String("Speak")) || r.startsWith(QLatin1String("Play"))) << r.toStdString();
        orvan::agent::Request req;
        req.kind = r == QLatin1String("Show") ? orvan::agent::Request::Show
                   : r == QLatin1String("Hide") ? orvan::agent::Request::Hide
                                                : orvan::agent::Request::MoveTo;
        ms += orvan::agent::Character::durationOf(req);
    }
    EXPECT_LT(ms, 1000);
    QElapsedTimer t;
    t.start();
    while (!m.Bonzi->isIdle() && t.elapsed() < 5000) spin(10);
    EXPECT_FALSE(m.Bonzi->isShown());
}

TEST_P(Poll, WithoutTheSwitchBonziNeverAppearsButIsStillStoppedAndHidden) {
    modGlobals.gblnIsAllowBonzi = false;
    frmMainMenu& m = loadMain();
    addWaitingRequest(QStringLiteral("A1"), QStringLiteral("1"));
    m.Bonzi->clearPlayed();
    m.Timer1_Timer();
    EXPECT_TRUE(m.Bonzi->playedRequests().isEmpty());
    db().execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile"));
    m.Timer1_Timer();
    EXPECT_EQ(m.Bonzi->playedRequests(), QStringList{QStringLiteral("Hide")});
}

// The blink runs the twelve-step ramp on the button (switch on) or on the
// transparent label (switch off); stopping it keeps the last colour.
TEST_P(Poll, BlinkRunsTheRamp) {
    for (bool switchOn : {true, false}) {
        SCOPED_TRACE(switchOn);
        modGlobals.gblnIsCommunicationButtonEnable = switchOn;
        frmMainMenu& m = loadMain();
        QWidget* target = switchOn ? static_cast<QWidget*>(m.cmdCommunication) : m.Label1;
        for (int tick = 0; tick < 14; ++tick) {
            m.Timer2_Timer();
            EXPECT_EQ(frmMainMenu::backColour(target), frmMainMenu::rampColour(tick % 12)) << tick;
        }
        EXPECT_EQ(m.intBlinkStep, 2);
        EXPECT_EQ(target->autoFillBackground(), switchOn);
    }
}

// The style keeps a picture of every button it draws, keyed by the palette
// drawn with.  Each blinking button, however long it blinks, draws from one
// palette per colour of its ramp, and still shows its colour: the same
// picture whenever the colour comes round again, another for another colour.
// The style draws each look of the button once; a look that comes round
// again is copied (drawing a tool button twenty times a second through the
// style kept an idle main window busy).
TEST_P(Poll, ABlinkDrawsFromOnePicturePerColour) {
    struct Recorder : QProxyStyle {
        QSet<qint64> keys;
        int drawings = 0;
        void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                                const QWidget* w) const override {
            const_cast<Recorder*>(this)->keys.insert(qint64(o->palette.cacheKey()));
            ++const_cast<Recorder*>(this)->drawings;
            QProxyStyle::drawComplexControl(cc, o, p, w);
        }
    };
    modGlobals.gblnIsCommunicationButtonEnable = true;
    frmMainMenu& m = loadMain();
    addLogBookRow(QStringLiteral("10"), QStringLiteral("PKG1"));
    m.Timer7_Timer();
    stopTimers();
    struct Blink { const char* name; QToolButton* button; std::function<void()> tick; };
    const Blink blinks[] = {
        {"pending requests", m.cmdCommunication, [&] { m.Timer2_Timer(); }},
        {"package", m.cmdPackage, [&] { m.Timer8_Timer(); }},
    };
    for (const Blink& b : blinks) {
        SCOPED_TRACE(b.name);
        auto* style = new Recorder;
        b.button->setStyle(style);
        QList<QImage> pictures;
        for (int tick = 0; tick < 240; ++tick) {   // twelve seconds of Timer2's blink
            b.tick();
            pictures << b.button->grab().toImage();
        }
        EXPECT_LE(style->keys.size(), 12);
        EXPECT_LE(style->drawings, 12) << "drawings for 240 ticks";
        // Both blinks come round every 24 ticks (twelve steps; two).
        for (int tick = 0; tick + 24 < 240; ++tick) EXPECT_EQ(pictures[tick], pictures[tick + 24]) << tick;
        b.button->setStyle(nullptr);
        delete style;
    }
    // The colours still show: the pending-requests button's pale and dark
    // steps look different.
    m.intBlinkStep = 0;
    m.Timer2_Timer();
    const QImage pale = m.cmdCommunication->grab().toImage();
    m.intBlinkStep = 5;
    m.Timer2_Timer();
    EXPECT_NE(m.cmdCommunication->grab().toImage(), pale);
}

TEST(PollRamp, TheRampRunsFromPaleYellowToDarkOliveAndBack) {
    const QColor expected[12] = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0},
                                 {128, 128, 0},   {64, 64, 0},     {64, 64, 0},   {128, 128, 0},
                                 {192, 192, 0},   {255, 255, 0},   {255, 255, 128}, {255, 255, 192}};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(frmMainMenu::rampColour(i), expected[i]) << i;
}

TEST_P(Poll, PackageButtonFlashesUntilTheLastPackageIsPrinted) {
    frmMainMenu& m = loadMain();
    EXPECT_FALSE(m.cmdPackage->isVisibleTo(&m));
    m.Timer7_Timer();
    EXPECT_FALSE(m.Timer8->isActive());

    addLogBookRow(QStringLiteral("10"), QStringLiteral("PKG1"));
    m.Timer7_Timer();
    EXPECT_TRUE(m.Timer8->isActive());
    EXPECT_TRUE(m.cmdPackage->isVisibleTo(&m));
    // Dark olive first, then pale yellow, in turn.
    const QColor olive = frmMainMenu::rampColour(5), pale = frmMainMenu::rampColour(11);
    for (const QColor& c : {olive, pale, olive, pale}) {
        m.Timer8_Timer();
        EXPECT_EQ(frmMainMenu::backColour(m.cmdPackage), c);
        EXPECT_TRUE(m.Timer8->isActive());
    }
    db().execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RequestPrintDate = ?, RequestPrintedBy = '0001'"),
                 {QDateTime::currentDateTime()});
    m.Timer8_Timer();
    EXPECT_FALSE(m.cmdPackage->isVisibleTo(&m));
    EXPECT_FALSE(m.Timer8->isActive());
}

TEST_P(Poll, NoPackageAtStartStopsTheFlashAtItsFirstTick) {
    frmMainMenu& m = loadMain(false);
    EXPECT_TRUE(m.Timer8->isActive());
    m.Timer8_Timer();
    EXPECT_FALSE(m.Timer8->isActive());
    stopTimers();
}

TEST_P(Poll, DischargeNoticesAreAnnouncedByMerlin) {
    addDischargeNotice(QStringLiteral("A1"));
    frmMainMenu& m = loadMain(false);
    // The load's first poll already queued the announcement.
    orvan::agent::Character& merlin = m.Agent1->Characters(QStringLiteral("merlin"));
    EXPECT_EQ(merlin.pendingRequests(), kMerlinAnnouncement);
    EXPECT_TRUE(m.tmrNotice->isActive());
    EXPECT_TRUE(m.tmrMerlin->isActive());
    stopTimers();
    // The repeat does not pile up while he is still speaking.
    m.tmrMerlin_Timer();
    EXPECT_EQ(merlin.pendingRequests(), kMerlinAnnouncement);

    db().execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET ZQClearDate = ?"), {QDateTime::currentDateTime()});
    merlin.StopAll();
    merlin.clearPlayed();
    m.tmrNotice_Timer();
    EXPECT_EQ(merlin.playedRequests(), QStringList{QStringLiteral("Hide")});
    EXPECT_FALSE(m.tmrMerlin->isActive());
    EXPECT_TRUE(m.tmrNotice->isActive());
}

// A failing statement skips the tick: nothing changes, no message, and the
// discharge poll switches itself on again all the same.
TEST_P(Poll, AFailedPollSkipsItsTick) {
    frmMainMenu& m = loadMain();
    addWaitingRequest(QStringLiteral("A1"), QStringLiteral("1"));
    db().failNthStatement(1);
    m.Timer1_Timer();
    EXPECT_FALSE(m.Label1->isVisibleTo(&m));
    db().failNthStatement(1);
    m.tmrNotice_Timer();
    EXPECT_TRUE(m.tmrNotice->isActive());
    db().failNthStatement(1);
    m.Timer7_Timer();
    EXPECT_TRUE(ui.messages().isEmpty());
    // The next tick works again.
    m.Timer1_Timer();
    EXPECT_TRUE(m.Label1->isVisibleTo(&m));
    stopTimers();
}

// Another workstation holding the database: each poll gives up after about a
// second and skips its tick, instead of freezing the window for the full busy
// wait; the connection keeps its own busy wait for saves.
TEST_P(Poll, APollUnderALockWaitsAboutASecondThenSkips) {
    if (isPostgres())
        GTEST_SKIP() << "PostgreSQL readers do not wait on writers";
    frmMainMenu& m = loadMain();
    addWaitingRequest(QStringLiteral("A1"), QStringLiteral("1"));
    const int busy = db().busyTimeout();
    auto other = openAnother();
    QSqlQuery lock(other->raw());
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    ASSERT_TRUE(lock.exec(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET isForBIR = isForBIR")));
    QElapsedTimer clock;
    clock.start();
    m.Timer1_Timer();
    m.Timer7_Timer();
    m.tmrNotice_Timer();
    EXPECT_LT(clock.elapsed(), 3 * 2500);
    EXPECT_GE(clock.elapsed(), 3 * 900);
    EXPECT_FALSE(m.Label1->isVisibleTo(&m));
    EXPECT_TRUE(m.tmrNotice->isActive());
    EXPECT_EQ(db().busyTimeout(), busy);
    lock.exec(QStringLiteral("ROLLBACK"));
    m.Timer1_Timer();
    EXPECT_TRUE(m.Label1->isVisibleTo(&m));
    EXPECT_TRUE(ui.messages().isEmpty());
    stopTimers();
}

// The discharge list stops the poll while it is open and its close starts it
// again; the opener polls once more when the list has closed.
TEST_P(Poll, TheDischargeListHoldsThePoll) {
    grant(QStringLiteral("0001"), QStringLiteral("|4"));
    addDischargeNotice(QStringLiteral("A1"));
    frmMainMenu& m = loadMain();
    m.tmrNotice->start();
    m.tmrMerlin->start();
    bool noticeDuring = true, merlinDuring = true;
    ui.onModal(QStringLiteral("frmDischargeNotice"), [&](QDialog*) {
        noticeDuring = m.tmrNotice->isActive();
        merlinDuring = m.tmrMerlin->isActive();
    });
    m.cmdMainMenu[0]->click();
    m.fltSubMenu[3]->click();
    EXPECT_FALSE(noticeDuring);
    EXPECT_FALSE(merlinDuring);
    EXPECT_TRUE(m.tmrNotice->isActive());
    EXPECT_TRUE(m.tmrMerlin->isActive());   // the notice is still there
    stopTimers();
}

TEST_P(Poll, DoubleClickOnMerlinOpensTheListWithoutARight) {
    frmMainMenu& m = loadMain();
    m.Agent1_DblClick();
    EXPECT_EQ(ui.modalForms().value(1), QStringLiteral("frmDischargeNotice"));
    EXPECT_FALSE(ui.texts().contains(QStringLiteral("Access denied")));
    stopTimers();
}

// The holiday text types itself letter by letter, keeps the whole text one
// more tick, and starts again at "T".
TEST_P(Poll, HolidayTextTypesItself) {
    frmMainMenu& m = loadMain();
    m.intHolidayChars = 0;
    QStringList seen;
    for (int tick = 0; tick < 20; ++tick) {
        m.tmrLight_Timer();
        seen << m.labelnext->text();
    }
    QStringList expected;
    const QString text = QStringLiteral("Today is Holiday");
    for (int n = 0; n <= 16; ++n) expected << text.left(n);
    expected << text << QStringLiteral("T") << QStringLiteral("To");
    EXPECT_EQ(seen, expected);
}

// The sample hospital: the characters have something to announce from the
// first poll on, and the package button something to flash for.
TEST_P(Poll, TheDemoHospitalIsAnnounced) {
    db::DemoOptions o;
    o.patients = 40;
    db::Demo::load(db(), o);
    modGlobals.gblnIsAllowBonzi = true;
    frmMainMenu& m = loadMain();
    EXPECT_EQ(m.Bonzi->pendingRequests(), kBonziAnnouncement);
    EXPECT_EQ(m.Agent1->Characters(QStringLiteral("merlin")).pendingRequests(), kMerlinAnnouncement);
    EXPECT_TRUE(m.Label1->isVisibleTo(&m));
    m.Timer7_Timer();
    EXPECT_TRUE(m.cmdPackage->isVisibleTo(&m));
    stopTimers();
}

// Both characters announce at once over the main window as the program
// shows it; through every pose of their announcements the middle of every
// menu-bar command and every button stays the command's, and a click on the
// middle of "User Log" (where the falcon is sent) opens it.
TEST_P(Poll, TheCharactersNeverCoverACommand) {
    addDischargeNotice(QStringLiteral("A1"));
    addWaitingRequest(QStringLiteral("A2"), QStringLiteral("70001"));
    addLogBookRow(QStringLiteral("10"), QStringLiteral("PKG1"));
    modGlobals.gblnIsAllowBonzi = true;
    modGlobals.gblnIsCommunicationButtonEnable = true;
    frmMainMenu& m = loadMain();
    m.show();
    m.Timer7_Timer();
    QApplication::processEvents();
    auto* bar = m.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const auto commands = [&] {
        QList<QPair<QString, QPoint>> out;
        for (QAction* a : bar->actions())
            if (a->isVisible() && !a->isSeparator())
                out << qMakePair(a->text(), bar->mapTo(&m, bar->actionGeometry(a).center()));
        for (QAbstractButton* b : m.findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&m)) out << qMakePair(b->objectName() + QLatin1Char(' ') + b->text(), b->mapTo(&m, b->rect().center()));
        return out;
    };
    const auto ofACharacter = [](QWidget* w) {
        for (; w; w = w->parentWidget())
            if (qobject_cast<orvan::agent::CharacterWindow*>(w)) return true;
        return false;
    };
    orvan::agent::Character::setTimeScale(0.2);
    orvan::agent::Character& merlin = m.Agent1->Characters(QStringLiteral("merlin"));
    m.tmrNotice_Timer();
    m.Timer1_Timer();
    stopTimers();
    QSet<QString> covered;
    int samples = 0;
    bool merlinSpoke = false, bonziSpoke = false;
    QElapsedTimer t;
    t.start();
    while ((!merlin.isIdle() || !m.Bonzi->isIdle()) && t.elapsed() < 15000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        merlinSpoke = merlinSpoke || !merlin.balloonText().isEmpty();
        bonziSpoke = bonziSpoke || !m.Bonzi->balloonText().isEmpty();
        ++samples;
        for (const auto& [name, at] : commands())
            if (ofACharacter(m.childAt(at)))
                covered << QStringLiteral("%1 at %2,%3 under %4").arg(name).arg(at.x()).arg(at.y()).arg(m.childAt(at)->objectName());
    }
    EXPECT_TRUE(merlinSpoke && bonziSpoke) << "both characters spoke while the commands were watched";
    EXPECT_GT(samples, 20);
    EXPECT_TRUE(covered.isEmpty()) << covered.values().join(QStringLiteral(", ")).toStdString();

    // The falcon comes again and speaks; the click is the user's.
    m.tmrMerlin_Timer();
    t.restart();
    while (merlin.balloonText().isEmpty() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(merlin.balloonText().isEmpty());
    QAction* userLog = m.menuItem(QStringLiteral("mnuUserLog"));
    ASSERT_NE(userLog, nullptr);
    const QPoint middle = bar->mapTo(&m, bar->actionGeometry(userLog).center());
    ui.clear();
    mouseOnWindow(&m, middle, QEvent::MouseButtonPress);
    mouseOnWindow(&m, middle, QEvent::MouseButtonRelease);
    QApplication::processEvents();
    EXPECT_EQ(ui.modalForms().value(0), QStringLiteral("frmPassEntry"));
    merlin.StopAll();
    m.Bonzi->StopAll();
}

ORVAN_BOTH_BACKENDS(Poll);

} // namespace
} // namespace orvan::test
