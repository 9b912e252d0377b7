#include "PatientListing.h"

namespace orvan::patients {

namespace {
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
    const Family* f = nullptr;
    if (patientType == QLatin1String("In-Patient"))
        f = &kInPatient;
    else if (patientType == QLatin1String("Walk-In"))
        f = &kWalkIn;
    else
        return std::nullopt;

    const QString type = QString::fromLatin1(f->letter);
    if (searchText.isEmpty())
        return ListingCall{QString::fromLatin1(f->all), {type}};

    if (searchBy == QLatin1String("Last Name")) {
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
    return std::nullopt;
}

} // namespace orvan::patients
