// The section's transactions of one site's transaction list: paid cash
// assessments by receipt number and charged out-patient requests by charge
// slip, one row per transaction, for the request form it prints.
#include "patients_search_shared.h"
#include "request_transactions_shared.h"
#include "platform/Money.h"
#include "platform/database/ProcedureRegistry.h"

namespace orvan::db {
namespace {

const QString kProc = QStringLiteral("CLINICAL_AREA.spOrvan_RequestTransaction");

// Result columns, in the order the list shows them after its picture column:
// kind, hospital number (grid column 2), date, name, items, first exam,
// department, amount, transaction number (grid column 9), printed mark
// (grid column 10).
const QString kCashColumns = QStringLiteral(
    "SELECT 'CASH' AS \"Kind\", a.HospNum AS \"HospNum\", MIN(a.TransDate) AS \"TransDate\", MIN(a.PatientName) AS \"PatientName\", "
    "COUNT(*) AS \"Items\", MIN(a.ItemID) AS \"Exam\", MIN(a.RevenueID) AS \"RevenueID\", SUM(a.Amount) AS \"Amount\", "
    "a.ORNumber AS \"TransNum\", MAX(COALESCE(a.Printed, '')) AS \"Printed\" "
    "FROM BILLING.tbCashAssessment a WHERE a.RevenueID = ? AND a.Status = 'P' AND a.ORNumber IS NOT NULL AND ");
const QString kRequestColumns = QStringLiteral(
    "SELECT 'OPD' AS \"Kind\", m.HospNum AS \"HospNum\", MIN(m.TransDate) AS \"TransDate\", "
    "MIN(TRIM(COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '') || ' ' || COALESCE(p.MiddleName, ''))) AS \"PatientName\", "
    "COUNT(*) AS \"Items\", MIN(m.ItemID) AS \"Exam\", MIN(m.RevenueID) AS \"RevenueID\", SUM(m.Amount) AS \"Amount\", "
    "m.RefNum AS \"TransNum\", MAX(COALESCE(m.Printed, '')) AS \"Printed\" "
    "FROM CLINICAL_AREA.tbOrvanMaster m LEFT JOIN PATIENT_DATA.tbMaster p ON p.HospNum = m.HospNum "
    "WHERE m.RevenueID = ? AND m.PatientType = 'O' AND m.RequestStatus IN ('X', 'W') AND m.RefNum NOT LIKE 'OR%' AND ");

// A transaction's amount is a sum: on SQLite a sum of doubles
// (0.1 + 0.2 + 0.3 gives 0.6000000000000001), so each comes back as the exact
// Money it stands for.
Recordset withExactAmounts(const Recordset& rs) {
    const int amount = rs.fieldIndex(QStringLiteral("Amount"));
    QVector<QVector<QVariant>> rows = rs.rows();
    for (auto& row : rows)
        row[amount] = QVariant::fromValue(Money::fromVariant(row[amount]));
    return Recordset(rs.fieldNames(), std::move(rows));
}

Recordset requestTransactions(Connection& c, const QVariantList& a) {
    const patients_search::Statement s =
        request_transactions::search(c, textArg(a, 0, kProc, 10).trimmed(), textArg(a, 1, kProc, 100).trimmed());
    return withExactAmounts(patients_search::withDateTimes(c.query(s.sql, s.values), {QStringLiteral("TransDate")}));
}

const bool procs = [] {
    ProcedureRegistry::add({kProc, {{QStringLiteral("@DeptID")}, {QStringLiteral("@SearchText")}}, requestTransactions});
    return true;
}();

} // namespace

// An empty text lists the server's current day; any other text the patients
// whose last name begins with it or whose hospital number it is.  Each
// branch is an index range (date, hospital number, name), so the list stays
// quick however many years of transactions the tables hold.
patients_search::Statement request_transactions::search(Connection& c, const QString& dept, const QString& text) {
    QString cashWhere, requestWhere;
    QVariantList cashArgs{dept}, requestArgs{dept};
    if (text.isEmpty()) {
        const QDateTime from(c.serverNow().date(), QTime(0, 0));
        cashWhere = QStringLiteral("a.TransDate >= ? AND a.TransDate < ?");
        requestWhere = QStringLiteral("m.TransDate >= ? AND m.TransDate < ?");
        cashArgs << from << from.addDays(1);
        requestArgs << from << from.addDays(1);
    } else {
        // A request's patients are found once, by last name or hospital
        // number, and their requests then by hospital number: the walk of
        // the bare join, where a union of request numbers sorted every hit
        // twice.  A walk-in has no master row, so a receipt also matches by
        // the name the cashier typed.
        const patients_search::Statement typed = patients_search::beginsWith(c.backend(), QStringLiteral("PatientName"), text);
        const patients_search::Statement last = patients_search::beginsWith(c.backend(), QStringLiteral("q.LastName"), text);
        cashWhere = QStringLiteral(
            "a.AssessLine IN (SELECT AssessLine FROM BILLING.tbCashAssessment WHERE HospNum = ? "
            "UNION SELECT AssessLine FROM BILLING.tbCashAssessment WHERE ") + typed.sql + QStringLiteral(
            " UNION SELECT x.AssessLine FROM PATIENT_DATA.tbMaster q JOIN BILLING.tbCashAssessment x ON x.HospNum = q.HospNum "
            "WHERE ") + last.sql + QStringLiteral(")");
        requestWhere = QStringLiteral("m.HospNum IN (SELECT q.HospNum FROM PATIENT_DATA.tbMaster q WHERE ") + last.sql +
                       QStringLiteral(" UNION ALL SELECT CAST(? AS VARCHAR(20)))");
        cashArgs << text << typed.values << last.values;
        requestArgs << last.values << text;
    }
    return {QStringLiteral("SELECT * FROM (") + kCashColumns + cashWhere + QStringLiteral(" GROUP BY a.ORNumber, a.HospNum UNION ALL ") +
                kRequestColumns + requestWhere +
                QStringLiteral(" GROUP BY m.RefNum, m.HospNum) t ORDER BY \"TransDate\", \"TransNum\""),
            cashArgs + requestArgs};
}

} // namespace orvan::db
