#pragma once
// Registering a walk-in patient: drawing the next free walk-in number from
// the suite's counter and adding the cash patient under it, in one
// transaction on the caller's connection.  No window: the registration form
// gathers the entry and reports the outcome.
#include <QDate>
#include <QString>
#include <QVariantList>

namespace orvan::db { class Connection; }

namespace orvan::cash {

// The number that follows a counter text: the prefix is its first character
// with blanks trimmed (so it may be empty), the count the leading number of
// the rest plus 1, written without leading zeros ("W0099" -> "W100",
// "W12A" -> "W13", "WX" -> "W1", " 57" -> "58").
struct WalkInCount {
    QString number;      // prefix and count: the new hospital number
    QString countText;   // the count alone, kept as the counter's transnum
};
WalkInCount nextWalkInCount(const QString& lastopd);

// Draws the next walk-in number that no cash patient holds, writing the
// counter (lastopd, transnum) once per number tried.  The counter row is
// locked first, so registrations on other workstations wait for this one's
// transaction to end and never draw the same number; call it inside the
// registration's transaction.  Throws db::DbError for an empty counter table,
// an empty or missing last number, or a failed statement.
QString GetWalkInNumber(db::Connection& c);

// What the registration window sends: its boxes as they stand (untrimmed)
// and the codes of its options.
struct WalkInEntry {
    QString lastName, firstName, middleName;
    QString house;         // St./House No.
    QString barangay;
    QString addressCode;   // the code of the town picked (the town text is not sent)
    QString sex;           // "M" or "F"
    QDate birthDate;
    QString civilStatus;   // "0" Child .. "5" Divorced
    QString age;
};

// The values of CLINICAL_AREA.sp_Orvanaddcashpatient, in its order: mode,
// number, last, first and middle name, house, barangay, address code, sex,
// birth date (a date value), civil status, age; then who registers.
QVariantList addCashPatientValues(const QString& mode, const QString& number, const WalkInEntry& e,
                                  const QString& registeredBy);

// Registers the entry under a new walk-in number and returns the number.
// All or nothing: on any failure it throws, the counter and the cash-patient
// master as they were.  The older registration sends the same values to its
// own procedure's name, without the registering employee.
QString registerWalkIn(db::Connection& c, const WalkInEntry& e, const QString& registeredBy);
QString registerWalkInThrough(db::Connection& c, const WalkInEntry& e, const QString& procedure, bool sendRegisteredBy,
                              const QString& registeredBy);

// A birth date after the server's today is refused by every walk-in form
// (its save, and where it fills the age from the date, leaving the box):
// the text the user is told, or an empty text for a date that may stand.
QString birthDateRefusal(db::Connection& c, const QDate& birth);


} // namespace orvan::cash
