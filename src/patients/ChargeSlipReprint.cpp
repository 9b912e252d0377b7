#include "ChargeSlipReprint.h"

#include "platform/database/Connection.h"

namespace orvan::patients {

db::Recordset chargeSlipListing(db::Connection& c, const QString& idNum) {
    return c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvan_getchargeslip"), {idNum});
}

std::optional<QString> prepareReprint(db::Connection& c, const QString& refNum, const QString& employeeCode,
                                      const QString& revenueId) {
    const db::Recordset lines =
        c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvan_getchargeslipbyrefnum"), {refNum});
    if (lines.isEmpty())
        return std::nullopt;
    const QString slipNo = lines.text(0, QStringLiteral("charge slip no."));
    db::Transaction tx(c);
    // Only this workstation's rows: another one may be printing at this moment.
    c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanClearChargeSlip"));
    for (int r = 0; r < lines.recordCount(); ++r) {
        // The examination carries one blank after it on the slip.
        c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansavechargeslip"),
                        {lines.text(r, QStringLiteral("code")), lines.text(r, QStringLiteral("Examination")) + QLatin1Char(' '),
                         lines.text(r, QStringLiteral("Quantity")), lines.text(r, QStringLiteral("Amount")),
                         lines.text(r, QStringLiteral("Remarks"))});
    }
    c.callProcedure(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                    {employeeCode, revenueId, QStringLiteral("REPRINT CHARGESLIP ") + slipNo.trimmed()});
    tx.commit();
    return slipNo;
}

} // namespace orvan::patients
