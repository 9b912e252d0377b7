/*
 * Tests of the main menu's dispatcher, driven from the kCommands table and small case tables: each
 * command is clicked without its right, then with it, and the refusal, the modal forms and the
 * popup it leaves behind are compared. DispatcherTest::run opens a top menu, clears the recorded
 * UI, then clicks a submenu button, so only the command's own effects remain to check. The tests
 * share modGlobals (site, request kind, cancel mode, current user) and the ui recorder. Rights are
 * read when a command is clicked, since some tests grant after loadMain and one swaps the current
 * user mid-test.
 */
#include "MainMenuFixture.h"
#include "patients/frmListPatient.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace orvan::test {
namespace {

// One dispatcher command: menu and button index cmdMainMenu and fltSubMenu, right is the code
// granted with a leading "|", modal is compared as a whole list (order and count included) and
// popup against lastPopup.
struct Command {
    const char* name;
    int menu;
    int button;
    const char* right;
    const char* refusal;       // "" : a missing right shows nothing
    QStringList modal;         // forms opened modally, in order
    const char* popup;         // menu popped up, "" for none
};

class DispatcherTest : public MainMenuTest {
protected:
    // The clear comes after the top-menu click, so whatever that click records is dropped before
    // the submenu button is pressed.
    void run(frmMainMenu& m, int menu, int button) {
        m.cmdMainMenu[menu]->click();
        ui.clear();
        m.fltSubMenu[button]->click();
    }
    // Hides the four report popups the commands can show, so a popup from one case is not still
    // open when the next case runs.
    void closePopups(frmMainMenu& m) {
        for (const char* n : {"mnuAuditReport", "mnuStat", "mnuReportMonthly", "mnuReport"})
            m.menu(QString::fromLatin1(n))->hide();
    }
};

// Some rows share a form: Pharmacy and CSR requests both need right 5 and open frmPharmacyRequest,
// told apart by gstrRequestKind, and Result Entry and Request Cancellation both open
// frmResultEntry, told apart by gblnCancelMode.
const Command kCommands[] = {
    {"Assessment", 0, 0, "1", "Access denied", {QStringLiteral("frmAssessment")}, ""},
    {"Charge Entry", 0, 1, "2", "Access denied", {QStringLiteral("frmRegisteredOPD")}, ""},
    {"In-Patient Request Entry", 0, 2, "3", "Access denied", {QStringLiteral("frmListPatient")}, ""},
    {"Discharge Notice", 0, 3, "4", "Access denied", {QStringLiteral("frmDischargeNotice")}, ""},
    {"Pharmacy Request Entry", 0, 4, "5", "Access denied", {QStringLiteral("frmPharmacyRequest")}, ""},
    {"CSR Request Entry", 0, 5, "5", "Access denied", {QStringLiteral("frmPharmacyRequest")}, ""},
    {"Result Entry", 1, 0, "6", "Access denied", {QStringLiteral("frmResultEntry")}, ""},
    {"Result Inquiry", 1, 1, "7", "Access denied", {QStringLiteral("frmResultInquiry")}, ""},
    {"Request Cancellation", 2, 0, "8", "Access denied", {QStringLiteral("frmResultEntry")}, ""},
    {"Re-Print Chargeslip", 2, 1, "9", "Access denied", {QStringLiteral("frmRePrinting")}, ""},
    {"Patient's Ledger", 2, 2, "10", "Access denied", {QStringLiteral("frmPatientLedger")}, ""},
    {"Receivable Entry", 2, 5, "20", "Unauthorized Access.", {QStringLiteral("frmReceivableSearch")}, ""},
    {"Monthly Report", 3, 2, "16", "", {}, "mnuReportMonthly"},
    {"Daily Income Report", 3, 3, "17", "Access denied", {}, "mnuReport"},
    {"Assessment Status", 3, 4, "18", "Access denied", {QStringLiteral("frmListAssessment")}, ""},
    {"Pharmacy Request Status", 3, 5, "19", "Access denied", {QStringLiteral("frmPHStatus")}, ""},
    {"CSR Request Status", 3, 6, "19", "Access denied", {QStringLiteral("frmCSRStatus")}, ""},
};

// Without its right a command shows its refusal and opens nothing; the
// refusals are "Access denied" with the critical icon, except the late
// charges' "Unauthorized Access." without an icon and the monthly reports'
// silence.
TEST_P(DispatcherTest, EachCommandRefusesWithoutItsRight) {
    // Nothing is granted here, so every row of kCommands must take its refusal path.
    frmMainMenu& m = loadMain();
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        run(m, c.menu, c.button);
        EXPECT_TRUE(ui.modalForms().isEmpty());
        EXPECT_TRUE(ui.modelessForms().isEmpty());
        EXPECT_TRUE(m.lastPopup().isEmpty());
        // An empty refusal, as for Monthly Report, means the click records no message at all.
        if (!*c.refusal) {
            EXPECT_TRUE(ui.messages().isEmpty());
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1);
        const auto& msg = ui.messages()[0];
        EXPECT_EQ(msg.text, QString::fromLatin1(c.refusal));
        EXPECT_EQ(msg.caption, ui::appTitle());
        // Only "Access denied" carries the critical icon; "Unauthorized Access." has none.
        EXPECT_EQ(msg.icon, QString::fromLatin1(c.refusal) == QLatin1String("Access denied") ? ui::Icon::Critical
                                                                                             : ui::Icon::None);
        // A refused command leaves its button enabled.
        EXPECT_TRUE(m.fltSubMenu[c.button]->isEnabled());
    }
}

TEST_P(DispatcherTest, EachCommandOpensItsFormWithItsRight) {
    frmMainMenu& m = loadMain();
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        // Grants user 0001 this row's right, e.g. "|16" for Monthly Report; the loop keeps
        // granting as it goes and never revokes earlier rights.
        grant(QStringLiteral("0001"), QStringLiteral("|") + QString::fromLatin1(c.right));
        run(m, c.menu, c.button);
        // The report rows expect an empty list here: they open no form, only their popup.
        EXPECT_EQ(ui.modalForms(), c.modal);
        EXPECT_FALSE(ui.texts().contains(QStringLiteral("Access denied")));
        EXPECT_EQ(m.lastPopup(), QString::fromLatin1(c.popup));
        // Hiding the popups keeps one report row's menu from staying open into the next row.
        closePopups(m);
    }
}

// What a command sets before it opens its form, and how the patient list is
// prepared for in-patients.
TEST_P(DispatcherTest, CommandsSetTheirFlagsBeforeOpening) {
    // These rights cover the in-patient request (3), pharmacy and CSR requests (5), result entry
    // (6) and cancellation (8), and nothing else.
    grant(QStringLiteral("0001"), QStringLiteral("|3|5|6|8"));
    frmMainMenu& m = loadMain();
    QString kindSeen;
    bool cancelSeen = false;
    // The handlers run while each dialog is open, so they read the globals as the command set them
    // before opening.
    ui.onModal(QStringLiteral("frmPharmacyRequest"), [&](QDialog* d) {
        kindSeen = modGlobals.gstrRequestKind;
        EXPECT_EQ(d->windowTitle(), kindSeen == QLatin1String("PH") ? QStringLiteral("Pharmacy Menu")
                                                                     : QStringLiteral("Supplies Menu"));
    });
    ui.onModal(QStringLiteral("frmResultEntry"), [&](QDialog*) { cancelSeen = modGlobals.gblnCancelMode; });
    ui.onModal(QStringLiteral("frmListPatient"), [&](QDialog* d) {
        auto* list = static_cast<frmListPatient*>(d);
        EXPECT_FALSE(list->cboPatientType->isEnabled());
        EXPECT_EQ(list->cboPatientType->currentIndex(), 0);
        EXPECT_FALSE(list->cmdAddCashPatient->isVisible());
        EXPECT_TRUE(list->lblCashPatient[0]->text().isEmpty());
        EXPECT_TRUE(list->lblCashPatient[1]->text().isEmpty());
    });
    run(m, 0, 4);
    EXPECT_EQ(kindSeen, QStringLiteral("PH"));
    run(m, 0, 5);
    EXPECT_EQ(kindSeen, QStringLiteral("CSR"));
    // Cancellation sets gblnCancelMode before opening frmResultEntry; Result Entry then opens the
    // same form with it cleared, and it stays false after returning.
    run(m, 2, 0);
    EXPECT_TRUE(cancelSeen);
    run(m, 1, 0);
    EXPECT_FALSE(cancelSeen);
    EXPECT_FALSE(modGlobals.gblnCancelMode);
    // The in-patient list opens with its patient type locked to the first entry, the cash-patient
    // button hidden and both cash labels blank.
    run(m, 0, 2);
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmListPatient")});
}

// The button that started a command stays disabled until the command returns.
TEST_P(DispatcherTest, TheButtonIsDisabledWhileItsCommandRuns) {
    grant(QStringLiteral("0001"), QStringLiteral("|1"));
    frmMainMenu& m = loadMain();
    bool enabledDuring = true;
    // The button state is read while frmAssessment is modal, i.e. while the command is still
    // running.
    ui.onModal(QStringLiteral("frmAssessment"), [&](QDialog*) { enabledDuring = m.fltSubMenu[0]->isEnabled(); });
    run(m, 0, 0);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(m.fltSubMenu[0]->isEnabled());
}

TEST_P(DispatcherTest, ReportPopupsBySite) {
    struct Case {
        const char* site;
        const char* grants;
        int button;
        const char* popup;
        const char* refusal;
    };
    // Each case names a site, the rights granted, the button on the report menu (menu 3), the
    // popup expected and the message expected; the RELVON and RELKAS cases show that the audit
    // report asks for no right at those sites.
    const Case cases[] = {
        {"RELVON", "", 0, "mnuAuditReport", ""},           // no right asked
        {"RELKAS", "", 0, "mnuAuditReport", ""},
        {"RELVON", "", 1, "", "Access denied"},           // statistics need right 15 first
        {"RELVON", "|15", 1, "mnuStat", ""},
        {"ZOKEL", "", 0, "", "Access denied"},            // elsewhere the audit report needs right 14
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + std::to_string(c.button) + " " + c.grants);
        modGlobals.gstrClientName = QString::fromLatin1(c.site);
        grant(QStringLiteral("0001"), QString::fromLatin1(c.grants));
        // The main menu is loaded after the site and the grant are set, so each case starts from a
        // fresh menu.
        frmMainMenu& m = loadMain();
        run(m, 3, c.button);
        EXPECT_EQ(m.lastPopup(), QString::fromLatin1(c.popup));
        EXPECT_EQ(ui.texts(), *c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList{});
        closePopups(m);
    }
}

TEST_P(DispatcherTest, RightsFollowTheCurrentUserComponent) {
    frmMainMenu& m = loadMain();
    // The right goes to 0002 while loadMain's user is still current, so the click must be refused.
    grant(QStringLiteral("0002"), QStringLiteral("|1"));
    run(m, 0, 0);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Access denied")});
    // Another user in the component (as after an unlock) brings his rights.
    orvan::suite::setUser(db(), QStringLiteral("0002"), QStringLiteral("ROXAS"), QStringLiteral("ANA"), QString(),
                          QStringLiteral("second-pass"), QStringLiteral("ZQ"));
    // A fresh user object logs in as 0002; an empty string from logIn means success.
    auto second = std::make_shared<Halvex_User::clsCurrentUser>();
    ASSERT_EQ(second->logIn(QStringLiteral("0002"), QStringLiteral("second-pass")), QString());
    // Replacing the global current user is enough for the next click to check 0002's rights.
    modGlobals.gobjCurrentUser = second;
    run(m, 0, 0);
    EXPECT_EQ(ui.modalForms(), QStringList{QStringLiteral("frmAssessment")});
}

TEST_P(DispatcherTest, PackageAndTransactionButtons) {
    // At TRAVO both buttons open their forms, and the transaction button stays visible.
    modGlobals.gstrClientName = QStringLiteral("TRAVO");
    frmMainMenu& m = loadMain();
    ui.clear();
    m.cmdPackage->click();
    m.btnTransaction->click();
    EXPECT_EQ(ui.modalForms(), (QStringList{QStringLiteral("frmListOfPackage"), QStringLiteral("frmTransaction")}));
    EXPECT_TRUE(m.btnTransaction->isVisibleTo(&m));
    // Anywhere else the transaction button hides itself.
    modGlobals.gstrClientName = QStringLiteral("ZOKEL");
    ui.clear();
    m.btnTransaction->click();
    EXPECT_TRUE(ui.modalForms().isEmpty());
    EXPECT_FALSE(m.btnTransaction->isVisibleTo(&m));
}

ORVAN_BOTH_BACKENDS(DispatcherTest);

} // namespace
} // namespace orvan::test
