/*
 * Writes return rows under one credit-memo number inside a single db::Transaction. Each save reads
 * the server time and takes the charge slip counter lock. The first row picks a free number
 * through freeNumber, a row whose item already has a pending return is refused, and the request
 * procedure is called once per row. The counter advances once, after the first row. SaveReturns
 * adds bill adjustments and SaveHidden adds stock card lines; if anything throws, commit is never
 * reached.
 */
#include "supplies/ReturnSend.h"

#include "core/StockLookup.h"
#include "core/Vb.h"
#include "platform/database/Connection.h"
#include "platform/suite/Tavorn.h"

namespace orvan::supplies {

namespace {
const QString kRequest = QStringLiteral("STATION.sp_Nurse_Save_CreditMemo_CommunicationFile");
const QString kBillAdjust = QStringLiteral("STATION.sp_Nurse_Append_tbBillAdjustInfo");
} // namespace

// Blank reasons are dropped, so {" Torn ", "", "Expired"} gives "Torn; Expired".
QString ReturnSend::joinRemarks(const QStringList& reasons) {
    QStringList kept;
    for (const QString& r : reasons)
        if (!r.trimmed().isEmpty())
            kept << r.trimmed();
    return kept.join(QStringLiteral("; "));
}

bool ReturnSend::numberInUse(const QString& number, const QString& admission) const {
    // The stock card is checked first. The query then looks for the number only on requests of a
    // different admission, so this admission's own earlier requests do not count as a clash.
    if (core::StockLookup(m_c).creditMemoExists(number))
        return true;
    return !m_c.query(QStringLiteral("SELECT 1 FROM INVENTORY.tbPharmaCommunication WHERE CreditMemo = ? AND IDNum <> ? LIMIT 1"),
                      {number.trimmed(), admission.trimmed()})
                .isEmpty();
}

QString ReturnSend::freeNumber(QString number, const QString& admission) {
    // Each clash advances the counter and rereads it until an unused number comes up; a number
    // that is free on entry is returned as it is.
    while (numberInUse(number, admission)) {
        m_drug.ChargeSlip.UpdateCreditMemo();
        number = m_drug.ChargeSlip.CurrentCreditMemo();
    }
    return number;
}

void ReturnSend::refuseIfPending(const QString& admission, const QString& chargeSlip, const QString& itemCode) const {
    if (ReturnEntry::IsReturnPending(m_c, admission, chargeSlip.trimmed(), itemCode.trimmed()))
        throw PendingReturnError();
}

QString ReturnSend::SaveReturns(const SendRequest& r) {
    db::Transaction tx(m_c);
    // The moment the rows carry is read before the counter's turn is taken:
    // from then to its commit the send holds the turn the other
    // workstations' sends wait for.
    m_c.serverNow();
    m_drug.ChargeSlip.LockCounter();
    QString number = r.creditMemo;
    const QString type = returnType(r.csrMode);
    // The erase uses the number as passed in, before freeNumber may replace it.
    core::StockLookup(m_c).eraseCreditMemo(r.validatedUser, r.patientId, number);
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const SaveSetRow& row = r.rows[i];
        // Only the first row picks the number, and the later rows reuse it.
        if (i == 0)
            number = freeNumber(number, r.admission);
        // Checked per row, so a pending return on any row throws PendingReturnError and nothing is
        // called for that row or the ones after it.
        refuseIfPending(r.admission, row[0], row[1]);
        const double issued = Vb::Val(row[3]);
        const double returned = Vb::Val(row[4]);
        const Money amount = Vb::ValMoney(row[6]);
        QVariantList values{r.hospNum, r.admission, type, row[1], issued, returned, amount.toVariant(), row[0],
                            number, QString(), r.validatedUser, QString()};
        // The remark goes as a thirteenth argument only when the procedure declares more than 12
        // parameters.
        if (r.requestParamCount > 12)
            values << r.remark;
        m_c.callProcedure(kRequest, values);
        // The bill adjustment is written only when direct supply returns are allowed, and the
        // stock card remarks are updated only when there is a remark.
        if (!r.noDirectReturnSupplies) {
            m_c.callProcedure(kBillAdjust, {r.admission, type, row[1], amount.toVariant(), r.validatedUser.trimmed(),
                                            returned, number, r.remark});
            if (!r.remark.isEmpty())
                m_c.execute(QStringLiteral("UPDATE INVENTORY.tbInvStockCard SET Remarks = ? WHERE CreditMemoNum = ?"),
                            {r.remark, number});
        }
        // The counter advances once per save, after the first row has used the number.
        if (i == 0)
            m_drug.ChargeSlip.UpdateCreditMemo();
    }
    m_c.nameSave(QStringLiteral("credit memo %1").arg(number.trimmed()));
    tx.commit();
    return number;
}

QString ReturnSend::SaveHidden(const HiddenSaveRequest& r) {
    db::Transaction tx(m_c);
    m_c.serverNow();   // before the counter's turn, as a send reads it
    m_drug.ChargeSlip.LockCounter();
    // The box's number as it stands, blank and all; the parameters take the
    // number, so the blank the box adds is not sent.
    QString number = r.creditMemoBox;
    // Only trailing blanks are chopped, so "123 " becomes "123".
    while (number.endsWith(QLatin1Char(' ')))
        number.chop(1);
    // The erase takes the trimmed number.
    if (r.erase)
        core::StockLookup(m_c).eraseCreditMemo(r.employee, r.patientId, number.trimmed());
    const QVariant omitted;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const ReturnRow& row = r.rows[i];
        if (i == 0)
            number = freeNumber(number, r.admission);
        refuseIfPending(r.admission, row.chargeSlip, row.code);
        // Each row reads its own server time for its stock card line.
        const QDateTime when = m_c.serverNow();
        const double returned = Vb::Val(row.qtyReturned);
        const double issued = Vb::Val(row.qtyIssued);
        const Money amount = Vb::ValMoney(row.cell(6));
        // Here the quantities go returned first and then issued, the reverse of their order in the
        // request call below.
        m_drug.AppendStockCard({r.hospNum, r.admission, row.code, when, row.chargeSlip.trimmed(), returned, issued,
                                amount.toVariant(), r.employee, QString(), r.doctor, QStringLiteral("20"), QString(), r.room,
                                1, QStringLiteral("PC"), QStringLiteral("PC"), omitted, QStringLiteral("C"), omitted,
                                omitted, omitted, omitted, 2, number, 0, omitted, r.employee});
        // The type is always "PC" here, whatever the mode.
        m_c.callProcedure(kRequest, {r.hospNum, r.admission, QStringLiteral("PC"), row.code, issued, returned,
                                     amount.toVariant(), row.chargeSlip, number, QString(), r.employee, QString()});
        if (i == 0)
            m_drug.ChargeSlip.UpdateCreditMemo();
    }
    m_c.nameSave(QStringLiteral("credit memo %1").arg(number.trimmed()));
    tx.commit();
    return number;
}

} // namespace orvan::supplies
