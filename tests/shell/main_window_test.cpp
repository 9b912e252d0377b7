/*
 * Tests for the main window frmMainMenu, from load through quit. They cover its state after load,
 * the poll timers, the twip layout of the main and sub-menu buttons, what each client site shows,
 * the colours, the by-generic flag and the drug list, the refused drug component, the quit path
 * (open windows and a locked database included), the lock-free pointer and pause, and the status
 * bar's user panel and clock. MainWindowTest reads the shown sub-menu captions and the first five
 * main-button tops from the fixture's window. The MainWindowRules cases call pure functions and
 * need no database.
 */
#include "MainMenuFixture.h"
#include "cash/frmPatients.h"
#include "platform/suite/DrugPickList.h"
#include "shell/ProgramIconsWidget.h"
#include "shell/frmshow.h"
#include "platform/widgets/ValueBox.h"
#include "WindowKeys.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLocale>
#include <QTime>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolButton>

namespace orvan::test {
namespace {

class MainWindowTest : public MainMenuTest {
protected:
    // A caption counts only when its button is visible to the window. isVisibleTo works even when
    // the window was never shown on screen.
    QStringList shownSubCaptions() {
        QStringList out;
        for (int k = 0; k < main->lblSubMenus.size(); ++k)
            if (main->fltSubMenu[k]->isVisibleTo(main.get())) out << main->lblSubMenus[k]->text();
        return out;
    }
    // Only the first five main buttons are read; the sixth stays hidden in every case below.
    QList<int> mainTops() {
        QList<int> out;
        for (int i = 0; i < 5; ++i) out << main->twipsOf(main->cmdMainMenu[i]).y();
        return out;
    }
};

TEST_P(MainWindowTest, LoadSelectsDataEntryWithItsSixButtons) {
    frmMainMenu& m = loadMain();
    EXPECT_TRUE(m.loadCompleted());
    EXPECT_EQ(m.intMenuIndex, 0);
    // The command base is the icon number of the first sub-button. It is 1 for Data Entry and ten
    // times the menu index for the others, as the cases in the layout test show.
    EXPECT_EQ(m.intCommandBase, 1);
    ASSERT_EQ(m.cmdMainMenu.size(), 6);
    ASSERT_EQ(m.fltSubMenu.size(), 7);
    ASSERT_EQ(m.lblSubMenus.size(), 7);
    QStringList mainCaptions;
    for (int i = 0; i < 5; ++i) mainCaptions << m.cmdMainMenu[i]->text();
    EXPECT_EQ(mainCaptions, (QStringList{QStringLiteral("&Data Entry"), QStringLiteral("&Results"),
                                         QStringLiteral("&File Maintenance"), QStringLiteral("R&eports"),
                                         QStringLiteral("&Quit Application")}));
    EXPECT_FALSE(m.cmdMainMenu[5]->isVisibleTo(&m));
    // Data Entry, the selected menu, stays at the top. The other four drop to the bottom, 375
    // twips apart: 6735, 7110, 7485, 7860.
    EXPECT_EQ(mainTops(), (QList<int>{0, 6735, 7110, 7485, 7860}));
    EXPECT_EQ(shownSubCaptions(), (QStringList{QStringLiteral("Assessment"), QStringLiteral("Charge Entry"),
                                               QStringLiteral("In-Patient Request Entry"), QStringLiteral("Discharge Notice"),
                                               QStringLiteral("Pharmacy Request Entry"), QStringLiteral("CSR Request Entry")}));
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // Sub-button k sits at 600 + 800k twips; for k = 5 that is 4600. Its label is 600 twips
        // below the button's top.
        EXPECT_EQ(m.twipsOf(m.fltSubMenu[k]), QRect(720, 600 + 800 * k, 735, 600));
        EXPECT_EQ(m.twipsOf(m.lblSubMenus[k]).y(), 1200 + 800 * k);
        // With base 1, the icon numbers run 1 to 6.
        EXPECT_EQ(m.fltSubMenu[k]->property("iconId").toInt(), 1 + k);
        EXPECT_FALSE(m.fltSubMenu[k]->icon().isNull());
    }
    EXPECT_EQ(m.fltSubMenu[0]->toolTip(), QStringLiteral("Assessment Entry"));
    EXPECT_EQ(m.fltSubMenu[1]->toolTip(), QStringLiteral("Out-Patient Request Entry (CHARGE)"));
    EXPECT_EQ(m.fltSubMenu[5]->toolTip(), QStringLiteral("Cash Link Entry"));
    // The user's panel reads "USER: " and then the full name.
    EXPECT_EQ(m.StatusPanels[0]->text(), QStringLiteral("USER: DELA PAZ, MARIA SANTOS"));
    EXPECT_TRUE(m.StatusPanels[1]->text().startsWith(QStringLiteral("SERVER: ")));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Mirvest. Version: 8.0.130"));
    // The start pause is the only modal form that loading shows.
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmshow")});
    EXPECT_TRUE(modGlobals.gobjListDrugs != nullptr);
    EXPECT_TRUE(m.Bonzi->isDrawn());
    EXPECT_TRUE(m.Agent1->isLoaded(QStringLiteral("merlin")));
}

TEST_P(MainWindowTest, LoadStartsThePollTimers) {
    frmMainMenu& m = loadMain(false);
    struct Case { QTimer* timer; int interval; bool running; };
    // Each timer's interval in milliseconds, and whether loading started it.
    const Case cases[] = {
        {m.Timer1, 1000, true}, {m.Timer2, 50, false},    {m.Timer7, 6000, true}, {m.Timer8, 200, true},
        {m.tmrLight, 50, true}, {m.tmrMerlin, 3000, false}, {m.tmrNotice, 3000, true}, {m.tmrDoc1, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer->objectName().toStdString());
        EXPECT_EQ(c.timer->interval(), c.interval);
        EXPECT_EQ(c.timer->isActive(), c.running);
    }
    // The timers are stopped so they do not go on firing into later tests.
    stopTimers();
}

TEST_P(MainWindowTest, SelectingAMainMenuLaysOutItsSubMenu) {
    frmMainMenu& m = loadMain();
    struct Case {
        int index;
        int base;
        int buttons;
        QList<int> tops;
    };
    const Case cases[] = {
        {1, 10, 2, {0, 375, 7110, 7485, 7860}},
        {3, 30, 7, {0, 375, 750, 1125, 7860}},
        {4, 40, 2, {0, 375, 750, 1125, 1500}},
        {2, 20, 6, {0, 375, 750, 7485, 7860}},
        {0, 1, 6, {0, 6735, 7110, 7485, 7860}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        m.cmdMainMenu[c.index]->click();
        EXPECT_EQ(m.intMenuIndex, c.index);
        EXPECT_EQ(m.intCommandBase, c.base);
        EXPECT_EQ(shownSubCaptions().size(), c.buttons);
        EXPECT_EQ(mainTops(), c.tops);
        // Sub-buttons start 600 twips below the selected main button. For index 3, t0 is 1125 +
        // 600 = 1725, and button 1 is at 2525.
        const int t0 = c.tops[c.index] + 600;
        for (int k = 0; k < c.buttons; ++k) {
            EXPECT_EQ(m.twipsOf(m.fltSubMenu[k]).y(), t0 + 800 * k);
            // Icon numbers count up from the menu's base: menu 3 gives 30 to 36.
            EXPECT_EQ(m.fltSubMenu[k]->property("iconId").toInt(), c.base + k);
        }
        // Unused label slots, up to the seventh, stay hidden.
        for (int k = c.buttons; k < 7; ++k) EXPECT_FALSE(m.lblSubMenus[k]->isVisibleTo(&m));
    }
    // The tooltips that differ from their captions.
    m.cmdMainMenu[2]->click();
    EXPECT_EQ(m.fltSubMenu[2]->toolTip(), QStringLiteral("Patient's LEdger"));
    EXPECT_EQ(m.fltSubMenu[5]->toolTip(), QStringLiteral("Recievable Entry"));
    m.cmdMainMenu[4]->click();
    EXPECT_EQ(m.fltSubMenu[0]->toolTip(), QStringLiteral("Exit Application"));
}

TEST_P(MainWindowTest, ClickingTheSelectedMenuChangesNothing) {
    frmMainMenu& m = loadMain();
    // The marker tooltip survives a click on the menu already selected, so that click rebuilt no
    // sub-menu.
    m.fltSubMenu[0]->setToolTip(QStringLiteral("marker"));
    m.cmdMainMenu[0]->click();
    EXPECT_EQ(m.fltSubMenu[0]->toolTip(), QStringLiteral("marker"));
}

// Which menus, items and buttons each site shows.
TEST_P(MainWindowTest, SiteMenus) {
    struct Case {
        const char* site;
        QStringList shown;
        QStringList hidden;
    };
    auto L = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names) out << QString::fromLatin1(n);
        return out;
    };
    const Case cases[] = {
        {"ZOKEL", L({"mnuReportMonthly", "mnuMonthRepMonth", "mnuMonthIncome", "mnuABGReport", "mnuMonthlyReportSupplies",
                     "picLogo", "cmdCommunication"}),
         L({"mnuSummary", "menuRental", "mnuCensus", "mnuPromissory", "mnuAuditReport", "mnuProcedure", "mnuMedsSupplies",
            "mnuMedsSupsSep", "mnuAll", "cmdPending", "btnTransaction", "Label2", "mnuStat", "mnuReport", "mnuChargeslip",
            "mnuSearchCSlip", "mnu3", "mnuDoctorContribution", "mnuMonthDiagnostic", "mnuCommission", "mnuPharmaRequest"})},
        {"XYZ", L({"mnuReportMonthly", "picLogo"}), L({"mnuSummary", "menuRental", "mnuCensus", "mnuPromissory"})},
        {"PYRT", L({"mnuSummary", "menuRental"}), L({"mnuCensus", "mnuPromissory"})},
        {"JEB", L({"mnuAuditReport", "mnuCensus"}),
         L({"mnuReportMonthly", "mnuPromissory", "mnuMonthlyReportSupplies", "mnuABGReport", "mnuSummary"})},
        {"RELVON", L({"mnuProcedure", "mnuMedsSupplies", "mnuMedsSupsSep"}),
         L({"mnuMonthRepMonth", "mnuMonthIncome", "picLogo", "mnuAuditReport"})},
        {"RELKAS", L({"mnuProcedure", "mnuMedsSupplies", "mnuMedsSupsSep"}), L({"mnuMonthRepMonth", "mnuMonthIncome"})},
        {"YAR", L({"cmdPending", "mnuAll"}), L({"btnTransaction"})},
        {"TRAVO", L({"btnTransaction", "Label2"}), L({"cmdPending", "mnuAll"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        // The site name is set before loading because loading reads it to choose what to show.
        modGlobals.gstrClientName = QString::fromLatin1(c.site);
        frmMainMenu& m = loadMain();
        // Each name is looked up first as a menu item, then as a menu, then as a child widget.
        // nullopt means it was found nowhere, so a misspelt name fails the ASSERT instead of
        // passing as hidden.
        auto shown = [&m](const QString& name) -> std::optional<bool> {
            if (QAction* a = m.menuItem(name)) return a->isVisible();
            if (QMenu* menu = m.menu(name)) return menu->menuAction()->isVisible();
            if (auto* w = m.findChild<QWidget*>(name)) return w->isVisibleTo(&m);
            return std::nullopt;
        };
        for (const QString& n : c.shown) {
            ASSERT_TRUE(shown(n).has_value()) << n.toStdString();
            EXPECT_TRUE(*shown(n)) << n.toStdString();
        }
        for (const QString& n : c.hidden) {
            ASSERT_TRUE(shown(n).has_value()) << n.toStdString();
            EXPECT_FALSE(*shown(n)) << n.toStdString();
        }
    }
}

TEST_P(MainWindowTest, RelvonColoursThePaneAndTheButtonsGreen) {
    modGlobals.gstrClientName = QStringLiteral("RELVON");
    frmMainMenu& m = loadMain();
    const QColor green(0x80, 0xFF, 0x80);
    // The main pane and every sub-button are painted the same light green; Label1's text stays
    // black.
    EXPECT_EQ(frmMainMenu::backColour(m.picMainMenu), green);
    for (QToolButton* b : m.fltSubMenu) EXPECT_EQ(b->palette().color(QPalette::Button), green);
    EXPECT_EQ(m.Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_P(MainWindowTest, ByGenericPicksTheDrugListAndAnEmptyTableKeepsTheFlag) {
    // Each case sets whether tbHospitalInfo keeps a row, the ByGeneric value written to it, the
    // flag before loading, and the flag expected after.
    struct Case { const char* name; bool tableRow; int byGeneric; bool before; bool after; };
    const Case cases[] = {
        {"generic", true, 1, false, true},
        {"by name", true, 0, true, false},
        {"no row keeps the value", false, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tableRow) db().execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ByGeneric = ?"), {c.byGeneric});
        else db().execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbHospitalInfo"));
        modGlobals.gblnByGeneric = c.before;
        loadMain();
        EXPECT_EQ(modGlobals.gblnByGeneric, c.after);
        ASSERT_TRUE(modGlobals.gobjListDrugs);
        // The drug list's generic member follows the flag that loading settled on.
        EXPECT_EQ(modGlobals.gobjListDrugs->generic, c.after);
    }
}

// A drug component that refuses the connection ends the program: the message,
// then the unload with its exit note and log-out stamp.
TEST_P(MainWindowTest, RefusedDrugComponentUnloadsTheWindow) {
    // The drug component is dropped so loading cannot hand it the connection.
    modGlobals.gobjDrug.reset();
    // The window is built and shown here rather than through loadMain, whose path is not expected
    // to meet a failed load.
    main = std::make_unique<frmMainMenu>();
    main->show();
    // spin(50) lets the load run before its results are read.
    spin(50);
    EXPECT_FALSE(main->loadCompleted());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Cannot load supplies information.")});
    EXPECT_EQ(ui.messages().value(0).icon, ui::Icon::Critical);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(trail(), QStringLiteral("Exit program;"));
    EXPECT_TRUE(loggedOut());
    // Timer1 stays stopped after the failed load.
    EXPECT_FALSE(main->Timer1->isActive());
}

TEST_P(MainWindowTest, QuitAsksFirstAndNoKeepsTheProgram) {
    frmMainMenu& m = loadMain();
    m.show();
    m.cmdMainMenu[4]->click();
    // The answer is queued for the next question box, the exit confirmation.
    ui.answer(ui::Answer::No);
    m.fltSubMenu[0]->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Are you sure you want to exit the program?"));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Question);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(trail(), QString());
    // After No, the Quit button works again.
    EXPECT_TRUE(m.fltSubMenu[0]->isEnabled());

    ui.answer(ui::Answer::Yes);
    m.fltSubMenu[0]->click();
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(trail(), QStringLiteral("Exit program;"));
    EXPECT_TRUE(loggedOut());
}

// Quit with a window of the program open: it closes first as its close box
// would; one that stays (the user keeps its typed entry) keeps the program,
// logged in, and the next Quit closes both.
TEST_P(MainWindowTest, QuitClosesTheOpenWindowsFirstAndOneThatStaysKeepsTheProgram) {
    frmMainMenu& m = loadMain();
    m.show();
    frmPatients walkIn;
    // showModeless must succeed, and the typed last name gives frmPatients something to keep.
    ASSERT_TRUE(walkIn.showModeless());
    walkIn.txtLastName->setText(QStringLiteral("CRUZ"));
    const QStringList asked{QStringLiteral("Are you sure you want to exit the program?"),
                            QStringLiteral("Are you sure you want to exit?")};
    m.cmdMainMenu[4]->click();
    // The first answer confirms the program's exit; the second refuses frmPatients' own question,
    // so it stays open.
    ui.answer(ui::Answer::Yes);
    ui.answer(ui::Answer::No);
    m.fltSubMenu[0]->click();
    EXPECT_EQ(ui.texts(), asked);
    EXPECT_TRUE(walkIn.isVisible());
    EXPECT_TRUE(m.isVisible());
    EXPECT_FALSE(trail().contains(QLatin1String("Exit program;")));
    EXPECT_FALSE(loggedOut());

    ui.clear();
    // Both answers Yes: the walk-in window closes, then the main window.
    ui.answer(ui::Answer::Yes);
    ui.answer(ui::Answer::Yes);
    m.fltSubMenu[0]->click();
    EXPECT_EQ(ui.texts(), asked);
    EXPECT_FALSE(walkIn.isVisible());
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(trail().endsWith(QLatin1String("Exit program;"))) << trail().toStdString();
    EXPECT_TRUE(loggedOut());
}

// Quit on a database another program holds: the window leaves the screen
// before the closing writes (the exit note, the log-out stamp, the print
// rows), each of them waits no longer than a trail note, and what they could
// not write is logged, never a box.  The busy timeout they must not wait for
// is set far above the bound; the connection keeps it afterwards.
TEST_P(MainWindowTest, QuitOnABusyDatabaseLeavesAtOnceAndWaitsBrieflyAtMost) {
    frmMainMenu& m = loadMain();
    m.show();
    constexpr int kBusyMs = 60000;
    // setBusyTimeout returns the old value, restored at the end. 60 s is far beyond what the quit
    // may take.
    const int busyBefore = db().setBusyTimeout(kBusyMs);
    auto other = openAnother();
    QSqlQuery lock(other->raw());
    // On PostgreSQL, a second connection locks the log-in table exclusively inside an open
    // transaction.
    if (isPostgres()) {
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(lock.exec(QStringLiteral("LOCK TABLE CLINICAL_AREA.tbVEK_UserLogin IN EXCLUSIVE MODE")));
    } else {
        // On the other backend, an exclusive transaction plus a write that changes nothing hold
        // the database's write lock.
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(lock.exec(QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET isForBIR = isForBIR")));
    }
    int statements = 0;
    bool shownAtAWrite = false;
    // Every statement is counted, and the hook notes whether the window was still visible at any
    // of them.
    db().setStatementHook([&](const QString&) {
        ++statements;
        shownAtAWrite = shownAtAWrite || m.isVisible();
    });
    m.cmdMainMenu[4]->click();
    ui.answer(ui::Answer::Yes);
    QElapsedTimer clock;
    clock.start();
    m.fltSubMenu[0]->click();
    const qint64 took = clock.elapsed();
    // The hook is removed before the rollback so the unlocking statement is not counted.
    db().setStatementHook({});
    lock.exec(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(m.isVisible());
    EXPECT_GT(statements, 0);
    EXPECT_FALSE(shownAtAWrite) << "the window was still on the screen at a closing write";
    // kBusyMs / 3 is 20000 ms. Staying below it shows no closing write waited out the busy
    // timeout.
    EXPECT_LT(took, kBusyMs / 3) << took;
    // Failed writes are logged, not boxed, so the exit question is the only text shown.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Are you sure you want to exit the program?")});
    EXPECT_EQ(db().busyTimeout(), kBusyMs);
    // The trail and the log-out stamp stay unwritten because the locked database refused them.
    EXPECT_EQ(trail(), QString());
    EXPECT_FALSE(loggedOut());
    db().setBusyTimeout(busyBefore);
}

TEST_P(MainWindowTest, EscapeDoesNotCloseTheMainWindow) {
    frmMainMenu& m = loadMain();
    m.show();
    press(&m, Qt::Key_Escape);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(trail(), QString());
}

TEST_P(MainWindowTest, SubMenuButtonsTakeTheSectionsPointer) {
    frmMainMenu& m = loadMain();
    QToolButton* b = m.fltSubMenu[2];
    EXPECT_NE(b->cursor().shape(), Qt::BitmapCursor);
    // A plain Enter event is sent so the button's hover handling sets the cursor without a real
    // mouse.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(b, &enter);
    EXPECT_EQ(b->cursor().shape(), Qt::BitmapCursor);
}

TEST_P(MainWindowTest, TheStartPauseHidesTheHolidayLabelAfterOneSecond) {
    frmMainMenu& m = loadMain();
    m.labelnext->show();
    frmshow pause;
    // The handler keeps events flowing for up to 3 s while the pause is up, so its timer can end
    // it.
    ui.onModal(QStringLiteral("frmshow"), [](QDialog* d) {
        QElapsedTimer t;
        t.start();
        while (d->isVisible() && t.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    });
    QElapsedTimer t;
    t.start();
    pause.showModal();
    // At least 900 ms elapsed, so the pause waited about a second before closing.
    EXPECT_GE(t.elapsed(), 900);
    EXPECT_FALSE(pause.Timer1->isActive());
    EXPECT_FALSE(m.labelnext->isVisibleTo(&m));
}

// Esc does not end the pause (it has no Esc path); whatever ends it, the
// holiday label goes with it.
TEST_P(MainWindowTest, TheStartPauseIgnoresEscAndHidesTheLabelHoweverItEnds) {
    frmMainMenu& m = loadMain();
    m.labelnext->show();
    frmshow pause;
    pause.show();
    // The key goes straight to the pause; it must stay up with its timer still running.
    test::pressKeyOn(&pause, Qt::Key_Escape);
    EXPECT_TRUE(pause.isVisible());
    EXPECT_TRUE(pause.Timer1->isActive());
    // The close box ends it, and that too hides the holiday label.
    test::closeBox(&pause);
    EXPECT_FALSE(pause.isVisible());
    EXPECT_FALSE(pause.Timer1->isActive());
    EXPECT_FALSE(m.labelnext->isVisibleTo(&m));
}

// The user's panel keeps the status bar one line tall for a name that fits
// it, and takes the lines a longer name needs at the panel's width, up to
// three, scrolling past them: the window keeps its width.
TEST_P(MainWindowTest, TheUsersPanelTakesTheLinesItsNameNeedsUpToThree) {
    frmMainMenu& m = loadMain();
    m.showNormal();
    // A fixed 803 by 579 window gives the user's panel a known width to wrap against.
    m.resize(803, 579);
    QApplication::processEvents();
    orvan::ui::ValueBox* panel = m.StatusPanels[0];
    const int line = panel->fontMetrics().lineSpacing();
    const int bar = m.StatusBar1->height();
    EXPECT_LT(panel->height(), 2 * line) << "a name that fits shows on one line";
    const struct {
        int letters;
        int lines;
    } cases[] = {{20, 1}, {400, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        panel->setText(QStringLiteral("USER: ") + QString(c.letters, QLatin1Char('W')));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(m.width(), 803);
        // The panel's height falls between the line count and one more line's worth of spacing.
        EXPECT_GE(panel->height(), c.lines * line);
        EXPECT_LT(panel->height(), (c.lines + 1) * line);
        EXPECT_EQ(panel->verticalScrollBar()->isVisible(), c.lines == 3) << "past three lines the panel scrolls";
        EXPECT_TRUE(m.StatusBar1->rect().contains(panel->geometry())) << "the bar grows with the panel";
        // The bar grows past its starting height only when the name takes more than one line.
        EXPECT_EQ(m.StatusBar1->height() > bar, c.lines > 1);
    }
}

// The status bar's clock shows the time each second without the window being
// laid out again (a label that may change size has the status bar and the
// window around it laid out at every tick), and every time of day it can
// show fits its panel whole.
TEST_P(MainWindowTest, TheClockTicksWithoutLayingTheWindowOut) {
    frmMainMenu& m = loadMain();
    m.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The filter counts layout requests on the window and the status bar. It returns false so the
    // events still reach them.
    struct Layouts : QObject {
        int requests = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::LayoutRequest) ++requests;
            return false;
        }
    } layouts;
    for (QObject* o : std::initializer_list<QObject*>{&m, m.StatusBar1}) o->installEventFilter(&layouts);
    QLabel* clock = m.StatusClock[1];
    const QLocale loc;
    // The time in the workstation's short format, which shows the seconds
    // in some locales and only the minutes in others: the panel, wiped,
    // shows it again at the next tick.
    clock->setText(QString());
    // Times are read before and after the wait, so a tick that lands as the minute or second rolls
    // over still matches one of them.
    const QString from = loc.toString(QTime::currentTime(), QLocale::ShortFormat);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1300 && clock->text().isEmpty()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    const QString to = loc.toString(QTime::currentTime(), QLocale::ShortFormat);
    EXPECT_TRUE(!clock->text().isEmpty() && (clock->text() == from || clock->text() == to))
        << "the clock went on: " << clock->text().toStdString() << " at " << to.toStdString();
    // Ticks that follow lay nothing out.
    while (t.elapsed() < 2300) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(layouts.requests, 0);
    const QFontMetrics fm(clock->font());
    // The panel's content height, less its margins, holds one full line of the font.
    EXPECT_GE(clock->contentsRect().height() - 2 * clock->margin(), fm.height());
    // Every minute of the day, with the seconds at 58, is formatted in the short format and must
    // fit the panel's content width.
    for (int minutes = 0; minutes < 24 * 60; ++minutes) {
        const QString shown = loc.toString(QTime(minutes / 60, minutes % 60, 58), QLocale::ShortFormat);
        EXPECT_LE(fm.horizontalAdvance(shown), clock->contentsRect().width() - 2 * clock->margin()) << shown.toStdString();
    }
}

ORVAN_BOTH_BACKENDS(MainWindowTest);

// The pure rules need no database.
TEST(MainWindowRules, CaptionWritesTheVersionWithoutLeadingZeros) {
    EXPECT_EQ(frmMainMenu::captionFor(8, 0, 130), QStringLiteral("Mirvest. Version: 8.0.130"));
    EXPECT_EQ(frmMainMenu::captionFor(10, 2, 7), QStringLiteral("Mirvest. Version: 10.2.7"));
    // The patch number is written as given, even past four digits.
    EXPECT_EQ(frmMainMenu::captionFor(1, 0, 12005), QStringLiteral("Mirvest. Version: 1.0.12005"));
}

TEST(MainWindowRules, EveryIconNumberHasAPicture) {
    // Each listed icon number must exist and paint more than 40 of its 32 by 32 pixels.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 10, 11, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 35, 36, 40, 41}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(orvan::shell::hasProgramIcon(id));
        const QImage img = orvan::shell::programPixmap(id, 32).toImage();
        int painted = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) painted += qAlpha(img.pixel(x, y)) > 0;
        EXPECT_GT(painted, 40);
    }
    // Number 8 has no picture.
    EXPECT_FALSE(orvan::shell::hasProgramIcon(8));
}

// The built-in logo shows whole in every shape the logo's place may have:
// its ring, lungs and title keep off the picture's edges, which stay the
// background colour all round.
TEST(MainWindowRules, TheBuiltInLogoShowsWhole) {
    // The sizes cover landscape, square, wide, tall and small shapes down to 32 by 32.
    for (const QSize size : {QSize(641, 493), QSize(493, 493), QSize(800, 300), QSize(300, 600), QSize(64, 64), QSize(32, 32)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        const QImage img = orvan::shell::emblemPicture(size).toImage();
        // The corner pixel is taken as the background, and every edge pixel is compared with it.
        // Corners are counted twice, but any nonzero count fails either way.
        const QRgb back = img.pixel(0, 0);
        int drawnAtEdge = 0;
        for (int x = 0; x < size.width(); ++x)
            drawnAtEdge += (img.pixel(x, 0) != back) + (img.pixel(x, size.height() - 1) != back);
        for (int y = 0; y < size.height(); ++y)
            drawnAtEdge += (img.pixel(0, y) != back) + (img.pixel(size.width() - 1, y) != back);
        EXPECT_EQ(drawnAtEdge, 0);
    }
}

} // namespace
} // namespace orvan::test
