#pragma once
// The cash-patient search: finds one walk-in patient from a typed text, and
// carries the action trail that every form writes through the shared
// instance modGlobals.gclsCashPatientSearch.
#include <QString>

namespace orvan::db { class Connection; }

class clsCashPatientSearch {
public:
    // Takes the shared connection (the current-user component's) as it
    // stands when the instance is made.
    clsCashPatientSearch();

    // --- action trail --------------------------------------------------------
    // Appends the note to the remarks of the employee's open log-in row,
    // directly behind the notes before it.  Nothing happens when the employee
    // has no open row.  Runs on the shared connection, inside the caller's
    // transaction when one is open; a database error reaches the caller.
    void Update_LogFile(const QString& strEmployeeCode, const QString& StrRemarks);

    // --- search (patient look-up) ---
    // (the search half of the class, which opens the picker: clsCashPatientSearch_searchWidget.cpp)
    // One exact match of the code is accepted at once; otherwise, with
    // ViewList, the picker "Walk In Patients" opens (it can register a new
    // walk-in).  The properties keep the last accepted patient.
    bool ValidatePatient(const QString& AdmNum, bool ViewList);
    QString HospitalNumber() const { return m_found.HospitalNumber; }
    QString LastName() const { return m_found.LastName; }
    QString FirstName() const { return m_found.FirstName; }
    QString MiddleName() const { return m_found.MiddleName; }
    QString Sex() const { return m_found.Sex; }
    QString BirthDate() const { return m_found.BirthDate; }
    QString Age() const { return m_found.Age; }
    QString HouseStreet() const { return m_found.HouseStreet; }
    QString Barangay() const { return m_found.Barangay; }
    QString Town() const { return m_found.Town; }
    QString Province() const { return m_found.Province; }
    QString CivilStatus() const { return m_found.CivilStatus; }
    // One audit row, on this instance's own connection.
    void SaveUserLogFile_Audit(const QString& strDeptID, const QString& strEmployeeCode, const QString& StrRemarks);

private:
    struct Found {
        QString HospitalNumber, LastName, FirstName, MiddleName, Sex, BirthDate, Age, HouseStreet, Barangay,
            Town, Province, CivilStatus;
    } m_found;
    // --- end of search ---

private:
    orvan::db::Connection* mcnConnection = nullptr;
};
