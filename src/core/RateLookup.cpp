/*
 * Answers pricing questions about a patient, room, account or drug by running one query or stored
 * procedure on the connection held in m_c and reading only the first row of the result. An empty
 * result is taken as the negative case (false, empty text, zero or default money), and nothing
 * here catches a database error. rateClass combines the patient-type procedure with
 * roomClassification. The anyRow helper serves the checks that only ask whether a procedure
 * returned anything. The class keeps no state but the connection reference, so the calls may be
 * made in any order.
 */
#include "core/RateLookup.h"

#include "platform/database/Connection.h"

using orvan::db::Recordset;

namespace orvan::core {

// True when the procedure, called with the one value, returns at least one row; the row's contents
// are never read.
bool RateLookup::anyRow(const QString& procedure, const QString& value) const {
    return !m_c.callProcedure(procedure, {value}).isEmpty();
}

bool RateLookup::isSpecialAdmission(const QString& IdNum) const {
    const Recordset rs = m_c.query(QStringLiteral("SELECT COALESCE(AdmissionTypeID, '') AS isSpecial "
                                                  "FROM PATIENT_DATA.tbPatient2 WHERE IdNum = ?"),
                                   {IdNum});
    // The text is trimmed before the comparison, so a padded " 9" still counts; COALESCE turns a
    // null type into '', which gives false.
    return !rs.isEmpty() && rs.text(0, QStringLiteral("isSpecial")).trimmed() == QLatin1String("9");
}

QString RateLookup::roomClassification(const QString& room) const {
    // The room is trimmed before the call, and only the first row's RoomClassID is read.
    const Recordset rs = m_c.callProcedure(QStringLiteral("STATION.sp_Nurse_Get_RoomClassification"), {room.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("RoomClassID"));
}

// Reads the room file directly and passes roomID untrimmed, so a padded ID finds no row and gives
// "".
QString RateLookup::roomClassID(const QString& roomID) const {
    const Recordset rs = m_c.query(QStringLiteral("SELECT RoomID, RoomClassID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"),
                                   {roomID});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("RoomClassID"));
}

QString RateLookup::rateClass(const QString& IdNum, const QString& patientType, const QString& room) const {
    const Recordset rs = m_c.callProcedure(QStringLiteral("STATION.sp_Nurse_Get_PatientType"),
                                           {IdNum.trimmed(), patientType.trimmed()});
    // Without a patient-type row the class is "A" and the room is never consulted.
    if (rs.isEmpty())
        return QStringLiteral("A");
    const QString special = rs.text(0, QStringLiteral("isSpecial")).trimmed();
    bool numeric = false;
    // isSpecial is parsed as a number so that "0", " 0" and "0.0" all match the numeric tests;
    // text that is no number skips both numeric tests.
    const double n = special.toDouble(&numeric);
    if (numeric && n == 0)
        return patientType.trimmed() == QLatin1String("O") ? QStringLiteral("A") : roomClassification(room);
    // "1" and "1.0" give "F" through the number, "9" through the text; "9.0" parses to 9, fails
    // both tests and falls through to the room's class.
    if ((numeric && n == 1) || special == QLatin1String("9"))
        return QStringLiteral("F");
    // Any other value, such as "2" or non-numeric text, prices by the room, which can be "" for an
    // unknown room.
    return roomClassification(room);
}

bool RateLookup::isOutPatientPlanCI(const QString& IdNum) const {
    const Recordset rs = m_c.query(QStringLiteral("SELECT HosPlan FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"), {IdNum});
    if (rs.isEmpty())
        return false;
    const QString plan = rs.text(0, QStringLiteral("HosPlan")).trimmed();
    // Only the single letters "C" or "I", after trimming, count; lower case does not.
    return plan == QLatin1String("C") || plan == QLatin1String("I");
}

bool RateLookup::isHMO(const QString& IdNum) const {
    // Only an exact, untrimmed "Y" from the server function counts as HMO.
    const Recordset rs = m_c.query(QStringLiteral("SELECT fn_IsHMO(?) AS IsHmo"), {IdNum.trimmed()});
    return !rs.isEmpty() && rs.text(0, QStringLiteral("IsHmo")) == QLatin1String("Y");
}

RateLookup::AccountMarkup RateLookup::accountMarkup(const QString& IdNum) const {
    // Source 1 tags the in-patient half and Source 2 the out-patient half, so ORDER BY Source puts
    // a current admission ahead of a current visit in row 0. Both halves skip rows with DcrDate
    // set. The LEFT JOIN keeps an account that has no company row, and its mark-up reads as 0.
    // IdNum is bound once for each placeholder.
    const Recordset rs = m_c.query(QStringLiteral(
        "SELECT A.IdNum, A.AccountNum, COALESCE(B.MarkupIn, 0) AS Mark, 1 AS Source "
        "FROM PATIENT_DATA.tbPatient A LEFT JOIN BUILD_FILE.tbCoCompany B ON A.AccountNum = B.AccountNum "
        "WHERE A.IdNum = ? AND A.DcrDate IS NULL "
        "UNION ALL "
        "SELECT A.IdNum, A.AccountNum, COALESCE(B.MarkupOut, 0) AS Mark, 2 AS Source "
        "FROM PATIENT_DATA.tbOutPatient A LEFT JOIN BUILD_FILE.tbCoCompany B ON A.AccountNum = B.AccountNum "
        "WHERE A.IdNum = ? AND A.DcrDate IS NULL "
        "ORDER BY Source"),
        {IdNum, IdNum});
    // With no current admission or visit, a default AccountMarkup is returned.
    if (rs.isEmpty())
        return {};
    return {rs.text(0, QStringLiteral("AccountNum")), Money::fromVariant(rs.value(0, QStringLiteral("Mark")))};
}

bool RateLookup::isPNF(const QString& drugCode) const {
    return anyRow(QStringLiteral("STATION.CheckIfPNF"), drugCode);
}

bool RateLookup::isValidPHIC(const QString& IdNum) const {
    return anyRow(QStringLiteral("STATION.CheckIfValidPHICPatient"), IdNum);
}

// The drug code is trimmed here, while isPNF passes its code as given.
bool RateLookup::isHemodialysisClassification(const QString& drugCode) const {
    return anyRow(QStringLiteral("HEMODIALYSIS.CheckClassificationType"), drugCode.trimmed());
}

bool RateLookup::isFixedRateRevenue(const QString& otherRevenueID) const {
    const Recordset rs = m_c.query(QStringLiteral("SELECT FixRate FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = ?"),
                                   {otherRevenueID});
    return !rs.isEmpty() && rs.text(0, QStringLiteral("Fixrate")) == QLatin1String("Y");
}

Money RateLookup::laserProfFee(const QString& revenueID, const QString& laserExamID, const QString& rateClass) const {
    // A department other than exactly "LR" returns zero money without touching the database.
    if (revenueID != QLatin1String("LR"))
        return {};
    // All columns are fetched because the fee column is only chosen afterwards, from the rate
    // class.
    const Recordset rs = m_c.query(QStringLiteral("SELECT * FROM BUILD_FILE.tbCoLaserExam WHERE OLExamID = ?"), {laserExamID});
    if (rs.isEmpty())
        return {};
    static const QStringList classes = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D"), QStringLiteral("E")};
    // For example, class "C" reads ProfFeeC, while "F", "" or lower-case "c" read ProfFeeA, since
    // the list match is case-sensitive.
    const QString column = QStringLiteral("ProfFee") + (classes.contains(rateClass) ? rateClass : QStringLiteral("A"));
    return Money::fromVariant(rs.value(0, column)).roundedToCents();
}

} // namespace orvan::core
