#pragma once
// The section's side of a discharge: the nurses' notices, the pending-request
// check, and the clearance with its logs.  No widgets; the discharge list and
// the clearance dialog call it.
#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::patients {

// One line of the notice list.
struct DischargeNoticeLine {
    QString patientName;
    QString roomId;
    QString idNum;
    QString dischargeNurse;
    QDateTime noticeDate; // none when null; the list shows it as a general date
    bool cleared = false;
};

// One notice with the patient's admission, as the clearance dialog shows it.
struct DischargeNotice {
    QString lastName, firstName, middleName;
    QString hospNum, idNum, admDate, roomId, doctor;
    QString noticeDate, orderedDate, dischargeNurse, remarks;
    QString clearedBy;      // employee code stored with the clearance
    QString clearDate;      // general date text; empty while not cleared
    QString clearRemarks;
    bool cleared = false;
};

// What a clearance records.
struct Clearance {
    QString idNum;
    QString employeeCode;   // who clears: the signer, or the current user
    QString remark;         // as typed
    QString lastName;       // the patient, from the loaded notice
    QString firstName;
};

// The longest clearance remark.
constexpr int kClearRemarkLength = 30;

// The remark as stored: apostrophes become backticks (the suite's rule for
// free text), and never longer than the column.
QString storedClearRemark(const QString& typed);

// The action trail's notes of the clearance dialog.
QString clearFormOpenNote();    // "Open Clear Patient Form; "
QString clearFormExitNote();    // "Exit Clear Patient Form; "

class DischargeClearance {
public:
    explicit DischargeClearance(db::Connection& c) : m_c(c) {}

    // Every notice the list shows, in the procedure's order.
    QVector<DischargeNoticeLine> notices();

    // True when the section still has a request of the admission to process.
    bool hasPendingRequests(const QString& idNum, const QString& revenueId);

    // The notice of an admission; nothing when the admission has none.
    std::optional<DischargeNotice> notice(const QString& idNum);

    // Clears the patient: the clearance itself, the suite's user-update log
    // line, the action-trail note "Click Save; " and the audit row, in one
    // transaction.  Throws db::DbError and leaves nothing written when any of
    // them fails.
    void clear(const Clearance& c, const QString& revenueId);

    // The user-update log line and the audit remark of a clearance.
    static QString userUpdateText(const QString& idNum);
    static QString auditRemark(const QString& lastName, const QString& firstName);

private:
    db::Connection& m_c;
};

} // namespace orvan::patients
