/*
 * Finds kidney-unit patients through a stored procedure, lays them out in grid columns, and
 * confirms a chosen patient through the global patient-search object. find() maps each result row
 * by field name. confirm() validates the patient, then either the admission or the out-patient
 * visit. It writes the room class through its out-parameter only when it returns true.
 */
#include "patients/KidneyPatientSearch.h"

#include "core/modGlobals.h"
#include "patients/GeneralDate.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"

namespace orvan::patients {

std::vector<grid::Field<KidneyPatientRow>> kidneySearchColumns() {
    using grid::Column;
    using R = KidneyPatientRow;
    return {
        grid::field<R>(Column("marker", "  ", 300),
                       [](const R& r) { return QVariant(r.marked ? QStringLiteral(">") : QString()); }),
        grid::field(Column("hospitalNumber", "Hospital #", 1500), &R::hospitalNumber),
        grid::field(Column("admissionNumber", "ADM. Num.", 1500), &R::admissionNumber),
        grid::field(Column("patientName", " Patient Name                    ", 6000), &R::patientName),
        grid::field(Column("admissionDate", "Admission Date     ", 2700).as(grid::Format::GeneralDate), &R::admissionDate),
        grid::field(Column("billingDate", "Billing Date", 2700).as(grid::Format::GeneralDate), &R::billingDate),
    };
}

QVector<KidneyPatientRow> KidneyPatientSearch::find(const QString& kind, const QString& lastName,
                                                    const QString& hospNum, const QString& idNum) {
    const db::Recordset rs = m_c.callProcedure(QStringLiteral("STATION.spKidney_GetPatient"),
                                               {kind, lastName, hospNum, idNum});
    const auto text = [&rs](int r, const char* name) { return rs.text(r, QString::fromLatin1(name)); };
    // A null date is turned into an invalid QDateTime here instead of being passed to the
    // converter.
    const auto when = [&rs](int r, const char* name) {
        const QVariant v = rs.value(r, QString::fromLatin1(name));
        return v.isNull() ? QDateTime() : db::Recordset::toDateTime(v);
    };
    QVector<KidneyPatientRow> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        out.push_back({text(r, "Hospital #"), text(r, "Admission #"), text(r, "Patient Name"),
                       when(r, "admission date"), when(r, "Billing Date")});
    return out;
}

bool KidneyPatientSearch::confirm(bool inPatient, const QString& hospNum, const QString& idNum,
                                  QString* roomClass) {
    Dravik::clsPatientSearch* search = modGlobals.gobjPatientSearch.get();
    // With no global search object, the call returns false and leaves roomClass untouched.
    if (!search)
        return false;
    // The patient master is read first; none of its fields is used here.
    search->ValidatePatient(hospNum.trimmed());
    if (inPatient) {
        if (!search->ValidateAdmission(idNum))
            return false;
        *roomClass = search->Admission.Room.RoomClassID;
        return true;
    }
    if (!search->PatientClass.clsOutPatient.OpenOutPatient(idNum, hospNum))
        return false;
    *roomClass = QStringLiteral("A");
    return true;
}

} // namespace orvan::patients
