/*
 * Maps the in-patient list's search choices to a listing procedure call, and reads listing results
 * into row structs by column position. Each row struct has a column set for its grid. Procedure
 * names come in two families chosen by patient type, and the family's letter is always the first
 * argument. The readers accept results with fewer columns than expected: a missing text column
 * reads as empty, and a missing date reads as a null QDateTime.
 */
#include "PatientListing.h"

namespace orvan::patients {

namespace {
// A family's type letter, sent as the first argument of each call, and its procedure name for each
// search mode.
struct Family {
    const char* letter;
    const char* all;
    const char* byFirstName;
    const char* byLastName;
    const char* byIdNum;
    const char* byHospNum;
};

// The two families are spelt as the section has always called them; the
// registry finds a procedure whatever the case of its name, so the walk-in
// spellings reach the same procedures except for the first-name search,
// which is a procedure of its own for walk-ins.
const Family kInPatient{"I",
                        "CLINICAL_AREA.sp_orvanGet_patient",
                        "CLINICAL_AREA.sp_orvanget_patientbyfirstname",
                        "CLINICAL_AREA.sp_orvanget_patientbylastname",
                        "CLINICAL_AREA.sp_orvanget_patientbyidnum",
                        "CLINICAL_AREA.sp_orvanget_patientbyhospnum"};
const Family kWalkIn{"W",
                     "CLINICAL_AREA.sp_OrvanGet_Patient",
                     "CLINICAL_AREA.get_Orvanpatientbyfirstname",
                     "CLINICAL_AREA.sp_OrvanGet_Patientbylastname",
                     "CLINICAL_AREA.sp_OrvanGet_patientbyidnum",
                     "CLINICAL_AREA.sp_OrvanGet_Patientbyhospnum"};
} // namespace

std::optional<ListingCall> inPatientListingCall(const QString& patientType, const QString& searchBy,
                                                const QString& searchText)
{
    // The patient type must match exactly, case included; any other text gives nullopt.
    const Family* f = nullptr;
    if (patientType == QLatin1String("In-Patient"))
        f = &kInPatient;
    else if (patientType == QLatin1String("Walk-In"))
        f = &kWalkIn;
    else
        return std::nullopt;

    const QString type = QString::fromLatin1(f->letter);
    // An empty text ignores the mode: "In-Patient" with "Hospital No." and no text calls the
    // family's all-patients procedure with {"I"}.
    if (searchText.isEmpty())
        return ListingCall{QString::fromLatin1(f->all), {type}};

    if (searchBy == QLatin1String("Last Name")) {
        // "ABC,DEF" calls the first-name procedure with {type, "ABC", "DEF"}; "ABC, DEF" passes "
        // DEF" with its space, and "ABC,DEF,GHI" passes "DEF,GHI".
        const qsizetype comma = searchText.indexOf(QLatin1Char(','));
        if (comma >= 0)
            return ListingCall{QString::fromLatin1(f->byFirstName),
                               {type, searchText.left(comma), searchText.mid(comma + 1)}};
        return ListingCall{QString::fromLatin1(f->byLastName), {type, searchText}};
    }
    if (searchBy == QLatin1String("Admission No."))
        return ListingCall{QString::fromLatin1(f->byIdNum), {type, searchText}};
    if (searchBy == QLatin1String("Hospital No."))
        return ListingCall{QString::fromLatin1(f->byHospNum), {type, searchText}};
    // An unknown mode gives nothing even when text was typed.
    return std::nullopt;
}

std::vector<ListedPatient> listedPatients(const db::Recordset& rs)
{
    std::vector<ListedPatient> rows;
    rows.reserve(size_t(rs.recordCount()));
    // Any column past the result's last reads as an empty string.
    auto text = [&rs](int r, int c) { return c < rs.fieldCount() ? rs.at(r, c).toString() : QString(); };
    for (int r = 0; r < rs.recordCount(); ++r) {
        ListedPatient p;
        p.hospNum = text(r, ListingColumn::HospNum);
        p.idNum = text(r, ListingColumn::IdNum);
        p.patientName = text(r, ListingColumn::PatientName);
        // The date is read with QVariant::toDateTime; a null value or an absent column leaves
        // billedDate invalid.
        if (ListingColumn::BilledDate < rs.fieldCount())
            p.billedDate = rs.at(r, ListingColumn::BilledDate).toDateTime();
        p.basis = text(r, ListingColumn::Basis);
        p.status = text(r, ListingColumn::Status);
        if (ListingColumn::Further < rs.fieldCount())
            p.further = rs.at(r, ListingColumn::Further);
        rows.push_back(std::move(p));
    }
    return rows;
}

std::vector<grid::Field<ListedPatient>> listedPatientColumns(const QStringList& headings)
{
    using grid::Column;
    // QStringList::value returns an empty heading for any position past the list.
    const auto head = [&headings](int c) { return headings.value(c); };
    // Each Column takes the field key, the heading and the width; the keys stay fixed while the
    // headings follow the result.
    return {
        grid::field(Column(QStringLiteral("HospNum"), head(0), 1200), &ListedPatient::hospNum),
        grid::field(Column(QStringLiteral("IdNum"), head(1), 1400), &ListedPatient::idNum),
        grid::field(Column(QStringLiteral("PatientName"), head(2), 3600), &ListedPatient::patientName),
        grid::field(Column(QStringLiteral("BilledDate"), head(3), 2400).as(grid::Format::GeneralDate),
                    &ListedPatient::billedDate),
        grid::field(Column(QStringLiteral("Basis"), head(4), 1500), &ListedPatient::basis),
        grid::field(Column(QStringLiteral("Status"), head(5), 1500), &ListedPatient::status),
        grid::field(Column(QStringLiteral("Further"), head(6), 2400).as(grid::Format::Auto),
                    &ListedPatient::further),
    };
}

// Positions 0 to 4 are read as hospital number, admission number, name, room and admission date.
std::vector<CashInPatient> cashInPatients(const db::Recordset& rs)
{
    std::vector<CashInPatient> rows;
    rows.reserve(size_t(rs.recordCount()));
    auto text = [&rs](int r, int c) { return c < rs.fieldCount() ? rs.at(r, c).toString() : QString(); };
    // The admission date uses QVariant::toDateTime directly.
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.push_back({text(r, 0), text(r, 1), text(r, 2), text(r, 3),
                        rs.fieldCount() > 4 ? rs.at(r, 4).toDateTime() : QDateTime()});
    return rows;
}

std::vector<grid::Field<CashInPatient>> cashInPatientColumns(const QStringList& headings)
{
    using grid::Column;
    const auto head = [&headings](int c) { return headings.value(c); };
    return {
        grid::field(Column(QStringLiteral("HospNum"), head(0), 1000), &CashInPatient::hospNum),
        grid::field(Column(QStringLiteral("IdNum"), head(1), 1000), &CashInPatient::idNum),
        grid::field(Column(QStringLiteral("PatientName"), head(2), 2500), &CashInPatient::patientName),
        grid::field(Column(QStringLiteral("RoomID"), head(3), 2500), &CashInPatient::roomId),
        grid::field(Column(QStringLiteral("AdmissionDate"), head(4), 2500).as(grid::Format::GeneralDate),
                    &CashInPatient::admissionDate),
    };
}

// Same layout as the cash rows, but the date at position 4 goes through Recordset::toDateTime.
std::vector<PickedPatientRow> pickedPatientRows(const db::Recordset& rs)
{
    std::vector<PickedPatientRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    auto text = [&rs](int r, int c) { return c < rs.fieldCount() ? rs.at(r, c).toString() : QString(); };
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.push_back({text(r, 0), text(r, 1), text(r, 2), text(r, 3),
                        rs.fieldCount() > 4 ? db::Recordset::toDateTime(rs.at(r, 4)) : QDateTime()});
    return rows;
}

std::vector<grid::Field<PickedPatientRow>> pickedPatientColumns(const QStringList& headings)
{
    using grid::Column;
    using R = PickedPatientRow;
    const auto head = [&headings](int c) { return headings.value(c); };
    // The leading column has no member behind it and shows an empty value on every row.
    return {
        grid::field<R>(Column(QString(), QString(), 200), [](const R&) { return QVariant(); }),
        grid::field(Column(QStringLiteral("IdNum"), head(0), 1000), &R::idNum),
        grid::field(Column(QStringLiteral("LastName"), head(1), 2000), &R::lastName),
        grid::field(Column(QStringLiteral("FirstName"), head(2), 2000), &R::firstName),
        grid::field(Column(QStringLiteral("MiddleName"), head(3), 2000), &R::middleName),
        grid::field(Column(QStringLiteral("AdmDate"), head(4), 1500).as(grid::Format::GeneralDate), &R::admDate),
    };
}

} // namespace orvan::patients
