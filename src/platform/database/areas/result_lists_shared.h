#pragma once
// The result side's name statements, shared by their stand-in procedures and
// their benchmark (which sends them straight to the driver).
#include "patients_search_shared.h"

#include <optional>

namespace orvan::db::result_lists {

// The entry list's requests (cancel: every charged request; else the
// section's awaiting a result) of the registered patients and the walk-ins
// whose last name, and first name when given, begin with the trimmed texts.
patients_search::Statement byName(Backend backend, bool cancel, const QString& last, const std::optional<QString>& first);
// The inquiry's patients of `table` (a code constant) whose last name, and
// first name when not empty, begin with the trimmed texts.
patients_search::Statement patientsByName(Backend backend, const QString& table, const QString& last, const QString& first);

} // namespace orvan::db::result_lists
