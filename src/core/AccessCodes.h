#pragma once
// The checks behind the signing dialogs: the typed access code is scrambled
// with the site's key and sent to the check procedure, which verifies it.
#include <QString>
#include <optional>
#include <stdexcept>

namespace orvan::db { class Connection; }

namespace AccessCodes {

// The site has no scrambler key yet (orvan-admin sets it).
class KeyMissing : public std::runtime_error {
public:
    KeyMissing() : std::runtime_error("The access-code key of this site is not set.") {}
};
QString keyMissingText();

// The code in the form the check procedures receive.  Throws KeyMissing.
QString scrambled(orvan::db::Connection& c, const QString& code);

// "Last, First Middle" of a user of the section with that access code, a
// null part counting as empty; nullopt when the check fails.  Both texts are
// trimmed first.
std::optional<QString> checkUserAccess(orvan::db::Connection& c, const QString& userId, const QString& code);

// The same for department number "29" (the discharge clearance).
std::optional<QString> checkDepartmentAccess(orvan::db::Connection& c, const QString& userId, const QString& code);

// `VerifyName` of a user of the department `revenueId` with that password;
// nullopt when the check fails.  The password is trimmed, its scrambled form
// sent as it is.
std::optional<QString> checkIfCancel(orvan::db::Connection& c, const QString& revenueId, const QString& employeeId,
                                     const QString& password);

} // namespace AccessCodes
