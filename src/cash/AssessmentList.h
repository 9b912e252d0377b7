#pragma once
// The assessment list's work apart from any widget: the two searches, the
// revoke of an assessment still open, and the re-print's print lines taken
// from the assessment's stored rows.  Revoke and re-print are one
// transaction each; a failure throws (db::DbError) with nothing written.
#include <QDate>
#include <QString>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::cash {

// One assessment as the list shows it, columns 0 to 7.
struct AssessmentListing {
    QString patientName, date, doctor, number, total, status, user, idNum;
};

// The name or whole number (blanks around it ignored; empty: the whole
// period) between the two days, both counted whole.
std::vector<AssessmentListing> searchAssessments(db::Connection& c, const QString& text, QDate start, QDate end);
// The same through the names alone.
std::vector<AssessmentListing> searchAssessmentsByName(db::Connection& c, const QString& text, QDate start, QDate end);

// How the list reads a status: "PAID" for one that reads so or holds "OR"
// (a receipt), "REVOKED", or the text itself.
QString listedStatus(const QString& status);

enum class RevokeOutcome { Revoked, Paid, AlreadyRevoked };
// Revokes the assessment when it is still open, with its audit line; an
// assessment paid or revoked meanwhile is left as it is, nothing written.
RevokeOutcome revokeAssessment(db::Connection& c, const QString& number, const QString& employee);

// The unit amount a re-printed line shows: amount / quantity, "0.00"; empty
// without a quantity.
QString reprintUnitPrice(double quantity, bool hasQuantity, const QString& amount);

// Refills this workstation's print lines from the assessment's stored rows
// and writes the re-print's user-update log and audit line.
void writeReprintSlip(db::Connection& c, const QString& number, const QString& employee, const QString& revenueID);

// The cashier's stand-in: marks an unpaid assessment paid under a new
// receipt, "OR" and the receipt counter (numbers already used passed over),
// and returns the receipt.  An unknown, paid or revoked assessment fails with
// the reason (db::DbError), nothing written.
QString payAssessment(db::Connection& c, const QString& number);

} // namespace orvan::cash
