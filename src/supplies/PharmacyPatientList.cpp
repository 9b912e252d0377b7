/*
 * Picks the patient-search procedure and its values for the older pharmacy patient list, runs it,
 * and decides whether Process may go ahead for a listed row. typeLetter and searchCall build the
 * call, search sends it on the caller's connection, and processRefusal checks the chosen row's
 * billing date and cash mark.
 */
#include "supplies/PharmacyPatientList.h"

#include "platform/database/Connection.h"

namespace orvan::supplies {

std::optional<PatientSearchCall> PharmacyPatientList::searchCall(const QString& typeLetter, const QString& searchBy,
                                                                 const QString& text) {
    const QString ca = QStringLiteral("CLINICAL_AREA.");
    // An empty search text lists every patient of the type, and the type letter is the only value
    // sent.
    if (text.isEmpty())
        return PatientSearchCall{ca + QStringLiteral("sp_orvanget_patient"), {typeLetter}};
    if (searchBy == QLatin1String("Last Name")) {
        // The text is split at its first comma into last and first name, with no trimming: "Doe,
        // Jane" sends "Doe" and " Jane".
        const qsizetype p = text.indexOf(QLatin1Char(','));
        if (p < 0)
            return PatientSearchCall{ca + QStringLiteral("sp_orvanget_patientbylastname"), {typeLetter, text}};
        return PatientSearchCall{ca + QStringLiteral("sp_orvanget_patientbyfirstname"),
                                 {typeLetter, text.left(p), text.mid(p + 1)}};
    }
    if (searchBy == QLatin1String("Admission No."))
        return PatientSearchCall{ca + QStringLiteral("sp_orvanget_patientbyidnum"), {typeLetter, text}};
    if (searchBy == QLatin1String("Hospital No."))
        return PatientSearchCall{ca + QStringLiteral("sp_orvanget_patientbyhospnum"), {typeLetter, text}};
    return std::nullopt;
}

db::Recordset PharmacyPatientList::search(db::Connection& c, const PatientSearchCall& call) {
    return c.callProcedure(call.procedure, call.values);
}

QString PharmacyPatientList::typeLetter(const QString& patientType) {
    if (patientType == QLatin1String("Out-Patient"))
        return QStringLiteral("O");
    if (patientType == QLatin1String("Walk-In"))
        return QStringLiteral("W");
    // Any other text, including an empty one, is treated as in-patient.
    return QStringLiteral("I");
}

std::optional<QString> PharmacyPatientList::processRefusal(const QString& billedDate, const QString& cashMark) {
    // A billing date refuses whenever its text is non-empty, even if it is only spaces, because it
    // is not trimmed. The cash mark is trimmed and then matched exactly, with case.
    if (!billedDate.isEmpty())
        return QStringLiteral("Patient`s account has already been closed.\n"
                              "If you have charges to make, pls. notify the billing for further instructions.");
    if (cashMark.trimmed() == QLatin1String("Not Okey"))
        return QStringLiteral("Patient`s account has been placed under cash basis.\n"
                              "Pls. refer to Credit and Collection Dept. for further instructions.");
    return std::nullopt;
}

} // namespace orvan::supplies
