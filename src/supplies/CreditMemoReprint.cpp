/*
 * Rebuilds a credit memo's print lines for the current user and returns the slip to show.
 * GetChargeRecords reads the memo's remarks and its posted lines. It then erases and re-appends
 * this user's print lines inside one transaction, describing each item through the drug
 * component's last search. Last, it loads the patient through the patient component for the slip's
 * header values. Both components are held by reference, so after a call they hold the last item
 * and admission they found.
 */
#include "supplies/CreditMemoReprint.h"

#include "core/StockLookup.h"
#include "platform/database/Connection.h"
#include "platform/suite/Pelvar.h"
#include "platform/suite/Tavorn.h"

#include <QtMath>

namespace orvan::supplies {

QString CreditMemoReprint::describe(const Tavorn::clsDrug& d) {
    // Example: generic "Amoxicillin", description "500mg cap" and drug name "Brand A" give
    // "Amoxicillin 500mg cap (Brand A)"; with a blank generic name the result is "Brand A 500mg
    // cap".
    QString text = d.GenericName.trimmed().isEmpty()
                       ? d.DrugName.trimmed() + QLatin1Char(' ') + d.Description.trimmed()
                       : d.GenericName.trimmed() + QLatin1Char(' ') + d.Description.trimmed() + QStringLiteral(" (") +
                             d.DrugName.trimmed() + QLatin1Char(')');
    if (d.Classification.ClassificationCode == QLatin1String("I"))
        text += QStringLiteral(" (") + d.Classification.Classification + QLatin1Char(')');
    return text;
}

QString CreditMemoReprint::remarks(const QString& creditMemo) const {
    // ORDER BY AdjustID with LIMIT 1 takes the earliest adjustment when the memo has several, and
    // COALESCE turns a null remark into "".
    const db::Recordset rs = m_c.query(QStringLiteral("SELECT COALESCE(Remarks, '') AS Remarks FROM BILLING.tbBillAdjustInfo "
                                                      "WHERE Refnum = ? ORDER BY AdjustID LIMIT 1"),
                                       {creditMemo.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("Remarks"));
}

std::optional<SlipToPrint> CreditMemoReprint::GetChargeRecords(const ReprintRequest& r) {
    const QString admission = r.admission.trimmed();
    const QString memo = r.creditMemo.trimmed();
    // The remarks are read before the memo's lines, so this query runs even when the memo turns
    // out to have no lines.
    const QString remark = remarks(memo);
    const db::Recordset lines = m_c.callProcedure(QStringLiteral("INVENTORY.Pharma_GetCMPrint"), {admission, memo});
    // An empty memo returns before the transaction, so this user's earlier print lines are left as
    // they were.
    if (lines.isEmpty())
        return std::nullopt;
    const QString dispenser = lines.text(0, QStringLiteral("DispenserName")).trimmed();
    const QString encoder = lines.text(0, QStringLiteral("Encoder")).trimmed();
    const QString location = r.csrMode ? QStringLiteral("21") : QStringLiteral("20");
    {
        // One set of lines per print, even when the same user prints the
        // memo again at once from another workstation or one after another.
        db::Transaction tx(m_c);
        const core::StockLookup stock(m_c);
        stock.eraseCreditMemo(r.employeeCode, admission, memo);
        for (int i = 0; i < lines.recordCount(); ++i) {
            // A line whose item is not found at the location is skipped, so the slip can hold
            // fewer lines than the memo.
            if (!m_drug.SearchDrug(lines.text(i, QStringLiteral("ItemID")), location))
                continue;
            // qAbs makes the quantity positive: a posted -3 is printed as 3.
            stock.appendCreditMemo(r.employeeCode, memo, describe(m_drug), qAbs(lines.number(i, QStringLiteral("Quantity"))),
                                   Money::fromVariant(lines.value(i, QStringLiteral("Amount"))),
                                   lines.text(i, QStringLiteral("RefNum")), 0, admission);
        }
        tx.commit();
    }
    if (!m_patient.LoadInfo(admission))
        return std::nullopt;
    SlipToPrint slip;
    slip.values = {m_patient.AdmissionNumber.trimmed(), m_patient.RoomNumber.trimmed(), m_patient.HospitalNumber.trimmed(),
                   dispenser, encoder, r.employeeCode.trimmed(), memo, r.company, r.address};
    // Mode 1 adds the remark as a tenth value; the adjustment slip gets only the first nine.
    if (r.mode == 1) {
        slip.file = QStringLiteral("\\Reports\\CMSlip.rpt");
        slip.caption = QStringLiteral("Reprint Credit Memo Slip");
        slip.values << remark;
    } else {
        slip.file = QStringLiteral("\\Reports\\AdjustSlip_2.rpt");
        slip.caption = QStringLiteral("Reprint Adjustment Slip");
    }
    return slip;
}

} // namespace orvan::supplies
