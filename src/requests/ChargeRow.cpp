/*
 * Builds the fifteen grid fields of a charge row in the order of the col enum. Each field pairs a
 * column (name, heading, width) with a getter and setter on one ChargeRow member. Text columns
 * bind a QString member directly, while money columns convert between an optional Money and cell
 * text. isBlank decides whether a row still counts as the empty row awaiting input.
 */
#include "ChargeRow.h"

#include "ChargeGrid.h"
#include "core/Vb.h"

namespace orvan::requests {

// Twelve of the fifteen columns are read. The reader ID, reader name and fee columns, and the
// fields that are not columns (nurse, receiptLine, markupPercent, surchargedPrice), never make a
// row non-blank.
bool ChargeRow::isBlank() const {
    return fixRate.isEmpty() && dept.isEmpty() && code.isEmpty() && description.isEmpty() && type.isEmpty() &&
           !price && quantity.isEmpty() && !amount && withItems.isEmpty() && locationId.isEmpty() && !basePrice &&
           inventoryCode.isEmpty();
}

namespace {

using Field = grid::Field<ChargeRow>;

Field text(const char* heading, int width, QString ChargeRow::*member) {
    // The internal column name is left empty here and filled in by chargeFields from its names
    // list.
    return grid::textField(grid::Column(QString(), QString::fromUtf8(heading), width), member);
}

// An empty cell is no amount; any other text is its leading number, to cents.
Field money(const char* heading, int width, std::optional<Money> ChargeRow::*member) {
    grid::Column c(QString(), QString::fromUtf8(heading), width);
    c.editable = true;
    c.right();
    // A cell with no value (an invalid QVariant) shows empty instead of "0.00".
    c.formatWith([](const QVariant& v) { return v.isValid() ? v.value<Money>().toPlain(2) : QString(); });
    return {c,
            [member](const ChargeRow& r) { return r.*member ? QVariant::fromValue(*(r.*member)) : QVariant(); },
            [member](ChargeRow& r, const QString& t) {
                // Blank or whitespace-only text clears the value rather than setting zero. Any
                // other text goes through Vb::ValMoney and is rounded to cents, so the stored
                // value equals what the cell then shows.
                if (t.trimmed().isEmpty())
                    r.*member = std::nullopt;
                else
                    r.*member = Vb::ValMoney(t).roundedToCents();   // kept as the cell shows it
            }};
}

} // namespace

// Without a form, the in-patient form's reader captions and widths are used.
std::vector<grid::Field<ChargeRow>> chargeFields() { return chargeFields(inPatientGridForm()); }

std::vector<grid::Field<ChargeRow>> chargeFields(const ChargeGridForm& form) {
    std::vector<Field> f{
        text("", 100, &ChargeRow::fixRate),
        text("Dept.", 1000, &ChargeRow::dept),
        text("Code", 1000, &ChargeRow::code),
        text("Examimantion Description", 4000, &ChargeRow::description),
        text("Type", 1500, &ChargeRow::type),
        money("Price", 1000, &ChargeRow::price),
        text("Quantity", 1000, &ChargeRow::quantity),
        money("Amount", 1000, &ChargeRow::amount),
        text("", form.readerWidth, &ChargeRow::readerId),
        text("", form.readerWidth, &ChargeRow::readerName),
        text("", form.readerWidth, &ChargeRow::fee),
        text("WithItems", 10, &ChargeRow::withItems),
        text("LocationID", 10, &ChargeRow::locationId),
        money("", 10, &ChargeRow::basePrice),
        text("InventoryCode", 10, &ChargeRow::inventoryCode),
    };
    // This list is indexed in parallel with f, so both must keep the same fifteen entries in col
    // order; names[i] becomes the name of f[i].
    const char* names[] = {"FixRate", "Dept", "Code", "Description", "Type", "Price", "Quantity", "Amount",
                           "ReaderID", "ReaderName", "Fee", "WithItems", "LocationID", "BasePrice",
                           "InventoryCode"};
    for (size_t i = 0; i < f.size(); ++i)
        f[i].column.name = QString::fromUtf8(names[i]);
    // The three reader columns take their captions from the form, replacing the empty headings
    // given above.
    f[col::ReaderId].column.heading = form.readerIdCaption;
    f[col::ReaderName].column.heading = form.readerNameCaption;
    f[col::Fee].column.heading = form.feeCaption;
    // Quantity is a text field, so it is right-aligned here to line up with the money columns.
    f[col::Quantity].column.right();
    return f;
}

} // namespace orvan::requests
