#pragma once
// What makes a paid cash item open, shared by every procedure that offers one
// (the cash link's lists, the request form's receipt prefill): a row of the
// section's department that the cashier has paid under a receipt, not yet
// linked to a request nor used through a request form's cash mode.
#include <QString>

namespace orvan::db::cash_items {

// A condition over BILLING.tbCashAssessment under the alias `a`.
inline QString openItem() {
    return QStringLiteral("a.RevenueID = 'ZQ' AND a.Status = 'P' AND COALESCE(a.ORNumber, '') <> '' AND a.OrvanUsed IS NULL");
}

// The open items, one row per item in receipt order, with their description
// (the stored one, else the exam's name, else the code): the statement of
// CLINICAL_AREA.spOrvan_CashLink, which its benchmark sends straight to the
// driver.  Only the columns the two lists show.  `condition` narrows them
// (spOrvan_ListOutExams: one receipt).
inline QString openItemsSql(const QString& condition = {}) {
    return QStringLiteral("SELECT a.ORNumber, a.PatientName, a.ItemID, "
                          "COALESCE(a.Description, x.VekExam, a.ItemID) AS Description, a.Quantity, a.Amount, a.HospNum "
                          "FROM BILLING.tbCashAssessment a LEFT JOIN BUILD_FILE.tbCoVekExam x ON x.VekExamID = a.ItemID "
                          "WHERE ") +
           (condition.isEmpty() ? QString() : condition + QStringLiteral(" AND ")) + openItem() +
           QStringLiteral(" ORDER BY a.ORNumber, a.AssessLine");
}

// The mark of an item turned into a request through the cash link.
inline QString linkedMark() { return QStringLiteral("LINKED"); }

} // namespace orvan::db::cash_items
