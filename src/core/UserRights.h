#pragma once
// Rights items, employees' grants and the catalogue upkeep, without widgets.
// A grant is one text that puts a bar before each granted item number
// (items 1, 5 and 16 give "|1|5|16").
#include <QString>
#include <QStringList>
#include <QVector>

namespace orvan::db { class Connection; class Recordset; }

namespace UserRights {

struct Item {
    QString itemId;        // "7"
    QString description;
};

// The active catalogue items in the table's order.
QVector<Item> activeItems(orvan::db::Connection& c);

// The employee's saved grant text ("" without a row or for a null).
QString savedGrant(orvan::db::Connection& c, const QString& employeeId);
// The item numbers of a grant text, in order ("|1|5" -> "1", "5").
QStringList grantItems(const QString& grant);
// The grant text of item numbers, in order (none gives "").
QString grantText(const QStringList& itemIds);

// Stores the grant of the employee typed in the box (trimmed) and writes both
// records of the change, the suite's update log (with the box's text as
// typed) and the audit trail, in one transaction: all or nothing.  The audit
// row goes through the shared connection, which must be `c`.
void saveGrant(orvan::db::Connection& c, const QString& employeeBoxText, const QString& grant,
               const QString& savedBy);

// The section's employees whose code or name begins with `text`: employee
// code, name, position.
orvan::db::Recordset searchUsers(orvan::db::Connection& c, const QString& text);

// Catalogue maintenance: items matching a text (code, description, status),
// and adding ("A", code "0") or changing ("B", the code) an item.
orvan::db::Recordset searchProgramAccess(orvan::db::Connection& c, const QString& text);
void saveProgramSettings(orvan::db::Connection& c, const QString& mode, const QString& code,
                         const QString& description, const QString& status);

} // namespace UserRights
