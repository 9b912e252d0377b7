#pragma once
// The suite's code-search component (doctors, other revenue, exams, towns).
#include "platform/Money.h"

#include <QString>
#include <QVector>

namespace orvan::db { class Connection; }
namespace orvan::suite { struct PickRow; }

namespace Fennix {

// The record of the last town found (list type 0, the address list).
struct AddressRecordType {
    QString ResultCode;   // the address code
    QString Town, Province;
};

// The record of the last doctor found (list type 1).
struct DoctorRecordType {
    QString ResultCode;
    QString LastName, FirstName, MiddleName;
};

// The record of the last civil status found (list type 13): the code "0" to
// "5" and its name.
struct CivilStatusRecordType {
    QString ResultCode;
    QString CivilStatus;
};

// The record of the last other-revenue item found (list type 21).
struct OtherRevenueRecordType {
    QString ResultCode;
    QString otherrevenue;
    orvan::Money Outpatient;
    orvan::Money RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI;
    QString Fixrate;
};

// The record of the last exam found (list type 25).
struct VEKExamRecordType {
    QString ResultCode;
    QString VekExam;
    orvan::Money Outpatient;
    orvan::Money RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI;
    QString Fixrate;   // "N": the price may be typed
};

// The record of the last dosage found (list type 16): its code and how many
// doses a day it gives.
struct DosageRecordType {
    QString ResultCode;
    QString Dosage;
    QString Frequency;
};

class clsCodeSearch {
public:
    clsCodeSearch();
    virtual ~clsCodeSearch();

    // --- set up at start-up ------------------------------------------------
    QString MTS_Server;
    void Initialize_Classes();
    QString CompanyName;
    bool SearchMode = false;
    orvan::db::Connection* Connection = nullptr;   // the program's shared connection

    // --- code look-ups ---------------------------------------------------------
    enum ListType { Addresses = 0, Doctors = 1, CivilStatuses = 13, Dosages = 16, OtherRevenue = 21, Exams = 25 };

    // The department lists 21 and 25 are restricted to.
    QString OtherSectionID;

    // Finds a record of the list type by the text.  With SearchMode set, a
    // text that is a record's code, or that begins the code or name of only
    // one record, is found at once; otherwise (and always without
    // SearchMode) the pick list of the records whose code or name begins with
    // the text opens.  True when a record was found or picked: the list's
    // record then holds it and the text becomes its code.  False when nothing
    // matches (no list opens) or the user closed the list without a choice
    // (Cancelled).  Records keep the last record found until the next find.
    virtual bool SearchListing(QString& text, int listType);
    bool Cancelled = false;

    AddressRecordType AddressRecord;
    DoctorRecordType DoctorRecord;
    CivilStatusRecordType CivilStatusRecord;
    OtherRevenueRecordType OtherRevenueRecord;
    VEKExamRecordType VEKExamRecord;
    DosageRecordType DosageRecord;

    // The records whose code or name begins with the text (all of them for an
    // empty text), at most a listing's worth, as the pick list shows them.
    QVector<orvan::suite::PickRow> listing(const QString& text, int listType);

private:
    orvan::db::Connection& cn() const;
    // Loads the record of an exact code; false when there is none.
    bool load(const QString& code, int listType);
};

} // namespace Fennix
