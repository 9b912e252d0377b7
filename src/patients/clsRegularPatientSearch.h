#pragma once
// Finds one regular (admitted) patient from a typed text: one exact match is
// accepted at once; otherwise, with ViewList, the picker opens.  No account
// rule applies here.  The properties keep the last accepted patient.
#include <QString>

namespace orvan::db { class Connection; }

class clsRegularPatientSearch {
public:
    // Takes the shared connection as it stands when the instance is made.
    clsRegularPatientSearch();
    explicit clsRegularPatientSearch(orvan::db::Connection* connection) : m_cn(connection) {}

    bool ValidatePatient(const QString& AdmNum, bool ViewList);

    QString HospitalNumber() const { return m_HospitalNumber; }
    QString IdNumber() const { return m_IdNumber; }
    QString LastName() const { return m_LastName; }
    QString FirstName() const { return m_FirstName; }
    QString MiddleName() const { return m_MiddleName; }
    QString Sex() const { return m_Sex; }
    QString BirthDate() const { return m_BirthDate; }
    QString Age() const { return m_Age; }
    QString HouseStreet() const { return m_HouseStreet; }
    QString Barangay() const { return m_Barangay; }
    QString Town() const { return m_Town; }
    QString Province() const { return m_Province; }
    QString CivilStatus() const { return m_CivilStatus; }
    QString DoctorID() const { return {}; }
    QString Doctor() const { return {}; }

private:
    orvan::db::Connection* m_cn = nullptr;
    QString m_HospitalNumber, m_IdNumber, m_LastName, m_FirstName, m_MiddleName, m_Sex, m_BirthDate, m_Age,
        m_HouseStreet, m_Barangay, m_Town, m_Province, m_CivilStatus;
};
