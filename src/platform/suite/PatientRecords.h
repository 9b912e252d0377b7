#pragma once
// The admission, patient-master and out-patient records that the suite's
// patient components expose, read from the PATIENT_DATA tables.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace orvan::db { class Connection; }

namespace orvan::suite {

// Whole years between a birth date and a day (the birthday counts).
QString ageInYears(const QDate& birth, const QDate& on);

struct PatientName {
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QDate BirthDate;      // null when unknown
    QString Sex;
};

struct RoomRecord {
    QString RoomID;
    QString RoomClassID;  // the rate-class letter of the room; empty when unclassified
    QString StationID;
    QString text() const { return RoomID; }
};

struct AccountRecord {
    QString AccountNumber;
    QString Company;      // "PERSONAL" for a personal account
    QString text() const { return AccountNumber; }
};

struct DoctorRecord {
    QString code;
    QString CompleteName;
};

struct HistoryRecord {
    QString Weight;
    QString Height;
};

// One admission.  Fields are read only after OpenAdmission answered True.
class AdmissionObject {
public:
    void setConnection(orvan::db::Connection* c) { m_cn = c; }
    orvan::db::Connection* connection() const { return m_cn; }

    // True when the admission exists; it then becomes the current one.
    bool OpenAdmission(const QString& idNumber);
    // Reads the current admission again (a bill made meanwhile shows).
    void Refresh();

    QString IdNumber;
    QString HospitalNumber;
    QDateTime AdmissionDate;
    QDateTime DischargeDate;   // null while in the ward
    QString Age;
    QDateTime BillingDate;     // null while the account is open
    RoomRecord Room;
    AccountRecord Account;
    DoctorRecord AttendingDoctor1;
    HistoryRecord History;
    PatientName Patient;

private:
    orvan::db::Connection* m_cn = nullptr;
};

// One person of the patient master.
class PatientMasterObject {
public:
    void setConnection(orvan::db::Connection* c) { m_cn = c; }
    orvan::db::Connection* connection() const { return m_cn; }

    bool LoadPatient(const QString& hospitalNumber);

    QString HospitalNumber;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Age;
    QString Sex;
    QDate BirthDate;
    QString BloodType;
    QString Address;       // house and street, barangay, town, province

private:
    orvan::db::Connection* m_cn = nullptr;
};

// One out-patient visit.
class OutPatientObject {
public:
    void setConnection(orvan::db::Connection* c) { m_cn = c; }

    // True when the visit exists and belongs to the hospital number.
    bool OpenOutPatient(const QString& idNumber, const QString& hospitalNumber);

    QString IdNumber;
    QString HospitalNumber;
    QDateTime AdmissionDate;
    QDateTime dischargeDate;   // null when not discharged

private:
    orvan::db::Connection* m_cn = nullptr;
};

} // namespace orvan::suite
