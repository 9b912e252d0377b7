/*
 * Builds and drives the program's main window. It has a left pane of main-menu buttons, each of
 * which reveals a column of sub-menu buttons, plus a menu bar, a status bar with user, server,
 * date and time, polling timers and two animated agents. Each control's designed place is kept in
 * m_twips at 15 twips per pixel, and setTwips both records and places a control, so the button
 * arrays can grow from element 0 and be moved later. The constructor builds the controls and
 * menus. formLoad then runs the start sequence, and closes the window when the drug components
 * cannot load. formQueryUnload and formUnload decide whether the program may close, then stop its
 * activity and write the closing notes.
 */
#include "shell/frmMainMenu.h"
#include "platform/widgets/FormRegistry.h"
#include "core/clsCheckAccess.h"
#include "core/modGlobals.h"
#include "platform/database/PrintRows.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Sarnet.h"
#include "platform/suite/Tavorn.h"
#include "platform/suite/Ulvane.h"
#include "platform/widgets/UiService.h"
#include "platform/widgets/ValueBox.h"
#include "shell/ProgramIconsWidget.h"
#include "core/ActionTrail.h"
#include "shell/frmshow.h"
#include "ui_frmMainMenu.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVersionNumber>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Set by each constructor and cleared only by the destructor of that same window, so instance()
// returns the most recently built window or null.
frmMainMenu* g_instance = nullptr;

const QColor kDarkBlue(0x16, 0x2C, 0x83);     // &H00832C16&
const QColor kLightGreen(0x80, 0xFF, 0x80);   // &H80FF80
const QColor kSubMenuBack(0xC0, 0xC0, 0xFF);  // &HFFC0C0

// An exact, case-sensitive match of gstrClientName against any of the given names; an empty list
// never matches.
bool siteIs(std::initializer_list<const char*> sites) {
    for (const char* s : sites)
        if (modGlobals.gstrClientName == QLatin1String(s)) return true;
    return false;
}

// Takes a fractional point size, such as 8.25, which a whole-number font size could not express.
QFont designFont(const char* family, double points, bool bold = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Sets both the Window and the Button colour, so one call colours a pane or a button. A plain
// widget paints its Window colour only when auto-fill is on.
void setBack(QWidget* w, const QColor& c, bool fill = true) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(fill);
}

} // namespace

// Other forms reach this window through formEvents instead of by including it. The handlers check
// each pointer for null because they are connected before buildControls creates the timers and
// agents.
frmMainMenu::frmMainMenu(QWidget* parent) : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmMainMenu>()) {
    g_instance = this;
    setObjectName(QStringLiteral("frmMainMenu"));
    // What other folders' forms tell the main window without including it.
    const auto& events = orvan::ui::formEvents();
    // Opening a discharge notice silences the merlin character and stops both notice timers, so
    // the notice is not announced again while it is open.
    connect(&events, &orvan::ui::FormEvents::dischargeNoticeOpened, this, [this] {
        if (Agent1) {
            orvan::agent::Character& merlin = Agent1->Characters(QStringLiteral("merlin"));
            merlin.StopAll();
            merlin.Hide();
        }
        if (tmrMerlin)
            tmrMerlin->stop();
        if (tmrNotice)
            tmrNotice->stop();
    });
    // Closing the notice restarts only tmrNotice; tmrMerlin stays stopped until something else
    // starts it.
    connect(&events, &orvan::ui::FormEvents::dischargeNoticeClosed, this, [this] {
        if (tmrNotice)
            tmrNotice->start();
    });
    connect(&events, &orvan::ui::FormEvents::requestPollWanted, this, [this] {
        if (Timer1)
            Timer1->start();
    });
    connect(&events, &orvan::ui::FormEvents::outPatientRequestClosed, this, [this] {
        if (Bonzi)
            Bonzi->StopAll();
    });
    setWindowIcon(orvan::shell::windowIcon());
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    // buildControls must come first, because the menus and everything after it use the controls
    // and timers it creates.
    buildControls();
    setWindowState(Qt::WindowMaximized);
    buildMenus();
}

frmMainMenu::~frmMainMenu() {
    // Cleared only when this is still the registered window, so a newer window's registration
    // survives.
    if (g_instance == this) g_instance = nullptr;
}

frmMainMenu* frmMainMenu::instance() { return g_instance; }

// Records the twips rectangle before placing the control, so later code can move the control again
// from its recorded place.
void frmMainMenu::setTwips(QWidget* w, int left, int top, int width, int height) {
    m_twips[w] = QRect(left, top, width, height);
    place(w, left, top, width, height);
}

// The designed controls come from the Designer file, placed in pixels of the
// design's twips; their twips are kept because the control arrays grow and
// move from element 0's design place.
void frmMainMenu::buildControls() {
    // The Designer widgets exist only after setupUi, so every pointer below is taken after it.
    m_ui->setupUi(this);
    m_canvas = m_ui->canvas;
    picMainMenu = m_ui->picMainMenu;
    picLogo = m_ui->picLogo;
    Label4 = m_ui->Label4;
    lblChargeslip = m_ui->lblChargeslip;
    cmdCommunication = m_ui->cmdCommunication;
    cmdPending = m_ui->cmdPending;
    cmdPackage = m_ui->cmdPackage;
    btnTransaction = m_ui->btnTransaction;
    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    labelnext = m_ui->labelnext;
    StatusBar1 = m_ui->StatusBar1;
    // Each control array starts with its Designer element as element 0; later elements are made
    // from it.
    cmdMainMenu << m_ui->cmdMainMenu;
    fltSubMenu << m_ui->fltSubMenu;
    lblSubMenus << m_ui->lblSubMenus;
    for (QWidget* w : std::initializer_list<QWidget*>{picMainMenu, cmdMainMenu[0], fltSubMenu[0], lblSubMenus[0], picLogo,
                                                      Label4, lblChargeslip, cmdCommunication, cmdPending, cmdPackage,
                                                      btnTransaction, Label1, Label2, labelnext}) {
        const QRect g = w->geometry();
        // Pixels become twips at 15 per pixel; a button 120 pixels wide is recorded as 1800 twips.
        m_twips[w] = QRect(g.x() * 15, g.y() * 15, g.width() * 15, g.height() * 15);
    }
    // The designed heights of the pane and the logo become the upper bounds that fitMenuPane never
    // exceeds.
    m_paneTwips = m_twips.value(picMainMenu).height();
    m_logoTwips = m_twips.value(picLogo).height();
    // The canvas's resize events reach eventFilter, which refits the pane and the logo.
    m_canvas->installEventFilter(this);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    m_ui->mainLayout->setMenuBar(menuBar);
    // The user's and the server's names are as long as their masters keep
    // them: a panel shows its text over the lines it takes at its share of
    // the bar's width, as a value box does, so that no name makes the
    // window wider than the screen.
    for (int i = 0; i < 2; ++i) {
        // Both name panels get stretch 1, so they share the bar's width equally.
        auto* panel = new orvan::ui::ValueBox(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setOnBackground(true);
        keepPanelLines(panel);
        StatusPanels[size_t(i)] = panel;
        StatusBar1->addWidget(panel, 1);
    }
    // Panels 3 and 4 are the status bar's own date and time.
    for (int i = 0; i < 2; ++i) {
        // Added as permanent widgets, so the date and time stay at the bar's right edge.
        StatusClock[size_t(i)] = new QLabel(StatusBar1);
        StatusClock[size_t(i)]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 3));
        StatusClock[size_t(i)]->setMargin(2);
        StatusBar1->addPermanentWidget(StatusClock[size_t(i)]);
    }
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    // Called once at once, so date and time show before the first second has passed.
    auto tick = [this] {
        const QLocale loc;
        StatusClock[0]->setText(loc.toString(QDate::currentDate(), QLocale::ShortFormat));
        StatusClock[1]->setText(loc.toString(QTime::currentTime(), QLocale::ShortFormat));
    };
    connect(m_clock, &QTimer::timeout, this, tick);
    tick();
    m_clock->start();

    // What a Designer file cannot say: fonts of fractional sizes, window
    // colours, the program's pictures.
    setBack(m_canvas, kDarkBlue);
    setBack(picMainMenu, kDarkBlue);
    setBack(fltSubMenu[0], kSubMenuBack);
    cmdMainMenu[0]->setFont(designFont("Verdana", 8.25, true));
    lblSubMenus[0]->setFont(designFont("Verdana", 8.25));
    cmdCommunication->setIcon(QIcon(orvan::shell::inboxPicture()));
    cmdPending->setIcon(QIcon(orvan::shell::inboxPicture()));
    cmdPackage->setIcon(QIcon(orvan::shell::packagePicture()));
    btnTransaction->setIcon(QIcon(orvan::shell::transactionPicture()));
    Label1->setFont(designFont("Arial", 9.75, true));
    {
        QPalette p = Label1->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        Label1->setPalette(p);
    }
    Label1->installEventFilter(this);
    // Label1's width follows its text; no fixed width is kept.
    Label1->adjustSize();   // the caption decides the width, as designed
    Label2->setFont(designFont("Tahoma", 9.75));
    Label2->adjustSize();

    // The timers are created stopped. formLoad starts Timer1, Timer7, Timer8 and tmrLight, and the
    // notice events start or stop the others.
    auto timer = [this](const char* name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        return t;
    };
    Timer1 = timer("Timer1", 1000);
    Timer2 = timer("Timer2", 50);
    Timer7 = timer("Timer7", 6000);
    Timer8 = timer("Timer8", 200);
    tmrLight = timer("tmrLight", 50);
    tmrMerlin = timer("tmrMerlin", 3000);
    tmrNotice = timer("tmrNotice", 3000);
    tmrDoc1 = timer("tmrDoc1", 1000);
    connect(Timer1, &QTimer::timeout, this, &frmMainMenu::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &frmMainMenu::Timer2_Timer);
    connect(Timer7, &QTimer::timeout, this, &frmMainMenu::Timer7_Timer);
    connect(Timer8, &QTimer::timeout, this, &frmMainMenu::Timer8_Timer);
    connect(tmrLight, &QTimer::timeout, this, &frmMainMenu::tmrLight_Timer);
    connect(tmrMerlin, &QTimer::timeout, this, &frmMainMenu::tmrMerlin_Timer);
    connect(tmrNotice, &QTimer::timeout, this, &frmMainMenu::tmrNotice_Timer);

    Agent1 = new orvan::agent::AgentControl(this);
    Agent1->setObjectName(QStringLiteral("Agent1"));
    Agent2 = new orvan::agent::AgentControl(this);
    Agent2->setObjectName(QStringLiteral("Agent2"));
    // Fetched again in formLoad after the character is loaded, since load may replace the
    // character object.
    Bonzi = &Agent2->Characters(QStringLiteral("Bonzi"));
    connect(Agent1, &orvan::agent::AgentControl::DblClick, this, [this] { Agent1_DblClick(); });
    connect(Agent2, &orvan::agent::AgentControl::DblClick, this, [this] { Agent2_DblClick(); });

    connect(cmdCommunication, &QToolButton::clicked, this, [this] { cmdCommunication_Click(); });
    connect(cmdPending, &QToolButton::clicked, this, [this] { cmdPending_Click(); });
    connect(cmdPackage, &QToolButton::clicked, this, [this] { cmdPackage_Click(); });
    connect(btnTransaction, &QToolButton::clicked, this, [this] { btnTransaction_Click(); });
}

// These lookups give null or an empty list for a name that buildMenus has not registered.
QAction* frmMainMenu::menuItem(const QString& controlName) const { return m_items.value(controlName); }
QMenu* frmMainMenu::menu(const QString& controlName) const { return m_menus.value(controlName); }
QStringList frmMainMenu::menuItemNames() const { return m_items.keys(); }

QString frmMainMenu::captionFor(int major, int minor, int revision) {
    return QStringLiteral("Mirvest. Version: %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString frmMainMenu::programCaption() {
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    // An unreadable application version gives a caption with 0.0.0, because QVersionNumber reports
    // 0 for missing parts.
    return captionFor(v.majorVersion(), v.minorVersion(), v.microVersion());
}

// --- load -------------------------------------------------------------------

void frmMainMenu::formLoad() {
    // Both flags are reset, so a repeated load starts from the same state and formUnload can run
    // again.
    m_loadCompleted = false;
    m_unloadDone = false;
    // 1. status bar
    keepClockPanelSize();
    auto& user = modGlobals.gobjCurrentUser;
    StatusPanels[0]->setText(QStringLiteral("USER: ") + (user ? user->employeename() : QString()));
    StatusPanels[1]->setText(QStringLiteral("SERVER: ") + (user ? user->ServerName() : QString()));
    // 2. characters (drawn by the program; neither is shown here)
    Agent1->load(QStringLiteral("merlin"));
    Agent2->load(QStringLiteral("Bonzi"));
    Bonzi = &Agent2->Characters(QStringLiteral("Bonzi"));
    // 3. logo and colours
    loadPictures();
    // 4. the start pause
    frmshow pause;
    // Modal: the load goes no further until the pause window has closed.
    pause.showModal();
    // 5, 6. the buttons, "&Data Entry" selected
    LoadMainMenu();
    // Set to 4 so that the click on 0 is not skipped by the same-index check in cmdMainMenu_Click;
    // the click then arranges the buttons and loads the Data Entry sub-menu.
    intMenuIndex = 4;
    cmdMainMenu_Click(0);
    // 7. drug pick-list kind
    readByGeneric();
    // 8, 9. the drug components; a refusal ends the program
    if (!loadDrugComponents()) return;
    // 10. first discharge-notice poll
    tmrNotice_Timer();
    // 11.
    if (modGlobals.gblnIsCommunicationButtonEnable) cmdCommunication->setVisible(true);
    // 12. first pending-request poll
    Timer1_Timer();
    // 13. timers
    Timer1->start();
    Timer7->start();
    Timer8->start();
    tmrLight->start();
    // 14. site menus and buttons
    applySiteMenus();
    // 15. holiday check (its globals serve the charge forms)
    checkHoliday();
    // 16. caption
    setWindowTitle(programCaption());
    // Set only when every step has run, so a load that ended early leaves it false.
    m_loadCompleted = true;
}

// A text panel is as tall as the lines its text takes at the panel's width,
// one for a name that fits, up to three, past which it scrolls: the status
// bar keeps its one line for a name that fits and grows with the panel.
void frmMainMenu::keepPanelLines(orvan::ui::ValueBox* panel) {
    // Computes the height as the text's height, capped at three lines plus the document margins,
    // and adds the frame on both sides. With a line spacing of 16 and a margin of 4, the cap is
    // 56, so a one-line name of height 24 gives 24 plus twice the frame width.
    auto fit = [panel] {
        const qreal margin = panel->document()->documentMargin();
        const int most = int(std::ceil(3 * panel->fontMetrics().lineSpacing() + 2 * margin));
        const int lines = int(std::ceil(panel->document()->size().height()));
        const int height = std::min(lines, most) + 2 * panel->frameWidth();
        // Sets the height only when it differs, so a size change does not trigger another layout
        // pass for nothing.
        if (panel->minimumHeight() != height || panel->maximumHeight() != height) panel->setFixedHeight(height);
    };
    // Refitted whenever the text's layout size changes, for example after a new name or a narrower
    // bar.
    connect(panel->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, panel, fit);
    fit();
}

// The time's panel keeps the size of the widest time it can show: a label
// whose size may change has the status bar laid out again at every tick of
// the clock.  Measured as the panel will be shown (polished, in its font).
void frmMainMenu::keepClockPanelSize() {
    QLabel* clock = StatusClock[1];
    clock->ensurePolished();
    const QLocale loc;
    const QFontMetrics fm(clock->font());
    QChar widestDigit = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(widestDigit)) widestDigit = QChar(d);
    QString widest;
    // Measures hours from both halves of the day at 59:59, which covers locales that add a morning
    // or afternoon marker of a different width.
    for (int hour : {0, 11, 12, 23}) {   // both halves of the day, where the locale names them
        QString t = loc.toString(QTime(hour, 59, 59), QLocale::ShortFormat);
        for (QChar& c : t)
            if (c.isDigit()) c = widestDigit;
        if (fm.horizontalAdvance(t) > fm.horizontalAdvance(widest)) widest = t;
    }
    const QString shown = clock->text();
    clock->setText(widest);
    // Fixes the size measured with the widest text, then puts back the text that was shown before.
    clock->setFixedSize(clock->sizeHint());
    clock->setText(shown);
}

void frmMainMenu::loadPictures() {
    const QString dir = QCoreApplication::applicationDirPath();
    // At RELVON and RELKAS the logo is hidden, the canvas shows the window picture, and the panes
    // turn light green; the return skips the logo path entirely.
    if (siteIs({"RELVON", "RELKAS"})) {
        picLogo->hide();
        const QString file = dir + QStringLiteral("/Vek_RELVON.jpg");
        QPixmap pm;
        if (QFileInfo::exists(file) && pm.load(file)) {
            QPalette p = m_canvas->palette();
            p.setBrush(QPalette::Window, QBrush(pm));
            m_canvas->setPalette(p);
        } else {
            // A missing or unreadable picture is only logged; the canvas keeps its dark blue.
            qInfo("frmMainMenu: window picture %s not found; the window shows its colour", qUtf8Printable(file));
        }
        setBack(picMainMenu, kLightGreen);
        QPalette lp = Label1->palette();
        lp.setColor(QPalette::WindowText, Qt::black);
        Label1->setPalette(lp);
        setBack(fltSubMenu[0], kLightGreen);
        return;
    }
    picLogo->show();
    const QString file = dir + QStringLiteral("/VisualVek.JPG");
    QPixmap pm;
    if (!(QFileInfo::exists(file) && pm.load(file))) {
        qInfo("frmMainMenu: logo %s not found; the built-in emblem is shown", qUtf8Printable(file));
        // A missing logo file falls back to the built-in emblem, so picLogo is never left empty.
        pm = orvan::shell::emblemPicture(picLogo->size());
    }
    // The unscaled picture is kept, so fitMenuPane can rescale from the original and not from a
    // shrunk copy.
    m_logo = pm;
    picLogo->setPixmap(pm.scaled(picLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void frmMainMenu::readByGeneric() {
    auto* cn = modGlobals.gcnClinical;
    // Without a connection, or when the table returns no rows, gblnByGeneric keeps its previous
    // value.
    if (!cn) return;
    try {
        const auto rs = cn->query(QStringLiteral("SELECT ByGeneric FROM PATIENT_DATA.tbHospitalInfo"));
        if (!rs.isEmpty()) modGlobals.gblnByGeneric = rs.flag(0, QStringLiteral("ByGeneric"));
    } catch (const orvan::db::DbError& e) {
        // Only database errors are caught and logged here; any other exception passes on to
        // formLoad.
        qInfo("frmMainMenu: ByGeneric could not be read: %s", qUtf8Printable(e.message()));
    }
}

bool frmMainMenu::loadDrugComponents() {
    auto* cn = modGlobals.gcnClinical;
    // The drug list is a generic list or a drug list depending on the ByGeneric setting.
    if (modGlobals.gblnByGeneric)
        modGlobals.gobjListDrugs = std::make_shared<Ulvane::clsListGeneric>();
    else
        modGlobals.gobjListDrugs = std::make_shared<Sarnet::clsListDrugs>();
    if (!modGlobals.gobjListDrugs->InitConnection(cn)) {
        refuseAndUnload(QStringLiteral("Cannot load supplies list."));
        return false;
    }
    // A missing drug object counts as a failed connection and ends the load.
    if (!modGlobals.gobjDrug || !modGlobals.gobjDrug->InitConnect(cn)) {
        refuseAndUnload(QStringLiteral("Cannot load supplies information."));
        return false;
    }
    return true;
}

// The window cannot close while it is being shown, so the unload follows
// as soon as the load has returned.
void frmMainMenu::refuseAndUnload(const QString& text) {
    orvan::ui::msg(text, orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical, orvan::ui::appTitle());
    // Posted with a zero delay, so close() runs from the event loop after formLoad has returned.
    QTimer::singleShot(0, this, [this] { close(); });
}

void frmMainMenu::applySiteMenus() {
    // Looks for a menu item first and then a whole menu of that name; an unknown name changes
    // nothing.
    auto show = [this](const char* name, bool on) {
        const QString n = QString::fromLatin1(name);
        if (auto* a = m_items.value(n)) a->setVisible(on);
        else if (auto* m = m_menus.value(n)) m->menuAction()->setVisible(on);
    };
    // The blocks run in order and later ones override earlier ones: at JEB, mnuCensus is shown by
    // the JEB block.
    if (!siteIs({"PYRT"})) {
        show("mnuSummary", false);
        show("menuRental", false);
    }
    if (!siteIs({"JEB"})) {
        show("mnuCensus", false);
        show("mnuPromissory", false);
    }
    if (siteIs({"JEB"})) {
        show("mnuAuditReport", true);
        show("mnuReportMonthly", false);
        show("mnuCensus", true);
        show("mnuPromissory", false);
        show("mnuMonthlyReportSupplies", false);
        show("mnuABGReport", false);
    }
    if (siteIs({"RELVON", "RELKAS"})) {
        show("mnuMonthRepMonth", false);
        show("mnuMonthIncome", false);
        show("mnuProcedure", true);
        show("mnuMedsSupplies", true);
        show("mnuMedsSupsSep", true);
    }
    if (siteIs({"YAR"})) {
        cmdPending->setVisible(true);
        show("mnuAll", true);
    }
    if (siteIs({"TRAVO"})) {
        btnTransaction->setVisible(true);
        Label2->setVisible(true);
    }
}

// --- main-menu and sub-menu buttons -------------------------------------------

namespace {
// base is the icon id of the first button in a sub-menu; captions are the texts under the buttons,
// and tips are their tooltips, by position.
struct SubMenu {
    int base;
    QStringList captions;
    QStringList tips;
};
const SubMenu& subMenu(int index) {
    static const SubMenu menus[] = {
        {1,
         {QStringLiteral("Assessment"), QStringLiteral("Charge Entry"), QStringLiteral("In-Patient Request Entry"),
          QStringLiteral("Discharge Notice"), QStringLiteral("Pharmacy Request Entry"), QStringLiteral("CSR Request Entry")},
         {QStringLiteral("Assessment Entry"), QStringLiteral("Out-Patient Request Entry (CHARGE)"),
          QStringLiteral("In-Patient Request Entry"), QStringLiteral("Discharge Notice"),
          QStringLiteral("Pharmacy Request Entry"), QStringLiteral("Cash Link Entry")}},
        {10,
         {QStringLiteral("Result Entry"), QStringLiteral("Result Inquiry")},
         {QStringLiteral("Result Entry"), QStringLiteral("Result Inquiry")}},
        {20,
         {QStringLiteral("Request Cancellation"), QStringLiteral("Re-Print Chargeslip"), QStringLiteral("Patient's Ledger"),
          QStringLiteral("Census by Station"), QStringLiteral("All Patient Census"), QStringLiteral("Receivable Entry")},
         {QStringLiteral("Request Cancellation"), QStringLiteral("Re-Print Chargeslip"), QStringLiteral("Patient's LEdger"),
          QStringLiteral("Census by Station"), QStringLiteral("All Patient Census"), QStringLiteral("Recievable Entry")}},
        {30,
         {QStringLiteral("Audit Report"), QStringLiteral("Statistical Report"), QStringLiteral("Monthly Report"),
          QStringLiteral("Daily Income Report"), QStringLiteral("Assessment Status"), QStringLiteral("Pharmacy Request Status"),
          QStringLiteral("CSR Request Status")},
         {QStringLiteral("Audit Report"), QStringLiteral("Statistical Report"), QStringLiteral("Monthly Report"),
          QStringLiteral("Daily Income Report"), QStringLiteral("Assessment Status"), QStringLiteral("Pharmacy Request Status"),
          QStringLiteral("CSR Request Status")}},
        {40,
         {QStringLiteral("Quit Application"), QStringLiteral("User Rights")},
         {QStringLiteral("Exit Application"), QStringLiteral("User Rights")}},
    };
    // An index outside 0 to 4 is clamped, so index 7 gets the last entry.
    return menus[qBound(0, index, 4)];
}
} // namespace

void frmMainMenu::LoadMainMenu() {
    CreateMainMenuButtons({QStringLiteral("&Data Entry"), QStringLiteral("&Results"), QStringLiteral("&File Maintenance"),
                           QStringLiteral("R&eports"), QStringLiteral("&Quit Application")});
    // Elements 1 to 6 of the sub-menu buttons and their captions, hidden,
    // made from element 0.
    while (fltSubMenu.size() < 7) {
        const int k = int(fltSubMenu.size());
        auto* b = new QToolButton(picMainMenu);
        b->setObjectName(QStringLiteral("fltSubMenu"));
        b->setProperty("index", k);
        b->setAutoRaise(true);
        b->setIconSize(fltSubMenu[0]->iconSize());
        setBack(b, fltSubMenu[0]->palette().color(QPalette::Button));
        b->hide();
        const QRect r = m_twips.value(fltSubMenu[0]);
        setTwips(b, r.x(), r.y(), r.width(), r.height());
        fltSubMenu << b;
        auto* l = new QLabel(lblSubMenus[0]->text(), picMainMenu);
        l->setObjectName(QStringLiteral("lblSubMenus"));
        l->setAlignment(lblSubMenus[0]->alignment());
        l->setFont(lblSubMenus[0]->font());
        l->setStyleSheet(lblSubMenus[0]->styleSheet());
        l->hide();
        const QRect lr = m_twips.value(lblSubMenus[0]);
        setTwips(l, lr.x(), lr.y(), lr.width(), lr.height());
        lblSubMenus << l;
    }
    for (int k = 0; k < fltSubMenu.size(); ++k) {
        QToolButton* b = fltSubMenu[k];
        // The "wired" property keeps a second call from connecting a click twice.
        if (b->property("wired").toBool()) continue;
        b->setProperty("wired", true);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, k] { fltSubMenu_Click(k); });
    }
}

// Places each captioned button and makes sure one extra hidden button follows the last. With five
// captions the array ends with six elements, and ArrangeMainMenu takes its step height from that
// hidden sixth one. New buttons start at element 0's place until they are arranged.
void frmMainMenu::CreateMainMenuButtons(const QStringList& captions) {
    const QRect first = m_twips.value(cmdMainMenu[0]);
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton* b = cmdMainMenu[i];
        QRect r = m_twips.value(b);
        setTwips(b, first.x(), r.y() + first.height(), r.width(), r.height());
        b->setText(captions[i]);
        b->show();
        if (cmdMainMenu.size() <= i + 1) {
            auto* next = new QPushButton(picMainMenu);
            next->setObjectName(QStringLiteral("cmdMainMenu"));
            next->setFont(cmdMainMenu[0]->font());
            next->setAutoDefault(false);
            next->setProperty("index", i + 1);
            next->hide();
            setTwips(next, first.x(), first.y(), first.width(), first.height());
            cmdMainMenu << next;
        }
    }
    for (int i = 0; i < cmdMainMenu.size(); ++i) {
        QPushButton* b = cmdMainMenu[i];
        // Only buttons not yet wired get a click handler, so repeated calls make no duplicate
        // connections.
        if (b->property("wired").toBool()) continue;
        b->setProperty("wired", true);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdMainMenu_Click(i); });
    }
}

void frmMainMenu::cmdMainMenu_Click(int index) {
    // A click on the selected button does nothing, so the sub-menu is not rebuilt.
    if (index == intMenuIndex) return;
    intMenuIndex = index;
    ArrangeMainMenu(index);
    LoadSubMenus();
}

// Stacks buttons 0 to index from the top at steps of h, and the remaining shown buttons upward
// from the pane's bottom less 60 twips. With a pane of 6000 twips, h of 400 and index 1, buttons 0
// and 1 sit at 0 and 400, and buttons 4, 3 and 2 at 5540, 5140 and 4740.
void frmMainMenu::ArrangeMainMenu(int index) {
    const int upper = int(cmdMainMenu.size()) - 1;
    const int h = m_twips.value(cmdMainMenu[upper]).height();
    for (int i = 0; i <= upper - 1 && i <= index; ++i) {
        QRect r = m_twips.value(cmdMainMenu[i]);
        setTwips(cmdMainMenu[i], r.x(), i * h, r.width(), r.height());
    }
    int t = m_twips.value(picMainMenu).height() - 60 - h;
    for (int j = upper - 1; j >= index + 1; --j) {
        QRect r = m_twips.value(cmdMainMenu[j]);
        setTwips(cmdMainMenu[j], r.x(), t, r.width(), r.height());
        t -= h;
    }
}

void frmMainMenu::LoadSubMenus() {
    const SubMenu& m = subMenu(intMenuIndex);
    // Kept for the sub-menu buttons, whose icon ids count up from it.
    intCommandBase = m.base;
    ShowSubMenuButtons(m.captions);
    SetSubMenuToolTips(m.tips);
}

void frmMainMenu::ShowSubMenuButtons(const QStringList& captions) {
    // The sub-menu buttons start 600 twips below the selected main button and step down by 800,
    // each a 600-high button with its label under it. With the selected button at 400, button 0 is
    // at 1000 with its label at 1600, and button 1 is at 1800.
    const int t0 = qint16(m_twips.value(cmdMainMenu[intMenuIndex]).y() + 600);
    const QRect b0 = m_twips.value(fltSubMenu[0]);
    for (int k = 0; k < captions.size() && k < fltSubMenu.size(); ++k) {
        QToolButton* b = fltSubMenu[k];
        b->setFont(QFont(QStringLiteral("Ms Sans Serif")));
        setTwips(b, b0.x(), t0 + 800 * k, b0.width(), 600);
        QLabel* l = lblSubMenus[k];
        const QRect lr = m_twips.value(l);
        l->setText(captions[k]);
        setTwips(l, lr.x(), t0 + 800 * k + 600, lr.width(), lr.height());
        // Icon ids run from the sub-menu's base; for example, Results' second button gets id 11.
        b->setIcon(orvan::shell::programIcon(intCommandBase + k));
        b->setProperty("iconId", intCommandBase + k);
        b->show();
        l->show();
    }
    // Buttons beyond the current caption count are hidden, so a shorter sub-menu shows no
    // leftovers.
    for (int k = int(captions.size()); k < fltSubMenu.size(); ++k) {
        fltSubMenu[k]->hide();
        lblSubMenus[k]->hide();
    }
}

void frmMainMenu::SetSubMenuToolTips(const QStringList& tips) {
    for (int k = 0; k < tips.size() && k < fltSubMenu.size(); ++k) fltSubMenu[k]->setToolTip(tips[k]);
}

void frmMainMenu::fltSubMenu_Click(int index) {
    // Disabled while its command runs, so a second click cannot start it again. The QPointer stops
    // the re-enable from touching a button that was destroyed meanwhile.
    QPointer<QToolButton> b = fltSubMenu.value(index);
    if (b) b->setEnabled(false);
    guarded([this, index] { RunSubMenuCommand(index); });
    if (b) b->setEnabled(true);
}

void frmMainMenu::fitMenuPane() {
    // Converts the canvas height to twips and shrinks the pane to the room below its top, never
    // above its designed height or below 0. With a design height of 7000, a canvas of 400 pixels
    // (6000 twips) and a top of 300, the pane becomes 5700.
    const int room = m_canvas->height() * 15;
    const QRect pane = m_twips.value(picMainMenu);
    if (const int height = std::max(0, std::min(m_paneTwips, room - pane.y())); height != pane.height()) {
        setTwips(picMainMenu, pane.x(), pane.y(), pane.width(), height);
        // Rearranged only once the buttons exist, that is, after LoadMainMenu has created more
        // than element 0.
        if (cmdMainMenu.size() > 1)
            ArrangeMainMenu(intMenuIndex);
    }
    const QRect logo = m_twips.value(picLogo);
    if (const int height = std::max(0, std::min(m_logoTwips, room - logo.y())); height != logo.height()) {
        setTwips(picLogo, logo.x(), logo.y(), logo.width(), height);
        // Rescaled from the kept original; at RELVON and RELKAS no logo is kept, so nothing is
        // drawn.
        if (!m_logo.isNull())
            picLogo->setPixmap(m_logo.scaled(picLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

bool frmMainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_canvas && event->type() == QEvent::Resize)
        fitMenuPane();
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        Label1_Click();
        // The release is consumed here, so Label1 itself never sees it.
        return true;
    }
    // The section's pointer shows over the sub-menu buttons from the first
    // time the mouse reaches one.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        // The cursor is set once per button, and the "pointer" property remembers that it has been
        // set.
        if (auto* b = qobject_cast<QToolButton*>(watched); b && fltSubMenu.contains(b) && !b->property("pointer").toBool()) {
            b->setCursor(orvan::shell::programCursor(101));
            b->setProperty("pointer", true);
        }
    }
    return orvan::ui::Form::eventFilter(watched, event);
}

// --- keys -----------------------------------------------------------------------

void frmMainMenu::keyPressEvent(QKeyEvent* e) {
    // Menu shortcuts are matched here against the registered items. A matching key is consumed
    // even when its item is not reachable, so it never falls through to F2 or the parent.
    const QKeySequence pressed(e->keyCombination());
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        QAction* a = it.value();
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed) {
            // A hidden item's key does nothing while the item is hidden.
            if (isReachable(it.key())) clickMenuItem(it.key());
            e->accept();
            return;
        }
    }
    // F2 opens the communication window only without modifiers.
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        cmdCommunication_Click();
        e->accept();
        return;
    }
    // Esc and Enter are not the dialog's here: the main window neither
    // closes on Esc nor presses a default button.
    e->ignore();
}

// --- unload -----------------------------------------------------------------------

bool frmMainMenu::formQueryUnload() {
    // Any other visible form whose closeAsUser returns false stops the program from closing.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<orvan::ui::Form*>(w);
        if (form && form != this && form->isVisible() && !form->closeAsUser())
            return false;
    }
    return true;
}

void frmMainMenu::formUnload() {
    // Runs once, even if closing is requested again.
    if (m_unloadDone) return;
    m_unloadDone = true;
    // Stopping every timer first keeps polls and animations from running during the closing
    // writes.
    for (QTimer* t : {Timer1, Timer2, Timer7, Timer8, tmrLight, tmrMerlin, tmrNotice, tmrDoc1}) t->stop();
    for (auto* agent : {Agent1, Agent2})
        for (const QString& id : orvan::agent::AgentControl::drawnCharacters()) {
            auto& c = agent->Characters(id);
            c.StopAll();
            c.Hide();
        }
    // The window leaves the screen before the closing writes, and each of
    // them waits for another workstation's lock no longer than a trail note:
    // a busy database delays the program's end by seconds, with nothing left
    // frozen on the screen, and what could not be written is logged.
    hide();
    // Flushes the hide to the window system before the possibly slow writes begin.
    QGuiApplication::sync();
    std::vector<std::pair<orvan::db::Connection*, int>> waits;
    // The same connection may serve both roles. Each connection is shortened once, and the
    // previous timeout that setBusyTimeout returns is stored, so the restore puts back the
    // original and not the shortened value.
    for (orvan::db::Connection* c : {modGlobals.gcnUserLog, modGlobals.gcnClinical})
        if (c && std::none_of(waits.cbegin(), waits.cend(), [c](const auto& w) { return w.first == c; }))
            waits.emplace_back(c, c->setBusyTimeout(std::min(c->busyTimeout(), orvan::db::Connection::kNoteBusyTimeoutMs)));
    // Restores every timeout however this function is left.
    const auto restore = qScopeGuard([&waits] {
        for (const auto& [c, ms] : waits)
            c->setBusyTimeout(ms);
    });
    // The employee of the first log-in, also after an unlock by another user.
    try {
        // trailOrThrow, unlike trail, throws on failure, so the failure can be logged here.
        orvan::core::trailOrThrow(QStringLiteral("Exit program;"));
    } catch (const std::exception& e) {
        qInfo("frmMainMenu: the exit note could not be written: %s", e.what());
    }
    try {
        // Falls back to the clinical connection when there is no separate user-log connection.
        if (auto* log = modGlobals.gcnUserLog ? modGlobals.gcnUserLog : modGlobals.gcnClinical)
            log->callProcedure(QStringLiteral("CLINICAL_AREA.SP_VEK_UserLogin_Update"), {modGlobals.gstrEmployeeCode});
    } catch (const std::exception& e) {
        qInfo("frmMainMenu: the log-out stamp could not be written: %s", e.what());
    }
    try {
        if (auto* c = modGlobals.gcnClinical)
            orvan::db::PrintRows::clearSession(*c);
    } catch (const std::exception& e) {
        qInfo("frmMainMenu: this workstation's print rows could not be removed: %s", e.what());
    }
    // The drug list is released last, after the writes that might still use the connection.
    modGlobals.gobjListDrugs.reset();
}
