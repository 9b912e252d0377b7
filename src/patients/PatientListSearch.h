#pragma once
// The look-up that the regular and the cash patient searches share: one row
// of the direct look-up is accepted at once; otherwise, when the caller allows
// it, the picker frmPatientList opens and the picked code is read again.
#include "platform/database/Recordset.h"

#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::patients {

struct PatientListSpec {
    QString procedure;      // "CLINICAL_AREA.spGlobal_RegularPatients"
    QString listCaption;    // "Regular Patients"
    QString patientQuery;   // the picker's listing template
    bool enableAddPatient = false;
};

// The accepted patient's row, or nothing.
std::optional<db::Recordset> findPatient(db::Connection& c, const PatientListSpec& listing, const QString& admNum,
                                         bool viewList);

} // namespace orvan::patients
