/*
 * Reads what the cancellation window shows for one stored result, then removes that result in one
 * transaction, logging who cancelled it and why. cancel takes the CancelDetails that retrieve
 * returned, so the log row repeats the names and codes the user saw.
 */
#include "results/ResultCancellation.h"

#include "platform/database/Connection.h"

namespace orvan::results {

std::optional<CancelDetails> ResultCancellation::retrieve(const QString& requestNum) {
    // The joins are inner joins, so a result whose request row or exam row is missing gives
    // nothing, just as a number without a result does.
    const db::Recordset rs = m_c.query(
        QStringLiteral("SELECT fn_GetPatientName(B.HospNum) AS PatientName, B.HospNum, B.IdNum, A.RequestNum, B.RevenueID, "
                       "B.RefNum, B.ItemID, A.Interpretation, C.VekExam AS Exam "
                       "FROM CLINICAL_AREA.tbOrvanResult A "
                       "INNER JOIN CLINICAL_AREA.tbOrvanMaster B ON A.RequestNum = B.RequestNum "
                       "INNER JOIN BUILD_FILE.tbCoVekExam C ON B.ItemID = C.VekExamID "
                       "WHERE A.RequestNum = ?"),
        {requestNum});
    if (rs.isEmpty())
        return std::nullopt;
    CancelDetails d;
    d.hospNum = rs.text(0, QStringLiteral("HospNum"));
    d.refNum = rs.text(0, QStringLiteral("RefNum"));
    d.patientName = rs.text(0, QStringLiteral("PatientName"));
    d.examName = rs.text(0, QStringLiteral("Exam"));
    d.idNum = rs.text(0, QStringLiteral("IdNum"));
    d.revenueId = rs.text(0, QStringLiteral("RevenueID"));
    d.itemId = rs.text(0, QStringLiteral("ItemID"));
    return d;
}

bool ResultCancellation::cancel(const QString& requestNum, const CancelDetails& d, const QString& cancelledBy,
                                const QString& reason, const std::function<void()>& audit) {
    db::Transaction tx(m_c);
    // The log row is written before the delete so that both are committed or rolled back together;
    // its time comes from the server, not the workstation.
    m_c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanCancelledResults (Hospnum, Idnum, PatientName, RequestNum, "
                               "RevenueID, ItemCode, Itemname, CancelledBy, CancelledDate, ReasonOfCancellation) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {d.hospNum, d.idNum, d.patientName, requestNum, d.revenueId, d.itemId, d.examName, cancelledBy,
                 m_c.serverNow(), reason});
    // The delete's row count, not the earlier read by retrieve, decides whether a result was still
    // there to cancel.
    const int deleted = m_c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = ?"), {requestNum});
    if (deleted == 0)
        return false;   // rolled back with the log row
    // Only a resulted request goes back: a revoked one must not return to
    // the lists (and be credited twice), one still charged stays so.
    m_c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET RequestStatus = 'X' "
                               "WHERE RequestNum = ? AND RequestStatus = 'W'"),
                {requestNum});
    // The audit runs inside the transaction, before the commit, so its writes are kept only if the
    // commit happens.
    if (audit)
        audit();
    tx.commit();
    return true;
}

// There is no space between the name and "(": the text reads "Cancel Result : Name( Exam - number
// ) ".
QString ResultCancellation::auditText(const QString& patientName, const QString& examName, const QString& requestNum) {
    return QStringLiteral("Cancel Result : ") + patientName + QStringLiteral("( ") + examName + QStringLiteral(" - ") + requestNum +
           QStringLiteral(" ) ");
}

} // namespace orvan::results
