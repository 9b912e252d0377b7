/*
 * Looks up a regular patient through the shared findPatient helper with the regular-patient
 * listing and copies the first record into the properties; DoctorID and Doctor always return empty
 * text.
 */
#include "clsRegularPatientSearch.h"

#include "PatientFields.h"
#include "PatientListSearch.h"
#include "core/modGlobals.h"
#include "platform/suite/Halvex_User.h"

using namespace orvan::patients;

// The current user's connection is preferred; gcnClinical is the fallback when there is no user or
// it has none.
clsRegularPatientSearch::clsRegularPatientSearch() {
    if (modGlobals.gobjCurrentUser)
        m_cn = modGlobals.gobjCurrentUser->SQLConnection();
    if (!m_cn)
        m_cn = modGlobals.gcnClinical;
}

bool clsRegularPatientSearch::ValidatePatient(const QString& AdmNum, bool ViewList) {
    // Built once, on the first call, and shared by every instance.
    static const PatientListSpec listing{QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients"),
                                      QStringLiteral("Regular Patients"),
                                      QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients '#1','#2','#3'"), false};
    const auto found = findPatient(*m_cn, listing, AdmNum, ViewList);
    // A failed look-up leaves the previous patient's values in place.
    if (!found)
        return false;
    const orvan::db::Recordset& rs = *found;
    m_HospitalNumber = rs.text(0, QStringLiteral("HospNum"));
    m_IdNumber = rs.text(0, QStringLiteral("IdNum"));
    m_LastName = rs.text(0, QStringLiteral("LastName"));
    m_FirstName = rs.text(0, QStringLiteral("FirstName"));
    m_MiddleName = rs.text(0, QStringLiteral("MiddleName"));
    m_CivilStatus = civilStatusText(rs, QStringLiteral("CivilStatus"));
    m_Sex = rs.text(0, QStringLiteral("Sex"));
    m_BirthDate = storedText(rs, QStringLiteral("BirthDate"));
    m_Age = storedText(rs, QStringLiteral("Age"));
    m_HouseStreet = rs.text(0, QStringLiteral("HouseStreet"));
    m_Barangay = rs.text(0, QStringLiteral("Barangay"));
    m_Town = rs.text(0, QStringLiteral("Town"));
    m_Province = rs.text(0, QStringLiteral("Province"));
    return true;
}
