#pragma once
// The marks a request and its nurse-station rows receive when the section
// results it ("W") or cancels it ("R"): the request row by its key, the two
// station rows through the stations' check procedures in result mode.
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace orvan::db { class Connection; }

namespace orvan::results {

// The request was revoked ("R") meanwhile: nothing may be resulted on it.
class RequestRevoked : public std::runtime_error {
public:
    RequestRevoked() : std::runtime_error("This request was cancelled; the result was not saved.") {}
};

// What the station checks are sent for one request.
struct StationRequest {
    QString patientType;      // "I", "O" or "W"
    QString itemId;           // the exam code (sent trimmed)
    QString idNum;            // the communication-file check's admission or visit
    QString admissionNum;     // the log-book check's (the form's admission box)
    QString nurseRequestNum;  // may be empty
    QString requestNum;
    QString refNum;           // charge slip, or "OR..." receipt of a cash-basis request
};

// M1: a charged request ("X") becomes resulted; one already resulted stays
// so.  Throws RequestRevoked for a revoked request; false when the request
// row is missing (nothing to mark).
bool markRequestResulted(db::Connection& c, const QString& requestNum);

// M2 and M3 in result mode: the first row each check returns gets `letter`;
// with "W" the log-book row also gets the result date and who resulted it.
// An in-patient cash-basis request has no nurse request number, but its save
// added a log-book row of the section's own under the request number: the
// log-book check is sent that number instead.
void markStationRows(db::Connection& c, const StationRequest& r, const QString& letter,
                     const QDateTime& resultDate = {}, const QString& resultBy = {});

} // namespace orvan::results
