#pragma once
// The billed-patient search's statements, shared by the stand-in procedure
// and its benchmark (which sends them straight to the driver).
#include "platform/database/Connection.h"

#include <QString>
#include <QVariantList>

namespace orvan::db::receivables {

// Admissions (or visits) billed whose number or hospital number is the
// value, bound twice.
QString billedByNumberSql(bool outPatients);
// Admissions (or visits) billed whose patient's upper-cased last name begins
// with the values of billedByNameParams.  On SQLite the prefix is given as a
// range, the only form that reaches an index on an expression there.
QString billedByNameSql(Backend backend, bool outPatients);
QVariantList billedByNameParams(Backend backend, const QString& upperPrefix);

} // namespace orvan::db::receivables
