/*
 * Fills the charge forms' patient header from an admission object for in-patients, or from the
 * out-patient visit procedure plus the patient master. Dates become display text, and the
 * account's company becomes "account - company" text. ComputeAge asks a database function for the
 * age of a birth date given in that display text; the in-patient reader passes it the date it has
 * just formatted. isTolvanePatient is a separate one-row look-up of the admission type. A number
 * that finds nothing gives a header with found false and every field empty.
 */
#include "requests/ChargePatientHeader.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"
#include "platform/suite/PatientRecords.h"

namespace orvan::requests {

namespace {

// An invalid date gives an empty box instead of formatted text.
QString dateText(const QDate& d) { return d.isValid() ? Vb::DateText(d) : QString(); }
QString dateTimeText(const QDateTime& d) { return d.isValid() ? Vb::DateTimeText(d) : QString(); }

} // namespace

QString companyText(const QString& accountNumber, const QString& company) {
    // Only an exact "PERSONAL" is replaced: account "1001" with company "PERSONAL" gives "1001 -
    // SELF-PAY", while "Personal" is kept as it is.
    return accountNumber + QStringLiteral(" - ") +
           (company == QLatin1String("PERSONAL") ? QStringLiteral("SELF-PAY") : company);
}

ChargePatientHeader ReadInPatientHeader(db::Connection& c, suite::AdmissionObject& admission,
                                        const QString& idNumber) {
    ChargePatientHeader h;
    // An admission that does not open returns the default header, with found false and no
    // roomClass.
    if (!admission.OpenAdmission(idNumber))
        return h;
    h.found = true;
    h.lastName = admission.Patient.LastName;
    h.firstName = admission.Patient.FirstName;
    h.middleName = admission.Patient.MiddleName;
    h.birthDate = dateText(admission.Patient.BirthDate);
    // The age comes from the birth date text just formatted, so a missing birth date (empty text)
    // still asks the database, for the age at now.
    h.age = ComputeAge(c, h.birthDate, QDateTime::currentDateTime());
    h.sex = admission.Patient.Sex;
    h.hospitalNumber = admission.HospitalNumber;
    h.idNumber = idNumber;
    h.admissionDate = dateTimeText(admission.AdmissionDate);
    h.room = admission.Room.text();
    h.doctorCode = admission.AttendingDoctor1.code;
    h.doctorName = admission.AttendingDoctor1.CompleteName;
    h.company = companyText(admission.Account.AccountNumber, admission.Account.Company);
    h.weight = admission.History.Weight;
    h.height = admission.History.Height;
    // Only this reader sets roomClass.
    h.roomClass = admission.Room.RoomClassID;
    return h;
}

ChargePatientHeader ReadOutPatientHeader(db::Connection& c, suite::PatientMasterObject& master,
                                         const QString& idNumber) {
    ChargePatientHeader h;
    const db::Recordset rs = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchoutpatient"), {idNumber});
    // Only the first row of the procedure's result is read.
    if (rs.isEmpty())
        return h;
    h.found = true;
    h.idNumber = idNumber;
    h.hospitalNumber = rs.text(0, QStringLiteral("HospNum"));
    h.admissionDate = dateTimeText(rs.dateTime(0, QStringLiteral("AdmDate")));
    h.doctorCode = rs.text(0, QStringLiteral("doctorid1"));
    h.doctorName = rs.text(0, QStringLiteral("Doctor"));
    h.company = rs.text(0, QStringLiteral("Company"));
    h.isHmo = rs.text(0, QStringLiteral("IsHmo"));
    // The person's fields come from the master only when the visit names a hospital number that
    // the master loads; otherwise they stay empty.
    if (!h.hospitalNumber.isEmpty() && master.LoadPatient(h.hospitalNumber)) {
        h.lastName = master.LastName;
        h.firstName = master.FirstName;
        h.middleName = master.MiddleName;
        // The out-patient age is the master's own value, not ComputeAge's.
        h.age = master.Age;
        h.sex = master.Sex;
        h.birthDate = dateText(master.BirthDate);
        h.bloodType = master.BloodType;
    }
    h.room = QStringLiteral("OPD");
    return h;
}

QString ComputeAge(db::Connection& c, const QString& birthDate, const QDateTime& now) {
    QDateTime birth = now;
    // Blank or whitespace-only text leaves birth at now, so the function is asked for the age of
    // someone born at this moment.
    if (!birthDate.trimmed().isEmpty()) {
        const std::optional<QDateTime> read = Vb::ToDateTime(birthDate);
        // Text that does not parse returns "0" before any query is made.
        if (!read)
            return QStringLiteral("0");
        birth = *read;
    }
    const db::Recordset rs = c.query(QStringLiteral("SELECT fn_ComputeAge(?, ?) AS Age"), {birth, now});
    // No row from the function also gives "0".
    if (rs.isEmpty())
        return QStringLiteral("0");
    return rs.text(0, QStringLiteral("Age"));
}

bool isTolvanePatient(db::Connection& c, const QString& number, const QString& admissionTypeCode) {
    // COALESCE turns a missing admission type into empty text, so such a patient matches only an
    // empty admissionTypeCode. An unknown number returns no row and gives false.
    const db::Recordset rs = c.query(QStringLiteral("SELECT COALESCE(AdmissionTypeID, '') AS Tolvane "
                                                    "FROM PATIENT_DATA.tbPatient2 WHERE IdNum = ?"),
                                     {number});
    return !rs.isEmpty() && rs.text(0, QStringLiteral("Tolvane")) == admissionTypeCode;
}

} // namespace orvan::requests
