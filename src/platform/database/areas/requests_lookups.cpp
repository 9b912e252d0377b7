// The look-ups every request form shares: a department (revenue) code by its
// code or name, and one exam of the section with its rates and fees.
#include "patients_search_shared.h"
#include "platform/database/ProcedureRegistry.h"

namespace orvan::db {
namespace {

const QString kSearchRevenue = QStringLiteral("CLINICAL_AREA.spOrvan_SearchRevenue");

// Departments this section charges to (ZQActive), found by mode:
//   '1' the code exactly: RevenueID, Revenue, WithItems, SearchInventory,
//       LocationID, InvCode;
//   '2' how many codes or names begin with the text: recCount;
//   '0' the picker's list of those: name first, code second, their names
//       heading the picker's columns (quoted, so that they read alike on
//       every backend).
Recordset searchRevenue(Connection& c, const QVariantList& a) {
    const QString mode = textArg(a, 0, kSearchRevenue, 1).trimmed();
    const QString text = textArg(a, 1, kSearchRevenue);
    if (mode == QLatin1String("1"))
        return c.query(QStringLiteral("SELECT RevenueID, Revenue, WithItems, SearchInventory, LocationID, InvCode "
                                      "FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = ? AND ZQActive = 'Y'"),
                       {text});
    const QString like = patients_search::likePrefix(text.toUpper());
    const QString where = QStringLiteral(" FROM BUILD_FILE.tbCoRevenueCode WHERE ZQActive = 'Y' AND "
                                         "(UPPER(RevenueID) LIKE ? ESCAPE '\\' OR UPPER(Revenue) LIKE ? ESCAPE '\\')");
    if (mode == QLatin1String("2"))
        return c.query(QStringLiteral("SELECT COUNT(*) AS recCount") + where, {like, like});
    if (mode == QLatin1String("0"))
        return c.query(QStringLiteral("SELECT Revenue AS \"Revenue\", RevenueID AS \"RevenueID\"") + where +
                           QStringLiteral(" ORDER BY Revenue, RevenueID"),
                       {like, like});
    throw DbError(QStringLiteral("%1: unknown mode \"%2\".").arg(kSearchRevenue, mode));
}

// One exam of the exam master by its code.
Recordset loadExamEntry(Connection& c, const QVariantList& a) {
    return c.query(QStringLiteral("SELECT VekExamID AS ExamID, VekExam AS Exam, RateA, RateB, RateC, RateD, RateE, Status, "
                                  "Classification, ProfFeeA, ProfFeeB, ProfFeeC, ProfFeeD, ProfFeeE, WithPF "
                                  "FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"),
                   {textArg(a, 0, QStringLiteral("CLINICAL_AREA.spOrvan_LoadExamEntry"))});
}

const bool procs = [] {
    ProcedureRegistry::add({kSearchRevenue,
                            {{QStringLiteral("@Mode"), QMetaType::QString, 1}, {QStringLiteral("@Code"), QMetaType::QString, 0}},
                            searchRevenue});
    ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spOrvan_LoadExamEntry"),
                            {{QStringLiteral("@ExamID"), QMetaType::QString, 0}}, loadExamEntry});
    return true;
}();

} // namespace
} // namespace orvan::db
