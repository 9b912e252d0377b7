#pragma once
// The one claim on a paid receipt item: whatever charges a paid cash item
// (the cash link, a request form on cash basis) marks it used here, inside
// its own save's transaction.  The mark changes the item only while it is
// still open, so two workstations never charge one payment twice: the one
// that comes second is told so and its whole save rolls back.
#include <QString>
#include <stdexcept>

namespace orvan::db { class Connection; }

namespace orvan::requests {

// The paid item is no longer open (linked meanwhile, or charged through a
// request form), or the row is none of the receipt's open items: nothing
// was saved.
class ReceiptItemTaken : public std::runtime_error {
public:
    ReceiptItemTaken() : std::runtime_error("This paid item was already linked. Nothing was saved.") {}
};

struct ReceiptItem {
    QString receipt;    // the O.R. number, sent as the caller has it
    QString itemId;
    QString dept;       // the item's department (the section's)
    QString line;       // the item's line of the receipt; empty: the first open line of the item
};

// Marks the item used by `usedBy`; throws ReceiptItemTaken when it is not
// open any more (and db::DbError when the statement fails).
void claimReceiptItem(db::Connection& c, const ReceiptItem& item, const QString& usedBy);

} // namespace orvan::requests
