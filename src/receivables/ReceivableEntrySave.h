#pragma once
// The save of the older receivable form: each coded grid row becomes what its
// department asks for (a section request with its bill line, a doctor's fee
// line, a cardiology request and bill), then the patient's receivable is
// refreshed; all on the one connection inside one transaction.  Also the
// charge slip's print rows.
#include "receivables/ReceivableEntryGrid.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::receivables {

struct ReceivableSaveInput {
    QString hospNum;        // txtHospNum
    QString idNum;          // txtIdNum
    QString room;           // txtRoom
    QString doctorId;       // txtDoctorID
    QString doctorName;     // txtDoctor
    QString employee;       // the logged-in user's employee code
    QString sectionId;      // gstrRevenueID: the department of an exam's bill line
    bool cashBasis = false;
    bool nurseRequest = false;
    QString cashOrNum;      // the paid receipt of a cash-basis patient
    std::vector<ReceivableEntryRow> rows;   // the grid's rows, in order
};

struct ReceivableSaveResult {
    QString chargeSlipNo;   // drawn, or the receipt number of a cash-basis save
    QString doctorCode;     // the trimmed typed code
    QDateTime serverNow;
};

// Why a save is refused before anything is written: the message to show
// (information icon, caption "Message"), empty when the rows may be saved.
// The doctor check first, then the codes (trimmed): none at all, or a row
// without a code between coded rows.
QString ReceivableSaveRefusal(const ReceivableSaveInput& in);
inline const QString kNoDoctorText = QStringLiteral("Pls. supply requesting doctor.");
inline const QString kNothingToSaveText = QStringLiteral("There is nothing to save.");
inline const QString kCodeMissingText = QStringLiteral("Code is Missing. Please check your entry.");

// "I" for a numeric admission number, else "O" (sent to cardiology only).
QString receivablePatientType(const QString& idNum);

class ReceivableEntrySave {
public:
    explicit ReceivableEntrySave(db::Connection& c) : m_c(c) {}

    // Writes every coded row and the receivable refresh in one transaction;
    // any failure rolls all of it back and throws DbError.  The caller has
    // checked ReceivableSaveRefusal.
    ReceivableSaveResult save(const ReceivableSaveInput& in);

    // This workstation's print rows: every coded row, whatever its department.
    void fillPrintRows(const std::vector<ReceivableEntryRow>& rows, const QString& employee);

private:
    db::Connection& m_c;
};

} // namespace orvan::receivables
