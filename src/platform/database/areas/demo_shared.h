#pragma once
// What the demo loaders of the section's activity (requests.cpp, results.cpp,
// cash.cpp, reports_catalogue.cpp) draw their rows from.
#include "platform/database/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orvan::db::demo {

struct Exam { QString id, name, formType; double rate; };
struct Stay { QString idNum, hospNum, room, doctor; QDate from, to; };

// The section's exams with a price (a few stand-ins when the masters are empty).
QVector<Exam> exams(Connection& c);
// The admissions, with the days they cover up to `today`.
QVector<Stay> stays(Connection& c, const QDate& today);
// The section's staff codes (never empty).
QStringList staff(Connection& c);

} // namespace orvan::db::demo
