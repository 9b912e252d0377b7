/*
 * Applies the in-patient list's account rules to a picked row and supplies the refusal texts.
 * checkListedAccount chooses a ChargeRefusal. refusalMessage turns it into the text shown, and
 * refusalWritesNote tells the caller whether its note is still written.
 */
#include "InPatientChargeGate.h"

namespace orvan::patients {

namespace {
// Blanks around the status are ignored; the comparison is case-sensitive.
bool notOkey(const ListedAccount& row) { return row.status.trimmed() == QLatin1String("Not Okey"); }
} // namespace

ChargeRefusal checkListedAccount(const ListedAccount& row, bool listHoldsRows, const CashBasisSwitches& site)
{
    if (!row.billedDate.isEmpty())
        return ChargeRefusal::AccountClosed;
    // With this switch on, neither listHoldsRows nor the unrestricted-validation switch is
    // consulted.
    if (site.allowChargeCashBasis)
        return notOkey(row) ? ChargeRefusal::UnderCashBasis : ChargeRefusal::None;
    if (!listHoldsRows)
        return ChargeRefusal::None;
    // With unrestricted validation a patient who pays cash anyway may go on;
    // only a charge account placed under cash basis is stopped.
    const bool tested = !site.allowUnrestrictedValidation || row.basis.trimmed() == QLatin1String("Charge Basis");
    return tested && notOkey(row) ? ChargeRefusal::PlacedUnderCashBasis : ChargeRefusal::None;
}

QString refusalMessage(ChargeRefusal r)
{
    switch (r) {
    case ChargeRefusal::AccountClosed:
        return QStringLiteral("Patient`s account has already been closed.\r\n"
                              "If you have charges to make, pls. notify the billing for further instructions.");
    case ChargeRefusal::UnderCashBasis:
        return QStringLiteral("Patient`s account is under cash basis.\r\n"
                              "If you have charges to make, pls. notify the billing for further instructions.");
    case ChargeRefusal::PlacedUnderCashBasis:
        return QStringLiteral("Patient`s account has been placed under cash basis.\r\n"
                              "Pls. refer to Credit and Collection Dept. for further instructions.");
    case ChargeRefusal::None:
        break;
    }
    return {};
}

bool refusalWritesNote(ChargeRefusal r) { return r == ChargeRefusal::AccountClosed; }

QString alreadyClearedMessage()
{
    return QStringLiteral("Patient is already cleared in your department. \r\n"
                          "Please refer to Billing department for further instructions");
}

} // namespace orvan::patients
