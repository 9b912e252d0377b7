// The commands of the main window: the sub-menu dispatcher, the charge-entry
// and discharge-notice openers, the inbox actions, the package and
// transaction buttons, and the menu-bar commands.
#include "platform/widgets/Failure.h"
#include "cash/frmAssessment.h"
#include "cash/frmListAssessment.h"
#include "core/clsCheckAccess.h"
#include "core/frmPassEntry.h"
#include "core/frmTrails.h"
#include "core/frmUserRights.h"
#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "outpatient/frmCommunication.h"
#include "outpatient/frmOutRequest.h"
#include "outpatient/frmTransaction.h"
#include "patients/clsOutpatientSearch.h"
#include "patients/frmListPatient.h"
#include "patients/frmNebulization.h"
#include "patients/frmPatientLedger.h"
#include "patients/frmRePrinting.h"
#include "patients/modMain_Discharge.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/UiService.h"
#include "receivables/frmReceivableSearch.h"
#include "requests/frmChargeSlipSearch.h"
#include "requests/frmChargeslipsetting.h"
#include "requests/frmListOfPackage.h"
#include "results/frmCancelResult.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInquiry.h"
#include "shell/ReportCatalogue.h"
#include "shell/frmMainMenu.h"
#include "shell/frmStandBy.h"
#include "supplies/frmCSEntry.h"
#include "supplies/frmCSRStatus.h"
#include "supplies/frmPHEntry.h"
#include "supplies/frmPHStatus.h"
#include "supplies/frmPharmacyRequest.h"

#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using orvan::ui::Answer;
using orvan::ui::Buttons;
using orvan::ui::Icon;
using orvan::ui::appTitle;
using orvan::ui::msg;

namespace {

// True when the configured client name equals one of the listed site names exactly, with case
// counting; an empty list gives false.
bool siteIs(std::initializer_list<const char*> sites) {
    for (const char* s : sites)
        if (modGlobals.gstrClientName == QLatin1String(s)) return true;
    return false;
}

// Gives the logged-in user's employee code, or an empty string when there is no user object;
// hasRight passes it on unchanged.
QString currentEmployeeCode() {
    return modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->EmployeeCode() : QString();
}

// Builds a fresh window on the stack and shows it modally, so each opening starts from a new
// instance, which is destroyed when this call returns.
template <class F>
void showModalForm() {
    F f;
    f.showModal();
}

// A modeless window of which only one exists: a second opening shows the
// same window again, which brings it forward.
template <class F>
void showSingle() {
    F::Default().showModeless();
}

} // namespace

// Hands the command to the platform runner, with the application title as the caption of any
// failure it shows.
void frmMainMenu::guarded(const std::function<void()>& command) {
    orvan::ui::guarded(command, appTitle());
}

bool frmMainMenu::hasRight(const QString& item) {
    // The access checker is created on the first right test and kept for the window's life, so
    // later tests reuse the same object.
    if (!objCheckAccess) objCheckAccess = std::make_unique<clsCheckAccess>();
    // The user of the current log-in: after an unlock, the one who unlocked.
    return objCheckAccess->WithRights(currentEmployeeCode(), item);
}

// Two refusal texts: with unauthorizedText a plain "Unauthorized Access." without an icon,
// otherwise a critical "Access denied". Among the rows shown, only the receivable search asks for
// the first.
void frmMainMenu::refuse(bool unauthorizedText) {
    if (unauthorizedText)
        msg(QStringLiteral("Unauthorized Access."), Buttons::Ok, Icon::None, appTitle());
    else
        msg(QStringLiteral("Access denied"), Buttons::Ok, Icon::Critical, appTitle());
}

namespace {
// A function-local static holds one popup override shared by every instance. It stays empty until
// setMenuPopup, and while it is empty popupMenu uses the real popup at the cursor.
std::function<void(QMenu*)>& menuPopup() {
    static std::function<void(QMenu*)> f;
    return f;
}
} // namespace

void frmMainMenu::setMenuPopup(std::function<void(QMenu*)> popup) { menuPopup() = std::move(popup); }

void frmMainMenu::popupMenu(const QString& controlName) {
    // An unknown name does nothing and leaves m_lastPopup as it was; RunSubMenuCommand has already
    // cleared it, so lastPopup stays empty.
    QMenu* m = m_menus.value(controlName);
    if (!m) return;
    // The name is recorded before the popup, so it is readable even when a replaced popup function
    // shows nothing.
    m_lastPopup = controlName;
    if (menuPopup()) menuPopup()(m);
    else m->popup(QCursor::pos());
}

// Dispatches on the selected main-menu button (intMenuIndex) and the pressed sub-menu button
// (index); pairs without a row do nothing. For example, intMenuIndex 1 with index 1 tests right
// "7" and then opens the result inquiry.
void frmMainMenu::RunSubMenuCommand(int index) {
    // One row a command: its right, the text of its refusal, and its action.
    struct Command {
        const char* right;   // "" : no right is tested
        bool unauthorizedText;
        std::function<void()> run;
    };
    // The right is tested before the action; when the user lacks it, the row's refusal text is
    // shown and the action is skipped.
    const auto gated = [this](const Command& c) {
        if (*c.right && !hasRight(QString::fromLatin1(c.right))) {
            refuse(c.unauthorizedText);
            return;
        }
        c.run();
    };
    // Cleared on every dispatch, so lastPopup names only a menu popped up by this command and is
    // empty when a window opened instead.
    m_lastPopup.clear();
    switch (intMenuIndex) {
    case 0:   // "&Data Entry"
        switch (index) {
        case 0: gated({"1", false, [] { showModalForm<frmAssessment>(); }}); break;
        case 1: gated({"2", false, [this] { OpenChargeEntry(); }}); break;
        case 2: gated({"3", false, [this] { openInPatientList(); }}); break;
        case 3: gated({"4", false, [this] { OpenDischargeNotices(); }}); break;
        case 4:
            // This row and the next share right "5" and the same request form; they differ only in
            // the global request kind set just before the form opens.
            gated({"5", false, [] {
                       modGlobals.gstrRequestKind = QStringLiteral("PH");
                       showModalForm<frmPharmacyRequest>();
                   }});
            break;
        case 5:
            gated({"5", false, [] {
                       modGlobals.gstrRequestKind = QStringLiteral("CSR");
                       showModalForm<frmPharmacyRequest>();
                   }});
            break;
        }
        break;
    case 1:   // "&Results"
        switch (index) {
        case 0:
            gated({"6", false, [] {
                       // The cancel-mode flag is a global that keeps its last value, so every
                       // opening of the result entry sets it first: false here under right "6",
                       // true for cancellation under right "8".
                       modGlobals.gblnCancelMode = false;
                       showModalForm<frmResultEntry>();
                   }});
            break;
        case 1: gated({"7", false, [] { showModalForm<frmResultInquiry>(); }}); break;
        }
        break;
    case 2:   // "&File Maintenance"
        switch (index) {
        case 0:
            gated({"8", false, [] {
                       modGlobals.gblnCancelMode = true;
                       showModalForm<frmResultEntry>();
                   }});
            break;
        case 1: gated({"9", false, [] { showModalForm<frmRePrinting>(); }}); break;
        case 2: gated({"10", false, [] { showModalForm<frmPatientLedger>(); }}); break;
        case 3: gated({"11", false, [] { shell::runReportCommand(QStringLiteral("cmdCensusByStation")); }}); break;
        case 4: gated({"12", false, [] { shell::runReportCommand(QStringLiteral("cmdAllPatientCensus")); }}); break;
        // The only sub-menu row that refuses with the plain "Unauthorized Access." text.
        case 5: gated({"20", true, [] { showModalForm<frmReceivableSearch>(); }}); break;
        }
        break;
    case 3:   // "R&eports"
        switch (index) {
        case 0:
            // The site comes first here: these two sites get their menu
            // without a right.
            if (siteIs({"RELVON", "RELKAS"})) popupMenu(QStringLiteral("mnuAuditReport"));
            else gated({"14", false, [] { shell::runReportCommand(QStringLiteral("cmdAuditReport")); }});
            break;
        case 1:
            // Unlike the audit row, the right is tested first here; the site then only decides
            // between popping up the menu and running the report directly.
            gated({"15", false, [this] {
                       if (siteIs({"RELVON", "RELKAS"})) popupMenu(QStringLiteral("mnuStat"));
                       else shell::runReportCommand(QStringLiteral("cmdStatisticalReport"));
                   }});
            break;
        case 2:
            // Without the right nothing at all happens.
            if (hasRight(QStringLiteral("16"))) popupMenu(QStringLiteral("mnuReportMonthly"));
            break;
        case 3: gated({"17", false, [this] { popupMenu(QStringLiteral("mnuReport")); }}); break;
        case 4: gated({"18", false, [] { showModalForm<frmListAssessment>(); }}); break;
        // Both status windows (pharmacy and supply requests) are gated by the same right "19".
        case 5: gated({"19", false, [] { showModalForm<frmPHStatus>(); }}); break;
        case 6: gated({"19", false, [] { showModalForm<frmCSRStatus>(); }}); break;
        }
        break;
    case 4:   // "&Quit Application"
        switch (index) {
        case 0:
            // The exit runs only on Yes; close() then goes through formQueryUnload, which closes
            // the other windows and can keep the program open.
            if (msg(QStringLiteral("Are you sure you want to exit the program?"), Buttons::YesNo, Icon::Question,
                    QStringLiteral("Message")) == Answer::Yes)
                close();
            break;
        // No right is tested here; openUserRights asks for the administrator password instead.
        case 1: openUserRights(); break;
        }
        break;
    }
}

void frmMainMenu::openInPatientList() {
    // The patient list is narrowed before it shows: the type is locked to its first entry, the
    // add-cash-patient button is hidden and the cash-patient labels are cleared.
    frmListPatient list;
    list.cboPatientType->setEnabled(false);
    list.cboPatientType->setCurrentIndex(0);
    list.cmdAddCashPatient->hide();
    list.lblCashPatient[0]->clear();
    list.lblCashPatient[1]->clear();
    list.showModal();
}

void frmMainMenu::OpenChargeEntry() {
    clsOutpatientSearch search;
    // Stops without a message whenever validation returns false.
    if (!search.ValidatePatient(QString())) return;
    // A visit billed today is closed; one billed on an earlier day may still
    // take charges.
    if (!search.BillingDate().trimmed().isEmpty()) {
        // Only the first ten characters are parsed, as month/day/year; an unparsable date is
        // invalid and lets the charge entry go on.
        const QDate admitted = QDate::fromString(search.AdmDate().trimmed().left(10), QStringLiteral("MM/dd/yyyy"));
        // Uses the database server's clock when a clinical connection exists, otherwise the local
        // date.
        const QDate today = modGlobals.gcnClinical ? modGlobals.gcnClinical->serverNow().date() : QDate::currentDate();
        // A refusal needs all three: a non-empty billing date, a valid admission date, and that
        // date equal to today.
        if (admitted.isValid() && admitted == today) {
            msg(QStringLiteral("Cannot post charges because the patient's account has already been closed. \r\n"
                               "Please contact BILLING DEPARTMENT for further instructions."),
                Buttons::Ok, Icon::Exclamation, QStringLiteral("Closed Bill"));
            return;
        }
    }
    // The open window keeps its own patient: a second opening only brings it forward.
    if (frmOutRequest::opensShared())
        return;
    // The new request window gets the validated patient's ID and non-cash defaults: no cash basis,
    // an empty cash reference, a zero price, not from a nurse communication, with the patient list
    // shown.
    frmOutRequest f;
    f.IdNumber = search.IdNumber();
    f.CashBasis = false;
    f.CashOrNum = QString();
    f.CashPrice = orvan::Money();
    f.NurseCommnunication = false;
    f.ShowListPatient = true;
    f.showModal();
}

void frmMainMenu::OpenDischargeNotices() {
    // The discharge poll is stopped while the notices are shown, so it cannot fire during them.
    tmrNotice->stop();
    modMain::ShowDischargeNotices();
    // One poll now; it switches the discharge poll back on.
    tmrNotice_Timer();
}

// --- the nurse inbox -------------------------------------------------------------

void frmMainMenu::runInboxAction(bool bonzi, bool trapErrors, Icon icon) {
    // bonzi hides the Bonzi character when nothing is found; trapErrors decides whether a failure
    // is shown here or rethrown to the caller. rsCommunication holds the result only while the
    // action runs and is emptied after success and after failure alike.
    auto* cn = modGlobals.gcnClinical;
    try {
        if (!cn) throw orvan::db::DbError(QStringLiteral("There is no connection to the database."));
        // The poll may run while a message below waits; this action works on
        // its own result.
        const orvan::db::Recordset rs = cn->callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanCommunication"));
        rsCommunication = rs;
        if (rs.isEmpty()) {
            if (bonzi) {
                auto& b = Agent2->Characters(QStringLiteral("Bonzi"));
                b.Stop();
                b.Hide();
            }
            msg(QStringLiteral("No data found."), Buttons::Ok, icon, QStringLiteral("Message"));
        } else {
            // When the inbox window is already open, it is brought forward rather than opened a
            // second time.
            showSingle<frmCommunication>();
        }
        rsCommunication = {};
    } catch (const std::exception& e) {
        rsCommunication = {};
        // Rethrown for the button and the label, whose guarded wrapper then shows the failure.
        if (!trapErrors) throw;
        orvan::ui::showFailure(QString(), e, Icon::None, appTitle());
    }
}

// The button and the label behave alike: Bonzi is hidden when the inbox is empty and failures go
// to the guarded wrapper.
void frmMainMenu::cmdCommunication_Click() {
    guarded([this] { runInboxAction(true, false, Icon::Information); });
}
void frmMainMenu::Label1_Click() {
    guarded([this] { runInboxAction(true, false, Icon::Information); });
}
// The pending button leaves Bonzi as it is and shows failures itself.
void frmMainMenu::cmdPending_Click() { runInboxAction(false, true, Icon::Information); }
// Also reached by double-clicking Bonzi; the "No data found." message carries no icon.
void frmMainMenu::OpenCommunicationFile() { runInboxAction(true, true, Icon::None); }

void frmMainMenu::cmdPackage_Click() {
    guarded([] { showModalForm<frmListOfPackage>(); });
}

void frmMainMenu::btnTransaction_Click() {
    // Only the TRAVO site gets the transaction window; at any other site a click hides the button
    // and opens nothing.
    if (!siteIs({"TRAVO"})) {
        btnTransaction->hide();
        return;
    }
    guarded([] { showModalForm<frmTransaction>(); });
}

// Double-clicking the Merlin agent opens the discharge notices, with any failure shown by the
// guarded wrapper.
void frmMainMenu::Agent1_DblClick() {
    guarded([this] { OpenDischargeNotices(); });
}
void frmMainMenu::Agent2_DblClick() { OpenCommunicationFile(); }

// --- menu-bar commands --------------------------------------------------------------

void frmMainMenu::mnuCancellation_Click() {
    // Uses right "8", the same as the sub-menu cancellation; the result entry opens in cancel mode
    // only when the procedure returns at least one cancel request.
    if (!hasRight(QStringLiteral("8"))) {
        refuse();
        return;
    }
    auto* cn = modGlobals.gcnClinical;
    // Without a connection the error goes to whoever invoked the command.
    if (!cn) throw orvan::db::DbError(QStringLiteral("There is no connection to the database."));
    const orvan::db::Recordset rs = cn->callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanGetCancelRequest"));
    if (rs.isEmpty()) {
        msg(QStringLiteral("No Patient Found."), Buttons::Ok, Icon::None, QStringLiteral("Message"));
        return;
    }
    modGlobals.gblnCancelMode = true;
    showModalForm<frmResultEntry>();
}

void frmMainMenu::checkHoliday() {
    // A failed holiday check is only logged, so the caller goes on.
    try {
        modMain::CheckHolidayToday();
    } catch (const std::exception& e) {
        qInfo("frmMainMenu: the holiday check failed: %s", e.what());
    }
}

// The administrator password stands in for a right here.
void frmMainMenu::openUserRights() {
    // The password window is shown modally, and CanAccess is read only after it closes.
    frmPassEntry pass;
    pass.showModal();
    if (!pass.CanAccess()) {
        refuse();
        return;
    }
    showModalForm<frmUserRights>();
}

void frmMainMenu::mnuUserLog_Click() {
    frmPassEntry pass;
    pass.showModal();
    // Same password gate as the user-rights window, but with its own refusal text.
    if (!pass.CanAccess()) {
        msg(QStringLiteral("You are not authorized to edit USER SETTINGS."), Buttons::Ok, Icon::Information,
            QStringLiteral("Message"));
        return;
    }
    showModalForm<frmTrails>();
}

// Registered after the menus exist (see buildMenus).
void frmMainMenu::registerCommandHandlers() {
    // Wraps an action in a right test that refuses with the default "Access denied". The right is
    // captured as a pointer, and every caller here passes a string literal, which outlives the
    // handler.
    auto gatedForm = [this](const char* right, std::function<void()> open) {
        return [this, right, open] {
            if (!hasRight(QString::fromLatin1(right))) {
                refuse();
                return;
            }
            open();
        };
    };
    // Handlers are keyed by menu control name. Items registered without gatedForm test no right
    // here, and the user log relies on the password instead.
    m_handlers.insert(QStringLiteral("mnuChargeslip"), [] { showModalForm<frmChargeslipsetting>(); });
    m_handlers.insert(QStringLiteral("mnuCancelResult"), gatedForm("20", [] { showModalForm<frmCancelResult>(); }));
    m_handlers.insert(QStringLiteral("mnuLock"), [] { showModalForm<frmStandBy>(); });
    m_handlers.insert(QStringLiteral("mnuPending"), [] { showSingle<frmCommunication>(); });
    m_handlers.insert(QStringLiteral("mnuInRequest"), gatedForm("3", [this] { openInPatientList(); }));
    m_handlers.insert(QStringLiteral("mnuPharma"), [] { showSingle<frmPHEntry>(); });
    m_handlers.insert(QStringLiteral("mnuCSR"), [] { showSingle<frmCSEntry>(); });
    m_handlers.insert(QStringLiteral("mnuCancellation"), [this] { mnuCancellation_Click(); });
    m_handlers.insert(QStringLiteral("mnuSearchCSlip"), [] { showModalForm<frmChargeSlipSearch>(); });
    m_handlers.insert(QStringLiteral("mnuNebulazation"), [] { showModalForm<frmNebulization>(); });
    m_handlers.insert(QStringLiteral("mnuLedger"), gatedForm("10", [] { showModalForm<frmPatientLedger>(); }));
    m_handlers.insert(QStringLiteral("mnuUserLog"), [this] { mnuUserLog_Click(); });
}
