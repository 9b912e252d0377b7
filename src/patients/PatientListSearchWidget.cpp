/*
 * Looks a patient up by admission number through the listing's procedure and falls back to the
 * modal frmPatientList picker. The first argument is empty for the direct look-up and "0" after a
 * pick; the second is "1" both times.
 */
#include "PatientListSearch.h"

#include "frmPatientList.h"
#include "platform/database/Connection.h"

namespace orvan::patients {

std::optional<db::Recordset> findPatient(db::Connection& c, const PatientListSpec& listing, const QString& admNum,
                                         bool viewList) {
    db::Recordset rs = c.callProcedure(listing.procedure, {QString(), QStringLiteral("1"), admNum});
    // Zero rows or several rows reach the picker, but only when viewList allows it.
    if (rs.recordCount() == 1)
        return rs;
    if (!viewList)
        return std::nullopt;
    frmPatientList picker;
    picker.ListCaption = listing.listCaption;
    picker.CurrentCaption.clear();
    picker.PatientRecord = admNum;
    picker.PatientQuery = listing.patientQuery;
    picker.EnableAddPatient = listing.enableAddPatient;
    picker.showModal();
    // Leaving the picker without a valid pick accepts nothing.
    if (!picker.Valid())
        return std::nullopt;
    rs = c.callProcedure(listing.procedure, {QStringLiteral("0"), QStringLiteral("1"), picker.ResultCode()});
    // A pick that cannot be read again (gone meanwhile) accepts nothing.
    if (rs.isEmpty())
        return std::nullopt;
    return rs;
}

} // namespace orvan::patients
