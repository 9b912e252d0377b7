#pragma once
#include "platform/widgets/RowModel.h"

#include <QDateTime>
#include <QVariant>

namespace orvan::patients {

// A date as the lists and notice fields show it: the short date, followed by
// the time unless the time is midnight; empty for a null or no date.
inline QString generalDateText(const QDateTime& dt) {
    return dt.isValid() ? grid::formatValue(grid::Format::GeneralDate, dt) : QString();
}

} // namespace orvan::patients
