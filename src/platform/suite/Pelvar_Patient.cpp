// The second patient component's admission read: the patient, the room and
// its station, the attending doctor.
#include "platform/database/Connection.h"
#include "platform/suite/Pelvar.h"

namespace Pelvar {

Patient::Patient() = default;
Patient::~Patient() = default;

bool Patient::LoadInfo(const QString& admissionNumber) {
    // Cleared before anything else, so a missing admission or a thrown error leaves every field
    // empty.
    AdmissionNumber = HospitalNumber = PatientName = Doctor = RoomNumber = Room = StationID = Station = Age = Sex = QString();
    if (!m_cn)
        throw orvan::db::DbError(QStringLiteral("The patient component has no database connection."));
    const orvan::db::Recordset rs = m_cn->query(
        QStringLiteral("SELECT p.IdNum, p.HospNum, p.Age, p.RoomID, m.LastName, m.FirstName, m.MiddleName, m.Sex, "
                       "d.LastName AS DrLast, d.FirstName AS DrFirst, r.Description AS RoomName, r.StationID, s.Station "
                       "FROM PATIENT_DATA.tbPatient p LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1 "
                       "LEFT JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID "
                       "LEFT JOIN BUILD_FILE.tbCoStation s ON s.StationID = r.StationID WHERE p.IdNum = ?"),
        {admissionNumber.trimmed()});
    if (rs.isEmpty())
        return false;
    // Every field is trimmed; the left joins give empty text for a missing patient, doctor, room
    // or station rather than failing the read.
    const auto t = [&rs](const char* f) { return rs.text(0, QString::fromLatin1(f)).trimmed(); };
    AdmissionNumber = t("IdNum");
    HospitalNumber = t("HospNum");
    // Gives "LAST, FIRST M", dropping the middle name and its space when the middle name is empty.
    PatientName = t("LastName") + QStringLiteral(", ") + t("FirstName") +
                  (t("MiddleName").isEmpty() ? QString() : QLatin1Char(' ') + t("MiddleName"));
    // "DR. FIRST LAST" only when the doctor's last name was found; otherwise empty.
    Doctor = t("DrLast").isEmpty() ? QString() : QStringLiteral("DR. ") + t("DrFirst") + QLatin1Char(' ') + t("DrLast");
    RoomNumber = t("RoomID");
    Room = t("RoomName");
    StationID = t("StationID");
    Station = t("Station");
    Age = t("Age");
    Sex = t("Sex");
    return true;
}

} // namespace Pelvar
