/*
 * Reads and sets the charge-slip counter in CLINICAL_AREA.tbOrvanSlip, checks whether a slip
 * number is already recorded, and lists a department's requests by charge slip. Each is a single
 * query or procedure call on the connection held by reference.
 */
#include "requests/ChargeSlipCounter.h"

#include "platform/database/Connection.h"

namespace orvan::requests {

std::optional<qint64> ChargeSlipCounter::current() {
    // The counter is the value in the row with the smallest SlipKey.
    const db::Recordset rs = m_c.query(QStringLiteral("SELECT ChargeSlip FROM CLINICAL_AREA.tbOrvanSlip ORDER BY SlipKey LIMIT 1"));
    if (rs.isEmpty())
        return std::nullopt;
    return rs.integer(0, QStringLiteral("ChargeSlip"));
}

bool ChargeSlipCounter::isTaken(const QString& number) {
    // The typed digits are wrapped before the call, so "123" is sent as "C123W"; any returned row
    // means the number is taken.
    return !m_c.callProcedure(QStringLiteral("LABORATORY.Verifiy_Chargeslip"),
                              {QLatin1Char('C') + number + QLatin1Char('W')})
                .isEmpty();
}

void ChargeSlipCounter::set(qint64 number) {
    // The counter's first row by key, as the draw advances it.
    const QVariant key = m_c.scalar(QStringLiteral("SELECT MIN(SlipKey) FROM CLINICAL_AREA.tbOrvanSlip"));
    // Only the row with the smallest SlipKey is updated, the same row current() reads.
    m_c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanSlip SET ChargeSlip = ? WHERE SlipKey = ?"), {number, key});
}

db::Recordset ChargeSlipCounter::search(const QString& departmentId, const QString& text) {
    return m_c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_RequestTransaction_chargeslip"), {departmentId, text});
}

} // namespace orvan::requests
