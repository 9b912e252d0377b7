#pragma once
// One charge of the request grids: a department and an item with its type,
// price, quantity and amount.  The fifteen columns keep the order of the
// charge grid (0 fix-rate flag ... 14 inventory code); what a form keeps per
// row but never shows (the nurse's request it came from) is row data too, so
// it moves with its row when another row is deleted.
#include "NurseOrigin.h"
#include "platform/Money.h"
#include "platform/widgets/RowModel.h"

#include <optional>
#include <vector>

namespace orvan::requests {

struct ChargeRow {
    QString fixRate;                   // 0: "N" lets the price and amount be typed
    QString dept;                      // 1: department (revenue) code
    QString code;                      // 2: exam, other-revenue, doctor or stock item code
    QString description;               // 3
    QString type;                      // 4: "ROUTINE" or "STAT"
    std::optional<Money> price;        // 5: unit price; none until a look-up or the user sets one
    QString quantity;                  // 6: as typed; read by ChargeGrid::quantityValue
    std::optional<Money> amount;       // 7
    QString readerId;                  // 8 to 10 stay empty on these forms
    QString readerName;
    QString fee;
    QString withItems;                 // 11: "Y" when the department carries items
    QString locationId;                // 12: stock location of the department or item
    std::optional<Money> basePrice;    // 13: the price before surcharges
    QString inventoryCode;             // 14

    NurseOrigin nurse;                 // the ward nurse's request row this row was filled from; empty for any other row
    QString receiptLine;               // the paid receipt item this row charges (its line); empty for any other row
    Money markupPercent;               // the mark-up that raised this row's amount; 0 when none did
    Money surchargedPrice;             // the unit price the last surcharge computed; 0 when none did

    // Nothing typed or looked up: the row waiting for the next charge.
    bool isBlank() const;
};

// Grid column numbers, as every request form addresses them.
namespace col {
enum : int {
    FixRate = 0, Dept = 1, Code = 2, Description = 3, Type = 4, Price = 5, Quantity = 6, Amount = 7,
    ReaderId = 8, ReaderName = 9, Fee = 10, WithItems = 11, LocationId = 12, BasePrice = 13,
    InventoryCode = 14, Count = 15
};
}

// The column list of the charge grid: captions and widths in twips.  Every
// column takes text (the grid's locks decide what the user may type); money
// cells read typed text by its leading number and show it as "0.00".
struct ChargeGridForm;
std::vector<grid::Field<ChargeRow>> chargeFields();
std::vector<grid::Field<ChargeRow>> chargeFields(const ChargeGridForm& form);

} // namespace orvan::requests
