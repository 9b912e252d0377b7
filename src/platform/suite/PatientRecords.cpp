/*
 * Reads admissions, patient-master persons and out-patient visits through each object's own
 * connection, and works out ages from birth dates. OpenAdmission fills a local copy from one
 * joined query and separate look-ups of the room, the doctor and the company. It assigns that copy
 * to the object only after the admission row was found, so an unknown number leaves the previous
 * admission in place. LoadPatient and OpenOutPatient write their fields directly once a row is
 * found. Without a connection, each returns false before any query.
 */
#include "PatientRecords.h"

#include "platform/database/Connection.h"

namespace orvan::suite {

// Birth 2000-03-15: on 2024-03-14 the day is still before the birthday, giving 23; on 2024-03-15
// it is 24. An invalid date gives empty text, and a birth after the day is clamped to 0.
QString ageInYears(const QDate& birth, const QDate& on) {
    if (!birth.isValid() || !on.isValid())
        return {};
    int years = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    return QString::number(std::max(0, years));
}

namespace {

// A value that does not convert gives a null QDate, which ageInYears turns into an empty age.
QDate dateOf(const QVariant& v) {
    const QDateTime d = db::Recordset::toDateTime(v);
    return d.isValid() ? d.date() : QDate();
}

// Empty parts are skipped without leaving a separator: no house and street, with Barangay B, Town
// T and Province P, gives "B, T, P".
QString joinedAddress(const db::Recordset& rs) {
    QStringList parts;
    for (const char* c : {"HouseStreet", "Barangay", "Town", "Province"}) {
        const QString t = rs.text(QString::fromLatin1(c)).trimmed();
        if (!t.isEmpty())
            parts << t;
    }
    return parts.join(QStringLiteral(", "));
}

// Last name, then ", " and the first and middle names only when at least one of them is present.
QString completeName(const QString& last, const QString& first, const QString& middle) {
    QString n = last.trimmed();
    const QString rest = (first.trimmed() + QLatin1Char(' ') + middle.trimmed()).trimmed();
    if (!rest.isEmpty())
        n += QStringLiteral(", ") + rest;
    return n;
}

} // namespace

bool AdmissionObject::OpenAdmission(const QString& idNumber) {
    db::Connection* cn = m_cn;
    if (!cn)
        return false;
    const QString id = idNumber.trimmed();
    db::Recordset rs = cn->query(QStringLiteral(
        "SELECT A.IdNum, A.HospNum, A.AdmDate, A.DcrDate, A.BillingDate, A.Age, A.RoomID, A.AttendingDr1, "
        "A.AccountNum, M.LastName, M.FirstName, M.MiddleName, M.BirthDate, M.Sex, H.Weight, H.Height "
        "FROM PATIENT_DATA.tbPatient A "
        "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = A.HospNum "
        "LEFT JOIN PATIENT_DATA.tbPatientHistory H ON H.IDNum = A.IdNum "
        "WHERE A.IdNum = ?"), {id});
    if (rs.isEmpty())
        return false;
    // The result is built in a copy that carries the connection, so *this changes only when the
    // admission row exists. Master look-ups that find nothing leave their fields empty.
    AdmissionObject a;
    a.m_cn = cn;
    a.IdNumber = rs.text(0, QStringLiteral("IdNum"));
    a.HospitalNumber = rs.text(0, QStringLiteral("HospNum"));
    a.AdmissionDate = rs.dateTime(0, QStringLiteral("AdmDate"));
    a.DischargeDate = rs.dateTime(0, QStringLiteral("DcrDate"));
    a.BillingDate = rs.dateTime(0, QStringLiteral("BillingDate"));
    a.Patient.LastName = rs.text(0, QStringLiteral("LastName"));
    a.Patient.FirstName = rs.text(0, QStringLiteral("FirstName"));
    a.Patient.MiddleName = rs.text(0, QStringLiteral("MiddleName"));
    a.Patient.BirthDate = dateOf(rs.value(0, QStringLiteral("BirthDate")));
    a.Patient.Sex = rs.text(0, QStringLiteral("Sex"));
    a.Age = rs.text(0, QStringLiteral("Age"));
    // A stored age wins; otherwise the age is counted at the admission date, or today when there
    // is none.
    if (a.Age.isEmpty())
        a.Age = ageInYears(a.Patient.BirthDate, a.AdmissionDate.isValid() ? a.AdmissionDate.date() : QDate::currentDate());
    a.History.Weight = rs.text(0, QStringLiteral("Weight"));
    a.History.Height = rs.text(0, QStringLiteral("Height"));
    a.Room.RoomID = rs.text(0, QStringLiteral("RoomID")).trimmed();
    a.AttendingDoctor1.code = rs.text(0, QStringLiteral("AttendingDr1")).trimmed();
    a.Account.AccountNumber = rs.text(0, QStringLiteral("AccountNum")).trimmed();

    // The suite's masters: the room's class and station, the doctor's name
    // and the company of a company account.
    if (!a.Room.RoomID.isEmpty()) {
        db::Recordset room = cn->query(QStringLiteral(
            "SELECT RoomClassID, StationID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"), {a.Room.RoomID});
        if (!room.isEmpty()) {
            a.Room.RoomClassID = room.text(0, QStringLiteral("RoomClassID")).trimmed();
            a.Room.StationID = room.text(0, QStringLiteral("StationID")).trimmed();
        }
    }
    if (!a.AttendingDoctor1.code.isEmpty()) {
        db::Recordset dr = cn->query(QStringLiteral(
            "SELECT LastName, FirstName, MiddleName FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"),
            {a.AttendingDoctor1.code});
        if (!dr.isEmpty())
            a.AttendingDoctor1.CompleteName = completeName(dr.text(0, QStringLiteral("LastName")),
                                                           dr.text(0, QStringLiteral("FirstName")),
                                                           dr.text(0, QStringLiteral("MiddleName")));
    }
    // An empty account number, or one equal to the hospital number, is a personal account and
    // needs no look-up; an unknown company account leaves Company empty.
    if (a.Account.AccountNumber.isEmpty() || a.Account.AccountNumber == a.HospitalNumber.trimmed()) {
        a.Account.Company = QStringLiteral("PERSONAL");
    } else {
        db::Recordset co = cn->query(QStringLiteral(
            "SELECT Company FROM BUILD_FILE.tbCoCompany WHERE AccountNum = ?"), {a.Account.AccountNumber});
        if (!co.isEmpty())
            a.Account.Company = co.text(0, QStringLiteral("Company"));
    }
    *this = a;
    return true;
}

void AdmissionObject::Refresh() {
    // Does nothing before an admission was opened. The result is ignored, so an admission that can
    // no longer be read keeps its old fields.
    if (!IdNumber.isEmpty())
        OpenAdmission(IdNumber);
}

bool PatientMasterObject::LoadPatient(const QString& hospitalNumber) {
    if (!m_cn)
        return false;
    db::Recordset rs = m_cn->query(QStringLiteral(
        "SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, BloodType, HouseStreet, Barangay, Town, Province "
        "FROM PATIENT_DATA.tbMaster WHERE HospNum = ?"), {hospitalNumber.trimmed()});
    if (rs.isEmpty())
        return false;
    HospitalNumber = rs.text(0, QStringLiteral("HospNum"));
    LastName = rs.text(0, QStringLiteral("LastName"));
    FirstName = rs.text(0, QStringLiteral("FirstName"));
    MiddleName = rs.text(0, QStringLiteral("MiddleName"));
    Sex = rs.text(0, QStringLiteral("Sex"));
    BirthDate = dateOf(rs.value(0, QStringLiteral("BirthDate")));
    // The age here is counted to today, not to any admission.
    Age = ageInYears(BirthDate, QDate::currentDate());
    BloodType = rs.text(0, QStringLiteral("BloodType"));
    Address = joinedAddress(rs);
    return true;
}

bool OutPatientObject::OpenOutPatient(const QString& idNumber, const QString& hospitalNumber) {
    if (!m_cn)
        return false;
    // The visit must match both the number and the hospital number; both are trimmed.
    db::Recordset rs = m_cn->query(QStringLiteral(
        "SELECT IdNum, HospNum, AdmDate, DcrDate FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ? AND HospNum = ?"),
        {idNumber.trimmed(), hospitalNumber.trimmed()});
    if (rs.isEmpty())
        return false;
    IdNumber = rs.text(0, QStringLiteral("IdNum"));
    HospitalNumber = rs.text(0, QStringLiteral("HospNum"));
    AdmissionDate = rs.dateTime(0, QStringLiteral("AdmDate"));
    dischargeDate = rs.dateTime(0, QStringLiteral("DcrDate"));
    return true;
}

} // namespace orvan::suite
