/*
 * Account tests and doctor look-ups for a picked patient, each made with one query or procedure
 * call on the connection given to the constructor. Each is keyed by the trimmed IdNum and reads
 * only the first row. The refusal methods return the message for the caller to show, or nothing.
 */
#include "supplies/RequestPatients.h"

#include "platform/database/Connection.h"

namespace orvan::supplies {

using db::Recordset;

namespace {
// A flag column: nothing for a Null.
std::optional<int> flagOf(const Recordset& rs, const QString& column) {
    // Only the first row is read; a non-null value that is not a number converts to 0.
    const QVariant v = rs.value(0, column);
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}
} // namespace

std::optional<QString> RequestPatients::outPatientRefusal(const QString& IdNum) const {
    const Recordset rs = m_c.query(QStringLiteral("SELECT AskCashbasis FROM PATIENT_DATA.tbPatient2 WHERE IdNum = ?"),
                                   {IdNum.trimmed()});
    // With no patient row, nothing is refused. Otherwise any flag except 0 refuses; for example, 2
    // refuses and Null refuses through value_or(1).
    if (!rs.isEmpty() && flagOf(rs, QStringLiteral("AskCashbasis")).value_or(1) != 0)
        return QStringLiteral("Cannot post charges because the patient's account has been made under cash basis. ");
    return std::nullopt;
}

std::optional<QString> RequestPatients::confinedRefusal(const QString& IdNum, bool closedAccount) const {
    const Recordset rs = m_c.query(QStringLiteral("SELECT Askcashbasis, okeyvek FROM PATIENT_DATA.tbPatient2 WHERE IdNum = ?"),
                                   {IdNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    // Unlike the out-patient test, only exactly 1 means cash basis here, so a Null or a 2 goes on
    // to the closed-account test.
    if (flagOf(rs, QStringLiteral("Askcashbasis")) == 1)
        return QStringLiteral("Patient's account has been placed under cash basis.");
    if (!closedAccount)
        return std::nullopt;
    // okeyvek 1 lets the section charge the account, as it does in every
    // other window: only 0 reads as closed.
    if (flagOf(rs, QStringLiteral("okeyvek")) == 0)
        return QStringLiteral("Patient's account has already been closed.");
    return std::nullopt;
}

bool RequestPatients::registrationActive(const QString& IdNum) const {
    const Recordset rs = m_c.query(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
                                   {IdNum.trimmed()});
    // A visit with no row is not active. The status is trimmed first, so " R " reads as "R" and
    // gives false.
    return !rs.isEmpty() && rs.text(0, QStringLiteral("OPDStatus")).trimmed() != QLatin1String("R");
}

QString RequestPatients::outPatientDoctor(const QString& IdNum) const {
    // The doctor comes from the procedure's first row; when the procedure returns no rows, the
    // result is an empty string.
    const Recordset rs = m_c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchoutpatient"), {IdNum.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("doctorid1")).trimmed();
}

QString RequestPatients::admissionDoctor(const QString& IdNum) const {
    const Recordset rs = m_c.query(QStringLiteral("SELECT AttendingDr1 FROM PATIENT_DATA.tbPatient WHERE IdNum = ?"),
                                   {IdNum.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("AttendingDr1")).trimmed();
}

} // namespace orvan::supplies
