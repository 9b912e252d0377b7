/*
 * Reads and writes the precautions note on a patient's history row; the table comes from the
 * number, and the number is bound as a parameter.
 */
#include "requests/PatientPrecautions.h"

#include "platform/database/Connection.h"

namespace orvan::requests {

namespace {
QString table(const QString& idNum) {
    // Only a trailing capital B picks the visit table: "1234B" goes to tbOutpatientHistory, while
    // "1234" and "1234b" go to tbPatientHistory.
    return PatientPrecautions::isOutPatient(idNum) ? QStringLiteral("PATIENT_DATA.tbOutpatientHistory")
                                                   : QStringLiteral("PATIENT_DATA.tbPatientHistory");
}
} // namespace

QString PatientPrecautions::read(const QString& idNum) {
    const db::Recordset rs = m_c.query(QStringLiteral("SELECT Precautions FROM ") + table(idNum) + QStringLiteral(" WHERE IDNum = ?"),
                                       {idNum.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("Precautions"));
}

int PatientPrecautions::write(const QString& idNum, const QString& note) {
    // Returns the driver's changed-row count unchanged.
    return m_c.execute(QStringLiteral("UPDATE ") + table(idNum) + QStringLiteral(" SET Precautions = ? WHERE IDNum = ?"),
                       {note, idNum});
}

} // namespace orvan::requests
