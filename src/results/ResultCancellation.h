#pragma once
// The cancellation of a stored result: the request's details for the
// window, then one transaction that logs the cancellation, deletes the
// stored entry row and sets the request back to charged.  No widgets.
#include <QString>
#include <functional>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::results {

// What the retrieval shows and keeps; Null columns read as empty.
struct CancelDetails {
    QString hospNum, refNum, patientName, examName;   // shown
    QString idNum, revenueId, itemId;                 // kept
    // All four shown values are there: the reason may be typed.
    bool complete() const {
        return !hospNum.isEmpty() && !refNum.isEmpty() && !patientName.isEmpty() && !examName.isEmpty();
    }
};

class ResultCancellation {
public:
    explicit ResultCancellation(db::Connection& c) : m_c(c) {}

    // The request of a stored result (one with an entry row); nothing for
    // a number without one.  Throws DbError.
    std::optional<CancelDetails> retrieve(const QString& requestNum);

    // In one transaction: the log row (the server's time), the delete of the
    // entry row, the request back to "X" from "W" only, then `audit` before
    // the commit.  False, with nothing written, when no entry row was left to
    // delete (another workstation cancelled it meanwhile).  Throws DbError
    // after rolling back.
    bool cancel(const QString& requestNum, const CancelDetails& d, const QString& cancelledBy, const QString& reason,
                const std::function<void()>& audit);

    // The remarks of the cancellation's audit row.
    static QString auditText(const QString& patientName, const QString& examName, const QString& requestNum);

private:
    db::Connection& m_c;
};

} // namespace orvan::results
