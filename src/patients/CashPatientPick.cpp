#include "CashPatientPick.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

namespace orvan::patients {

CashBasisCheck checkCashBasis(db::Connection& c, const QString& idNum)
{
    if (Vb::IsNumeric(idNum)) {
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT okeyvek FROM PATIENT_DATA.tbPatient2 WHERE IdNum = ? LIMIT 1"), {idNum});
        if (rs.isEmpty())
            return CashBasisCheck::NoRecord;
        return rs.flag(0, QStringLiteral("okeyvek")) ? CashBasisCheck::NotCashBasis : CashBasisCheck::Taken;
    }
    // The visit's account number as the second visit table holds it.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT AccountNum FROM PATIENT_DATA.tbOutPatient2 WHERE IdNum = ? LIMIT 1"), {idNum});
    if (rs.isEmpty())
        return CashBasisCheck::NoRecord;
    return Vb::IsNumeric(rs.text(0, QStringLiteral("AccountNum"))) ? CashBasisCheck::Taken
                                                                    : CashBasisCheck::NotCashBasis;
}

QString notCashBasisMessage()
{
    return QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option.");
}

PickedRoom roomForPick(const QString& idNum, const AdmissionRoomLookup& lookup)
{
    const QString trimmed = idNum.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(QLatin1Char('B')))
        return {QStringLiteral("A"), {}};
    if (Vb::IsNumeric(idNum) && lookup) {
        if (const std::optional<PickedRoom> room = lookup(idNum))
            return *room;
    }
    return {QStringLiteral("A"), {}};
}

} // namespace orvan::patients
