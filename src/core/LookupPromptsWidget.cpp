// The look-ups whose names the forms use and that tell the user what they
// found.  Each asks its plain look-up class, then shows the message; no
// statement runs while a message is open.
#include "core/ChargeSlipLookup.h"
#include "core/StockLookup.h"
#include "core/modGlobals.h"
#include "core/modGlobals_Lookups.h"
#include "core/modMain_Lookups.h"
#include "core/modMain_Startup.h"
#include "core/modStoredProcs.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/UiService.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

using orvan::db::Connection;
using orvan::db::DbError;

namespace {
// Every look-up in these functions runs on the program's main connection from modGlobals.
Connection& cn() {
    return modGlobals.connection();
}

// Prefers the window modMain reports. Otherwise it searches the top-level widgets for the object
// name "frmMainMenu". It returns nullptr when neither is found.
QWidget* mainMenu() {
    if (QWidget* w = modMain::MainWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMainMenu"))
            return w;
    return nullptr;
}
} // namespace

namespace modGlobalsFn {

bool IsAccountClosed() {
    Dravik::clsPatientSearch* search = modGlobals.gobjPatientSearch.get();
    // Without a connected patient-search component, this throws DbError instead of answering.
    if (!search)
        throw DbError(QStringLiteral("The patient search component is not connected."));
    // The admission is refreshed first so the billing date is current. An invalid billing date
    // means the account is open, and no message is shown.
    search->Admission.Refresh();
    if (!search->Admission.BillingDate.isValid())
        return false;
    orvan::ui::msg(QStringLiteral("The patient's account has already been closed. ") + QStringLiteral("\n\n") +
                       QStringLiteral("If you have transaction to make, please notify the Billing staff") +
                       QStringLiteral(" immediately for further instructions."),
                   orvan::ui::Buttons::Ok, orvan::ui::Icon::Exclamation, QStringLiteral("Notification"));
    return true;
}

} // namespace modGlobalsFn

namespace modMain {

// Returns true after telling the user the time of today's request. Returns false, with no message,
// when nothing was requested today.
bool IsAlreadyRequested(const QString& IdNum, const QString& itemCode, const QString& requestKind) {
    const auto at = orvan::core::StockLookup(cn()).requestedTodayAt(IdNum, itemCode, requestKind);
    if (!at)
        return false;
    orvan::ui::msg(QStringLiteral("Item is already requested. Time: ") + *at, orvan::ui::Buttons::Ok,
                   orvan::ui::Icon::None, QStringLiteral("Message"));
    return true;
}

bool ConfirmIfPostedToday(const QString& IdNum, const QString& itemCode, const QString& requestKind) {
    const auto at = orvan::core::StockLookup(cn()).processedTodayAt(IdNum, itemCode, requestKind);
    if (!at)
        return false;
    const orvan::ui::Answer a = orvan::ui::msg(
        QStringLiteral("This Request has been PROCCESSED TODAY AT ") + *at +
            QStringLiteral("! Do you wish to REPEAT it ?"),
        orvan::ui::Buttons::YesNo, orvan::ui::Icon::Critical, QStringLiteral("Message "));
    // True only when the user answers No, meaning the request should not be repeated. A Yes, or no
    // processing today, gives false.
    return a == orvan::ui::Answer::No;
}

} // namespace modMain

namespace modStoredProcs {

QString ShowCurrentChargeSlip() {
    const QString text = orvan::core::ChargeSlipLookup(cn()).currentCashSlip();
    // With no counter row, the main menu's label is left as it is and "" is returned.
    if (text.isEmpty())
        return {};
    // When the main menu or its label is not found, the slip text is still returned; only the
    // label update is skipped.
    if (QWidget* w = mainMenu())
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("lblChargeslip")))
            label->setText(text);
    return text;
}

void WarnIfAlreadyCharged(const QString& IdNum, const QString& revenueID, const QString& itemID,
                          const QString& description) {
    const auto charged = orvan::core::ChargeSlipLookup(cn()).alreadyCharged(IdNum, revenueID, itemID);
    // No current charge, or one not above zero, gives no message.
    if (!charged)
        return;
    orvan::ui::msg(QStringLiteral("Patient was already charged with (") + itemID + QStringLiteral(") ") + description +
                       QStringLiteral(" at ") + charged->at,
                   orvan::ui::Buttons::Ok, orvan::ui::Icon::Information, QStringLiteral("WARNING!"));
}

} // namespace modStoredProcs
