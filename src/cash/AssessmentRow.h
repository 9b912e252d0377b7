#pragma once
// One row of the cash assessment's charge grid.  The fourteen cells are
// texts, as the window reads and writes them (money cells "0.00", prices as
// plain numbers); what the window keeps per row but never shows (the price
// the look-up gave the row, a typed fee) is row data beside them.
#include "platform/Money.h"
#include "platform/widgets/RowModel.h"

#include <optional>
#include <vector>

namespace orvan::cash {

namespace acol {
enum : int {
    Marker = 0, Dept = 1, Code = 2, Particular = 3, Type = 4, Price = 5, Quantity = 6, Amount = 7,
    WithItems = 8, OpenAmount = 9, SearchInventory = 10, Location = 11, InventoryCode = 12,
    RoutinePrice = 13, Count = 14
};
}

struct AssessmentRow {
    QString marker, dept, code, particular, type, price, quantity, amount, withItems, openAmount,
        searchInventory, location, inventoryCode, routinePrice;

    // The price the row's look-up gave it (raised by the holiday rate); a
    // change of type puts it back in Price.  Empty: RoutinePrice's value.
    std::optional<Money> listPrice;
    // A typed amount of a row that nothing prices: the one last confirmed
    // with Enter in Amount.
    std::optional<Money> fee;

    QString cell(int col) const;
    void setCell(int col, const QString& text);
    bool isBlank() const;
};

// The grid's columns: captions and widths in twips (hidden columns 0 wide).
std::vector<grid::Field<AssessmentRow>> assessmentFields();

} // namespace orvan::cash
