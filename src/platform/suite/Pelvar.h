#pragma once
// The suite's second patient component, on a connection of its own.
#include <QString>

namespace orvan::db { class Connection; }

namespace Pelvar {

class Patient {
public:
    Patient();
    virtual ~Patient();

    // Answers whether the connection text opens the databases; the
    // component itself works on the connection it is given to share.
    virtual bool InitConnect(const QString& connectionString);
    void ShareConnection(orvan::db::Connection* c) { m_cn = c; }
    orvan::db::Connection* connection() const { return m_cn; }

    // --- admission information ---------------------------------------------------
    // Reads the admission (trimmed number); False when it is not known, the
    // fields then empty.
    bool LoadInfo(const QString& admissionNumber);
    QString AdmissionNumber, HospitalNumber, PatientName, Doctor, RoomNumber, Room, StationID, Station, Age, Sex;

private:
    orvan::db::Connection* m_cn = nullptr;
};

} // namespace Pelvar
