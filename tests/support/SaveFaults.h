#pragma once
// Fault tests for saves: the save is run with its first, second, ... statement
// failing until it runs whole; after each failed run every table of every
// suite database must hold what it held before.
#include "platform/database/Connection.h"

#include <QStringList>
#include <functional>

namespace orvan::test {

// Every table of every suite database, qualified ("CLINICAL_AREA.tbOrvanMaster"),
// named as the database's own catalogue names it.
QStringList suiteTables(db::Connection& c);

// Every row of every table, as sorted texts "table|value|value...".
QStringList everyRow(db::Connection& c);

// Returns the number of statements the save runs when nothing fails.  Each
// failed run must throw (or, for `reportsFailure`, return false); a failed run
// that changed a table, or one that claimed success, is a test failure.
int failEachStatement(db::Connection& c, const std::function<void()>& save);

} // namespace orvan::test
