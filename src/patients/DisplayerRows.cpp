/*
 * Turns the display window's two listing results into typed rows and grid columns. Visits are read
 * from five fixed column positions into named fields. Cash patients keep every cell as it comes,
 * with one Auto-format column per heading reading the cell at the same index. Every column gets
 * the plain width.
 */
#include "DisplayerRows.h"

namespace orvan::patients {

namespace {
// The width of a column no layout sized: the grid's plain width.
constexpr int kPlainWidth = 1500;
} // namespace

std::vector<ListedVisit> listedVisits(const db::Recordset& rs)
{
    std::vector<ListedVisit> rows;
    rows.reserve(size_t(rs.recordCount()));
    // Columns past the result's field count read as null, so a result with fewer than five fields
    // still yields rows.
    const auto cell = [&rs](int r, int c) { return c < rs.fieldCount() ? rs.at(r, c) : QVariant(); };
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.push_back({cell(r, 0).toString(), db::Recordset::toDateTime(cell(r, 1)), cell(r, 2).toString(),
                        cell(r, 3).toString(), db::Recordset::toDateTime(cell(r, 4))});
    return rows;
}

std::vector<grid::Field<ListedVisit>> listedVisitColumns(const QStringList& headings)
{
    using grid::Column;
    using grid::Format;
    using R = ListedVisit;
    const auto head = [&headings](int c) { return headings.value(c); };
    return {
        grid::field(Column(QStringLiteral("FullName"), head(0), kPlainWidth), &R::fullName),
        grid::field(Column(QStringLiteral("BillingDate"), head(1), kPlainWidth).as(Format::GeneralDate), &R::billingDate),
        grid::field(Column(QStringLiteral("IdNum"), head(2), kPlainWidth), &R::idNum),
        grid::field(Column(QStringLiteral("HospNum"), head(3), kPlainWidth), &R::hospNum),
        grid::field(Column(QStringLiteral("AdmDate"), head(4), kPlainWidth).as(Format::GeneralDate), &R::admDate),
    };
}

std::vector<ListedCashPatient> listedCashPatients(const db::Recordset& rs)
{
    // Defaults to column 2. When several fields match "HospNum" case-insensitively, the last one
    // wins.
    int codeColumn = 2;
    for (int f = 0; f < rs.fieldCount(); ++f)
        if (rs.fieldName(f).compare(QLatin1String("HospNum"), Qt::CaseInsensitive) == 0)
            codeColumn = f;
    std::vector<ListedCashPatient> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        ListedCashPatient p;
        for (int f = 0; f < rs.fieldCount(); ++f)
            p.cells << (rs.at(r, f).isNull() ? QVariant() : rs.at(r, f));
        // QList::value gives an empty code when the row has fewer cells than codeColumn needs.
        p.code = p.cells.value(codeColumn).toString();
        rows.push_back(std::move(p));
    }
    return rows;
}

std::vector<grid::Field<ListedCashPatient>> listedCashPatientColumns(const QStringList& headings)
{
    std::vector<grid::Field<ListedCashPatient>> fields;
    for (int c = 0; c < headings.size(); ++c)
        fields.push_back(grid::field<ListedCashPatient>(
            grid::Column(headings[c], headings[c], kPlainWidth).as(grid::Format::Auto),
            [c](const ListedCashPatient& p) { return p.cells.value(c); }));
    return fields;
}

} // namespace orvan::patients
