#pragma once
// The patient header of the charge forms (the in-patient request form and
// the late-charge form): what the boxes of "Patient's Information" and
// "Hospital Information" show, the doctor the charges go under and the room
// class pricing reads, read for an admission or an out-patient visit.  Also
// the two small look-ups those forms make at opening: the age the database
// computes and the affiliated-institution test.
#include <QDateTime>
#include <QString>
#include <optional>

namespace orvan::db { class Connection; }
namespace orvan::suite { class AdmissionObject; class PatientMasterObject; }

namespace orvan::requests {

struct ChargePatientHeader {
    bool found = false;   // false: every box stays empty
    QString lastName, firstName, middleName;
    QString birthDate, age, sex, bloodType;
    QString weight, height;
    QString room, admissionDate, idNumber, hospitalNumber, company;
    QString doctorCode, doctorName;
    QString isHmo;        // the out-patient visit's HMO mark
    // Set only for an admission that was found: an out-patient's header
    // leaves the form's room class as it is.
    std::optional<QString> roomClass;
};

// "Account number - company", with the company "PERSONAL" (exactly) shown as
// "SELF-PAY".
QString companyText(const QString& accountNumber, const QString& company);

// The header of an admission, through the admission object of the master
// patient search.  The age is the database's, for the birth date shown.
// Throws DbError.
ChargePatientHeader ReadInPatientHeader(db::Connection& c, suite::AdmissionObject& admission,
                                        const QString& idNumber);

// The header of an out-patient visit: the visit procedure for the numbers,
// the doctor and the company, then the patient master for the person.  A
// visit whose person is not in the master keeps the numbers, the doctor,
// the company and the room "OPD", with empty names.  Throws DbError.
ChargePatientHeader ReadOutPatientHeader(db::Connection& c, suite::PatientMasterObject& master,
                                         const QString& idNumber);

// The age the database function gives for a birth date (as the header shows
// it) at `now`: an empty birth date counts as `now`'s day; a text that is no
// date gives "0" without asking.  Throws DbError.
QString ComputeAge(db::Connection& c, const QString& birthDate, const QDateTime& now);

// True when the admission's type is `admissionTypeCode`: each charge form
// keeps its own code for the affiliated institution.  Throws DbError.
bool isTolvanePatient(db::Connection& c, const QString& number, const QString& admissionTypeCode);

} // namespace orvan::requests
