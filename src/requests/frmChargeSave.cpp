/*
 * Holds the save-and-print steps that touch the user or the slip tables. checkChargeEntries and
 * saveEmployee gate a save, and refreshDepartments rewrites row departments from the revenue
 * master outside any transaction. writeSlipRows then replaces the slip rows and logs the audit
 * entry inside one transaction, and showChargeSlip runs the report. The validation flag, the
 * validated user and the current user all come from modGlobals.
 */
#include "requests/frmChargeSave.h"

#include "core/Vb.h"
#include "core/clsGlobal.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/UiService.h"
#include "requests/ChargeEntryChecks.h"
#include "requests/ChargeGrid.h"
#include "requests/RequestSave.h"

#include <QLineEdit>

namespace orvan::requests {

bool checkChargeEntries(const ChargeGrid& grid, QLineEdit* doctorId, const QString& doctorName) {
    const auto refusal = chargeEntryRefusal(grid, doctorId->text(), doctorName);
    if (!refusal)
        return true;
    ui::msg(refusal->text, ui::Buttons::Ok, ui::Icon::Information, refusal->caption);
    // Focus moves to the doctor box only for a refusal about it; other refusals leave focus where
    // it was.
    if (refusal->toDoctorId)
        doctorId->setFocus();
    return false;
}

std::optional<QString> saveEmployee() {
    if (modGlobals.gblnIsAllowValidate) {
        {
            // The dialog lives in its own block, so it is destroyed before the validated code is
            // read.
            frmTransaction_UserValidation validation;
            validation.showModal();
        }
        // The code goes on as the dialog left it; only its absence is read trimmed.
        if (modGlobals.gstrValidatedBy.trimmed().isEmpty())
            return std::nullopt;
        return modGlobals.gstrValidatedBy;
    }
    // With validation off and no current user, the result is an empty string rather than nothing,
    // so the caller still goes on to save.
    return modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->EmployeeCode() : QString();
}

void refreshDepartments(ChargeGrid& grid, ChargeLookups& lookups) {
    const int rows = int(rowsToSave(grid.model().rows()).size());
    // Rows 1 to n are looked up, n being how many rows rowsToSave keeps: with three rows to save,
    // rows 1, 2 and 3 are refreshed.
    for (int r = 1; r <= rows; ++r) {
        // A code that fails validation leaves its row's cells as they were.
        if (const auto rec = lookups.ValidateRevenue(grid.row(r).dept)) {
            grid.updateRow(r, [&](ChargeRow& row) {
                row.dept = rec->RevenueID;
                row.inventoryCode = rec->InventoryCode;
                row.description = rec->Revenue;
                row.withItems = rec->WithItems;
                row.locationId = rec->LocationID;
            });
        }
    }
}

void writeSlipRows(db::Connection& c, const ChargeGrid& grid, const QString& employee, const QString& slip,
                   const QString& lastName, const QString& firstName) {
    QString lastCode;
    db::Transaction tx(c);
    // Clearing first leaves the slip holding only this save's rows; the clear, the inserts and the
    // audit entry commit together at tx.commit().
    c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanClearChargeSlip"));
    // Rows run from 1 to RowCount() - 1, so row 0 is never read.
    for (int r = 1; r < grid.RowCount(); ++r) {
        const ChargeRow& row = grid.row(r);
        lastCode = row.code.trimmed();
        // Emptiness is tested untrimmed, while lastCode holds the trimmed code. When the loop
        // stops at an empty code, lastCode is empty, so the audit remark names a code only when
        // the grid runs out first.
        if (row.code.isEmpty())
            break;
        c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveChargeSlip2"),
                        {row.code, row.description, Vb::NumberText(double(ChargeGrid::quantityValue(row.quantity))),
                         Vb::NumberText(row.amount.value_or(Money())), employee, QString()});
    }
    modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(
        QStringLiteral("ZQ"), employee,
        QStringLiteral("Save / Print Charges for Patient: ") + lastName + QLatin1Char(',') + firstName + QStringLiteral(" ( ") +
            slip + QStringLiteral(" - ") + lastCode + QStringLiteral(" ) "));
    tx.commit();
}

void showChargeSlip(const QString& slip, const QString& idNum) {
    const auto& user = modGlobals.gobjCurrentUser;
    // The printed user is the validated name when validation is on; otherwise it is the current
    // user's name, or empty when there is no current user.
    const QString userName =
        modGlobals.gblnIsAllowValidate ? modGlobals.gstrValidatedByName : user ? user->employeename() : QString();
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\ChargeSlipNew.rpt")), QStringLiteral("CLINICAL_AREA"),
                       {modGlobals.gstrCompany, modGlobals.gstrAddress1, userName, slip, idNum, modGlobals.gstrRevenueID,
                        QStringLiteral("ORIGINAL COPY")},
                       QStringLiteral("Charge Slip Printing"));
}

} // namespace orvan::requests
