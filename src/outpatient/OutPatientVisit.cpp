/*
 * Answers each question about a visit with one parameterized query or procedure call on the shared
 * connection. An empty result gives false or nothing.
 */
#include "outpatient/OutPatientVisit.h"

#include "platform/database/Connection.h"

namespace orvan::outpatient {

bool OutPatientVisit::isTolvanePatient(const QString& IdNum) {
    const db::Recordset rs = m_cn.query(
        QStringLiteral("SELECT COALESCE(Tolvane, 0) AS Tolvane FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"), {IdNum});
    // COALESCE turns a missing flag into 0, so a NULL reads as not affiliated.
    return !rs.isEmpty() && rs.flag(0, QStringLiteral("Tolvane"));
}

bool OutPatientVisit::GetCompanyPrice(const QString& IdNum) {
    const db::Recordset rs = m_cn.query(QStringLiteral("SELECT COALESCE(HospNum, '') AS HospNum, COALESCE(AccountNum, '') AS AccountNum "
                                                       "FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
                                        {IdNum});
    // A HospNum of "H1" with an empty AccountNum gives true. Both NULL become '' and compare
    // equal, which gives false.
    return !rs.isEmpty() && rs.text(0, QStringLiteral("AccountNum")) != rs.text(0, QStringLiteral("HospNum"));
}

std::optional<Money> OutPatientVisit::companyPrice(const QString& itemId, const QString& location) {
    const db::Recordset rs = m_cn.callProcedure(QStringLiteral("INVENTORY.sp_Get_CompanyPrice"), {itemId, location});
    if (rs.isEmpty())
        return std::nullopt;
    // Only the first row's CompanyPrice is read.
    return Money::fromVariant(rs.value(0, QStringLiteral("CompanyPrice")));
}

} // namespace orvan::outpatient
