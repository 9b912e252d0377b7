/*
 * Reads the cash link's lists through stored procedures and turns each result row into a plain
 * struct. Paid items and walk-ins are read by column position, with nulls as empty text; a
 * receipt's exams are read by column name and classified by the caller's function. Two helpers
 * without a connection sit between them. linkLastName turns a paid item's patient name into the
 * search text for findCashPatients, and walkInNamed picks the row of that search whose full name
 * matches.
 */
#include "cash/CashLink.h"

#include "platform/database/Connection.h"
#include "platform/database/Recordset.h"

namespace orvan::cash {

namespace {
// A result's column by place (the procedures' own names are theirs), null as "".
QString cell(const db::Recordset& rs, int row, int col) {
    const QVariant v = rs.at(row, col);
    return v.isNull() ? QString() : v.toString();
}
} // namespace

std::vector<CashLinkItem> openCashItems(db::Connection& c) {
    // Columns 0 to 6 map in order onto receipt, patient name, code, description, amount, quantity
    // and hospital number.
    const db::Recordset rs = c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_CashLink"));
    std::vector<CashLinkItem> items;
    for (int i = 0; i < rs.recordCount(); ++i)
        items.push_back({cell(rs, i, 0), cell(rs, i, 1), cell(rs, i, 2), cell(rs, i, 3), cell(rs, i, 4), cell(rs, i, 5),
                         cell(rs, i, 6)});
    return items;
}

QString linkLastName(const QString& patientName) {
    // "DOE, JOHN" and "DOE JOHN" both give "DOE"; blanks before a comma are kept, so "DE LA CRUZ,
    // ANA" gives "DE LA CRUZ".
    if (const int comma = patientName.indexOf(QLatin1Char(',')); comma >= 0)
        return patientName.left(comma);
    const int blank = patientName.indexOf(QLatin1Char(' '));
    return blank >= 0 ? patientName.left(blank) : patientName;
}

std::vector<CashPatientRow> findCashPatients(db::Connection& c, const QString& lastName) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_CashPatient"), {lastName.toUpper()});
    std::vector<CashPatientRow> rows;
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Column 8 is read as a date, and a null gives an invalid QDate rather than text.
        const QVariant birth = rs.at(i, 8);
        rows.push_back({cell(rs, i, 0), cell(rs, i, 1), cell(rs, i, 2), cell(rs, i, 3), cell(rs, i, 4), cell(rs, i, 5),
                        cell(rs, i, 6), cell(rs, i, 7), birth.isNull() ? QDate() : db::Recordset::toDateTime(birth).date(),
                        cell(rs, i, 9), cell(rs, i, 10), cell(rs, i, 11)});
    }
    return rows;
}

int walkInNamed(const std::vector<CashPatientRow>& rows, const QString& patientName) {
    // Both sides are normalised the same way: a space after every comma, runs of blanks collapsed,
    // capitals. "Doe,John  A" and "DOE, JOHN A" both become "DOE, JOHN A".
    const auto plain = [](QString name) {
        return name.replace(QLatin1Char(','), QStringLiteral(", ")).simplified().toUpper();
    };
    const QString wanted = plain(patientName);
    if (wanted.isEmpty())
        return -1;
    // The first match wins when two walk-ins share a name.
    for (int i = 0; i < int(rows.size()); ++i) {
        const CashPatientRow& r = rows[size_t(i)];
        if (plain(r.lastName + QLatin1Char(',') + r.firstName + QLatin1Char(' ') + r.middleName) == wanted)
            return i;
    }
    return -1;
}

std::vector<CashExamLine> receiptExamLines(db::Connection& c, const QString& receipt, const QString& dept,
                                           const std::function<QString(const QString&)>& classify) {
    const db::Recordset rs = c.callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_ListOutExams"), {receipt});
    std::vector<CashExamLine> lines;
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Columns are read by name. The department is the caller's and is the same on every line,
        // and without a classify function the classification stays empty.
        const QString code = rs.text(i, QStringLiteral("Code"));
        lines.push_back({dept, code, rs.text(i, QStringLiteral("Description")), rs.text(i, QStringLiteral("Price")),
                         rs.text(i, QStringLiteral("Quantity")), rs.text(i, QStringLiteral("Amount")),
                         classify ? classify(code) : QString()});
    }
    return lines;
}

} // namespace orvan::cash
