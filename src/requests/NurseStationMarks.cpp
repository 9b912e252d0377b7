/*
 * Marks the ward's request rows in the nurse communication file and the nurse log book, through
 * the connection m_c, as charged ('X'), resulted ('W') or revoked ('R'), and marks the master
 * request resulted. The resulted and revoked marks find their rows through the two check
 * procedures, where an id of 0 means none was found. markCharged instead updates the first pending
 * row of the origin's key directly and throws RequestTaken when no communication row changed.
 * m_section is the section these marks pass to the procedures.
 */
#include "requests/NurseStationMarks.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

namespace orvan::requests {

using db::Recordset;

// Returns the first record's CommID, or 0 when there is none; the item and charge slip are
// trimmed, the other keys are passed as given.
qint64 NurseStationMarks::communicationRow(const QString& mode, const NurseRequestKey& k, const QString& department) {
    const Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanchecknursecommunicationfile"),
                                           {mode, k.patientType, department, k.itemId.trimmed(), k.idNum, k.nurseRequestNum,
                                            k.chargeSlip.trimmed()});
    return rs.isEmpty() ? 0 : rs.integer(0, QStringLiteral("CommID"));
}

qint64 NurseStationMarks::logBookRow(const QString& mode, const NurseRequestKey& k) {
    // A blank nurse request number falls back to the form's request number; logBookIdNum, when
    // set, replaces idNum.
    const QString key = k.nurseRequestNum.trimmed().isEmpty() ? k.requestNum : k.nurseRequestNum;
    const Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanchecknurselogbook"),
                                           {mode, k.patientType, k.logBookIdNum.value_or(k.idNum),
                                            m_section, k.itemId.trimmed(), key, k.chargeSlip.trimmed()});
    return rs.isEmpty() ? 0 : rs.integer(0, QStringLiteral("LogBookID"));
}

void NurseStationMarks::markCharged(const NurseOrigin& origin, const QString& chargeSlip, const QString& processBy,
                                    const QDateTime& processDate) {
    // A row the user added has no origin, so nothing is marked.
    if (origin.isEmpty())
        return;
    // Keys compared trimmed, as the inbox compares them: a padded request
    // number is still the request the form was filled from.
    const QString idNum = origin.idNum.trimmed(), requestNum = origin.requestNum.trimmed(),
                  item = origin.itemId.trimmed();
    // The first pending row of the key, changed only while it is still
    // pending: of two workstations charging it at once, the second changes
    // nothing.  The log-book row is the one the prefill read beside the
    // communication-file row (admission, request number, item), whatever
    // department it carries.
    const auto pendingRow = [](const char* table, const char* id, bool department) {
        // %3 is either empty or a clause ending in a space, so the following AND still parses. The
        // bound values must follow the placeholders: idNum, requestNum, department (only when
        // included), item.
        return QStringLiteral("WHERE COALESCE(RecordStatus, '') = '' AND %2 = (SELECT MIN(%2) FROM %1 WHERE TRIM(IdNum) = ? "
                              "AND TRIM(RequestNum) = ? %3AND TRIM(COALESCE(ItemID, '')) = ? "
                              "AND COALESCE(RecordStatus, '') = '')")
            .arg(QLatin1String(table), QLatin1String(id),
                 department ? QStringLiteral("AND TRIM(COALESCE(RevenueID, '')) = ? ") : QString());
    };
    // Exactly one row must change. Zero means another workstation marked it first, and the throw
    // comes before the log book is touched.
    if (m_c.execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET ReferenceNum = ?, RecordStatus = 'X' ") +
                        pendingRow("STATION.tbNurseCommunicationFile", "CommID", true),
                    {chargeSlip, idNum, requestNum, origin.department.trimmed(), item}) != 1)
        throw RequestTaken();
    // The count is not checked, so a key with no pending log-book row is not an error.
    m_c.execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET ReferenceNum = ?, RecordStatus = 'X', ProcessBy = ?, ProcessDate = ? ") +
                    pendingRow("STATION.tbNurseLogBook", "LogBookID", false),
                {chargeSlip, processBy, processDate, idNum, requestNum, item});
}

void NurseStationMarks::markResulted(const NurseRequestKey& k, const QDateTime& resultDate, const QString& resultBy) {
    // A row the procedure does not find is skipped, and the other table is still marked.
    if (const qint64 id = communicationRow(QStringLiteral("1"), k, m_section))
        m_c.execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'W' WHERE CommID = ?"), {id});
    if (const qint64 id = logBookRow(QStringLiteral("1"), k))
        m_c.execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'W', ResultDate = ?, ResultBy = ? "
                                   "WHERE LogBookID = ?"),
                    {resultDate, resultBy, id});
}

// The CASE moves only 'X' to 'W'; RETURNING gives the status after the update. For example, 'X'
// returns 'W' and the result is true, 'R' throws RequestRevoked, and no matching request returns
// false.
bool NurseStationMarks::markRequestResulted(const QString& requestNum) {
    // One keyed statement that locks the row and says what it found: a
    // revocation committed by another workstation is seen here.
    const Recordset rs = m_c.query(
        QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = "
                       "CASE WHEN RequestStatus = 'X' THEN 'W' ELSE RequestStatus END "
                       "WHERE RequestNum = ? RETURNING RequestStatus"),
        {requestNum.trimmed()});
    if (rs.isEmpty())
        return false;
    if (rs.text(0, QStringLiteral("RequestStatus")) == QLatin1String("R"))
        throw RequestRevoked();
    return true;
}

// Uses the same row look-ups as markResulted, but sets 'R' and leaves the log book's result date
// and person unchanged.
void NurseStationMarks::markRevoked(const NurseRequestKey& k) {
    if (const qint64 id = communicationRow(QStringLiteral("1"), k, m_section))
        m_c.execute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R' WHERE CommID = ?"), {id});
    if (const qint64 id = logBookRow(QStringLiteral("1"), k))
        m_c.execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'R' WHERE LogBookID = ?"), {id});
}

void NurseStationMarks::addLogBook(const LogBookLine& l) {
    // The employee fills two consecutive parameters and the last one is an empty string; the
    // amount and quantity go as number text, and the procedure's records are not read.
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanaddnurselogbook"),
                      {l.hospNum, l.idNum, l.itemId.trimmed(), l.description.trimmed(), Vb::NumberText(l.amount), l.employee,
                       l.employee, l.chargeSlip, l.department, l.patientType, l.requestNum, Vb::NumberText(l.quantity),
                       QString()});
}

} // namespace orvan::requests
