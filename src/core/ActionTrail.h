#pragma once
// The action trail: the notes each window's load, unload and commands append
// to the log row of the employee who logged in at start-up.
#include <QString>

namespace orvan::db { class Connection; }

namespace orvan::core {

// Appends `note` to the newest open log row of `employee` on `log`, in one
// statement on the server.  Throws orvan::db::DbError.
void appendTrail(orvan::db::Connection& log, const QString& employee, const QString& note);

// The note for the employee of the start-up log-in (gstrEmployeeCode), on the
// user-log connection.  trail() says a failure in a message ("The action trail
// could not be written: ..."); trailOrThrow() leaves it to the caller.
void trail(const QString& note);
void trailOrThrow(const QString& note);

} // namespace orvan::core
