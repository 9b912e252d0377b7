#pragma once
// The transaction list's statement, shared by its stand-in procedure and its
// benchmark (which sends it straight to the driver).
#include "patients_search_shared.h"

namespace orvan::db::request_transactions {

// The department's paid cash assessments and charged out-patient requests,
// one row per transaction: of the server's today for an empty text, else of
// the patients whose last name begins with the trimmed text or whose
// hospital number it is (a receipt also by the name the cashier typed).
patients_search::Statement search(Connection& c, const QString& dept, const QString& text);

} // namespace orvan::db::request_transactions
