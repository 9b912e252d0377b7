// The search half of clsCashPatientSearch: walk-in (cash) patients.
#include "clsCashPatientSearch.h"

#include "PatientFields.h"
#include "PatientListSearch.h"
#include "platform/database/Connection.h"

using namespace orvan::patients;

bool clsCashPatientSearch::ValidatePatient(const QString& AdmNum, bool ViewList) {
    // Built once, on the first call, and shared by every instance.
    static const PatientListSpec listing{QStringLiteral("RADIOLOGY.spGlobal_CashPatients"),
                                      QStringLiteral("Walk In Patients"),
                                      QStringLiteral("RADIOLOGY.spGlobal_CashPatients '#1','#2','#3'"), true};
    const auto found = findPatient(*mcnConnection, listing, AdmNum, ViewList);
    // When no patient is found, the values accepted earlier stay in m_found.
    if (!found)
        return false;
    // Only the first record is read.
    const orvan::db::Recordset& rs = *found;
    m_found.HospitalNumber = rs.text(0, QStringLiteral("HospNum"));
    m_found.LastName = rs.text(0, QStringLiteral("LastName"));
    m_found.FirstName = rs.text(0, QStringLiteral("FirstName"));
    m_found.MiddleName = rs.text(0, QStringLiteral("MiddleName"));
    m_found.CivilStatus = civilStatusText(rs, QStringLiteral("CivilStatus"));
    m_found.Sex = rs.text(0, QStringLiteral("Sex"));
    // Birth date and age go through storedText, civil status through civilStatusText, instead of
    // plain text.
    m_found.BirthDate = storedText(rs, QStringLiteral("BirthDate"));
    m_found.Age = storedText(rs, QStringLiteral("Age"));
    m_found.HouseStreet = rs.text(0, QStringLiteral("HouseStreet"));
    m_found.Barangay = rs.text(0, QStringLiteral("Barangay"));
    m_found.Town = rs.text(0, QStringLiteral("Town"));
    m_found.Province = rs.text(0, QStringLiteral("Province"));
    return true;
}

// Writes through this instance's connection, not the user-log one Update_LogFile uses; the three
// values reach the procedure in this order.
void clsCashPatientSearch::SaveUserLogFile_Audit(const QString& strDeptID, const QString& strEmployeeCode,
                                                 const QString& StrRemarks) {
    mcnConnection->callProcedure(QStringLiteral("CLINICAL_AREA.spSaveUserLogs"),
                                 {strDeptID, strEmployeeCode, StrRemarks});
}
