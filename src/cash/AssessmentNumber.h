#pragma once
#include <QString>

namespace orvan::db { class Connection; }

namespace orvan::cash {

// "I" for an identification number that is numeric when trimmed (an
// admission), else "O".
QString assessmentPatientKind(const QString& idNum);

// Draws the next assessment number inside the caller's transaction: "ZQ"
// and the counter of BILLING.tbAssessmentNum, or with `forBIR` the charge-slip
// number the database formats for the patient's kind.  A number that a
// stored assessment already holds is passed over.  An empty counter table,
// or a charge-slip set-up without a row, fails with the reason (DbError).
QString drawAssessmentNumber(db::Connection& c, bool forBIR, const QString& idNum);

} // namespace orvan::cash
