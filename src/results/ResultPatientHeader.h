#pragma once
// The patient header every result form shows, from its three sources: the
// patient master with the admission or else the out-patient visit, then the
// walk-in register.  A patient that no source knows leaves every box empty.
#include <QDate>
#include <QString>

namespace orvan::db { class Connection; }
namespace orvan::suite { class AdmissionObject; class PatientMasterObject; }

namespace orvan::results {

struct ResultPatientHeader {
    QString hospNum, lastName, firstName, middleName, birthDate, age, sex;
    QString idNum, room, admissionDate;
};

// `today` is a walk-in's admission date.  Throws DbError.
ResultPatientHeader readResultPatientHeader(db::Connection& c, suite::PatientMasterObject& master,
                                            suite::AdmissionObject& admission, const QString& hospNum,
                                            const QString& idNum, const QDate& today);

} // namespace orvan::results
