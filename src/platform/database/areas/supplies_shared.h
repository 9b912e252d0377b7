#pragma once
// The statement of the request status and return lists, shared by their
// stand-in procedures and the lists' benchmark (which sends it straight to
// the driver).
#include "patients_search_shared.h"

#include <QString>
#include <QVariantList>

namespace orvan::db::supplies_lists {

using Statement = patients_search::Statement;

// The requests of the kind ("PH", "CS") found by the trimmed text, with the
// patient's age, sex, room (under the column name `room`) and doctor when
// `room` is not empty.
Statement statusList(Connection& c, const QString& kind, const QString& room, const QString& text);

} // namespace orvan::db::supplies_lists
