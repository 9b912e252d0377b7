#include "AssessmentRow.h"

namespace orvan::cash {

namespace {
QString AssessmentRow::*const kCells[acol::Count] = {
    &AssessmentRow::marker,     &AssessmentRow::dept,       &AssessmentRow::code,
    &AssessmentRow::particular, &AssessmentRow::type,       &AssessmentRow::price,
    &AssessmentRow::quantity,   &AssessmentRow::amount,     &AssessmentRow::withItems,
    &AssessmentRow::openAmount, &AssessmentRow::searchInventory, &AssessmentRow::location,
    &AssessmentRow::inventoryCode, &AssessmentRow::routinePrice,
};
}

QString AssessmentRow::cell(int col) const {
    return col >= 0 && col < acol::Count ? this->*kCells[col] : QString();
}

void AssessmentRow::setCell(int col, const QString& text) {
    if (col >= 0 && col < acol::Count)
        this->*kCells[col] = text;
}

bool AssessmentRow::isBlank() const {
    for (int c = acol::Dept; c < acol::Count; ++c)
        if (!cell(c).isEmpty())
            return false;
    return true;
}

std::vector<grid::Field<AssessmentRow>> assessmentFields() {
    // The columns together fit the window's grid (666 px inside its frame,
    // the marker column at the header's least section), so it opens without
    // a sideways scroll bar: Particular, the widest, gives up what they passed
    // it by, and widens to a long exam name from the room the narrower texts
    // of Type and the amounts spare.
    struct Def { const char* name; const char* caption; int width; bool right; };
    static const Def defs[acol::Count] = {
        {"marker", "", 200, false},          {"dept", "Department", 1200, false},
        {"code", "Code", 800, false},        {"particular", "Particular", 3000, false},
        {"type", "Type", 1500, false},       {"price", "Price", 1000, true},
        {"quantity", "Quantity", 1000, true}, {"amount", "Amount", 1000, true},
        {"withItems", "With Items", 0, false}, {"openAmount", "", 0, false},
        {"searchInventory", "", 0, false},   {"location", "", 0, false},
        {"inventoryCode", "Inventory Code", 0, false}, {"routinePrice", "RoutinePrice", 0, false},
    };
    std::vector<grid::Field<AssessmentRow>> fields;
    for (int c = 0; c < acol::Count; ++c) {
        grid::Column column(QString::fromLatin1(defs[c].name), QString::fromLatin1(defs[c].caption), defs[c].width);
        if (defs[c].right)
            column.right();
        column.hide(defs[c].width == 0);
        // Every cell takes text from the window's editors; none opens an
        // editor of the view's own.
        fields.push_back({column, [c](const AssessmentRow& r) { return QVariant(r.cell(c)); },
                          [c](AssessmentRow& r, const QString& t) { r.setCell(c, t); }});
    }
    return fields;
}

} // namespace orvan::cash
