/*
 * Runs the billed-patient search procedure and keeps each returned record as a row, field by
 * field. It also answers, from the form of a number, which patient type and which table apply, and
 * whether the account still takes late charges.
 */
#include "receivables/BilledPatientSearch.h"

#include "core/Vb.h"
#include "platform/database/Connection.h"

namespace orvan::receivables {

const std::array<BilledPatientColumn, kBilledPatientColumns>& billedPatientColumns() {
    static const std::array<BilledPatientColumn, kBilledPatientColumns> columns = {{
        {"", 200},
        {"Hosp. #", 1200},
        {"Adm. #", 1400},
        {"Last Name", 2000},
        {"First Name", 2000},
        {"Middle Name", 1300},
        {"Room #", 1500},
        {"Adm. Date", 2400},
        {"Dcr. Date", 0},
        {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0},
    }};
    return columns;
}

std::vector<BilledPatientRow> SearchBilledPatients(db::Connection& c, const QString& searchText) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("RADIOLOGY.spGlobal_BilledPatients"), {searchText});
    std::vector<BilledPatientRow> rows;
    // Reserving by the record count avoids regrowing the vector while the rows are copied.
    rows.reserve(size_t(rs.recordCount()));
    for (const auto& r : rs.rows())
        rows.push_back({r});
    return rows;
}

QString patientTypeOf(const QString& number) {
    // The test is case-sensitive and looks only at the last character: "1234B" gives "O", while
    // "1234b" and "1234" give "I".
    return number.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");
}

AccountTable accountTableOf(const QString& number) {
    return Vb::IsNumeric(number) ? AccountTable::Admissions : AccountTable::Visits;
}

LateChargeAccount CheckLateChargeAccount(db::Connection& c, const QString& number) {
    // For example, "5678" is numeric and reads tbPatient, while "5678B" reads tbOutPatient.
    const QString sql = accountTableOf(number) == AccountTable::Admissions
        ? QStringLiteral("SELECT LateCharges FROM PATIENT_DATA.tbPatient WHERE IdNum = ?")
        : QStringLiteral("SELECT LateCharges FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?");
    const db::Recordset rs = c.query(sql, {number});
    if (rs.isEmpty())
        return LateChargeAccount::NotFound;
    const QVariant flag = rs.value(0, QStringLiteral("LateCharges"));
    // A null flag is settled here, before rs.flag reads it, so an unset LateCharges leaves the
    // account open.
    if (flag.isNull())
        return LateChargeAccount::Open;
    return rs.flag(0, QStringLiteral("LateCharges")) ? LateChargeAccount::Open : LateChargeAccount::Closed;
}

} // namespace orvan::receivables
