/*
 * Reads a request, its stored result header, its entry values and its peak-flow row through one
 * connection, and writes results inside transactions. save reads the stored header within its own
 * transaction to choose between a first save ("0") and an update ("1"). It then writes the header,
 * then the entry call, then the request marks when asked, runs the caller's hook, names the save
 * and commits. saveInterpretation and markResulted are smaller writes in the same pattern, and
 * mark holds the nurse-station marking that both save and markResulted use.
 */
#include "ResultStore.h"

#include "platform/database/Connection.h"

namespace orvan::results {

// Reads by column position from the first row only. A null value gives an empty string.
QString ResultEntry::at(int position) const {
    const QVariant v = row.at(0, position);
    return v.isNull() ? QString() : v.toString();
}

EntryCall entryCallOf(db::EntryShape shape, const db::EntryValues& values) {
    EntryCall call;
    call.procedure = db::entryShape(shape).procedure;
    call.args = db::entryArgs(shape, values);
    call.columns = db::entryShape(shape).columns;
    // indexOf gives -1 when the shape has no Interpretation column. save then uses the index as a
    // position in args and skips the swap when it is out of range.
    call.interpretationPlace = int(call.columns.indexOf(QStringLiteral("Interpretation")));
    return call;
}

// Only the first matching row is read. serverDate is the server's clock at the moment of this
// read, not a stored column.
std::optional<ResultRequest> ResultStore::request(const QString& requestNum) {
    const db::Recordset rs = m_c.query(
        QStringLiteral("SELECT RequestNum, HospNum, IdNum, ItemID, DoctorID, PatientType, NurseRequestNum, Formtype, "
                       "RequestStatus, RefNum, TransDate FROM CLINICAL_AREA.tbOrvanMaster WHERE RequestNum = ?"),
        {requestNum});
    if (rs.isEmpty())
        return std::nullopt;
    ResultRequest r;
    r.requestNum = rs.text(0, QStringLiteral("RequestNum"));
    r.hospNum = rs.text(0, QStringLiteral("HospNum"));
    r.idNum = rs.text(0, QStringLiteral("IdNum"));
    r.itemId = rs.text(0, QStringLiteral("ItemID"));
    r.doctorId = rs.text(0, QStringLiteral("DoctorID"));
    r.patientType = rs.text(0, QStringLiteral("PatientType"));
    r.nurseRequestNum = rs.text(0, QStringLiteral("NurseRequestNum"));
    r.formType = rs.text(0, QStringLiteral("Formtype"));
    r.requestStatus = rs.text(0, QStringLiteral("RequestStatus"));
    r.refNum = rs.text(0, QStringLiteral("RefNum"));
    r.transDate = rs.dateTime(0, QStringLiteral("TransDate"));
    r.serverDate = m_c.serverNow();
    return r;
}

std::optional<ResultHeader> ResultStore::header(const QString& requestNum) {
    const db::Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchresult"), {requestNum});
    if (rs.isEmpty())
        return std::nullopt;
    ResultHeader h;
    h.requestNum = rs.text(0, QStringLiteral("RequestNum"));
    h.hospNum = rs.text(0, QStringLiteral("HospNum"));
    h.idNum = rs.text(0, QStringLiteral("IdNum"));
    h.itemId = rs.text(0, QStringLiteral("ItemID"));
    h.patientType = rs.text(0, QStringLiteral("PatientType"));
    h.rt = rs.text(0, QStringLiteral("RT"));
    h.doctorId = rs.text(0, QStringLiteral("DoctorID"));
    // The stored interpretation comes from the procedure's "result" column.
    h.interpretation = rs.text(0, QStringLiteral("result"));
    h.transDate = rs.dateTime(0, QStringLiteral("TransDate"));
    h.resultDate = rs.dateTime(0, QStringLiteral("ResultDate"));
    return h;
}

std::optional<ResultEntry> ResultStore::entry(const QString& requestNum) {
    db::Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanRetrieveResults"), {requestNum});
    if (rs.isEmpty())
        return std::nullopt;
    return ResultEntry{std::move(rs)};
}

std::optional<PeakFlowRow> ResultStore::peakFlow(const QString& requestNum) {
    const db::Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanGetResultPeak"), {requestNum});
    if (rs.isEmpty())
        return std::nullopt;
    return PeakFlowRow{rs.dateTime(0, QStringLiteral("ResultDate")), rs.text(0, QStringLiteral("orvanologist")),
                       rs.text(0, QStringLiteral("Height")),       rs.text(0, QStringLiteral("Trial1")),
                       rs.text(0, QStringLiteral("Trial2")),       rs.text(0, QStringLiteral("Trial3")),
                       rs.text(0, QStringLiteral("RT"))};
}

QString ResultStore::saveMode(const QString& requestNum) {
    // "1" when a stored header exists for the trimmed number, else "0". These are the mode values
    // save sends.
    return header(requestNum.trimmed()) ? QStringLiteral("1") : QStringLiteral("0");
}

QString ResultStore::save(const FullSave& s) {
    // markStored flips the sense of showRecord. With markStored the request is marked only when
    // showRecord is true; without it, only when showRecord is false. For example, markStored=false
    // and showRecord=false marks.
    const bool marks = s.markStored ? s.showRecord : !s.showRecord;
    db::Transaction tx(m_c, marks ? kMarkedWrites : kResultWrites);
    const QString key = s.header.requestNum.trimmed();
    // The header is read inside the transaction, so the mode chosen and the writes that follow
    // belong to the same unit.
    const std::optional<ResultHeader> stored = header(key);
    const QString mode = stored ? QStringLiteral("1") : QStringLiteral("0");

    QString headerInterpretation = s.header.interpretation;
    QVariantList entryArgs = s.entry.args;
    // Applies only to a result already stored. The header takes the stored interpretation. The
    // entry's interpretation is replaced only when its position is in range and a stored entry row
    // is found; otherwise the typed value is sent.
    if (s.keepStoredInterpretation && stored) {
        headerInterpretation = stored->interpretation;
        if (s.entry.interpretationPlace >= 0 && s.entry.interpretationPlace < entryArgs.size()) {
            const std::optional<ResultEntry> e = entry(key);
            if (e) entryArgs[s.entry.interpretationPlace] = e->text(QStringLiteral("Interpretation"));
        }
    }
    const HeaderFields& h = s.header;
    // Invalid dates go as the database's null date-time. Identity numbers are trimmed, while
    // itemId, patientType, rt and doctorId go as given.
    QVariantList headerArgs = {mode, h.hospNum.trimmed(), h.idNum.trimmed(), key, h.itemId,
                               h.transDate.isValid() ? QVariant(h.transDate) : db::nullDateTime(),
                               h.resultDate.isValid() ? QVariant(h.resultDate) : db::nullDateTime(), h.patientType, h.rt,
                               h.doctorId};
    // The interpretation is appended as the last header argument only for forms whose header call
    // carries it.
    if (s.headerTakesInterpretation) headerArgs << headerInterpretation;
    m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansaveresult"), headerArgs);
    // An empty entry mode falls back to the header's mode. The mode is always the first argument,
    // before the shape's values.
    m_c.callProcedure(s.entry.procedure, QVariantList{s.entry.mode.isEmpty() ? mode : s.entry.mode} + entryArgs);
    // Marking runs inside the same transaction, after both result writes.
    if (marks)
        mark(s.station, h.resultDate, h.rt);
    // The caller's hook runs after every write and before the commit.
    if (s.beforeCommit)
        s.beforeCommit();
    m_c.nameSave(QStringLiteral("the result of request %1").arg(key));
    tx.commit();
    // Returns the mode used, so a caller can tell a first save ("0") from an update ("1").
    return mode;
}

int ResultStore::saveInterpretation(const QString& requestNum, const QString& flags, const QString& interpretation,
                                    const QString& rt2, const std::function<void()>& beforeCommit) {
    db::Transaction tx(m_c, kResultWrites);
    const int changed = m_c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Interpret = ?, Interpretation = ?, "
                                                   "Rt2 = ? WHERE RequestNum = ?"),
                                    {flags, interpretation, rt2, requestNum.trimmed()});
    // Zero rows updated means no result is stored under that number. The exception is thrown
    // before the hook, the naming or the commit can run.
    if (changed == 0) throw NoStoredResult();
    if (beforeCommit) beforeCommit();
    m_c.nameSave(QStringLiteral("the result of request %1").arg(requestNum.trimmed()));
    tx.commit();
    return changed;
}

void ResultStore::markResulted(bool showRecord, const StationRequest& station, const QDateTime& resultDate,
                               const QString& resultBy) {
    // The transaction is opened and committed even when showRecord is true and nothing is marked.
    db::Transaction tx(m_c, kMarkedWrites);
    if (!showRecord)
        mark(station, resultDate, resultBy);
    tx.commit();
}

void ResultStore::mark(const StationRequest& station, const QDateTime& resultDate, const QString& resultBy) {
    requests::NurseStationMarks marks(m_c, QStringLiteral("ZQ"));
    marks.markRequestResulted(station.requestNum);
    // Only an in-patient on cash basis (a receipt, no nurse request number)
    // has a log-book row of the section's own under its request number;
    // every other request without a nurse number marks nothing.
    const bool cashBasisInPatient = station.nurseRequestNum.trimmed().isEmpty() && station.patientType == QLatin1String("I") &&
                                    station.refNum.trimmed().startsWith(QLatin1String("OR"));
    marks.markResulted({station.patientType, station.idNum, station.itemId, QStringLiteral("ZQ"), station.nurseRequestNum,
                        cashBasisInPatient ? station.requestNum.trimmed() : QString(), station.admissionNum,
                        station.refNum},
                       resultDate, resultBy);
}

} // namespace orvan::results
