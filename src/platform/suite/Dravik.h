#pragma once
// The suite's master patient-search component: admissions, the patient
// master and out-patient visits, on a connection of its own.
#include "platform/suite/PatientRecords.h"

#include <QString>
#include <memory>

namespace orvan::db { class Connection; }

namespace Dravik {

class clsPatientSearch {
public:
    clsPatientSearch();
    virtual ~clsPatientSearch();

    // Opens the component's own connection from a connection text; False
    // when it cannot be opened.  The second text is not used.
    virtual bool InitConnection(const QString& connectionString, const QString& unused);

    bool ValidateAdmission(const QString& idNumber) { return Admission.OpenAdmission(idNumber); }
    bool ValidatePatient(const QString& hospitalNumber) { return PatientMaster.LoadPatient(hospitalNumber); }

    orvan::suite::AdmissionObject Admission;
    orvan::suite::PatientMasterObject PatientMaster;
    struct {
        orvan::suite::OutPatientObject clsOutPatient;
    } PatientClass;

    orvan::db::Connection* connection() const { return m_cn.get(); }

private:
    std::unique_ptr<orvan::db::Connection> m_cn;
};

} // namespace Dravik
