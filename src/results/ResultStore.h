#pragma once
// The one store that every result form reads and saves through: the request
// of a new result, the header and the entry of a stored one, the peak-flow
// row, the full save and the status-only save.  No widgets: a form fills the
// records, calls the store and shows what it returns or throws.
#include "platform/database/Recordset.h"
#include "platform/database/ResultEntryShapes.h"
#include "requests/NurseStationMarks.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace orvan::db { class Connection; }

namespace orvan::results {

using RequestRevoked = requests::RequestRevoked;

// A save that needs a stored result found none.
class NoStoredResult : public std::runtime_error {
public:
    NoStoredResult() : std::runtime_error("No result is stored for this request. Save the values first.") {}
};

// What the station marks are sent for one request.
struct StationRequest {
    QString patientType;      // "I", "O" or "W"
    QString itemId;           // the exam code (sent trimmed)
    QString idNum;            // the admission or visit
    QString admissionNum;     // the form's admission box (the same number once the visit is found)
    QString nurseRequestNum;  // may be empty
    QString requestNum;
    QString refNum;           // charge slip, or "OR..." receipt of a cash-basis request
};

// R1: the charged request of a new result.
struct ResultRequest {
    QString requestNum, hospNum, idNum, itemId, doctorId, patientType, nurseRequestNum, formType, requestStatus, refNum;
    QDateTime transDate;
    QDateTime serverDate;   // the server's time: a new result's date
};

// R2: the header of a stored result.
struct ResultHeader {
    QString requestNum, hospNum, idNum, itemId, patientType, rt, doctorId, interpretation;
    QDateTime transDate, resultDate;
};

// R3: the entry row, read by name or, as some forms do, by position.
struct ResultEntry {
    db::Recordset row;   // one row
    QString text(const QString& column) const { return row.text(0, column); }
    QString at(int position) const;   // "" for null
    bool flag(const QString& column) const { return row.flag(0, column); }
    QVariant value(const QString& column) const { return row.value(0, column); }
};

struct PeakFlowRow {
    QDateTime resultDate;
    QString orvanologist, height, trial1, trial2, trial3, rt;
};

// The header fields of W1, in the procedure's order.
struct HeaderFields {
    QString hospNum, idNum, requestNum, itemId;
    QDateTime transDate, resultDate;
    QString patientType, rt, doctorId, interpretation;
};

// The form's own entry call: the procedure and its arguments after the mode.
// `interpretationPlace` is the index in `args` of the interpretation (-1:
// the call carries none).
struct EntryCall {
    QString procedure = db::entrySaveProcedure();
    QVariantList args;
    int interpretationPlace = 1;
    // The column each place of `args` fills (empty: stored nowhere): what a
    // box sending its text there may hold (db::resultColumnWidth).
    QStringList columns;
    // The mode the call sends, when the form sends one of its own whatever
    // the header search finds (empty: the save's mode).
    QString mode;
};

// The entry save of shape `shape` with the values given by column (see
// ResultEntryShapes.h): the place order is the shape's, never the form's.
EntryCall entryCallOf(db::EntryShape shape, const db::EntryValues& values);

struct FullSave {
    HeaderFields header;
    EntryCall entry;
    bool showRecord = false;          // false: a new result, the marks follow
    // The marks follow showRecord instead: a stored result (showRecord) is
    // marked, a save without it marks nothing (TARIV's form).
    bool markStored = false;
    // false: the header call leaves out the interpretation, which keeps the
    // stored one (the two-stage forms write theirs in the entry row only)
    bool headerTakesInterpretation = true;
    bool keepStoredInterpretation = false;
    StationRequest station;           // for the marks
    // Runs inside the save's transaction after the marks, before the commit
    // (the form's audit row): a failure there undoes the save.  It may write
    // the section's own database only.
    std::function<void()> beforeCommit = {};
};

class ResultStore {
public:
    explicit ResultStore(db::Connection& c) : m_c(c) {}

    std::optional<ResultRequest> request(const QString& requestNum);   // R1
    std::optional<ResultHeader> header(const QString& requestNum);     // R2
    std::optional<ResultEntry> entry(const QString& requestNum);       // R3
    std::optional<PeakFlowRow> peakFlow(const QString& requestNum);

    // The save mode that R2 gives now: "1" when a header exists, else "0".
    QString saveMode(const QString& requestNum);

    // R2, W1, the entry call, then for a new result (or, where the caller asks
    // for it, a stored one instead) M1, M2 and M3, in one
    // transaction; returns the mode.  All or nothing: any failure rolls back
    // and throws (RequestRevoked for a request revoked meanwhile).
    QString save(const FullSave& s);

    // The second stage of the two-stage forms: the flag string, the
    // interpretation and the second RT on the request's stored entry row, in
    // one transaction with `beforeCommit` (the section's own database only).
    // Returns the rows changed; none rolls back and throws NoStoredResult.
    int saveInterpretation(const QString& requestNum, const QString& flags, const QString& interpretation,
                           const QString& rt2, const std::function<void()>& beforeCommit = {});

    // The status-only save: for a new result M1, M2 and M3 in a transaction
    // of their own; nothing else is written.
    void markResulted(bool showRecord, const StationRequest& station, const QDateTime& resultDate,
                      const QString& resultBy);

private:
    // The databases the saves write: a result is the section's own; its
    // marks are the nurse station's too.
    inline static const QStringList kResultWrites = {QStringLiteral("CLINICAL_AREA")};
    inline static const QStringList kMarkedWrites = {QStringLiteral("CLINICAL_AREA"), QStringLiteral("STATION")};
    void mark(const StationRequest& station, const QDateTime& resultDate, const QString& resultBy);
    db::Connection& m_c;
};

} // namespace orvan::results
