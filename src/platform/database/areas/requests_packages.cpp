// The package charges other departments send the section: log-book rows
// with a package id, listed until their package charge slip is printed.
#include "platform/database/ProcedureRegistry.h"

namespace orvan::db {
namespace {

// The department's charged package rows not printed yet, in the fourteen
// fields the package window reads by position: (key), hospital number,
// admission, name, exam, item, quantity, request date, amount, status,
// charge slip, department, request number, package.  The names head the
// window's columns: quoted, so that they read alike on every backend.
Recordset packageList(Connection& c, const QVariantList& a) {
    const QString dept = textArg(a, 0, QStringLiteral("CLINICAL_AREA.sp_Get_Package_List"), 10).trimmed();
    const Recordset rs = c.query(QStringLiteral(
        "SELECT l.LogBookID AS \"LogBookID\", l.HospNum AS \"HospNum\", l.IdNum AS \"IdNum\", "
        "TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) "
        "AS \"PatientName\", l.Description AS \"Description\", l.ItemID AS \"ItemID\", l.Quantity AS \"Quantity\", "
        "l.RequestDate AS \"RequestDate\", l.Amount AS \"Amount\", l.RecordStatus AS \"RecordStatus\", "
        "l.ReferenceNum AS \"ReferenceNum\", l.RevenueID AS \"RevenueID\", l.RequestNum AS \"RequestNum\", "
        "l.Packageid AS \"Packageid\" FROM STATION.tbNurseLogBook l "
        "LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = l.HospNum "
        "WHERE l.RevenueID = ? AND l.RecordStatus = 'X' AND l.RequestPrintDate IS NULL AND l.Packageid > '' "
        "ORDER BY l.RequestDate, l.LogBookID"),
        {dept});
    // Dates as date values on both backends.
    QVector<QVector<QVariant>> rows = rs.rows();
    const int at = rs.fieldIndex(QStringLiteral("RequestDate"));
    for (auto& row : rows)
        if (!row[at].isNull())
            row[at] = Recordset::toDateTime(row[at]);
    return Recordset(rs.fieldNames(), std::move(rows));
}

const bool procs = ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_Get_Package_List"),
                                           {{QStringLiteral("@RevenueID"), QMetaType::QString, 10}}, packageList});

} // namespace
} // namespace orvan::db
