#pragma once
// The suite's department-search component (department patient listings).
#include <QString>

namespace orvan::db { class Connection; }

namespace Hollan {

class clsRadioSearch {
public:
    clsRadioSearch();
    virtual ~clsRadioSearch();

    // --- set up at start-up ------------------------------------------------
    void Initialize_Classes();
    orvan::db::Connection* InitConnection = nullptr;   // the program's shared connection
    QString Hospital;
    QString RevenueID;

    // --- patient listing ---------------------------------------------------------
    // (defined in clsRadioSearch_listing.cpp)
    struct ListingRecord {
        QString IdNumber, HospitalNumber, LastName, FirstName, MiddleName, HouseStreet, Barangay, Town, Province,
            AccountNum, Company, RoomID, RoomClassID, AdmDate, AdmTime, DcrDate, DcrTime;
        QString BirthDate;       // "mm/dd/yyyy"
        QString Age, Sex;        // Sex "M" or "F"
        QString CivilStatus;     // "0" Child .. "5" Divorced
        QString AttendingDr;     // the attending doctor's name (admissions), "LAST, FIRST"
        QString AttendingDrID;   // and code
    };
    // Finds one admission (listing code 205) or out-patient visit (204) by
    // its number; when the text names none or several and `showList` is set,
    // the patient picker opens with the text as a last name.  The text is
    // taken in capitals, as numbers and names are kept.  True fills
    // Inpatient or Outpatient; False leaves them as they were.
    bool PatientListing(const QString& text, int listingCode, bool showList);

    // --- code listings -----------------------------------------------------------
    // List type 0: the towns of the walk-in registration's address master, as
    // the code-search component lists them (a code, or a text that begins the
    // code or town of one town, is taken at once with SearchMode; otherwise
    // the list opens).  True fills AddressRecord and makes the text its code;
    // False when nothing matches or the list was closed (Cancelled).
    struct AddressRecordType {
        QString ResultCode, Town, Province;
    };
    enum ListType { Addresses = 0 };
    bool SearchMode = false;
    bool SearchListing(QString& text, int listType);
    bool Cancelled = false;
    AddressRecordType AddressRecord;
    ListingRecord Inpatient;
    ListingRecord Outpatient;
};

} // namespace Hollan
