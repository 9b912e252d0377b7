#pragma once
// The checks of the request forms' Save and Save & Print buttons, apart from
// any widget: the requesting doctor (either box), then each grid row in
// order.  The form shows the first refusal and ends the command.
#include "platform/Money.h"

#include <QString>
#include <optional>

namespace orvan::requests {

class ChargeGrid;

struct ChargeEntryRefusal {
    QString text;
    QString caption;            // empty: the program's title
    bool toDoctorId = false;    // the focus goes to the doctor's code box
};

// The first check that fails, or nothing when the entries may be saved.
std::optional<ChargeEntryRefusal> chargeEntryRefusal(const ChargeGrid& grid, const QString& doctorId,
                                                     const QString& doctorName);

// An amount cell as the zero check reads it: digits and one decimal point
// from the start of the trimmed text, stopping at the first other character,
// with no sign: "0.00", letters and "-500.00" read 0, "1,500.00" reads 1.
Money leadingUnsignedAmount(const QString& text);

} // namespace orvan::requests
