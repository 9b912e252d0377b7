/*
 * Turns procedure results into typed row structs and declares each list's grid columns, pairing a
 * column name, heading and width with the struct member it shows. The row builders read fields by
 * position, not by name. Each result's field order must therefore match the order of the struct's
 * members. Headings are taken from the caller's list by index, and lists with a leading blank
 * column give it no member.
 */
#include "ListedUsers.h"

namespace orvan::core {

namespace {
using grid::Column;
using grid::Format;

// Positions past the result's field count give a null QVariant. A result with fewer fields
// therefore fills the remaining members with empty text or an invalid date instead of failing.
QVariant cell(const db::Recordset& rs, int r, int c) { return c < rs.fieldCount() ? rs.at(r, c) : QVariant(); }
QString text(const db::Recordset& rs, int r, int c) { return cell(rs, r, c).toString(); }
QDateTime when(const db::Recordset& rs, int r, int c) { return db::Recordset::toDateTime(cell(rs, r, c)); }
} // namespace

std::vector<LoginRow> loginRows(const db::Recordset& rs) {
    std::vector<LoginRow> rows;
    // recordCount is reserved up front so that appending each row never reallocates.
    rows.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.push_back({text(rs, r, 0), text(rs, r, 1), text(rs, r, 2), when(rs, r, 3), when(rs, r, 4),
                        text(rs, r, 5)});
    return rows;
}

std::vector<grid::Field<LoginRow>> loginColumns(const QStringList& headings) {
    using R = LoginRow;
    // QStringList::value returns an empty string for an index out of range, so a shorter heading
    // list leaves the later headings blank.
    const auto head = [&headings](int c) { return headings.value(c); };
    return {
        grid::field(Column(QStringLiteral("LogSequence"), head(0), 0).hide(), &R::logSequence),
        grid::field(Column(QStringLiteral("EmployeeID"), head(1), 1500), &R::employeeId),
        grid::field(Column(QStringLiteral("Name"), head(2), 4000), &R::name),
        grid::field(Column(QStringLiteral("LoginDate"), head(3), 4500).as(Format::GeneralDate), &R::loginDate),
        grid::field(Column(QStringLiteral("LogoutDate"), head(4), 0).hide().as(Format::GeneralDate), &R::logoutDate),
        grid::field(Column(QStringLiteral("Remarks"), head(5), 0).hide(), &R::remarks),
    };
}

std::vector<SectionLoginRow> sectionLoginRows(const db::Recordset& rs) {
    std::vector<SectionLoginRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.push_back({text(rs, r, 0), text(rs, r, 1), when(rs, r, 2), when(rs, r, 3), text(rs, r, 4),
                        text(rs, r, 5), text(rs, r, 6), text(rs, r, 7)});
    return rows;
}

std::vector<grid::Field<SectionLoginRow>> sectionLoginColumns(const QStringList& headings, int columns) {
    using R = SectionLoginRow;
    const auto head = [&headings](int c) { return headings.value(c); };
    // These are the widths of blank columns eight to eleven; from twelve on, each blank column is
    // 1500 wide. Example: with columns = 14, six blanks are added at 1000, 4000, 1000, 2000, 1500
    // and 1500.
    static const int blankWidths[] = {1000, 4000, 1000, 2000};
    std::vector<grid::Field<R>> f = {
        grid::field(Column(QStringLiteral("UserID"), head(0), 1000), &R::userId),
        grid::field(Column(QStringLiteral("Name"), head(1), 3500), &R::name),
        grid::field(Column(QStringLiteral("LoginDate"), head(2), 2400).as(Format::GeneralDate), &R::loginDate),
        grid::field(Column(QStringLiteral("LogoutDate"), head(3), 2400).as(Format::GeneralDate), &R::logoutDate),
        grid::field(Column(QStringLiteral("Activities"), head(4), 1500), &R::activities),
        grid::field(Column(QStringLiteral("Department"), head(5), 4000), &R::department),
        grid::field(Column(QStringLiteral("Position"), head(6), 1000), &R::position),
        grid::field(Column(QStringLiteral("LogSequence"), head(7), 1500), &R::logSequence),
    };
    // A blank column has no name, heading or member and shows a null value. With columns at eight
    // or fewer, none is added.
    for (int c = 8; c < columns; ++c)
        f.push_back(grid::field<R>(Column(QString(), QString(), c < 12 ? blankWidths[c - 8] : 1500),
                                   [](const R&) { return QVariant(); }));
    return f;
}

std::vector<SectionUser> sectionUsers(const db::Recordset& rs) {
    std::vector<SectionUser> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.push_back({text(rs, r, 0), text(rs, r, 1), text(rs, r, 2)});
    return rows;
}

std::vector<grid::Field<SectionUser>> sectionUserColumns() {
    using R = SectionUser;
    return {
        grid::field<R>(Column(QString(), QStringLiteral(" "), 80), [](const R&) { return QVariant(); }),
        grid::field(Column(QStringLiteral("EmployeeID"), QStringLiteral(" Employee Code "), 1100), &R::employeeId),
        grid::field(Column(QStringLiteral("Name"), QStringLiteral(" Employee Name "), 3000), &R::name),
        grid::field(Column(QStringLiteral("Position"), QStringLiteral(" Position "), 2000), &R::position),
    };
}

std::vector<AccessItem> accessItems(const db::Recordset& rs) {
    std::vector<AccessItem> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.push_back({text(rs, r, 0), text(rs, r, 1), text(rs, r, 2)});
    return rows;
}

std::vector<grid::Field<AccessItem>> accessItemColumns(const QStringList& headings) {
    using R = AccessItem;
    const auto head = [&headings](int c) { return headings.value(c); };
    return {
        grid::field<R>(Column(QString(), QString(), 200), [](const R&) { return QVariant(); }),
        grid::field(Column(QStringLiteral("Code"), head(0), 1000), &R::code),
        grid::field(Column(QStringLiteral("Description"), head(1), 3900), &R::description),
        grid::field(Column(QStringLiteral("Status"), head(2), 1000), &R::status),
    };
}

} // namespace orvan::core
