#pragma once
// The department (revenue) code of a charge-grid row: validated exactly, or
// picked from the departments whose code or name begins with the typed
// text.  Every request form uses it through the shared instance
// modGlobals.gclsRevenueCode.  It only reads.
#include <QString>

namespace orvan::db { class Connection; }
namespace orvan::requests { class CodeAsker; }

class clsRevenueCode {
public:
    // On the shared connection (modGlobals.gcnClinical) as it stands at each
    // call.
    clsRevenueCode() = default;
    // On the given connection (tests, other workstations).
    explicit clsRevenueCode(orvan::db::Connection& c) : m_cn(&c) {}

    // True when the typed code names exactly one department, or the user
    // picked one from the near matches (picker "Revenue Codes").  No near
    // match: the asker shows "Item does not exists." and the result is False;
    // a cancelled pick, or a picked code that the second look-up no longer
    // finds, is False without a message.  A False result leaves the record as
    // the last success left it.  The code is used as given (not trimmed, not
    // upper-cased).  Database errors reach the caller.
    bool ValidateRevenue(const QString& RevenueID);
    bool ValidateRevenue(const QString& RevenueID, orvan::requests::CodeAsker& asker);

    const QString& RevenueID() const { return m_revenueID; }
    const QString& Revenue() const { return m_revenue; }
    const QString& WithItems() const { return m_withItems; }   // "Y" for item (stock) departments
    bool SearchInventory() const { return m_searchInventory; }
    const QString& LocationID() const { return m_locationID; }
    const QString& InventoryCode() const { return m_inventoryCode; }

    // The picker's listing (name first, code second; `?` is the search text).
    static QString pickerQuery();
    static QString pickerCaption() { return QStringLiteral("Revenue Codes"); }
    static QString notFoundText() { return QStringLiteral("Item does not exists."); }

private:
    orvan::db::Connection& cn() const;
    bool readExact(const QString& code);

    orvan::db::Connection* m_cn = nullptr;
    QString m_revenueID, m_revenue, m_withItems, m_locationID, m_inventoryCode;
    bool m_searchInventory = false;
};
