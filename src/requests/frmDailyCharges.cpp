#include "requests/frmDailyCharges.h"

#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/widgets/UiService.h"
#include "requests/RequestCalls.h"

namespace orvan::requests {

void CheckDailyCharges(const QString& hospNum, const QString& itemCode) {
    if (!modGlobals.gcnClinical)
        throw db::DbError(QStringLiteral("There is no database connection."));
    if (const auto notice = RequestCalls(*modGlobals.gcnClinical).dailyChargeNotice(hospNum, itemCode))
        ui::msg(*notice, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Message"));
}

} // namespace orvan::requests
