#pragma once
// The older walk-in update apart from any window: the search of the
// registered walk-ins, one walk-in's particulars, and the update with its
// user-update log in one transaction.  Failures throw db::DbError.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace orvan::db { class Connection; }

namespace orvan::cash {

struct WalkInListRow {
    QString hospNum, lastName, firstName, middleName;
};
// PATIENT_DATA.spGlobal_ListWalkIn: by "0" the beginning of the last name,
// "1" the hospital number.
std::vector<WalkInListRow> listWalkIns(db::Connection& c, const QString& searchBy, const QString& text);

// One walk-in as the edit tab shows it: nulls as empty texts, sex 0 male /
// 1 female, civil status the list position (an empty code loads as 1,
// "SINGLE"; an unknown one as -1).
struct WalkInRecord {
    QString hospNum, lastName, firstName, middleName;
    QDate birthDate;
    QString age;
    int sex = 0;
    int civilStatus = 1;
    QString house, barangay, town, addressCode;
};
std::optional<WalkInRecord> loadWalkIn(db::Connection& c, const QString& hospNum);

// What Save sends.
struct WalkInChange {
    QString hospNum, lastName, firstName, middleName;
    QDate birthDate;   // invalid: none
    QString age;
    QString sex;       // "M" or "F"
    int civilStatus = 1;
    QString house, barangay, addressCode;
};
// The 11 values of PATIENT_DATA.spGlobal_UpdateWalkIn, in its order; the
// birth date as a date value (null when none), the civil status as "0".."5".
QVariantList updateWalkInValues(const WalkInChange& w);
// The update and the log line "UPDATE WALK-IN FILE " + the trimmed hospital
// number, together or not at all.
void updateWalkIn(db::Connection& c, const WalkInChange& w, const QString& employee, const QString& departmentId);

// The age the update form offers: this year minus the birth year.
int walkInAge(QDate birth, QDate today);

} // namespace orvan::cash
