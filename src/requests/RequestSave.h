#pragma once
// The save of the request forms: every coded row of the charge grid becomes
// a request with its nurse-station marks or log-book row, its bill line (and
// for a stock item its stock movement), and its audit row, under one
// charge-slip number, in one transaction on the given connection.  What one
// form does differently is its row of RequestSaveKind.  The caller validates
// the user and refreshes the departments first (no dialog waits while the
// transaction is open); any failure rolls everything back and reaches the
// caller as an exception.
#include "ChargeRow.h"
#include "NurseStationMarks.h"
#include "ReceiptClaim.h"
#include "RequestSaveKind.h"

#include <QString>
#include <optional>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::requests {

struct RequestSaveInput {
    RequestSaveKind kind = inPatientSave();
    QString patientType;        // "I" or "O"
    QString idNum, hospNum, room;
    QString idNumber;           // the form's opening member, for the station files (empty: idNum)
    QString doctorCode;         // the request rows' doctor (kept from the form's load)
    QString doctorId, doctorName;   // the bill lines' (the doctor boxes); the name is also the request rows' requesting doctor
    QString lastName, firstName;    // for the audit remarks
    bool cashBasis = false;
    QString cashOrNum;          // the receipt a cash-basis save carries; each row claims its item (receiptLine)
    bool nurseRequest = false;
    bool forBIR = false;        // the site's slip numbering by the database
    QString employee;           // of record
    QString sectionID;          // gstrRevenueID
    std::vector<ChargeRow> rows;    // the rows to save (each with a code)
};

struct RequestSaveResult {
    QString chargeSlip;         // the slip the rows went under (cash: the receipt or none, by kind)
    int rows = 0;
};

// The row checks of a save, on the trimmed code: the refusal text, or
// nothing when the rows may be saved.  Every row needs an amount (a doctor's
// fee too), and no price or amount is below zero.  Rows after the last coded
// one are the grid's entry rows and are not looked at.
std::optional<QString> saveRefusal(const std::vector<ChargeRow>& rows);
// The rows a save takes: the coded rows up to the last one.
std::vector<ChargeRow> rowsToSave(const std::vector<ChargeRow>& rows);

class RequestSave {
public:
    explicit RequestSave(db::Connection& c) : m_c(c) {}
    // Throws (DbError and the like) with nothing written: ReceiptItemTaken
    // when a cash-basis row is no open item of the receipt, RequestTaken
    // when a ward's request was charged elsewhere meanwhile.
    RequestSaveResult save(const RequestSaveInput& in);

    static QString alreadyProcessed() { return QString::fromLatin1(RequestTaken().what()); }
    // Refused before anything is drawn: an empty admission or hospital number.
    static QString noPatient() { return QStringLiteral("There is no patient to charge. Please select a patient."); }

private:
    db::Connection& m_c;
};

} // namespace orvan::requests
