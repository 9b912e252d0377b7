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

const requests::SaveForm& lateChargeSaveForm() {
    static const requests::SaveForm form = [] {
        requests::SaveForm f;
        f.patientTypes = {QStringLiteral("I"), QStringLiteral("O")};
        f.carryFormType = true;
        f.requestDoctorIsName = true;
        f.visitClassD = {QStringLiteral("ZQ"), QStringLiteral("RU"), QStringLiteral("RN")};
        f.visitExamHolidayPrice = true;
        f.auditVisitsOnly = true;
        f.userLogAction = QStringLiteral("IPD SAVE REQUEST ");
        return f;
    }();
    return form;
}

} // namespace orvan::receivables
