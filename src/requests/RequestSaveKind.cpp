/*
 * Builds the two save kinds by changing only some fields of the struct's defaults. The in-patient
 * kind sets just its log prefix, update key and message. The out-patient kind also drops the cash
 * slip and log-book, treats an empty department as the section's, bills doctor's fees in full with
 * the surcharged price, and carries form types. chargeClassOf and requestMarkerOf share one
 * direct-charge test, so a bill line and its request row always agree.
 */
#include "RequestSaveKind.h"

namespace orvan::requests {

RequestSaveKind inPatientSave() {
    RequestSaveKind k;
    k.userUpdatePrefix = QStringLiteral("IPD SAVE REQUEST ");
    k.userUpdateKey = RequestSaveKind::UpdateKey::IdNumber;
    k.savedMessage = QStringLiteral("Data Successfully Saved! ChargesLip No.:  ");
    return k;
}

RequestSaveKind outPatientSave() {
    RequestSaveKind k;
    k.cashSlip = RequestSaveKind::CashSlip::None;
    k.cashLogBook = false;
    k.emptyDeptIsSection = true;
    k.doctorsFeeShortLine = false;
    k.billArg13 = RequestSaveKind::BillArg13::SurchargedPrice;
    k.formTypeCarries = true;
    k.userUpdatePrefix = QStringLiteral("SAVE OPD CHARGES ");
    k.userUpdateKey = RequestSaveKind::UpdateKey::ChargeSlip;
    k.savedMessage = QStringLiteral("Data Successfully Saved! ChargeSlip No. : ");
    return k;
}

namespace {
// Only "O" counts as out-patient here; every other patient type, in-patients included, has only
// "OX" as a direct department.
bool chargedDirectly(const QString& revenueId, const QString& patientType) {
    if (patientType == QLatin1String("O"))
        return revenueId == QLatin1String("RU") || revenueId == QLatin1String("RN");
    return revenueId == QLatin1String("OX");
}
} // namespace

QString chargeClassOf(const QString& revenueId, const QString& sectionId, const QString& patientType) {
    return revenueId == sectionId || chargedDirectly(revenueId, patientType) ? QStringLiteral("D") : QStringLiteral("P");
}

QString requestMarkerOf(const QString& revenueId, const QString& sectionId, const QString& patientType) {
    // The section test runs before the direct test. A revenue "OX" that is also the section's own
    // department gives "0", not "".
    if (revenueId == sectionId)
        return QStringLiteral("0");
    return chargedDirectly(revenueId, patientType) ? QString() : QStringLiteral("1");
}

} // namespace orvan::requests
