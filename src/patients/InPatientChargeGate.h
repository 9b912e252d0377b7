#pragma once
#include <QString>

namespace orvan::patients {

// The account rules the in-patient list applies to the picked row before it
// lets request entry begin.
enum class ChargeRefusal {
    None,                   // the row passes
    AccountClosed,          // a billed date: the bill has been made
    UnderCashBasis,         // "Not Okey" where the site refuses every cash-basis account
    PlacedUnderCashBasis,   // "Not Okey" under the site's stricter rule
};

struct CashBasisSwitches {
    bool allowChargeCashBasis = false;          // IsAllowChargeCashBasis
    bool allowUnrestrictedValidation = false;   // AllowUnrestrictedValidation
};

// The three texts of a listing row that the rules read.
struct ListedAccount {
    QString billedDate;   // empty while the account is open
    QString basis;        // "Cash Basis" or "Charge Basis"
    QString status;       // "Not Okey" when the account is on cash basis
};

// Decides in the rules' order: a closed account first, then the cash-basis
// rule the site's switches choose.  `listHoldsRows` is false when the user
// processes an empty list; the cash-basis rule of the charge-basis sites then
// has no row to test.
ChargeRefusal checkListedAccount(const ListedAccount& row, bool listHoldsRows, const CashBasisSwitches& site);

// The message of a refusal (empty for None).
QString refusalMessage(ChargeRefusal r);
// True when a refusal still writes the "Click Process; " note.
bool refusalWritesNote(ChargeRefusal r);

// The answer when the patient has already been cleared for discharge.
QString alreadyClearedMessage();

} // namespace orvan::patients
