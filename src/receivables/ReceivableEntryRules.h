#pragma once
// What the older receivable form reads: the billed-patient list's current
// patient, the header from the billed-patient procedure, the senior-citizen
// mark, the department list of its grid, and the rows of its two prefills
// (a cardiology nurse request, a paid receipt).
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvan::db { class Connection; }
namespace orvan::suite { class PatientMasterObject; }

namespace orvan::receivables {

// The patient of the billed-patient list's current row (its trimmed
// admission or visit number; empty when no list is open or no row is
// chosen).  The search keeps it current; the older form reads it, so it
// never reaches into the search's grid.
struct BilledPatientSelection {
    QString idNumber;
};
BilledPatientSelection& currentBilledPatient();

struct ReceivableEntryHeader {
    bool found = false;
    QString idNumber, hospitalNumber, admissionDate, room;
    QString lastName, firstName, middleName, age, sex, birthDate;
    QString doctorCode;   // not shown; the regular header only
};

// The header of the patient with the number.  Only the procedure's row whose
// own trimmed number is the number counts (the procedure also matches
// hospital numbers and lists today's bills for no text); an empty number
// sends nothing.  Cash basis: the row's own fields; otherwise the numbers,
// the doctor and the room from the row and the person from the patient
// master.  Throws DbError.
ReceivableEntryHeader ReadReceivableEntryHeader(db::Connection& c, suite::PatientMasterObject* master,
                                                const QString& idNumber, bool cashBasis);

// True when the patient master marks the person a senior citizen (1 or True).
bool Is_SeniorCitizen(db::Connection& c, const QString& hospitalNumber);

// The departments the grid's first column offers: active for the section,
// without "HS", in code order.
QStringList ReceivableDepartments(db::Connection& c);

// A row either prefill puts in the grid.
struct PrefillRow {
    QString department;    // "HS" for a nurse request, the receipt line's department
    QString itemId;
    QString exam;
    QString quantity;      // as the procedure gives it, plain ("1", "2.5")
    Money amount;
    QString requestNum;    // the nurse's request; empty for a receipt line
};
std::vector<PrefillRow> ReadNurseRequests(db::Connection& c, const QString& idNumber);
std::vector<PrefillRow> ReadReceiptItems(db::Connection& c, const QString& orNumber);

} // namespace orvan::receivables
