#pragma once
// Adding a user of the PASSWORD database and setting his password.
#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::suite {

// Adds the user, or updates his names, department and password when the
// employee code exists.  The password is stored only as an Argon2id hash.
// Throws orvan::db::DbError on a database failure and std::invalid_argument
// for an empty employee code or password.
void setUser(orvan::db::Connection& c, const QString& employeeCode, const QString& lastName,
             const QString& firstName, const QString& middleName, const QString& password,
             const QString& department);

// A new password for a user, with the values to change beside it: a value
// left out keeps the one a user who exists has.  A new user needs his last
// and first names; his middle name is then empty and his department "ZQ"
// unless given.
struct UserChange {
    QString employeeCode;
    std::optional<QString> lastName, firstName, middleName, department;
};

// Whether a user of that employee code (without blanks at either end) exists.
bool userExists(orvan::db::Connection& c, const QString& employeeCode);

// Saves the change in one transaction, the user's row read inside it.
// Throws as setUser does, and std::invalid_argument for a new user without
// a last or first name (nothing written).
void setUser(orvan::db::Connection& c, const UserChange& change, const QString& password);

// The Argon2id hash of a password, at libsodium's interactive cost.
QString hashPassword(const QString& password);

} // namespace orvan::suite
