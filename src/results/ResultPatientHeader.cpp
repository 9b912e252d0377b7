/*
 * Builds the patient header for a result form from whichever source knows the patient. The patient
 * master comes first; for a known patient the admission fills the room and date, or else the
 * out-patient visit does. A patient the master does not know is looked up in the walk-in register
 * and dated with today. Dates become display text through the Vb helpers, and an invalid or null
 * date gives an empty text.
 */
#include "results/ResultPatientHeader.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"
#include "platform/suite/PatientRecords.h"

namespace orvan::results {

namespace {
QString dateText(const QDate& d) { return d.isValid() ? Vb::DateText(d) : QString(); }
QString dateTimeText(const QDateTime& d) { return d.isValid() ? Vb::DateTimeText(d) : QString(); }
// A null value gives empty text. A value that reads as a valid date-time shows only its date.
// Anything else is shown as the stored text.
QString storedDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid()) return Vb::DateText(v.toDateTime().date());
    return v.toString();
}
} // namespace

ResultPatientHeader readResultPatientHeader(db::Connection& c, suite::PatientMasterObject& master,
                                            suite::AdmissionObject& admission, const QString& hospNum,
                                            const QString& idNum, const QDate& today) {
    ResultPatientHeader h;
    if (master.LoadPatient(hospNum)) {
        h.hospNum = hospNum;
        h.lastName = master.LastName;
        h.firstName = master.FirstName;
        h.middleName = master.MiddleName;
        h.age = master.Age;
        h.birthDate = dateText(master.BirthDate);
        h.sex = master.Sex;
        // An open admission wins over any out-patient visit and fills the room from the admission.
        if (admission.OpenAdmission(idNum)) {
            h.idNum = idNum;
            h.room = admission.Room.text();
            h.admissionDate = dateTimeText(admission.AdmissionDate);
            return h;
        }
        // With no admission, only a visit row sets the identity number, "OPD" and its AdmDate.
        // When no row comes back, the name fields are kept but idNum, room and admissionDate stay
        // empty.
        const db::Recordset visit = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchoutpatient"), {idNum});
        if (!visit.isEmpty()) {
            h.idNum = idNum;
            h.room = QStringLiteral("OPD");
            h.admissionDate = dateTimeText(visit.dateTime(0, QStringLiteral("AdmDate")));
        }
        return h;
    }
    // Reached only when the master does not know the hospital number. An empty result leaves every
    // field of the header empty.
    const db::Recordset walkIn = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchcashpatient"), {hospNum});
    if (walkIn.isEmpty()) return h;
    h.hospNum = hospNum;
    h.lastName = walkIn.text(0, QStringLiteral("LastName"));
    h.firstName = walkIn.text(0, QStringLiteral("FirstName"));
    h.middleName = walkIn.text(0, QStringLiteral("MiddleName"));
    h.age = walkIn.text(0, QStringLiteral("Age"));
    h.birthDate = storedDate(walkIn.value(0, QStringLiteral("BirthDate")));
    h.sex = walkIn.text(0, QStringLiteral("Sex"));
    // A walk-in always takes the given idNum and "OPD", with today as its admission date.
    h.idNum = idNum;
    h.room = QStringLiteral("OPD");
    h.admissionDate = Vb::DateText(today);
    return h;
}

} // namespace orvan::results
