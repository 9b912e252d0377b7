#pragma once
#include "core/Vb.h"

#include <QDateTime>
#include <QVariant>

namespace orvan::patients {

// A date as the lists and notice fields show it: the short date, followed by
// the time unless the time is midnight; empty for a null or no date.
inline QString generalDateText(const QDateTime& dt) {
    if (!dt.isValid())
        return {};
    if (dt.time() == QTime(0, 0))
        return Vb::DateText(dt.date());
    return Vb::DateTimeText(dt);
}

} // namespace orvan::patients
