#pragma once
#include "platform/agent/AgentControl.h"
#include "platform/database/Recordset.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/UiService.h"

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;
class QWidget;

class clsCheckAccess;
namespace orvan::ui { class ValueBox; }
namespace Ui { class frmMainMenu; }

// The program's main window and main loop: the five main-menu buttons with
// their sub-menu buttons, the menu bar, the status bar and the polls that
// announce pending requests, package requests and discharge notices.
//
// Start-up creates it and shows it modeless; closing it closes the other
// open windows and logs the user out.
// Other windows reach it through instance() and touch only Bonzi, Timer1,
// tmrNotice, tmrMerlin, Agent1, lblChargeslip and labelnext.
class frmMainMenu : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmMainMenu(QWidget* parent = nullptr);
    ~frmMainMenu() override;

    // The main window while it exists, else nullptr.
    static frmMainMenu* instance();

    // --- members other forms touch -----------------------------------------
    orvan::agent::AgentControl* Agent1 = nullptr;   // "merlin"
    orvan::agent::AgentControl* Agent2 = nullptr;   // "Bonzi"
    orvan::agent::Character* Bonzi = nullptr;       // Agent2's "Bonzi"; never null
    QTimer* Timer1 = nullptr;      // pending-request poll, 1000 ms
    QTimer* Timer2 = nullptr;      // blink, 50 ms
    QTimer* Timer7 = nullptr;      // package poll, 6000 ms
    QTimer* Timer8 = nullptr;      // package flash and re-poll, 200 ms
    QTimer* tmrLight = nullptr;    // holiday text, 50 ms
    QTimer* tmrMerlin = nullptr;   // discharge announcement repeat, 3000 ms
    QTimer* tmrNotice = nullptr;   // discharge-notice poll, 3000 ms
    QTimer* tmrDoc1 = nullptr;     // has no handler; never runs
    QLabel* lblChargeslip = nullptr;
    QLabel* labelnext = nullptr;

    // --- controls ---------------------------------------------------------------
    QWidget* picMainMenu = nullptr;
    QVector<QPushButton*> cmdMainMenu;   // 0..5 after the load; 5 stays hidden
    QVector<QToolButton*> fltSubMenu;    // 0..6 after the load
    QVector<QLabel*> lblSubMenus;        // 0..6 after the load
    QLabel* picLogo = nullptr;
    QLabel* Label4 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // Panels 1 and 2 of StatusBar1, the user and the server: each shows its
    // text whole over as many of the bar's lines as it takes at the panel's
    // width (up to three, scrolled past them), never widening the window.
    std::array<orvan::ui::ValueBox*, 2> StatusPanels{};
    std::array<QLabel*, 2> StatusClock{};   // panels 3 and 4, the date and the time
    QToolButton* cmdCommunication = nullptr;
    QToolButton* cmdPending = nullptr;
    QToolButton* cmdPackage = nullptr;
    QToolButton* btnTransaction = nullptr;
    QLabel* Label1 = nullptr;   // "Pending Requests"
    QLabel* Label2 = nullptr;   // "Print Request Form"
    QMenuBar* menuBar = nullptr;

    // Menu items and menus by control name ("mnuLock", "mnuReportMonthly").
    // A menu's own visibility is that of menu(name)->menuAction().
    QAction* menuItem(const QString& controlName) const;
    QMenu* menu(const QString& controlName) const;
    QStringList menuItemNames() const;
    // Whether the item is shown on the menu bar: it and every menu around it
    // are visible.  A shortcut acts only then.
    bool isReachable(const QString& controlName) const;
    // Runs a menu item's command as a click would.
    void clickMenuItem(const QString& controlName);
    // The menu popped up by the last sub-menu command (empty: none).
    QString lastPopup() const { return m_lastPopup; }
    // How a menu pops up at the mouse pointer; empty restores the default.
    // Tests without a screen replace it.
    static void setMenuPopup(std::function<void(QMenu*)> popup);

    // Design place of a control in twips, as the arrangement rules set it.
    QRect twipsOf(const QWidget* w) const { return m_twips.value(w); }

    // --- form-level state ---------------------------------------------------------
    int intMenuIndex = 4;
    int intCommandBase = 0;
    int intBlinkStep = 0;
    bool blnPackageFlash = false;
    int intHolidayChars = 0;
    orvan::db::Recordset rsCommunication;

    // --- commands ----------------------------------------------------------------
    void cmdMainMenu_Click(int index);
    void fltSubMenu_Click(int index);
    void RunSubMenuCommand(int index);
    void OpenChargeEntry();
    void OpenDischargeNotices();
    void cmdCommunication_Click();
    void Label1_Click();
    void cmdPending_Click();
    void OpenCommunicationFile();
    void cmdPackage_Click();
    void btnTransaction_Click();

    // --- poll handlers ------------------------------------------------------------
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer7_Timer();
    void Timer8_Timer();
    void tmrNotice_Timer();
    void tmrMerlin_Timer();
    void tmrLight_Timer();
    void Agent1_DblClick();
    void Agent2_DblClick();

    // The colour of step `step` (0..11) of the blink ramp.
    static QColor rampColour(int step);
    // The background a poll gave a button or label.
    static QColor backColour(const QWidget* w);
    // The window caption for a version "8.0.130".
    static QString captionFor(int major, int minor, int revision);
    // "Mirvest. Version: " and the program's version.
    static QString programCaption();

    // False when the load stopped on a refused drug component.
    bool loadCompleted() const { return m_loadCompleted; }

protected:
    void formLoad() override;
    // The program ends with none of its windows left open: each open window
    // closes first as its close box would, and one that stays (its entry
    // kept) keeps the program open.
    bool formQueryUnload() override;
    void formUnload() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void setTwips(QWidget* w, int left, int top, int width, int height);
    void LoadMainMenu();
    void CreateMainMenuButtons(const QStringList& captions);
    void ArrangeMainMenu(int index);
    // The menu pane and the logo keep their designed heights while the
    // window has room for them; a window shorter than that (restored to its
    // designed size, where the menu and status bars take their share) has
    // them end at the status bar, so the pane's bottom group of buttons
    // stays whole above it and the logo is drawn whole, smaller.
    void fitMenuPane();
    int m_paneTwips = 0;   // the designed heights
    int m_logoTwips = 0;
    QPixmap m_logo;        // the logo as loaded, before its fitting
    void LoadSubMenus();
    void ShowSubMenuButtons(const QStringList& captions);
    void SetSubMenuToolTips(const QStringList& tips);
    void loadPictures();
    void keepClockPanelSize();
    static void keepPanelLines(orvan::ui::ValueBox* panel);
    void readByGeneric();
    bool loadDrugComponents();
    void applySiteMenus();
    void checkHoliday();
    void AnnouncePendingRequests();
    void AnnounceDischargeNotice();
    void refuseAndUnload(const QString& text);

    // Commands.
    bool hasRight(const QString& item);
    void refuse(bool unauthorizedText = false);
    void popupMenu(const QString& controlName);
    void runInboxAction(bool bonzi, bool trapErrors, orvan::ui::Icon icon);
    void openInPatientList();
    void openUserRights();
    void mnuCancellation_Click();
    void mnuUserLog_Click();
    void registerCommandHandlers();
    // Runs a command; a failure of the database or a component is shown and
    // the window goes on.
    void guarded(const std::function<void()>& command);

    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, std::function<void()>> m_handlers;
    QHash<const QWidget*, QRect> m_twips;
    std::unique_ptr<clsCheckAccess> objCheckAccess;
    std::unique_ptr<Ui::frmMainMenu> m_ui;
    QWidget* m_canvas = nullptr;
    QTimer* m_clock = nullptr;
    QString m_lastPopup;
    bool m_loadCompleted = false;
    bool m_unloadDone = false;
    bool m_pollFailing[3] = {false, false, false};
};
