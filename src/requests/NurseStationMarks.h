#pragma once
// The marks the section leaves on the ward stations' files: a request the
// section charges ("X", with the charge slip), results ("W") or cancels
// ("R") is marked on its communication-file row and its log-book row; a
// request no nurse entered gets a log-book row of the section's own.  One
// helper for every caller (request saves, result forms, cancellation), on
// the caller's connection inside its transaction; a failing call throws
// db::DbError.  A request whose rows are not found is marked nowhere, and
// nothing is said.
#include "NurseOrigin.h"
#include "platform/Money.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

namespace orvan::db { class Connection; }

namespace orvan::requests {

// Which request the marks are for.
struct NurseRequestKey {
    QString patientType;       // "I" or "O"
    QString idNum;             // admission or visit
    QString itemId;            // trimmed by the helper
    QString department;        // the request's department (the marks of a result or a cancellation look in the section's)
    QString nurseRequestNum;   // the request's NurseRequestNum
    // The request's own number.  A cash-basis in-patient request stores no
    // nurse request number, but its save added the section's log-book row
    // under this number: the log-book check then looks for it instead.
    QString requestNum;
    // The admission the log-book check is sent where it is not `idNum` (a
    // result form sends the one it shows, empty when it shows none).
    std::optional<QString> logBookIdNum = std::nullopt;
    // The request's charge slip, which its charge stamped on the ward's rows:
    // a result or a cancellation finds by it the rows the charge marked,
    // whatever code the request was re-coded to (the checks fall back on the
    // item for rows no charge stamped).
    QString chargeSlip = {};
};

// A log-book row the section adds for a request it charged itself.
struct LogBookLine {
    QString hospNum;
    QString idNum;
    QString itemId;
    QString description;
    Money amount;
    QString employee;      // sent twice: processed by, entered by
    QString chargeSlip;    // "" for a cash-basis save
    QString department;    // the section's
    QString patientType;
    QString requestNum;    // also the request's nurse request number
    double quantity = 1;
};

// The ward's request was charged meanwhile, at another workstation.
class RequestTaken : public std::runtime_error {
public:
    RequestTaken() : std::runtime_error("This request was already processed at another workstation.") {}
};

// The request was revoked ("R") meanwhile: nothing may be resulted on it.
class RequestRevoked : public std::runtime_error {
public:
    RequestRevoked() : std::runtime_error("This request was cancelled; the result was not saved.") {}
};

class NurseStationMarks {
public:
    NurseStationMarks(db::Connection& c, QString sectionId) : m_c(c), m_section(std::move(sectionId)) {}

    // Charging: the ward's request row is charged once.  The pending
    // communication-file row the charge row was filled from (its admission,
    // nurse request number, department and code as prefilled, whatever the
    // row holds now) becomes "X" with the charge slip, in one keyed statement
    // that changes it only while it is pending; the log-book row of the same
    // admission, request number and code (whatever department it names)
    // becomes "X" too, with who processed it and when, only while it is
    // pending.  Keys compare trimmed.  Throws RequestTaken when no pending row was changed (another
    // workstation charged it meanwhile, or it is gone).  A row without an
    // origin (one the user added) marks nothing.
    void markCharged(const NurseOrigin& origin, const QString& chargeSlip, const QString& processBy,
                     const QDateTime& processDate);
    // Result and cancellation find the rows the charge marked (the key's
    // charge slip, see NurseRequestKey).
    // Result (mode "1"): both rows "W"; the log book also the result's date
    // and who saved it.
    void markResulted(const NurseRequestKey& k, const QDateTime& resultDate, const QString& resultBy);
    // The request row of a result: a charged request ("X") becomes resulted,
    // one already resulted stays so.  Throws RequestRevoked for a revoked
    // request; false when the request row is missing (nothing to mark).
    bool markRequestResulted(const QString& requestNum);
    // Cancellation (mode "1"): both rows "R".
    void markRevoked(const NurseRequestKey& k);

    void addLogBook(const LogBookLine& l);

private:
    // The key of the first row each check returns (0: none).
    qint64 communicationRow(const QString& mode, const NurseRequestKey& k, const QString& department);
    qint64 logBookRow(const QString& mode, const NurseRequestKey& k);

    db::Connection& m_c;
    QString m_section;
};

} // namespace orvan::requests
