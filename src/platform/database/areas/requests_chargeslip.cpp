// The charge-slip administration's procedures: the duplicate check of a new
// counter value, and the search of the section's requests by charge slip,
// hospital number or admission.
#include "patients_search_shared.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRegularExpression>

namespace orvan::db {
namespace {

const bool schema = Schema::add({QStringLiteral("requests_chargeslip"), 76, QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS ixOrvanMasterRefNumPrefix ON CLINICAL_AREA.tbOrvanMaster (RefNum PATTERN_OPS);
)"), {}});

const QString kVerify = QStringLiteral("LABORATORY.Verifiy_Chargeslip");

// The counter window sends "C" + number + "W".  The number is taken from it
// and looked for among the slips recorded, whatever letters follow it
// ("C123R", "C123ZQ", "C123W"), so a number already used under any suffix
// is refused.  A row per slip found.
Recordset verifyChargeSlip(Connection& c, const QVariantList& a) {
    const QString sent = textArg(a, 0, kVerify).trimmed();
    static const QRegularExpression shape(QStringLiteral("^C(\\d+)"));
    const auto m = shape.match(sent);
    if (!m.hasMatch())
        return Recordset({QStringLiteral("RefNum")}, {});
    const QString prefix = QLatin1Char('C') + m.captured(1);
    const Recordset rs = c.query(QStringLiteral("SELECT DISTINCT RefNum FROM CLINICAL_AREA.tbOrvanMaster "
                                                "WHERE RefNum LIKE ? ESCAPE '\\'"),
                                 {patients_search::likePrefix(prefix)});
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString ref = rs.text(i, QStringLiteral("RefNum"));
        // C123 is no slip of the number 12, nor C1234ZQ of 123.
        if (ref.size() == prefix.size() || !ref.at(prefix.size()).isDigit())
            rows.push_back({ref});
    }
    return Recordset({QStringLiteral("RefNum")}, std::move(rows));
}

const QString kSearch = QStringLiteral("CLINICAL_AREA.spOrvan_RequestTransaction_chargeslip");

// The department's requests whose charge slip begins with the text, or whose
// hospital number or admission is the text, newest first.  Fields in the
// order the search window shows them: request number, hospital number,
// admission, name, item, description, status, charge slip (a receipt
// "OR..." for a cash-basis request), date, amount.  The names head the
// window's columns: quoted, so that they read alike on every backend.  The
// item is named by the department it was charged under (fn_GetItemName), one
// row per request, whatever other masters share its code.
Recordset requestTransactions(Connection& c, const QVariantList& a) {
    const QString dept = textArg(a, 0, kSearch, 10).trimmed();
    const QString text = textArg(a, 1, kSearch).trimmed();
    if (text.isEmpty())
        return Recordset({QStringLiteral("RequestNum")}, {});
    const QString cols = QStringLiteral(
        "SELECT m.RequestNum AS \"RequestNum\", m.HospNum AS \"HospNum\", m.IdNum AS \"IdNum\", "
        "TRIM(COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '') || ' ' || COALESCE(p.MiddleName, '')) "
        "AS \"PatientName\", m.ItemID AS \"ItemID\", "
        "fn_GetItemName(m.RevenueID, m.ItemID) AS \"Description\", "
        "m.RequestStatus AS \"RequestStatus\", m.RefNum AS \"RefNum\", m.TransDate AS \"TransDate\", "
        "m.Amount AS \"Amount\" FROM CLINICAL_AREA.tbOrvanMaster m "
        "LEFT JOIN PATIENT_DATA.vwPatientName p ON p.HospNum = m.HospNum WHERE m.RevenueID = ? AND ");
    // Three index ranges, each bounded, rather than one OR that walks the table.
    const QString sql = QStringLiteral("SELECT * FROM (") + cols + QStringLiteral("m.RefNum LIKE ? ESCAPE '\\' UNION ") + cols +
                        QStringLiteral("m.HospNum = ? UNION ") + cols + QStringLiteral("m.IdNum = ?) t "
                        "ORDER BY t.\"TransDate\" DESC, t.\"RequestNum\" DESC LIMIT 500");
    return patients_search::withDateTimes(
        c.query(sql, {dept, patients_search::likePrefix(text), dept, text, dept, text}), {QStringLiteral("TransDate")});
}

const bool procs = [] {
    ProcedureRegistry::add({kVerify, {{QStringLiteral("@ChargeSlip"), QMetaType::QString, 0}}, verifyChargeSlip});
    ProcedureRegistry::add({kSearch,
                            {{QStringLiteral("@RevenueID"), QMetaType::QString, 10}, {QStringLiteral("@Search"), QMetaType::QString, 0}},
                            requestTransactions});
    return true;
}();

} // namespace
} // namespace orvan::db
