#pragma once
// The look-ups of modGlobals that charge entry shares: patient flags that
// steer the rate, the rate class, stock on hand, the company mark-up, the
// formulary and insurance checks, the database-formatted charge-slip number,
// and the credit-memo calls of returned items.  Each runs on the shared
// connection (modGlobals.gcnClinical), inside whatever transaction its caller
// has open; a database error (DbError) goes back to the caller.  The results
// some of them fill are modGlobals' "shared look-ups and counters" variables.
#include "platform/Money.h"

#include <QString>

namespace modGlobalsFn {

// --- patient flags and rate class -------------------------------------------
// True when the admission's type (tbPatient2.AdmissionTypeID) is "9".
bool IsSpecialAdmission(const QString& IdNum);
// The rate-class letter ("A" to "F") whose rate column the charge takes:
// "A" without a patient-type row and for a regular out-patient, "F" for a
// service or special admission, else the room's class ("" for a room without
// one).
QString GetPatientRateClass(const QString& IdNum, const QString& patientType, const QString& room);
// The room's rate class, "" when the room is not known.
QString GetRoomClassification(const QString& room);
// True when the visit's hospital plan is "C" or "I".
bool IsOutPatientPlanCI(const QString& IdNum);
// True when the patient's account belongs to an HMO company.
bool IsHMO(const QString& IdNum);
// gstrAccountNum and gdblAccountMarkup from the patient's current admission
// (in-patient mark-up) or else current visit (out-patient mark-up); an
// account without a company has 0, a number found in neither "" and 0.
void LoadAccountMarkup(const QString& IdNum);
// Shows "The patient's account has already been closed. ..." and answers
// True when the admission the master patient-search component holds has
// been billed (read again first).
bool IsAccountClosed();

// --- items -------------------------------------------------------------------------
// gdblOnHand := the item's stock at the location, 0 without a stock row.
void LoadOnHand(const QString& ItemID, const QString& LocationID);
bool IsPNFPatient(const QString& drugCode);                 // on the national formulary
bool IsValidPHICPatient(const QString& IdNum);              // insured, cover not run out
bool IsHemodialysisClassification(const QString& drugCode);

// --- charge-slip number --------------------------------------------------------------
// Draws and formats the next slip number of the department for patient kind
// "I" (admission) or "O" (anything else) inside the caller's transaction,
// stores it in gstrChargeSlipFormat and returns it.  When the database gives
// no number (no set-up for the department) it empties gstrChargeSlipFormat
// and throws DbError with a message for the user, so the save fails instead
// of reusing the previous number.
QString GenerateChargeSlipFormat(const QString& departmentCode, const QString& patientKind);

// --- credit memos of returned items ------------------------------------------------
void EraseCreditMemo(const QString& userID, const QString& IdNum, const QString& refNum);
// True when the stock card holds the (trimmed) credit-memo number.
bool CreditMemoExists(const QString& creditMemoNum);
// The description is cut to its first 90 characters; any other text longer
// than its parameter's width (10) is refused with a DbError.
void AppendCreditMemo(const QString& userID, const QString& refNum, const QString& description, double quantity,
                      orvan::Money amount, const QString& chargeSlip, qint16 qtyIssued, const QString& IdNum);
// The number of declared parameters of a stored procedure of a database, 0
// when there is no such procedure.  Asks the procedure registry, so the
// connection never leaves its default database.
qint16 GetProcParamCount(const QString& database, const QString& procedure);

} // namespace modGlobalsFn
