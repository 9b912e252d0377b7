#pragma once
// Sending the return rows: one return request and one bill-adjustment line
// for each row of the save set, all under one credit-memo number, in one
// transaction.  The number is tested and drawn under the counter row's lock,
// so two workstations never give one number to two patients.  No widget and
// no dialog: the form asks its questions first, then calls this.
#include "platform/database/DbError.h"
#include "supplies/ReturnEntry.h"

#include <QString>
#include <vector>

namespace orvan::db { class Connection; }
namespace Tavorn { class clsDrug; }

namespace orvan::supplies {

// Another workstation asked for the same item of the same slip back first.
class PendingReturnError : public db::DbError {
public:
    PendingReturnError()
        : db::DbError(QStringLiteral("Pending return request was detected for this item with the same chargeslip.")) {}
};

struct SendRequest {
    QString hospNum;          // the Hospital No. box, trimmed
    QString admission;        // the Admission No. box, trimmed
    QString patientId;        // PatientID, trimmed (the erase)
    QString creditMemo;       // the Credit Memo box, trimmed
    bool csrMode = false;
    QString validatedUser;    // untrimmed
    std::vector<SaveSetRow> rows;
    QString remark;           // the rows' reasons joined (joinRemarks)
    bool noDirectReturnSupplies = false;
    int requestParamCount = 12;   // the request procedure's declared parameters
};

// The hidden Save's older way: stock-card return lines besides the requests,
// under the logged-in employee, with no bill adjustment.
struct HiddenSaveRequest {
    QString hospNum, admission, doctor, room;   // the boxes, trimmed
    QString creditMemoBox;    // the Credit Memo box as it stands
    QString patientId;        // PatientID, trimmed
    QString employee;         // the logged-in employee code
    bool erase = false;       // a Send of this form stopped at its row check
    std::vector<ReturnRow> rows;   // the complete entry rows
};

class ReturnSend {
public:
    ReturnSend(db::Connection& c, Tavorn::clsDrug& drug) : m_c(c), m_drug(drug) {}

    // The return type of a mode: "CC" supplies, "PC" medicines.
    static QString returnType(bool csrMode) { return csrMode ? QStringLiteral("CC") : QStringLiteral("PC"); }
    // The rows' non-empty reasons, each trimmed, joined by "; " in row order.
    static QString joinRemarks(const QStringList& reasons);

    // Sends the save set; the number used.  Throws PendingReturnError or
    // DbError with everything rolled back.
    QString SaveReturns(const SendRequest& r);
    // The hidden Save; the number used.
    QString SaveHidden(const HiddenSaveRequest& r);

    // A number is in use when the stock card carries it or a return request
    // of another admission does.
    bool numberInUse(const QString& number, const QString& admission) const;

private:
    QString freeNumber(QString number, const QString& admission);
    void refuseIfPending(const QString& admission, const QString& chargeSlip, const QString& itemCode) const;

    db::Connection& m_c;
    Tavorn::clsDrug& m_drug;
};

} // namespace orvan::supplies
