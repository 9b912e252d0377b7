#include "shell/ShellPolls.h"
#include "platform/database/Connection.h"

namespace orvan::shell {

namespace {
qint64 firstCount(const db::Recordset& rs, const QString& column) {
    if (rs.isEmpty()) return 0;
    const QVariant v = rs.value(0, column);
    return v.isNull() ? 0 : v.toLongLong();
}
} // namespace

qint64 pendingRequestCount(db::Connection& c) {
    return firstCount(c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanCheckPending")), QStringLiteral("TotalPending"));
}

// A package row is one whose package id is not empty; "> ''" says the same
// as "<> ''" for text and lets the count walk an index range.
qint64 packageRequestCount(db::Connection& c) {
    const db::Recordset rs = c.query(QStringLiteral(
        "SELECT COUNT(*) AS RecCount FROM STATION.tbNurseLogBook A "
        "WHERE A.RevenueID = ? AND A.RecordStatus = ? AND A.RequestPrintDate IS NULL AND A.Packageid > ''"),
        {QStringLiteral("ZQ"), QStringLiteral("X")});
    return firstCount(rs, QStringLiteral("recCount"));
}

qint64 dischargeNoticeCount(db::Connection& c) {
    return firstCount(c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_Orvan_LoadDischargeNoticeCount")),
                      QStringLiteral("recCount"));
}

} // namespace orvan::shell
