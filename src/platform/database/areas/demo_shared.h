#pragma once
// What the demo loaders of the section's activity (requests.cpp, results.cpp,
// cash.cpp, reports_catalogue.cpp) draw their rows from.
#include "platform/database/Connection.h"

#include <QDate>
#include <QDateTime>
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

// A charge on the patient's bill, as the request saves bill theirs.
struct BilledCharge {
    QString patientType;   // "I" or "O"
    QString idNum;
    QDateTime at;
    QString refNum, itemId;
    double amount = 0;
    QString revenueId, userId;
    double quantity = 1;
    QString room, doctorId;
};
// Writes the charge's bill line through the saves' own procedure
// (sp_orvanaddbill), so the Patient's Ledger lists every charge the demo
// makes, named and classed as a save names and classes it.
void billCharge(Connection& c, const BilledCharge& b);

} // namespace orvan::db::demo
