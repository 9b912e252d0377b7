#pragma once
#include <QString>

namespace orvan::db { class Connection; }

namespace orvan::patients {

// True when the section has already cleared the admission for discharge:
// its discharge notice carries the section's clearance date.  A notice not
// yet cleared, or no notice at all, leaves the patient open to charges.
bool IsPatientCleared(db::Connection& c, const QString& idNum);

} // namespace orvan::patients
