#pragma once
// Finds one registered out-patient visit from a typed text, taken in capitals
// as numbers and names are kept.  One exact match
// of the admission number is accepted at once; otherwise the picker
// frmRegisteredOPD opens, and the picked visit must pass the account rules
// (affiliated-institution patients, closed accounts, personal accounts).
// Callers create one instance per look-up and read the properties only after
// ValidatePatient returned true; they keep the last accepted visit.
#include <QString>

namespace orvan::db { class Connection; class Recordset; }

class clsOutpatientSearch {
public:
    // The connection defaults to the program's one connection, read at each call.
    explicit clsOutpatientSearch(orvan::db::Connection* connection = nullptr) : m_cn(connection) {}

    bool ValidatePatient(const QString& AdmNum);

    QString IdNumber() const { return m_IdNumber; }
    QString HospitalNumber() const { return m_HospitalNumber; }
    QString LastName() const { return m_LastName; }
    QString FirstName() const { return m_FirstName; }
    QString MiddleName() const { return m_MiddleName; }
    QString AccountNum() const { return m_AccountNum; }
    QString Company() const { return m_Company; }
    QString AdmDate() const { return m_AdmDate; }
    QString AdmTime() const { return m_AdmTime; }
    QString DcrDate() const { return m_DcrDate; }
    QString DcrTime() const { return m_DcrTime; }
    QString BillingDate() const { return m_BillingDate; }
    QString Sex() const { return m_Sex; }
    QString BirthDate() const { return m_BirthDate; }
    QString Age() const { return m_Age; }
    QString HouseStreet() const { return m_HouseStreet; }
    QString Barangay() const { return m_Barangay; }
    QString Town() const { return m_Town; }
    QString Province() const { return m_Province; }
    QString CivilStatus() const { return m_CivilStatus; }

    // True when the visit carries the affiliated-institution mark.
    bool isTolvanePatient(const QString& admissionNumber);

    // The two refusals of a picked visit (caption "Message").
    static QString closedAccountMessage();
    static QString personalAccountMessage();

private:
    orvan::db::Connection& cn() const;
    orvan::db::Recordset lookUp(const QString& admNum) const;
    // The account rules of a picked visit; shows their messages.
    bool passesAccountRules(const orvan::db::Recordset& rs, const QString& resultCode);
    void fill(const orvan::db::Recordset& rs);

    orvan::db::Connection* m_cn = nullptr;
    QString m_IdNumber, m_HospitalNumber, m_LastName, m_FirstName, m_MiddleName, m_AccountNum, m_Company,
        m_AdmDate, m_AdmTime, m_DcrDate, m_DcrTime, m_BillingDate, m_Sex, m_BirthDate, m_Age, m_HouseStreet,
        m_Barangay, m_Town, m_Province, m_CivilStatus;
};
