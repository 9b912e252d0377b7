#pragma once
// Adding a user of the PASSWORD database and setting his password.
#include <QString>

namespace orvan::db { class Connection; }

namespace orvan::suite {

// Adds the user, or updates his names, department and password when the
// employee code exists.  The password is stored only as an Argon2id hash.
// Throws orvan::db::DbError on a database failure and std::invalid_argument
// for an empty employee code or password.
void setUser(orvan::db::Connection& c, const QString& employeeCode, const QString& lastName,
             const QString& firstName, const QString& middleName, const QString& password,
             const QString& department);

// The Argon2id hash of a password, at libsodium's interactive cost.
QString hashPassword(const QString& password);

} // namespace orvan::suite
