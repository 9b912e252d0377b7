// The menu bar of the main window: its menus and items with their control
// names, captions, shortcuts and design visibility, and what each item runs.
#include "shell/ReportCatalogue.h"
#include "shell/frmMainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The kind decides what buildMenus makes of a row: a Menu row becomes a QMenu that later rows can
// name as their parent, an Item row becomes a QAction wired to a handler, and a Separator row is
// added to its parent menu, so it needs one.
enum class Kind { Menu, Item, Separator };

// One row of the menu table; the parent must name a Menu row listed earlier, because buildMenus
// looks each parent up as it walks the table.
struct Entry {
    const char* parent;    // "" for the menu bar
    // Becomes the object name of the menu or action, the key it is stored under in m_menus or
    // m_items, and the key that looks up its handler.
    const char* name;
    const char* caption;
    Kind kind;
    const char* shortcut;  // "" for none
    bool visible;          // at design
};

// In menu-bar order.  Items hidden at design stay hidden unless a site rule
// shows them; the hidden menus still pop up from the sub-menu commands.
const Entry kMenus[] = {
    {"", "mnuFile", "File Maintenance", Kind::Menu, "", true},
    {"mnuFile", "mnuChargeslip", "Change Chargeslip Settings", Kind::Item, "Ctrl+C", false},
    {"mnuFile", "mnuCancelResult", "Result Cancellation", Kind::Item, "", true},
    {"mnuFile", "mnuLock", "Lock Computer", Kind::Item, "Ctrl+L", true},
    {"mnuFile", "mnu3", "", Kind::Separator, "", false},
    {"mnuFile", "mnuPending", "Pending Request", Kind::Item, "F1", true},
    {"mnuFile", "mnuInRequest", "In-Patient Request Entry", Kind::Item, "F2", true},
    {"mnuFile", "mnuPharma", "Pharmacy Request Entry", Kind::Item, "F3", true},
    {"mnuFile", "mnuCSR", "CSR Request Entry", Kind::Item, "F4", true},
    {"mnuFile", "mnuCancellation", "Request Cancellation", Kind::Item, "F5", true},
    {"mnuFile", "mnuSearchCSlip", "Search ChargeSlip", Kind::Item, "F6", false},

    {"", "mnuReportMonthly", "Reports", Kind::Menu, "", true},
    {"mnuReportMonthly", "mnuProcedure", "Procedures", Kind::Menu, "", false},
    {"mnuProcedure", "mnuABGMonth", "ABG Monthly", Kind::Item, "", true},
    {"mnuProcedure", "mnuABGDaily", "ABG Daily", Kind::Item, "", true},
    {"mnuProcedure", "mnuProcedureStat", "Statistical Report", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuMedsSupplies", "Medicines and Supplies", Kind::Menu, "", false},
    {"mnuMedsSupplies", "mnuMedsSuppliesDaily", "Daily Report", Kind::Item, "", true},
    {"mnuMedsSupplies", "mnuMedsSuppliesStat", "Statistical Report", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuMedsSupsSep", "", Kind::Separator, "", false},
    {"mnuReportMonthly", "mnuDoctorContribution", "Doctor Contribution Report", Kind::Item, "", false},
    {"mnuReportMonthly", "mnuMonthRepMonth", "Monthly Report", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuMonthDiagnostic", "Diagnostic Report", Kind::Item, "", false},
    {"mnuReportMonthly", "mnuMonthIncome", "Income Report", Kind::Menu, "", true},
    {"mnuMonthIncome", "menuIncomeReportDetailed", "Detailed", Kind::Item, "", true},
    {"mnuMonthIncome", "menuIncomeReportSummary", "Summary", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuCommission", "Commission Report", Kind::Item, "", false},
    {"mnuReportMonthly", "mnuPharmaRequest", "Requesting Status Report", Kind::Item, "", false},
    {"mnuReportMonthly", "mnuABGReport", "Monthly ABG Report", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuCensus", "Monthly Census Report", Kind::Menu, "", true},
    {"mnuCensus", "mnuABGExam", "ABG Exam", Kind::Item, "", true},
    {"mnuCensus", "mnuProcedureCensus", "Procedure Census Report", Kind::Item, "", true},
    {"mnuCensus", "mnuSuppliesCensus", "Supplies Census Report", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuPromissory", "Promissory Note Reports", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuSummary", "Brenmark Summary Report", Kind::Menu, "", true},
    {"mnuSummary", "mnuInSummary", "In Patient Summary Report", Kind::Item, "", true},
    {"mnuSummary", "mnuOutSummary", "Out Patient Summary Report", Kind::Item, "", true},
    {"mnuSummary", "mnuCashSummary", "Cash Patient Summary Report", Kind::Item, "", true},
    {"mnuSummary", "mnuPrepaid", "Prepaid Summary Report", Kind::Item, "", true},
    {"mnuReportMonthly", "menuRental", "Equipment Rental Report", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuMonthlyReportSupplies", "Brenmark Monthly Report Supplies", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuStation", "Requests From Stations", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuStockCard", "Brenmark On-Hand Stockcard Report", Kind::Item, "", true},
    {"mnuReportMonthly", "mnuLedger", "Patient Ledger", Kind::Item, "Ctrl+P", true},

    {"", "mnuAuditReport", "AuditReport", Kind::Menu, "", false},
    {"mnuAuditReport", "mnuInPatient", "In-Patient", Kind::Item, "", true},
    {"mnuAuditReport", "mnuOutPatient", "Out-Patient", Kind::Item, "", true},

    {"", "mnuReport", "Daily Income Report", Kind::Menu, "", false},
    {"mnuReport", "mnuCharge", "Charge Patients (In/Out)", Kind::Item, "", true},
    {"mnuReport", "mnuCash", "Cash Patients", Kind::Item, "", true},
    {"mnuReport", "mnuAll", "All Patients", Kind::Item, "", false},

    {"", "mnuStat", "Statistical Report", Kind::Menu, "", false},
    {"mnuStat", "mnuProcedureStatistical", "Procedure", Kind::Item, "", true},
    {"mnuStat", "mnuMedsStat", "Medicines and Supplies", Kind::Item, "", true},

    {"", "mnuOthers", "Others", Kind::Menu, "", true},
    {"mnuOthers", "mnuNebulazation", "Aerosol Therapy", Kind::Item, "Ctrl+N", true},

    {"", "mnuUserLog", "User Log", Kind::Item, "", true},
};

// The report items: each runs its row of the report catalogue.
const char* const kReportItems[] = {
    "mnuABGMonth", "mnuABGDaily", "mnuProcedureStat", "mnuMedsSuppliesDaily", "mnuMedsSuppliesStat",
    "mnuDoctorContribution", "mnuMonthRepMonth", "mnuMonthDiagnostic", "menuIncomeReportDetailed",
    "menuIncomeReportSummary", "mnuCommission", "mnuPharmaRequest", "mnuABGReport", "mnuABGExam",
    "mnuProcedureCensus", "mnuSuppliesCensus", "mnuPromissory", "mnuInSummary", "mnuOutSummary",
    "mnuCashSummary", "mnuPrepaid", "menuRental", "mnuMonthlyReportSupplies", "mnuStation", "mnuStockCard",
    "mnuProcedureStatistical", "mnuMedsStat", "mnuInPatient", "mnuOutPatient", "mnuCharge", "mnuCash", "mnuAll",
};

} // namespace

// Walks kMenus once, top to bottom, so the order of rows is the order on the bar and in each menu.
// It then registers the handlers; the actions are already connected by then, which works because
// each action looks up its handler only when it fires.
void frmMainMenu::buildMenus() {
    for (const Entry& e : kMenus) {
        const QString name = QString::fromLatin1(e.name);
        const QString parentName = QString::fromLatin1(e.parent);
        // An empty parent means the menu bar. Otherwise the parent must already be in m_menus,
        // which holds only because each menu row comes before its children.
        QMenu* parent = parentName.isEmpty() ? nullptr : m_menus.value(parentName);
        switch (e.kind) {
        case Kind::Menu: {
            auto* m = new QMenu(QString::fromLatin1(e.caption), this);
            m->setObjectName(name);
            // The menu's action gets the same name, since that action is what the bar or parent
            // menu shows and what visibility, enabling and reachable() act on.
            m->menuAction()->setObjectName(name);
            if (parent) parent->addMenu(m);
            else menuBar->addMenu(m);
            // Visibility is set on the menu's action, so a hidden menu drops out of its bar or
            // parent menu but the QMenu itself still exists.
            m->menuAction()->setVisible(e.visible);
            // Menus go only into m_menus, never into m_items, so isReachable and clickMenuItem see
            // items and separators but not menus.
            m_menus.insert(name, m);
            break;
        }
        case Kind::Separator: {
            // addSeparator returns the action it creates; that action is named and kept in
            // m_items, so it can be shown or hidden by name like any item.
            QAction* a = parent->addSeparator();
            a->setObjectName(name);
            a->setVisible(e.visible);
            m_items.insert(name, a);
            break;
        }
        case Kind::Item: {
            auto* a = new QAction(QString::fromLatin1(e.caption), this);
            a->setObjectName(name);
            // An empty shortcut string marks a row with no shortcut.
            if (*e.shortcut) {
                // Shown beside the caption; the window itself acts on the
                // key (keyPressEvent), so a hidden item's key stays silent.
                a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
                a->setShortcutContext(Qt::WidgetShortcut);
            }
            a->setVisible(e.visible);
            if (parent) parent->addAction(a);
            else menuBar->addAction(a);
            // The lambda keeps its own copy of the name and looks up the handler at trigger time,
            // so handlers inserted later in buildMenus still work. An item with no handler does
            // nothing when triggered.
            connect(a, &QAction::triggered, this, [this, name] {
                if (auto h = m_handlers.value(name)) guarded(h);
            });
            // Items are kept by name, so other code can find, show, enable or click them.
            m_items.insert(name, a);
            break;
        }
        }
    }
    // The Daily Income menu is also disabled at design: it only pops up.
    m_menus.value(QStringLiteral("mnuReport"))->menuAction()->setEnabled(false);

    // Each report name gets a handler that passes that same name on to runReportCommand. A name
    // here only runs if a matching Item row exists in kMenus.
    for (const char* r : kReportItems) {
        const QString name = QString::fromLatin1(r);
        m_handlers.insert(name, [name] { shell::runReportCommand(name); });
    }
    // Called last, once every action and report handler is in place.
    registerCommandHandlers();
}

namespace {
// An action is on the screen's menu bar when it and every menu around it are
// visible and enabled.
bool reachable(const QAction* a, const QMenuBar* bar) {
    // A null action covers a name missing from m_items. A hidden or disabled action stops the
    // search at once.
    if (!a || !a->isVisible() || !a->isEnabled()) return false;
    // The objects this action was added to: the menu bar, or one or more menus.
    for (QObject* o : a->associatedObjects()) {
        if (o == bar) return true;
        // For a menu, the test repeats on that menu's own action, so every enclosing menu must be
        // visible and enabled all the way up to the bar. For example, mnuABGMonth is visible, but
        // its menu mnuProcedure is hidden, so the result is false; mnuCharge fails because
        // mnuReport is hidden and disabled.
        if (auto* m = qobject_cast<QMenu*>(o); m && reachable(m->menuAction(), bar)) return true;
    }
    // Reached when the action sits only under unreachable menus, or was never added anywhere.
    return false;
}
} // namespace

// Takes the name of an item or separator; a menu's name is not in m_items, so it gives false.
bool frmMainMenu::isReachable(const QString& controlName) const {
    return reachable(m_items.value(controlName), menuBar);
}

void frmMainMenu::clickMenuItem(const QString& controlName) {
    // Fires the same triggered connection a click would, so the handler runs through guarded; an
    // unknown name does nothing. No reachability check is made here.
    if (QAction* a = m_items.value(controlName)) a->trigger();
}
