#include "PatientClearance.h"

#include "platform/database/Connection.h"

namespace orvan::patients {

bool IsPatientCleared(db::Connection& c, const QString& idNum)
{
    // The first notice of the admission decides, as the station keeps one.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT ZQClearDate FROM STATION.tbNurseDischargeNotice WHERE IdNum = ? "
                       "ORDER BY NoticeID LIMIT 1"),
        {idNum.trimmed()});
    if (rs.isEmpty())
        return false;
    const QVariant v = rs.at(0, 0);
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

} // namespace orvan::patients
