#pragma once
// The older pharmacy patient list's search and its Process checks, apart
// from any widget: which procedure of the patient-search family a search
// sends with which values, and what stops Process on a listed row.
#include <QString>
#include <QVariantList>
#include <optional>

namespace orvan::db { class Connection; class Recordset; }

namespace orvan::supplies {

struct PatientSearchCall {
    QString procedure;     // "CLINICAL_AREA.sp_orvanget_patientbylastname"
    QVariantList values;
};

class PharmacyPatientList {
public:
    // The call for the type letter, the search-by text and the search text
    // (sent untrimmed); nothing for a search-by text none of the three.
    static std::optional<PatientSearchCall> searchCall(const QString& typeLetter, const QString& searchBy, const QString& text);
    static orvan::db::Recordset search(orvan::db::Connection& c, const PatientSearchCall& call);
    // "In-Patient" "I", "Out-Patient" "O", "Walk-In" "W".
    static QString typeLetter(const QString& patientType);
    // What stops Process on a row: a billing date first, then "Not Okey".
    static std::optional<QString> processRefusal(const QString& billedDate, const QString& cashMark);
    static QString notFoundText() { return QStringLiteral("No Existing Patient Found."); }
};

} // namespace orvan::supplies
