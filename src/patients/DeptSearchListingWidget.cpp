// The department-search component's patient listing.  It lives with the
// patients because its list opens their pickers; the component itself
// (platform/suite) knows nothing of the program's forms.
#include "platform/suite/Hollan.h"
#include "platform/suite/Fennix.h"

#include "core/modGlobals.h"
#include "patients/PatientFields.h"
#include "patients/frmPatientList.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/database/Connection.h"

namespace Hollan {

namespace {

// This listing code selects the out-patient query and the registered out-patient picker; every
// other code uses the in-patient query and the regular-patient list.
constexpr int kOutPatients = 204;

// The doctor, room and company joins are LEFT joins, so a patient still comes back when those
// masters lack a row. The doctor name then trims ", " down to a lone ",".
const QString kInSql = QStringLiteral(
    "SELECT p.IdNum, p.HospNum, m.LastName, m.FirstName, m.MiddleName, m.HouseStreet, m.Barangay, m.Town, m.Province, "
    "p.AccountNum, co.Company, p.RoomID, rm.RoomClassID, p.AdmDate, p.DcrDate, m.BirthDate, p.Age, m.Sex, m.CivilStatus, "
    "p.AttendingDr1 AS AttendingDrID, TRIM(COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '')) AS AttendingDr "
    "FROM PATIENT_DATA.tbPatient p "
    "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
    "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1 "
    "LEFT JOIN BUILD_FILE.tbCoRoom rm ON rm.RoomID = p.RoomID "
    "LEFT JOIN BUILD_FILE.tbCoCompany co ON co.AccountNum = p.AccountNum WHERE p.IdNum = ?");
// Uses the same column names as kInSql, so the record fill reads either result alike; out-patients
// get room 'OPD' and an empty room class and doctor.
const QString kOutSql = QStringLiteral(
    "SELECT o.IdNum, o.HospNum, m.LastName, m.FirstName, m.MiddleName, m.HouseStreet, m.Barangay, m.Town, m.Province, "
    "o.AccountNum, co.Company, 'OPD' AS RoomID, '' AS RoomClassID, o.AdmDate, o.DcrDate, m.BirthDate, o.Age, m.Sex, "
    "m.CivilStatus, '' AS AttendingDrID, '' AS AttendingDr FROM PATIENT_DATA.tbOutPatient o "
    "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = o.HospNum "
    "LEFT JOIN BUILD_FILE.tbCoCompany co ON co.AccountNum = o.AccountNum WHERE o.IdNum = ?");

// The picker's answer, or nothing.
std::optional<QString> pick(int listingCode, const QString& text) {
    // Both pickers start from the typed text and answer only when Valid() holds; closing without a
    // valid pick yields nothing.
    if (listingCode == kOutPatients) {
        frmRegisteredOPD picker;
        picker.PatientRecord = text;
        picker.showModal();
        if (picker.Valid())
            return picker.ResultCode();
        return std::nullopt;
    }
    frmPatientList picker;
    picker.ListCaption = QStringLiteral("Regular Patients");
    picker.PatientRecord = text;
    picker.PatientQuery = QStringLiteral("CLINICAL_AREA.spGlobal_RegularPatients '#1','#2','#3'");
    picker.showModal();
    if (picker.Valid())
        return picker.ResultCode();
    return std::nullopt;
}

} // namespace

bool clsRadioSearch::PatientListing(const QString& text, int listingCode, bool showList) {
    // InitConnection, when set, takes the place of the global clinical connection.
    orvan::db::Connection& c = InitConnection ? *InitConnection : *modGlobals.gcnClinical;
    const QString& sql = listingCode == kOutPatients ? kOutSql : kInSql;
    // Numbers and names are kept in capitals: a text typed in any case finds
    // what it finds in capitals (and the name index still serves it).
    const QString typed = text.toUpper();
    orvan::db::Recordset rs = c.query(sql, {typed.trimmed()});
    // No match and several matches both go to the picker; with showList false the call fails
    // instead.
    if (rs.recordCount() != 1) {
        if (!showList)
            return false;
        const auto code = pick(listingCode, typed);
        if (!code)
            return false;
        // The picked code is queried again with the same SQL, so the record is read the same way
        // as a direct hit; a pick that now matches nothing fails.
        rs = c.query(sql, {code->trimmed()});
        if (rs.isEmpty())
            return false;
    }
    using namespace orvan::patients;
    ListingRecord r;
    r.IdNumber = rs.text(0, QStringLiteral("IdNum"));
    r.HospitalNumber = rs.text(0, QStringLiteral("HospNum"));
    r.LastName = rs.text(0, QStringLiteral("LastName"));
    r.FirstName = rs.text(0, QStringLiteral("FirstName"));
    r.MiddleName = rs.text(0, QStringLiteral("MiddleName"));
    r.HouseStreet = rs.text(0, QStringLiteral("HouseStreet"));
    r.Barangay = rs.text(0, QStringLiteral("Barangay"));
    r.Town = rs.text(0, QStringLiteral("Town"));
    r.Province = rs.text(0, QStringLiteral("Province"));
    r.AccountNum = rs.text(0, QStringLiteral("AccountNum"));
    r.Company = rs.text(0, QStringLiteral("Company"));
    r.RoomID = rs.text(0, QStringLiteral("RoomID"));
    r.RoomClassID = rs.text(0, QStringLiteral("RoomClassID"));
    // AdmDate and DcrDate each fill both a date field and a time field.
    r.AdmDate = dateText(rs, QStringLiteral("AdmDate"));
    r.AdmTime = timeText(rs, QStringLiteral("AdmDate"));
    r.DcrDate = dateText(rs, QStringLiteral("DcrDate"));
    r.DcrTime = timeText(rs, QStringLiteral("DcrDate"));
    r.BirthDate = dateText(rs, QStringLiteral("BirthDate"));
    r.Age = rs.text(0, QStringLiteral("Age"));
    r.Sex = rs.text(0, QStringLiteral("Sex"));
    r.CivilStatus = rs.text(0, QStringLiteral("CivilStatus")).trimmed();
    r.AttendingDrID = rs.text(0, QStringLiteral("AttendingDrID"));
    // A doctor the master lacks leaves the name empty, not a lone comma.
    r.AttendingDr = r.AttendingDrID.isEmpty() || rs.text(0, QStringLiteral("AttendingDr")) == QLatin1String(",")
                        ? QString()
                        : rs.text(0, QStringLiteral("AttendingDr"));
    (listingCode == kOutPatients ? Outpatient : Inpatient) = r;
    return true;
}

bool clsRadioSearch::SearchListing(QString& text, int listType) {
    // Only the address list is handled; any other type throws rather than returning false.
    if (listType != Addresses)
        throw orvan::db::DbError(QStringLiteral("The department search has no list type %1.").arg(listType));
    // One town list for the whole program: the code-search component's.
    Fennix::clsCodeSearch towns;
    // Same connection choice as PatientListing. The mode is copied in and Cancelled is copied
    // back, so a cancel in the town search reads as a cancel here.
    towns.Connection = InitConnection ? InitConnection : modGlobals.gcnClinical;
    towns.SearchMode = SearchMode;
    const bool found = towns.SearchListing(text, Fennix::clsCodeSearch::Addresses);
    Cancelled = towns.Cancelled;
    if (found)
        AddressRecord = {towns.AddressRecord.ResultCode, towns.AddressRecord.Town, towns.AddressRecord.Province};
    return found;
}

} // namespace Hollan
