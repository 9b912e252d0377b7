#pragma once
// A result's values as Recordset::text and Recordset::number read them, for
// lists that find their columns once and then read each row by place.
#include <QString>
#include <QVariant>

namespace orvan::db {

QString textOf(const QVariant& v);   // null -> "", a date-time in ISO form
double numberOf(const QVariant& v);  // null -> 0

} // namespace orvan::db
