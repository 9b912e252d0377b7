// The nurse stations' check procedures: the row of the communication file and
// of the log book that belongs to one charged request, found by the admission
// or visit, the item and the nurse request number.  The caller marks the
// first row returned (charged, resulted or revoked).  A request without a
// nurse request number has no rows of a nurse, so an empty number finds
// nothing.  Mode "0" (charging) and "1" (result or cancellation) look alike.
#include "platform/database/ProcedureRegistry.h"

namespace orvan::db {
namespace {

// Mode, patient type, department, item, admission, nurse request number.
Recordset checkCommunicationFile(Connection& c, const QVariantList& a) {
    const QString nurseRequest = arg(a, 5).toString().trimmed();
    if (nurseRequest.isEmpty())
        return c.query(QStringLiteral("SELECT * FROM STATION.tbNurseCommunicationFile WHERE 1 = 0"));
    return c.query(QStringLiteral("SELECT * FROM STATION.tbNurseCommunicationFile "
                                  "WHERE IdNum = ? AND RequestNum = ? AND ItemID = ? AND RevenueID = ? ORDER BY CommID"),
                   {arg(a, 4).toString().trimmed(), nurseRequest, arg(a, 3).toString().trimmed(),
                    arg(a, 2).toString().trimmed()});
}

// Mode, patient type, admission, department, item, nurse request number.
Recordset checkNurseLogBook(Connection& c, const QVariantList& a) {
    const QString nurseRequest = arg(a, 5).toString().trimmed();
    if (nurseRequest.isEmpty())
        return c.query(QStringLiteral("SELECT * FROM STATION.tbNurseLogBook WHERE 1 = 0"));
    return c.query(QStringLiteral("SELECT * FROM STATION.tbNurseLogBook "
                                  "WHERE IdNum = ? AND RequestNum = ? AND ItemID = ? AND RevenueID = ? ORDER BY LogBookID"),
                   {arg(a, 2).toString().trimmed(), nurseRequest, arg(a, 4).toString().trimmed(),
                    arg(a, 3).toString().trimmed()});
}

const bool procs = [] {
    const QVector<ProcParam> params = {{QStringLiteral("@Mode")}, {QStringLiteral("@PatientType")}, {QStringLiteral("@A")},
                                       {QStringLiteral("@B")}, {QStringLiteral("@C")}, {QStringLiteral("@NurseRequestNum")}};
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvanchecknursecommunicationfile"), params, checkCommunicationFile});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvanchecknurselogbook"), params, checkNurseLogBook});
    return true;
}();

} // namespace
} // namespace orvan::db
