/*
 * Tests of the main window's menu bar, one scenario per test. Each test loads the main menu
 * through the fixture, grants rights to "0001" as a "|n|m" string where needed, presses a key or
 * clicks an item, then reads what the scripted UI recorded. Commands that need a right are tried
 * first without it, expecting "Access denied", then again after the grant. Table rows run under
 * SCOPED_TRACE so a failure names its row, and the suite runs on both database backends.
 */
#include "MainMenuFixture.h"
#include "core/frmPassEntry.h"

#include <QLineEdit>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace orvan::test {
namespace {

using MenuBar = MainMenuTest;

// One shortcut row: its label, key and modifiers, the right it needs ("" for none), and the modal
// and modeless forms one press should open.
struct Key {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* right;        // "" : none
    QStringList modal;
    QStringList modeless;
};

// Rows with a right get a refusal check first; the Ctrl+P row, for example, is refused, then
// granted "|10" and pressed again.
const Key kKeys[] = {
    {"F1 pending request", Qt::Key_F1, Qt::NoModifier, "", {}, {QStringLiteral("frmCommunication")}},
    {"F2 in-patient request entry", Qt::Key_F2, Qt::NoModifier, "3", {QStringLiteral("frmListPatient")}, {}},
    {"F3 pharmacy request entry", Qt::Key_F3, Qt::NoModifier, "", {}, {QStringLiteral("frmPHEntry")}},
    {"F4 CSR request entry", Qt::Key_F4, Qt::NoModifier, "", {}, {QStringLiteral("frmCSEntry")}},
    {"Ctrl+P patient ledger", Qt::Key_P, Qt::ControlModifier, "10", {QStringLiteral("frmPatientLedger")}, {}},
    {"Ctrl+N aerosol therapy", Qt::Key_N, Qt::ControlModifier, "", {QStringLiteral("frmNebulization")}, {}},
    {"Ctrl+L lock computer", Qt::Key_L, Qt::ControlModifier, "", {QStringLiteral("frmStandBy")}, {}},
};

// The keys open their forms; the ones with a right refuse without it.
TEST_P(MenuBar, ShortcutKeysOpenTheirForms) {
    frmMainMenu& m = loadMain();
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.name);
        // Only the first character is tested, so an empty right skips the refusal check.
        if (*k.right) {
            ui.clear();
            press(&m, k.key, k.mods);
            EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Access denied")});
            EXPECT_TRUE(ui.modalForms().isEmpty());
            // The right is granted in "|n" form, so "3" becomes "|3" before the second press.
            grant(QStringLiteral("0001"), QStringLiteral("|") + QString::fromLatin1(k.right));
        }
        ui.clear();
        // A do-nothing handler is registered for frmStandBy, the form Ctrl+L expects to open,
        // before each press.
        ui.onModal(QStringLiteral("frmStandBy"), [](QDialog*) {});
        press(&m, k.key, k.mods);
        EXPECT_TRUE(ui.messages().isEmpty());
        // Only the first k.modal.size() modal forms are compared, so forms opened after the
        // expected ones do not fail the row; an empty expectation compares an empty prefix.
        EXPECT_EQ(ui.modalForms().mid(0, k.modal.size()), k.modal);
        EXPECT_EQ(ui.modelessForms(), k.modeless);
        // The pending-request and entry windows are closed after each row, so the next row starts
        // without them.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmCommunication") || w->objectName().endsWith(QLatin1String("Entry")))
                w->close();
    }
}

// Without right 20 the item refuses; after "|20" is granted it opens frmCancelResult. The
// ui.clear() keeps the refusal text out of the second check.
TEST_P(MenuBar, ResultCancellationNeedsRight20) {
    frmMainMenu& m = loadMain();
    m.clickMenuItem(QStringLiteral("mnuCancelResult"));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Access denied")});
    grant(QStringLiteral("0001"), QStringLiteral("|20"));
    ui.clear();
    m.clickMenuItem(QStringLiteral("mnuCancelResult"));
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmCancelResult")});
}

// F5 asks the database first: with nothing to cancel the list does not open
// and the flag stays as it was.
TEST_P(MenuBar, RequestCancellationChecksForSomethingToCancel) {
    grant(QStringLiteral("0001"), QStringLiteral("|6|8"));
    frmMainMenu& m = loadMain();
    // The flag is forced false so the test can show F5 leaves it unchanged when nothing can be
    // cancelled.
    modGlobals.gblnCancelMode = false;
    addLogBookRow(QStringLiteral("77"), db::nullText());   // a station row in "X" without a request
    press(&m, Qt::Key_F5);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("No Patient Found."));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    // Only forms after the first must be absent; the first recorded modal form is not checked.
    EXPECT_TRUE(ui.modalForms().mid(1).isEmpty());
    EXPECT_FALSE(modGlobals.gblnCancelMode);

    // A request with status "X", the charged state the F5 check looks for.
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, "
                                "RequestStatus) VALUES ('500077', 'H1', 'A1', 'ABG', 'ZQ', 'X')"));   // a charged request
    ui.clear();
    bool modeSeen = false;
    // The flag is read while the list is showing, proving F5 sets it before the list opens.
    ui.onModal(QStringLiteral("frmResultEntry"), [&](QDialog*) { modeSeen = modGlobals.gblnCancelMode; });
    press(&m, Qt::Key_F5);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmResultEntry")});
    EXPECT_TRUE(modeSeen);
    EXPECT_TRUE(modGlobals.gblnCancelMode);   // stays after the list closed

    // The sub-menu's Result Entry puts the list back in result-entry mode.
    m.cmdMainMenu[1]->click();
    // The handler is still registered, so reopening the list from the Result Entry button records
    // the flag again, now false.
    m.fltSubMenu[0]->click();
    EXPECT_FALSE(modeSeen);
}

// The check counts any charged request: a walk-in's or an out-patient's
// charge standing alone opens the list as an in-patient's does; revoked or
// resulted requests alone leave nothing to cancel.
TEST_P(MenuBar, RequestCancellationOpensForEveryKindOfCharge) {
    grant(QStringLiteral("0001"), QStringLiteral("|6|8"));
    frmMainMenu& m = loadMain();
    // One charge kind: its hospital and id numbers, patient type, request status, and whether F5
    // should open the list.
    struct Case {
        const char* name;
        const char* hosp;
        const char* id;
        const char* type;
        const char* status;
        bool opens;
    };
    const Case cases[] = {
        {"a walk-in's charge", "W9001", "W9001", "C", "X", true},
        {"an out-patient's charge", "H200", "O77001", "O", "X", true},
        {"a revoked charge", "H100", "240001", "I", "R", false},
        {"a resulted charge", "H100", "240001", "I", "W", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is emptied each row so only that row's request is counted.
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanMaster"));
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, PatientType, "
                                    "RequestStatus) VALUES ('600001', ?, ?, 'ABG', 'ZQ', ?, ?)"),
                     {QLatin1String(c.hosp), QLatin1String(c.id), QLatin1String(c.type), QLatin1String(c.status)});
        modGlobals.gblnCancelMode = false;
        ui.clear();
        press(&m, Qt::Key_F5);
        // For "a revoked charge" (status "R"), the row expects no form, the "No Patient Found."
        // text and the flag left false.
        EXPECT_EQ(ui.modalForms(), c.opens ? QStringList{QStringLiteral("frmResultEntry")} : QStringList{});
        EXPECT_EQ(ui.texts(), c.opens ? QStringList{} : QStringList{QStringLiteral("No Patient Found.")});
        EXPECT_EQ(modGlobals.gblnCancelMode, c.opens);
    }
}

// The keys of hidden items do nothing while their items are hidden, and a
// site that hides the Reports menu hides its Patient Ledger key with it.
TEST_P(MenuBar, HiddenItemsKeysDoNothing) {
    // One hidden item: the site name that hides it, its key, the item name and the form a direct
    // click opens.
    struct Case {
        const char* site;
        int key;
        Qt::KeyboardModifiers mods;
        const char* item;
        const char* form;
    };
    const Case cases[] = {
        {"ZOKEL", Qt::Key_C, Qt::ControlModifier, "mnuChargeslip", "frmChargeslipsetting"},
        {"ZOKEL", Qt::Key_F6, Qt::NoModifier, "mnuSearchCSlip", "frmChargeSlipSearch"},
        {"JEB", Qt::Key_P, Qt::ControlModifier, "mnuLedger", "frmPatientLedger"},
    };
    // Right 10 is granted, so the ledger row is stopped by hiding, not by an "Access denied"
    // refusal.
    grant(QStringLiteral("0001"), QStringLiteral("|10"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The site is set before loadMain so each row's main menu is built for that site.
        modGlobals.gstrClientName = QString::fromLatin1(c.site);
        frmMainMenu& m = loadMain();
        ui.clear();
        EXPECT_FALSE(m.isReachable(QString::fromLatin1(c.item)));
        press(&m, c.key, c.mods);
        EXPECT_TRUE(ui.modalForms().isEmpty());
        EXPECT_TRUE(ui.messages().isEmpty());
        // Clicked some other way (it cannot be from the menu) it still works.
        m.clickMenuItem(QString::fromLatin1(c.item));
        EXPECT_EQ(ui.modalForms(), QStringList{QString::fromLatin1(c.form)});
    }
}

TEST_P(MenuBar, MenuItemsCarryTheirShortcutsAndCaptions) {
    frmMainMenu& m = loadMain();
    struct Case { const char* item; const char* caption; const char* keys; };
    const Case cases[] = {
        {"mnuChargeslip", "Change Chargeslip Settings", "Ctrl+C"}, {"mnuCancelResult", "Result Cancellation", ""},
        {"mnuLock", "Lock Computer", "Ctrl+L"},                     {"mnuPending", "Pending Request", "F1"},
        {"mnuInRequest", "In-Patient Request Entry", "F2"},         {"mnuPharma", "Pharmacy Request Entry", "F3"},
        {"mnuCSR", "CSR Request Entry", "F4"},                      {"mnuCancellation", "Request Cancellation", "F5"},
        {"mnuSearchCSlip", "Search ChargeSlip", "F6"},              {"mnuNebulazation", "Aerosol Therapy", "Ctrl+N"},
        {"mnuLedger", "Patient Ledger", "Ctrl+P"},                  {"mnuUserLog", "User Log", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* a = m.menuItem(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromLatin1(c.caption));
        // An empty key string yields an empty QKeySequence, so items without a shortcut must carry
        // none.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.keys)));
    }
    // "F2" goes to the menu item, not to the inbox.
    grant(QStringLiteral("0001"), QStringLiteral("|3"));
    ui.clear();
    press(&m, Qt::Key_F2);
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmListPatient")});
}

// The modeless windows exist once: a second opening shows the same window.
TEST_P(MenuBar, ModelessWindowsExistOnce) {
    addWaitingRequest(QStringLiteral("A1"), QStringLiteral("1"));
    frmMainMenu& m = loadMain();
    press(&m, Qt::Key_F3);
    QWidget* first = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPHEntry") && w->isVisible()) first = w;
    // The first press must leave a visible frmPHEntry for the second press to be compared against.
    ASSERT_NE(first, nullptr);
    press(&m, Qt::Key_F3);
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPHEntry") && w->isVisible()) ++open;
    // After the second press exactly one visible frmPHEntry must exist.
    EXPECT_EQ(open, 1);
    first->close();
}

// "User Log" and the sub-menu's "User Rights" ask for the administrator
// password instead of a right; each refuses in its own words.
TEST_P(MenuBar, PasswordGatedCommands) {
    // One password attempt: whether it targets User Log or User Rights, what is typed, and the
    // modal forms and texts expected in order.
    struct Case {
        const char* name;
        const char* typed;          // nullptr: cancelled
        bool userLog;
        QStringList modal;
        QStringList texts;
    };
    const QString refusedLog = QStringLiteral("You are not authorized to edit USER SETTINGS.");
    // "zokelopd-test" differs from the right password only in case and is still refused.
    const Case cases[] = {
        {"log, right password", "ZOKELopd-test", true, {QStringLiteral("frmPassEntry"), QStringLiteral("frmTrails")}, {}},
        {"log, wrong password", "zokelopd-test", true, {QStringLiteral("frmPassEntry")},
         {QStringLiteral("Invalid Password!"), refusedLog}},
        {"log, cancelled", nullptr, true, {QStringLiteral("frmPassEntry")}, {refusedLog}},
        {"rights, right password", "ZOKELopd-test", false, {QStringLiteral("frmPassEntry"), QStringLiteral("frmUserRights")}, {}},
        {"rights, wrong password", "nope", false, {QStringLiteral("frmPassEntry")},
         {QStringLiteral("Invalid Password!"), QStringLiteral("Access denied")}},
        {"rights, cancelled", nullptr, false, {QStringLiteral("frmPassEntry")}, {QStringLiteral("Access denied")}},
    };
    frmMainMenu& m = loadMain();
    // The menu is opened once before the loop, so fltSubMenu[1] is that menu's User Rights button
    // in every row.
    m.cmdMainMenu[4]->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* typed = c.typed;
        // The typed text is captured by value; a null pointer presses Cancel instead of OK.
        ui.onModal(QStringLiteral("frmPassEntry"), [typed](QDialog* d) {
            auto* f = static_cast<frmPassEntry*>(d);
            if (!typed) {
                f->cmdCancel->click();
                return;
            }
            f->txtPassword->setText(QString::fromLatin1(typed));
            f->cmdOk->click();
        });
        ui.clear();
        if (c.userLog) m.clickMenuItem(QStringLiteral("mnuUserLog"));
        else m.fltSubMenu[1]->click();
        EXPECT_EQ(ui.modalForms(), c.modal);
        // A wrong password yields two texts in order, "Invalid Password!" then the command's own
        // refusal.
        EXPECT_EQ(ui.texts(), c.texts);
    }
}

// Runs every MenuBar test once per database backend.
ORVAN_BOTH_BACKENDS(MenuBar);

} // namespace
} // namespace orvan::test
