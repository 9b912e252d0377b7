/*
 * Builds the posted-items grid: its headings, fourteen columns that read a row's cells by index,
 * rows copied from a recordset, and totals by transaction kind. rows places the recordset's fields
 * from cell 1 on, and ComputeTotals reads the kind and the amount back from fixed cells of those
 * rows.
 */
#include "supplies/PostedItems.h"

#include "core/Vb.h"

namespace orvan::supplies {

QStringList PostedItems::emptyHeadings(bool csrMode) {
    QStringList h = (csrMode ? QStringLiteral("<Trans. Date |<Ref. # |<Issued by |<Supply Name |<Item Code |<Transaction |<Quantity |<Encoder")
                             : QStringLiteral("<Trans. Date |<Ref. # |<Issued by |<Drug Name |<Drug Code |<Transaction |<Quantity |<Encoder"))
                        .split(QLatin1Char('|'));
    // Each heading loses its leading '<': "<Trans. Date " becomes "Trans. Date ", and the trailing
    // space stays.
    for (QString& s : h)
        s.remove(0, 1);
    // The eight headings are padded with six empty ones to match the fourteen columns.
    while (h.size() < 14)
        h << QString();
    return h;
}

std::vector<grid::Field<PostedRow>> PostedItems::fields(const QStringList& headings) {
    std::vector<grid::Field<PostedRow>> out;
    for (int col = 0; col < 14; ++col) {
        grid::Column c(QStringLiteral("c%1").arg(col), headings.value(col), 1000);
        c.format = grid::Format::Auto;
        out.push_back(grid::field<PostedRow>(c, std::function<QVariant(const PostedRow&)>(
                                                    [col](const PostedRow& r) { return r.cells.value(col); })));
    }
    return out;
}

std::vector<PostedRow> PostedItems::rows(const db::Recordset& rs) {
    std::vector<PostedRow> out;
    out.reserve(size_t(rs.recordCount()));
    // Each column is read by its name, found once for the whole list.
    QVector<int> columns;
    // At most 13 fields are taken: cell 0 stays empty, and fields 0 to 12 fill cells 1 to 13.
    for (int f = 0; f < rs.fieldCount() && f < 13; ++f)
        columns << rs.fieldIndex(rs.fieldName(f));
    for (const QVector<QVariant>& row : rs.rows()) {
        PostedRow r;
        for (int f = 0; f < columns.size(); ++f)
            r.cells[f + 1] = row[columns[f]];
        out.push_back(std::move(r));
    }
    return out;
}

PostedTotals PostedItems::ComputeTotals(const std::vector<PostedRow>& rows) {
    PostedTotals t;
    for (const PostedRow& r : rows) {
        const QString kind = r.text(5).trimmed().toUpper();
        // Commas are removed before the value is read, so "1,234.50" counts as 1234.50.
        const Money amount = Vb::ValMoney(r.text(7).remove(QLatin1Char(',')));
        if (kind == QLatin1String("ISSUED"))
            t.posted += amount;
        else if (kind == QLatin1String("ADJUSTED"))
            t.adjusted += amount;
        else
            t.returned += amount;
    }
    return t;
}

QString PostedItems::totalText(const Money& m) {
    return Vb::FormatPattern(m, QStringLiteral("###,###,##0.00"));
}

} // namespace orvan::supplies
