#pragma once
// How the patient-search classes turn a row's values into their texts.
#include "platform/database/Recordset.h"

#include <QString>

namespace orvan::patients {

// Null as empty; a date-time as "mm/dd/yyyy" (a stored date carries no time
// worth showing); anything else as its text.
QString storedText(const db::Recordset& rs, const QString& field);
// "mm/dd/yyyy", empty for null.
QString dateText(const db::Recordset& rs, const QString& field);
// "hh:mmAM" / "hh:mmPM" on a 12-hour clock, empty for null.
QString timeText(const db::Recordset& rs, const QString& field);
// Null or empty becomes "1".
QString civilStatusText(const db::Recordset& rs, const QString& field);

} // namespace orvan::patients
