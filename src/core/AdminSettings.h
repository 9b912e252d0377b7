#pragma once
// Site secrets that only the administration tool sets: the access-code
// scrambler's key and start value, the administrator password and each
// employee's access code.  Nothing here is ever read back in clear: the
// password and the codes are kept as Argon2id hashes.
#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace AdminSettings {

// Thirteen upper-case letters and a start value from 16 to 255.  Access codes
// are stored in the scrambled form these two produce, so changing them makes
// every stored access code unusable until it is set again.  Throws
// std::invalid_argument for a key or start value out of range.
void setScrambleKey(orvan::db::Connection& c, const QString& key13, int start);

// The administrator password asked by the password dialog (the site code
// followed by the site's password).  Throws std::invalid_argument when empty.
void setAdminPassword(orvan::db::Connection& c, const QString& password);

// An employee's access code for the signing dialogs.  Needs the scramble key
// set first; throws std::invalid_argument for an empty code or an employee
// who is not in the users table, std::runtime_error without a key.
void setAccessCode(orvan::db::Connection& c, const QString& employeeCode, const QString& code);

// What the dialogs read back.
struct ScrambleKey {
    QString key;
    int start = 0;
};
std::optional<ScrambleKey> scrambleKey(orvan::db::Connection& c);
bool hasAdminPassword(orvan::db::Connection& c);
// True only when a password is set and `typed` is exactly that password.
bool verifyAdminPassword(orvan::db::Connection& c, const QString& typed);

} // namespace AdminSettings
