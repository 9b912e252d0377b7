#pragma once
#include "platform/database/Recordset.h"
#include "platform/widgets/RowModel.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace orvan::patients {

// One call of the section's patient-listing procedures: the procedure's
// qualified name and its arguments, in order.  The typed text is an argument,
// never part of a statement.
struct ListingCall {
    QString procedure;
    QVariantList args;
    bool operator==(const ListingCall&) const = default;
};

// The listing call for the in-patient list's search: the family by the
// patient-type text ("In-Patient", "Walk-In"), the procedure by the search
// mode ("Last Name", "Admission No.", "Hospital No.") and the search text.
// An empty search text lists the whole family whatever the mode.  With
// "Last Name", a comma splits the text at its first comma into the last name
// and the first name, untrimmed.  Nothing for a type or mode the list does
// not know (both boxes accept typed text).
std::optional<ListingCall> inPatientListingCall(const QString& patientType, const QString& searchBy,
                                                const QString& searchText);

// Column positions of a listing row as the in-patient list reads them.
namespace ListingColumn {
constexpr int HospNum = 0;
constexpr int IdNum = 1;
constexpr int PatientName = 2;
constexpr int BilledDate = 3;
constexpr int Basis = 4;
constexpr int Status = 5;
constexpr int Further = 6;
}

// One row of a listing, as the in-patient list shows and reads it.
struct ListedPatient {
    QString hospNum;
    QString idNum;
    QString patientName;
    QDateTime billedDate;   // none while the account is open
    QString basis;          // "Cash Basis" or "Charge Basis"
    QString status;         // "Not Okey" when the account is on cash basis
    QVariant further;       // the listing's last column, not read

    bool onCashBasis() const { return status.trimmed() == QLatin1String("Not Okey"); }
};

// The rows of a listing procedure's result, read by column position (the
// procedures name their columns differently; the positions are the same).
std::vector<ListedPatient> listedPatients(const db::Recordset& rs);

// The list's columns after a search: the result's field names as headings,
// the widths the list gives them, dates in the general date format.
std::vector<grid::Field<ListedPatient>> listedPatientColumns(const QStringList& headings);

// One patient of the regular-patient and registered-OPD pickers: the first
// five columns of their listings (the pickers show no more).
struct PickedPatientRow {
    QString idNum;          // what a pick hands back
    QString lastName;
    QString firstName;
    QString middleName;
    QDateTime admDate;
};
std::vector<PickedPatientRow> pickedPatientRows(const db::Recordset& rs);
// A blank 200-twip column, then the result's first five field names as
// headings at 1000, 2000, 2000, 2000 and 1500 twips.
std::vector<grid::Field<PickedPatientRow>> pickedPatientColumns(const QStringList& headings);

// One in-patient of the cash-basis list.
struct CashInPatient {
    QString hospNum;
    QString idNum;
    QString patientName;
    QString roomId;
    QDateTime admissionDate;
};

// The rows of the cash-basis in-patient procedure, by column position.
std::vector<CashInPatient> cashInPatients(const db::Recordset& rs);
// The cash-basis list's columns: the result's field names as headings.
std::vector<grid::Field<CashInPatient>> cashInPatientColumns(const QStringList& headings);

} // namespace orvan::patients
