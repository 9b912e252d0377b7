#pragma once
// The calls through which every request form charges: the request-number
// and charge-slip counters, an exam's result-form type, the request row, the
// bill line, and the suite's user-update log.  Each is one stored procedure
// on the caller's connection, inside the caller's transaction; values are
// bound, numbers sent as plain decimal texts ("1500", never "1,500.00").
// Every call throws db::DbError on failure, so the caller's save rolls back.
#include "platform/Money.h"

#include <QDateTime>
#include <QString>
#include <utility>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::requests {

// One request row, as sp_orvanaddrequest takes it (18 values).
struct RequestLine {
    QString hospNum;           // 1, trimmed by the caller
    QString idNum;             // 2
    QString requestNum;        // 3
    QString itemId;            // 4
    Money amount;              // 5
    QString doctorId;          // 6: the doctor the form kept from its load
    QString patientType;       // 7: "I", "O", ...
    QString refNum;            // 8: the charge slip, or a cash-basis receipt ("OR...")
    QString userId;            // 9: the employee of record
    QString nurseRequestNum;   // 10
    QString formType;          // 11
    double quantity = 1;       // 12
    QString itemFlag;          // 13: "0" section, "" OX, "1" other
    QString revenueId;         // 14
    bool stat = false;         // 15: "Y"/"N"
    QString requestDoctor;     // 18
};

// One debit line of the patient's bill, as sp_orvanaddbill takes it.
struct BillLine {
    QString patientType;       // 1: "I" or "O"
    QString idNum;             // 2
    QDateTime transDate;       // 3: the save's server time
    QString refNum;            // 4
    QString itemId;            // 5
    Money amount;              // 6
    QString revenueId;         // 7
    QString userId;            // 8
    double quantity = 1;       // 9
    QString tenth;             // 10: empty, but the requesting department on a doctor's-fee credit
    QString itemClass;         // 11: "D" section and OX, "P" others
    QString room;              // 12
    Money markup;              // 13 (not sent for a doctor's fee)
    QString doctorId;          // 14 (not sent for a doctor's fee)
    QString doctorName;        // 15 (not sent for a doctor's fee)
    bool doctorsFee = false;   // the 12-value shape of an "MD" line
};

// The item flag of the request row: "0" the section's own department, ""
// oxygen ("OX"), "1" any other.
QString itemFlagOf(const QString& revenueId, const QString& sectionId);
// The item class of the bill line: "D" the section and oxygen, "P" others.
QString itemClassOf(const QString& revenueId, const QString& sectionId);
// "C" + the counter + the department: 1234 and "ZQ" give C1234ZQ.
QString chargeSlipNumber(qint64 counter, const QString& departmentId);

class RequestCalls {
public:
    explicit RequestCalls(db::Connection& c) : m_c(c) {}

    // The next request number as text (sp_orvangetrequestnum, then the
    // retired advance call).
    QString nextRequestNumber();
    // The next charge slip of the department: "C" + n + department.
    QString nextChargeSlip(const QString& departmentId);
    // The next charge slip of the department and the next request number,
    // drawn together as a save of rows draws them first.
    std::pair<QString, QString> nextChargeSlipAndRequestNumber(const QString& departmentId);
    // The result-form type of a section exam (code trimmed); "" for a null.
    // No row: throws, naming the exam.
    QString formType(const QString& itemId);
    // The same-day notice for the item of the department (the text the
    // look-ups show), or nothing when the patient has no standing charge of
    // it today.  Equipment whose code is also an exam's is another item.
    std::optional<QString> dailyChargeNotice(const QString& hospNum, const QString& itemId, const QString& revenueId);

    void addRequest(const RequestLine& r);
    void addBill(const BillLine& b);
    // BUILD_FILE.spBuild_LogUserUpdate.
    void logUserUpdate(const QString& employee, const QString& departmentId, const QString& action);

private:
    db::Connection& m_c;
};

} // namespace orvan::requests
