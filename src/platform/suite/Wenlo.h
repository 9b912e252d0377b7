#pragma once
// The suite's patient component: an admission object and a patient-master
// object on a connection of its own.
#include "platform/suite/PatientRecords.h"

#include <QString>
#include <memory>

namespace orvan::db { class Connection; }

namespace Wenlo {

using clsAdmission = orvan::suite::AdmissionObject;
using clsPatientMaster = orvan::suite::PatientMasterObject;

class clsPatient {
public:
    clsPatient();
    virtual ~clsPatient();

    // Opens the component's own connection; False when it cannot.
    virtual bool OpenConnection(const QString& connectionString);

    Wenlo::clsAdmission clsAdmission;
    Wenlo::clsPatientMaster clsPatientMaster;

private:
    std::unique_ptr<orvan::db::Connection> m_cn;
};

} // namespace Wenlo
