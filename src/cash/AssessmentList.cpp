/*
 * Runs the assessment list's database work: two procedure searches whose rows become
 * AssessmentListing values, the listed status, the revoke check, the re-print slip and the
 * payment. Revoke, re-print and payment each open a db::Transaction on the caller's connection and
 * commit only as their last step, so a throw or early return before then commits nothing.
 */
#include "cash/AssessmentList.h"

#include "platform/Money.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

namespace orvan::cash {

namespace {

// Fields are taken by position 0 to 7 in AssessmentListing's order; a result with rows but fewer
// than eight fields throws, while an empty one gives an empty list whatever its field count.
std::vector<AssessmentListing> listings(const db::Recordset& rs) {
    std::vector<AssessmentListing> out;
    if (rs.fieldCount() < 8 && !rs.isEmpty())
        throw db::DbError(QStringLiteral("No column %1").arg(rs.fieldCount()));
    out.reserve(rs.recordCount());
    for (const QVector<QVariant>& row : rs.rows())
        out.push_back({row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString(),
                       row[5].toString(), row[6].toString(), row[7].toString()});
    return out;
}

std::vector<AssessmentListing> search(db::Connection& c, const QString& proc, const QString& text, QDate start, QDate end) {
    // The search text goes unchanged as the first argument, and both days go as midnight of that
    // day; how the end day is bounded is the procedure's own.
    return listings(c.callProcedure(proc, {text, QDateTime(start, QTime(0, 0)), QDateTime(end, QTime(0, 0))}));
}

void audit(db::Connection& c, const QString& employee, const QString& remark) {
    // Every audit line carries the fixed code ZQ with the employee and remark, inside whatever
    // transaction the caller holds.
    c.callProcedure(QStringLiteral("CLINICAL_AREA.spSaveUserLogs"), {QStringLiteral("ZQ"), employee, remark});
}

} // namespace

std::vector<AssessmentListing> searchAssessments(db::Connection& c, const QString& text, QDate start, QDate end) {
    return search(c, QStringLiteral("CLINICAL_AREA.sp_OrvanAssessment"), text, start, end);
}

std::vector<AssessmentListing> searchAssessmentsByName(db::Connection& c, const QString& text, QDate start, QDate end) {
    return search(c, QStringLiteral("CLINICAL_AREA.sp_OrvanAssessmentByName"), text, start, end);
}

QString listedStatus(const QString& status) {
    // Any status containing OR, such as a receipt number, lists as PAID; every other status lists
    // unchanged.
    return status.contains(QLatin1String("OR")) ? QStringLiteral("PAID") : status;
}

RevokeOutcome revokeAssessment(db::Connection& c, const QString& number, const QString& employee) {
    db::Transaction tx(c);
    const db::Recordset rs = c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanAssessmentByAssessnum"), {number});
    // Only the first field of the first row is read as the status; no row gives an empty status,
    // which returns AlreadyRevoked, as any status other than PAID or UNPAID does, before the audit
    // line.
    const QString before = rs.isEmpty() ? QString() : rs.at(0, 0).toString();
    if (before == QLatin1String("PAID"))
        return RevokeOutcome::Paid;
    if (before != QLatin1String("UNPAID"))
        return RevokeOutcome::AlreadyRevoked;
    audit(c, employee, QStringLiteral("Cancel Assessment : ") + number + QLatin1Char(';'));
    tx.commit();
    return RevokeOutcome::Revoked;
}

QString reprintUnitPrice(double quantity, bool hasQuantity, const QString& amount) {
    if (!hasQuantity || quantity == 0)
        return QString();
    const Money a = Money::parse(amount).value_or(Money());
    // No quantity or a zero quantity gives an empty cell before any division; otherwise an
    // unparsable amount counts as zero and the amount is divided by the quantity and rounded to
    // cents, e.g. 150.00 over quantity 3 gives 50.00.
    return a.scaled(Money::kScale, Money::fromDouble(quantity).units()).roundedToCents().toPlain(2);
}

void writeReprintSlip(db::Connection& c, const QString& number, const QString& employee, const QString& revenueID) {
    const QString trimmed = number.trimmed();
    db::Transaction tx(c);
    // The log, the audit line, the clearing and the new print lines share one transaction, so a
    // throw partway commits none of them.
    c.callProcedure(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                    {employee, revenueID, QStringLiteral("REPRINT ASSESSMENT ") + trimmed});
    audit(c, employee, QStringLiteral("Re-Print Assessment Slip : ") + trimmed);
    c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanClearChargeSlip"), {});
    const db::Recordset rs = c.query(QStringLiteral("SELECT RevenueID, ItemID, Description, Quantity, Amount FROM "
                                                    "BILLING.tbCashAssessment WHERE RefNum = ? ORDER BY AssessLine"),
                                     {trimmed});
    for (int i = 0; i < rs.recordCount(); ++i) {
        // A null Quantity is sent as an empty quantity and an empty unit price; the line's code is
        // RevenueID and ItemID joined.
        const QVariant q = rs.value(i, QStringLiteral("Quantity"));
        const QString amount = Money::fromVariant(rs.value(i, QStringLiteral("Amount"))).toPlain(2);
        c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_DumpChargeSlip"),
                        {rs.text(i, QStringLiteral("RevenueID")) + rs.text(i, QStringLiteral("ItemID")),
                         rs.text(i, QStringLiteral("Description")), q.isNull() ? QString() : QString::number(q.toDouble()),
                         reprintUnitPrice(q.toDouble(), !q.isNull(), amount), amount, employee});
    }
    tx.commit();
}

QString payAssessment(db::Connection& c, const QString& number) {
    const QString n = number.trimmed();
    db::Transaction tx(c);
    const db::Recordset rs = c.query(QStringLiteral("SELECT ORNumber, Status FROM BILLING.tbCashAssessment WHERE RefNum = ?"), {n});
    if (rs.isEmpty())
        throw db::DbError(QStringLiteral("No assessment %1.").arg(n));
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Every line is checked before any receipt is drawn: one with a receipt or status P fails
        // the whole payment as paid, one with R as revoked.
        if (!rs.text(i, QStringLiteral("ORNumber")).trimmed().isEmpty() || rs.text(i, QStringLiteral("Status")) == QLatin1String("P"))
            throw db::DbError(QStringLiteral("Assessment %1 is already paid.").arg(n));
        if (rs.text(i, QStringLiteral("Status")) == QLatin1String("R"))
            throw db::DbError(QStringLiteral("Assessment %1 is revoked.").arg(n));
    }
    QString receipt;
    // Receipts are drawn until one is stored on no line, each used number costing a draw.
    do {
        receipt = QStringLiteral("OR") + QString::number(c.drawCounter(QStringLiteral("BILLING.tbAssessmentReceiptNum"),
                                                                       QStringLiteral("ReceiptNum")));
    } while (!c.query(QStringLiteral("SELECT ORNumber FROM BILLING.tbCashAssessment WHERE ORNumber = ? LIMIT 1"), {receipt})
                  .isEmpty());
    // Only lines still unpaid and unrevoked take the receipt: another
    // workstation may have paid or revoked the assessment since it was read.
    const int paid = c.execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET ORNumber = ?, Status = 'P' WHERE RefNum = ? "
                                              "AND COALESCE(ORNumber, '') = '' AND COALESCE(Status, '') NOT IN ('P', 'R')"),
                               {receipt, n});
    // Fewer lines updated than read means some were paid or revoked after the read, e.g. 3 read
    // and 2 updated; the throw leaves the transaction uncommitted.
    if (paid < rs.recordCount())
        throw db::DbError(QStringLiteral("Assessment %1 is already paid.").arg(n));
    tx.commit();
    return receipt;
}

} // namespace orvan::cash
