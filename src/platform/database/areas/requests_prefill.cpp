// What the request form fills its grid from: a ward nurse's request and the
// section's items of a paid cash assessment.  A receipt the request form
// charged is marked used on its own rows, so no later prefill or cash link
// offers it again.
#include "cash_shared.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

namespace orvan::db {
namespace {

const bool cashUsed = Schema::addStep({QStringLiteral("cash"), 2, QStringLiteral(R"(
ALTER TABLE BILLING.tbCashAssessment ADD COLUMN OrvanUsed VARCHAR(20);
CREATE INDEX IF NOT EXISTS ixCashAssessmentReceipt ON BILLING.tbCashAssessment (ORNumber, RevenueID);
)")});

// The nurse's pending rows of the request, in entry order, each with its
// request type (ROUTINE when the ward gave none; the order code is another
// thing).  The station file keeps no amount and no doctor: the log-book row
// of the same request number gives both (its amount is the unit price).
// The wards store their keys padded or not, each file its own way: every key
// is compared trimmed, as the marks compare them, so the row the charge will
// mark is the row offered here, with its amount and doctor.
// A row is named by the exam list only when it is the section's: another
// department's item of an exam's code keeps the nurse's description.
Recordset nurseRequestExams(Connection& c, const QVariantList& a) {
    const QString proc = QStringLiteral("sp_orvancommsearchexam");
    // The reference is compared trimmed, as the inbox shows it padded or not.
    // Without a reference: every pending request of the visit, but at site
    // "KWE" not another doctor's order ("00"): only Recognize handles those there.
    const QString ref = textArg(a, 1, proc).trimmed();
    const bool otherDoctorsApart =
        ref.isEmpty() &&
        c.scalar(QStringLiteral("SELECT ClientName FROM PATIENT_DATA.tbHospitalInfo LIMIT 1")).toString().trimmed() ==
            QLatin1String("KWE");
    return c.query(QStringLiteral(
                       "SELECT COALESCE(l.DoctorID, '') AS DoctorID, "
                       "COALESCE(TRIM(d.LastName || ', ' || d.FirstName), '') AS DoctorName, n.RevenueID, n.ItemID, "
                       "COALESCE(x.VekExam, n.Description) AS Exam, COALESCE(NULLIF(TRIM(n.RequestType), ''), 'ROUTINE') AS Type, "
                       "COALESCE(n.Quantity, 1) AS Quantity, COALESCE(l.Amount, 0) AS Amount, n.RequestNum AS Requestnum "
                       "FROM STATION.tbNurseCommunicationFile n "
                       "LEFT JOIN STATION.tbNurseLogBook l ON TRIM(l.RequestNum) = TRIM(n.RequestNum) AND TRIM(l.IdNum) = TRIM(n.IdNum) "
                       "AND TRIM(l.ItemID) = TRIM(n.ItemID) "
                       "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = l.DoctorID "
                       "LEFT JOIN BUILD_FILE.tbCoVekExam x ON x.VekExamID = n.ItemID AND COALESCE(n.RevenueID, 'ZQ') = 'ZQ' "
                       "WHERE TRIM(n.IdNum) = ? AND (COALESCE(CAST(? AS VARCHAR(20)), '') = '' OR TRIM(n.RefNum) = ?) AND COALESCE(n.RecordStatus, '') = '' "
                       "AND (? = 0 OR COALESCE(n.OrderCode, '') <> '00') ORDER BY n.CommID"),
                   {textArg(a, 0, proc).trimmed(), ref, ref, otherDoctorsApart ? 1 : 0});
}

// The section's paid, unused items of a receipt, each with its line (the
// save claims the item by it).
Recordset cashExams(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT a.ItemID, COALESCE(x.VekExam, a.ItemID) AS Exam, a.Quantity, a.Amount, a.AssessLine "
                                  "FROM BILLING.tbCashAssessment a LEFT JOIN BUILD_FILE.tbCoVekExam x ON x.VekExamID = a.ItemID "
                                  "WHERE a.ORNumber = ? AND ") + cash_items::openItem() + QStringLiteral(" ORDER BY a.AssessLine"),
                   {textArg(a, 0, QStringLiteral("sp_orvangetcashexam")).trimmed()});
}

const bool procs = [] {
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvancommsearchexam"),
                            {{QStringLiteral("@IdNum"), QMetaType::QString, 20}, {QStringLiteral("@RefNum"), QMetaType::QString, 20, QString()}},
                            nurseRequestExams});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.sp_orvangetcashexam"), {{QStringLiteral("@ORNumber"), QMetaType::QString, 20}},
                            cashExams});
    return true;
}();

} // namespace
} // namespace orvan::db
