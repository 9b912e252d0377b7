#include "patients/KidneyPatientSearch.h"

#include "core/modGlobals.h"
#include "patients/GeneralDate.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"

namespace orvan::patients {

QVector<KidneyPatientRow> KidneyPatientSearch::find(const QString& kind, const QString& lastName,
                                                    const QString& hospNum, const QString& idNum) {
    const db::Recordset rs = m_c.callProcedure(QStringLiteral("STATION.spKidney_GetPatient"),
                                               {kind, lastName, hospNum, idNum});
    const auto cell = [&rs](int r, const char* name) {
        const QVariant v = rs.value(r, QString::fromLatin1(name));
        if (v.isNull())
            return QString();
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            return generalDateText(db::Recordset::toDateTime(v));
        return v.toString();
    };
    QVector<KidneyPatientRow> out;
    out.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        out.push_back({cell(r, "Hospital #"), cell(r, "Admission #"), cell(r, "Patient Name"),
                       cell(r, "admission date"), cell(r, "Billing Date")});
    return out;
}

bool KidneyPatientSearch::confirm(bool inPatient, const QString& hospNum, const QString& idNum,
                                  QString* roomClass) {
    Dravik::clsPatientSearch* search = modGlobals.gobjPatientSearch.get();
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
