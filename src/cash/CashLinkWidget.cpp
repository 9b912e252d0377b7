/*
 * Gives the cash link windows the program's shared connection, department, employee and code
 * search, kept in the program's globals, plus a birth-date check and a failure message.
 * birthDateStands runs the date box's own check first and then the database's birth-date refusal,
 * which it shows as a warning. cashCodeSearch builds the code search on first use.
 */
#include "cash/CashLinkWidget.h"

#include "cash/WalkInRegistration.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"

namespace orvan::cash {

db::Connection& linkConnection() {
    return modGlobals.connection();
}

QString linkDepartment() {
    return modGlobals.gstrRevenueID.isEmpty() ? QStringLiteral("ZQ") : modGlobals.gstrRevenueID;
}

QString linkEmployee() {
    return modGlobals.employeeCode();
}

bool birthDateStands(ui::DateBox* box, db::Connection& c, bool blankPasses) {
    // A blank box passes early only when allowed; otherwise the format check runs, and only a real
    // date reaches birthDateRefusal.
    if (blankPasses && box->isBlank())
        return true;
    if (!ui::DateBox::checkDates({box}))
        return false;
    const QString refusal = birthDateRefusal(c, box->date());
    if (refusal.isEmpty())
        return true;
    ui::msg(refusal, ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Warning"));
    box->setFocus();
    box->selectAll();
    return false;
}

void warnLinkFailure(const std::exception& e) {
    ui::msg(ui::failureReason(e) + QStringLiteral("\r\n\r\nPlease notify the IT department."), ui::Buttons::Ok,
            ui::Icon::Critical, QStringLiteral("Warning"));
}

Fennix::clsCodeSearch& cashCodeSearch() {
    // Built once and kept in the globals on the clinical connection, so later calls reuse it.
    if (!modGlobals.gobjCodeSearch) {
        modGlobals.gobjCodeSearch = std::make_shared<Fennix::clsCodeSearch>();
        modGlobals.gobjCodeSearch->Connection = modGlobals.gcnClinical;
    }
    return *modGlobals.gobjCodeSearch;
}

} // namespace orvan::cash
