/*
 * Asks RequestCalls on the shared connection for a same-day charge notice and shows it only when
 * one comes back; errors from the call are not caught here.
 */
#include "requests/frmDailyCharges.h"

#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/UiService.h"
#include "requests/RequestCalls.h"

namespace orvan::requests {

void CheckDailyCharges(const QString& hospNum, const QString& itemCode, const QString& revenueId) {
    if (const auto notice = RequestCalls(modGlobals.connection()).dailyChargeNotice(hospNum, itemCode, revenueId))
        ui::msg(*notice, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Message"));
}

} // namespace orvan::requests
