#pragma once
// The rows of the user-log viewer and of the rights lists, as their forms
// show and read them: typed values in plain structs, and each list's columns
// declared once.  The headings are the result's field names (a bound list
// shows them) unless the form heads the list itself.
#include "platform/database/Recordset.h"
#include "platform/widgets/RowModel.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvan::core {

// One log-in of the user-log viewer (the log-in search procedure).
struct LoginRow {
    QString logSequence;    // the row's key, in a hidden column
    QString employeeId;
    QString name;
    QDateTime loginDate;
    QDateTime logoutDate;   // none while the session is open
    QString remarks;        // the session's action trail
};
std::vector<LoginRow> loginRows(const db::Recordset& rs);
// Key, user id 1500, name 4000, log-in 4500 twips; the key, log-out and
// trail columns hidden.
std::vector<grid::Field<LoginRow>> loginColumns(const QStringList& headings);

// One log-in of the section's log viewer (the log-ins of a range of days).
struct SectionLoginRow {
    QString userId;
    QString name;
    QDateTime loginDate;
    QDateTime logoutDate;
    QString activities;
    QString department;
    QString position;
    QString logSequence;
};
std::vector<SectionLoginRow> sectionLoginRows(const db::Recordset& rs);
// The viewer's widths (1000, 3500, 2000, 1500, 1500, 4000, 1000, 1500 twips);
// `columns` above eight adds blank columns (an emptied list keeps fourteen).
std::vector<grid::Field<SectionLoginRow>> sectionLoginColumns(const QStringList& headings, int columns = 8);

// One employee of the rights form's user search, after a blank first column.
struct SectionUser {
    QString employeeId;
    QString name;
    QString position;
};
std::vector<SectionUser> sectionUsers(const db::Recordset& rs);
// " ", " Employee Code ", " Employee Name ", " Position " at 80, 1100, 3000
// and 2000 twips.
std::vector<grid::Field<SectionUser>> sectionUserColumns();

// One rights item of the access settings' list, after a blank first column.
struct AccessItem {
    QString code;
    QString description;
    QString status;         // "A" active

    bool active() const { return status.trimmed() == QLatin1String("A"); }
};
std::vector<AccessItem> accessItems(const db::Recordset& rs);
// A blank 200-twip column, then code 1000, description 2800, status 1000.
std::vector<grid::Field<AccessItem>> accessItemColumns(const QStringList& headings);

} // namespace orvan::core
