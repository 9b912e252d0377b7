/*
 * Builds the fixed settings that the shared request look-ups, charge grid and save read for late
 * charges. The chain, lookup form and grid form are function-local statics built on first use and
 * returned by reference. The save kind is built fresh on each call.
 */
#include "receivables/LateChargeLookups.h"

namespace orvan::receivables {

const requests::RateChain& lateChargeRateChain() {
    using S = requests::RateStep;
    static const requests::RateChain chain{
        {S::Base, S::VisitSocialized, S::VisitHmoToAll, S::Tolvane, S::Icu, S::HmoSocialized, S::HmoToAll},
        {QStringLiteral("BREK")},
        false,
        QStringLiteral("TV")};
    return chain;
}

const requests::LookupForm& lateChargeLookupForm() {
    static const requests::LookupForm form = [] {
        requests::LookupForm f;
        // The lookup form holds a copy of the chain, so its exam pricing matches what
        // lateChargeRateChain returns.
        f.examChain = lateChargeRateChain();
        f.reloadSocializedSwitchForVisits = true;
        f.loadExam = false;
        f.cancelledSearchText = QStringLiteral("Doctor code not exist!");
        f.restrictedForEveryPatient = true;
        f.pickDuplicateAnyDepartment = true;
        f.askFormulary = false;
        f.refuseWithoutStock = false;
        return f;
    }();
    return form;
}

const requests::ChargeGridForm& lateChargeGridForm() {
    static const requests::ChargeGridForm form = [] {
        requests::ChargeGridForm f;
        f.otherRevenueOnLeave = false;
        f.stockLimitOnQuantity = false;
        return f;
    }();
    return form;
}

requests::RequestSaveKind lateChargeSave() {
    // Fields not set here keep RequestSaveKind's defaults.
    requests::RequestSaveKind k;
    k.birNumbering = false;
    k.emptyDeptIsSection = true;
    k.billArg13 = requests::RequestSaveKind::BillArg13::OutPatientSurchargedPrice;
    k.formTypeCarries = true;
    k.auditOutPatientsOnly = true;
    k.userUpdatePrefix = QStringLiteral("IPD SAVE REQUEST ");
    k.userUpdateKey = requests::RequestSaveKind::UpdateKey::IdNumber;
    k.savedMessage = QStringLiteral("Data Successfully Saved! ChargesLip No.:  ");
    return k;
}

} // namespace orvan::receivables
