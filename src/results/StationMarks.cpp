/*
 * Marks a request as resulted and updates its nurse-station rows. markRequestResulted moves a
 * charged request ("X") to "W" with one UPDATE ... RETURNING: a missing row gives false, and a
 * revoked row throws. markStationRows asks the two station check procedures for the
 * communication-file and log-book rows, then writes the given letter onto the first row each one
 * returns. Both work on the caller's connection, so a caller can run them inside its own
 * transaction.
 */
#include "StationMarks.h"

#include "platform/database/Connection.h"

namespace orvan::results {

// The CASE changes only an "X" status, so "W" stays "W" and "R" stays "R". RETURNING then reports
// the status as it stands after the update.
bool markRequestResulted(db::Connection& c, const QString& requestNum) {
    // One keyed statement that locks the row and says what it found: a
    // revocation committed by another workstation is seen here.
    const db::Recordset rs = c.query(
        QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = "
                       "CASE WHEN RequestStatus = 'X' THEN 'W' ELSE RequestStatus END "
                       "WHERE RequestNum = ? RETURNING RequestStatus"),
        {requestNum.trimmed()});
    // No row has the trimmed number, so nothing was updated and there is nothing to mark.
    if (rs.isEmpty())
        return false;
    // The CASE left a revoked row as "R", so the returned status shows the revocation. Throwing
    // lets the caller roll back whatever it has written.
    if (rs.text(0, QStringLiteral("RequestStatus")) == QLatin1String("R"))
        throw RequestRevoked();
    return true;
}

namespace {
// All three conditions must hold. For example, an empty nurse request number, type "I" and refNum
// " OR5 " give true, because the reference is trimmed first.
bool isCashBasisInPatient(const StationRequest& r) {
    return r.nurseRequestNum.trimmed().isEmpty() && r.patientType == QLatin1String("I") &&
           r.refNum.trimmed().startsWith(QLatin1String("OR"));
}
} // namespace

void markStationRows(db::Connection& c, const StationRequest& r, const QString& letter, const QDateTime& resultDate,
                     const QString& resultBy) {
    const QString item = r.itemId.trimmed();
    const db::Recordset comm = c.callProcedure(
        QStringLiteral("CLINICAL_AREA.sp_orvanchecknursecommunicationfile"),
        {QStringLiteral("1"), r.patientType, QStringLiteral("ZQ"), item, r.idNum, r.nurseRequestNum});
    // Only the first row returned by the check is changed. An empty result leaves the
    // communication file untouched.
    if (!comm.isEmpty())
        c.execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = ? WHERE CommID = ?"),
                  {letter, comm.value(0, QStringLiteral("CommID"))});

    const QString logNumber = isCashBasisInPatient(r) ? r.requestNum.trimmed() : r.nurseRequestNum;
    const db::Recordset log = c.callProcedure(
        QStringLiteral("CLINICAL_AREA.sp_orvanchecknurselogbook"),
        {QStringLiteral("1"), r.patientType, r.admissionNum, QStringLiteral("ZQ"), item, logNumber});
    if (log.isEmpty())
        return;
    // Only the resulted mark stamps the date and who resulted it. An invalid date is written as
    // db::nullDateTime(). Any other letter changes the status alone.
    if (letter == QLatin1String("W"))
        c.execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = ?, ResultDate = ?, ResultBy = ? "
                                 "WHERE LogBookID = ?"),
                  {letter, resultDate.isValid() ? QVariant(resultDate) : db::nullDateTime(), resultBy,
                   log.value(0, QStringLiteral("LogBookID"))});
    else
        c.execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = ? WHERE LogBookID = ?"),
                  {letter, log.value(0, QStringLiteral("LogBookID"))});
}

} // namespace orvan::results
