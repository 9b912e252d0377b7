#pragma once
// The standard blood-gas result as the result forms hold it: the site's
// layout and entry shape, the patient header from its three sources, the
// technician's name, the checks before a save and the texts of the trails.
// No widgets: the forms fill their boxes from these records and call these
// functions.
#include "results/ResultStore.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orvan::db { class Connection; }
namespace orvan::suite { class AdmissionObject; class PatientMasterObject; }

namespace orvan::results {

constexpr int kBloodGasValues = 18;

// How a site stores the values and flags of the standard form.
enum class BloodGasShape {
    FlagString,    // 18 values read back by position, the flags as one string
    KazColumns,    // 16 values by name, the flags as columns
    RokaColumns,   // 18 values by name, the flags as columns
};

struct BloodGasLayout {
    BloodGasShape shape = BloodGasShape::FlagString;
    bool alveolarRows = true;   // slots 16 and 17 shown
    QStringList valueLabels;    // 18
    QStringList flagLabels;     // 18
    int storedValues() const { return shape == BloodGasShape::KazColumns ? 16 : kBloodGasValues; }
};

BloodGasLayout bloodGasLayout(const QString& site);
// The normal range printed beside each value box (empty where none).
const QStringList& bloodGasRanges();

struct BloodGasValues {
    QStringList values = QStringList(kBloodGasValues, QString());
    QVector<bool> flags = QVector<bool>(kBloodGasValues, false);
    QString interpretation, caseNum, orvanologist, rt;
};

// The stored entry row read the site's way: positions 2 to 19 and the flag
// string, or the columns by name (KAZ leaves slots 16 and 17 empty).
BloodGasValues readBloodGasEntry(const ResultEntry& entry, const QString& site);
// The entry call of the site's shape (everything after the mode).
EntryCall bloodGasEntryCall(const QString& site, const QString& requestNum, const BloodGasValues& v);

// The patient header of a result form, as its boxes show it.
struct ResultPatient {
    QString hospNum, lastName, firstName, middleName, birthDate, age, sex;
    QString idNum, room, admissionDate;
};

// The one name box: last name, "," and the first name, " " and the middle
// name.  A Null (not an empty) first or middle name drops its separator with it.
QString joinedPatientName(const ResultPatient& p);

// The patient master with the admission, else with the out-patient visit
// ("OPD"); a person the master does not know is looked up as a cash patient
// ("OPD", `today` as the admission date).  What nothing finds stays empty.
// Throws DbError.
ResultPatient readResultPatient(db::Connection& c, suite::PatientMasterObject& master, suite::AdmissionObject& admission,
                                const QString& hospNum, const QString& idNum, const QDate& today);

// "Last, First Middle" of a user of the password table; empty when unknown.
QString technicianName(db::Connection& c, const QString& employeeCode);

// Dates from the database as the forms show them: month first, with the
// time and AM or PM when the value carries one.
QString shownDate(const QDateTime& value);

// What stops a save or a status-only save before the validation dialog:
// empty when it may go on.  A result date after `now` (the server's present
// time; invalid: not tested) is refused as well.
enum class SaveRefusal { None, NoRequest, BadResultDate, FutureResultDate };
SaveRefusal checkBeforeSave(const QString& requestNum, const QString& resultDate, const QDateTime& now = {});
QString refusalText(SaveRefusal r);
// The server's present time for that test; invalid without a connection or
// when it cannot be read (the test is then left out).
QDateTime presentTime(db::Connection* c);

// The remarks of the audit rows: prefix + "Last,First ( number); ".
QString resultAuditText(const QString& prefix, const QString& lastName, const QString& firstName,
                        const QString& requestNum);
// The same with the patient's name as one text: prefix + "name ( number); ".
QString resultAuditText(const QString& prefix, const QString& patientName, const QString& requestNum);

} // namespace orvan::results
