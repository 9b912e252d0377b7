// The charge slips of a patient, for re-printing: the listing of the
// patient's charged requests, and the lines of one slip by its number.  The
// print table itself and its filling procedure belong to the report area.
#include "patients_search_shared.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

// The item's name as the reports give it (fn_GetItemName): by the
// department it was charged under, so that equipment whose code is also an
// exam's prints as the equipment, as the slip first printed it.
const QString kDescription = QStringLiteral("fn_GetItemName(m.RevenueID, m.ItemID)");
const QString kFrom = QStringLiteral(" FROM CLINICAL_AREA.tbOrvanMaster m ");

// One row per charged line of the admission or visit, oldest first.  Column 1
// is the charge slip's number, column 5 the amount.  Revoked lines and lines
// paid by official receipt (no slip was made for them) are left out.  The
// names head the re-printing list: quoted, so that they read alike on every
// backend.
Recordset chargeSlips(Connection& c, const QVariantList& a) {
    const QString id = arg(a, 0).toString().trimmed();
    const Recordset rs = c.query(
        QStringLiteral("SELECT m.TransDate AS \"TransDate\", m.RefNum AS \"RefNum\", m.ItemID AS \"ItemID\", ") +
            kDescription +
            QStringLiteral(" AS \"Description\", m.Quantity AS \"Quantity\", m.Amount AS \"Amount\"") + kFrom +
            QStringLiteral("WHERE m.IdNum = ? AND COALESCE(m.RequestStatus, '') <> 'R' "
                           "AND m.RefNum IS NOT NULL AND m.RefNum NOT LIKE 'OR%' "
                           "ORDER BY m.TransDate, m.RefNum, m.RequestNum"),
        {id});
    return patients_search::withDateTimes(rs, {QStringLiteral("TransDate")});
}

// The lines of one charge slip, in the order they were charged.
Recordset chargeSlipByRefNum(Connection& c, const QVariantList& a) {
    const QString ref = arg(a, 0).toString().trimmed();
    return c.query(QStringLiteral("SELECT m.ItemID AS code, ") + kDescription +
                       QStringLiteral(" AS Examination, m.Quantity, m.Amount, "
                                      "CASE WHEN m.Stat = 'Y' THEN 'STAT' ELSE '' END AS Remarks, "
                                      "m.RefNum AS \"charge slip no.\"") +
                       kFrom +
                       QStringLiteral("WHERE m.RefNum = ? AND COALESCE(m.RequestStatus, '') <> 'R' "
                                      "ORDER BY m.TransDate, m.RequestNum"),
                   {ref});
}

const bool procs = [] {
    // The out-patient form spells the listing's name differently; it is one procedure.
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvan_getchargeslip"), {{QStringLiteral("@IdNum")}}, chargeSlips});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvan_getchargeslipbyrefnum"), {{QStringLiteral("@RefNum")}},
                            chargeSlipByRefNum});
    return true;
}();

const bool schema = Schema::add({QStringLiteral("ledger_reprint"), 70, QStringLiteral(R"(
CREATE INDEX IF NOT EXISTS ixOrvanMasterRefNum ON CLINICAL_AREA.tbOrvanMaster (RefNum);
)"), {}});

} // namespace
} // namespace orvan::db
