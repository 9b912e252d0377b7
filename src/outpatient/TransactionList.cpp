/*
 * Turns the rows of the site's request-transaction procedure into grid rows and grid fields, and
 * marks a transaction printed. search passes the department and the typed text to the procedure,
 * keeps its column names as headings and copies each record's values, in column order, into a
 * TransactionRow. transactionFields then builds a blank picture field plus one field per heading,
 * and each field reads its own cell through TransactionRow::text. markPrinted picks the table to
 * update from the transaction number's prefix.
 */
#include "outpatient/TransactionList.h"

#include "platform/Money.h"
#include "platform/database/Connection.h"

namespace orvan::outpatient {

const int kTransactionWidths[9] = {250, 1, 1000, 1000, 2500, 800, 2500, 1, 1000};

// Grid column n reads cell n - 1, so grid column 2 reads cells[1] and column 0 or a column past
// the last cell gives empty text. Dates go through the grid's automatic format, Money is grouped
// with 2 decimals, and anything else uses its plain text.
QString TransactionRow::text(int gridCol) const {
    const int c = gridCol - 1;
    if (c < 0 || c >= cells.size())
        return {};
    const QVariant& v = cells.at(c);
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return grid::formatValue(grid::Format::Auto, v);
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toGrouped(2);
    return v.toString();
}

std::vector<grid::Field<TransactionRow>> transactionFields(const QStringList& headings) {
    std::vector<grid::Field<TransactionRow>> fields;
    // Column 0 is the picture column: it takes the first width and always yields an empty value.
    grid::Column picture(QString(), QString(), kTransactionWidths[0]);
    fields.push_back(grid::field<TransactionRow>(picture, std::function<QVariant(const TransactionRow&)>(
                                                              [](const TransactionRow&) { return QVariant(); })));
    for (int i = 0; i < headings.size(); ++i) {
        const int g = i + 1;
        // Heading i goes to grid column i + 1, so the eighth heading (i = 7) takes
        // kTransactionWidths[8] and the ninth (i = 8) gets 1000.
        grid::Column col(headings[i], headings[i], g < 9 ? kTransactionWidths[g] : 1000);
        // g is captured by value, so each field keeps reading its own column after the loop moves
        // on.
        fields.push_back(grid::field<TransactionRow>(col, std::function<QVariant(const TransactionRow&)>(
                                                              [g](const TransactionRow& r) { return QVariant(r.text(g)); })));
    }
    return fields;
}

TransactionSearch TransactionList::search(const QString& departmentId, const QString& text) {
    const db::Recordset rs =
        m_c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_RequestTransaction"), {departmentId, text});
    TransactionSearch out;
    for (int c = 0; c < rs.fieldCount(); ++c)
        out.headings << rs.fieldName(c);
    for (int r = 0; r < rs.recordCount(); ++r) {
        TransactionRow row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row.cells << rs.at(r, c);
        out.rows.push_back(std::move(row));
    }
    return out;
}

int TransactionList::markPrinted(const QString& hospNum, const QString& transNum) {
    // An "OR" number updates the cash assessment row by ORNumber; any other number updates the
    // master row by RefNum. The Printed test makes a repeated call change 0 rows.
    if (transNum.startsWith(QLatin1String("OR")))
        return m_c.execute(QStringLiteral("UPDATE BILLING.tbCashAssessment SET Printed = 'Y' WHERE HospNum = ? AND ORNumber = ? "
                                          "AND (Printed IS NULL OR Printed = '')"),
                           {hospNum, transNum});
    return m_c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanMaster SET Printed = 'Y' WHERE HospNum = ? AND RefNum = ? "
                                      "AND (Printed IS NULL OR Printed = '')"),
                       {hospNum, transNum});
}

} // namespace orvan::outpatient
