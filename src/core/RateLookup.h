#pragma once
// What a charge's price depends on: the patient's flags and rate class, the
// account's mark-up, the room's class, the laser fee and fixed-rate revenue.
// Plain look-ups on the caller's connection, inside whatever transaction it
// has open: they show nothing and touch no program variable; a database
// error (DbError) goes back to the caller.  modGlobalsFn and modStoredProcs
// keep the names the forms use, as wrappers over these.
#include "platform/Money.h"

#include <QString>

namespace orvan::db { class Connection; }

namespace orvan::core {

class RateLookup {
public:
    explicit RateLookup(orvan::db::Connection& c) : m_c(c) {}

    // True when the admission's type (tbPatient2.AdmissionTypeID) is "9".
    bool isSpecialAdmission(const QString& IdNum) const;
    // The rate-class letter ("A" to "F") whose rate column the charge takes:
    // "A" without a patient-type row and for a regular out-patient, "F" for a
    // service or special admission, else the room's class ("" for a room
    // without one).
    QString rateClass(const QString& IdNum, const QString& patientType, const QString& room) const;
    // The room's rate class through the nurse-station procedure, "" when the
    // room is not known.
    QString roomClassification(const QString& room) const;
    // The room's rate class from the room file, "" when the room is not known.
    QString roomClassID(const QString& roomID) const;
    // True when the visit's hospital plan is "C" or "I".
    bool isOutPatientPlanCI(const QString& IdNum) const;
    // True when the patient's account belongs to an HMO company.
    bool isHMO(const QString& IdNum) const;

    struct AccountMarkup {
        QString accountNum;   // "" when the number is no current admission or visit
        Money markup;         // in percent; 0 for an account without a company
    };
    // The current admission's in-patient mark-up, else the current visit's
    // out-patient mark-up.
    AccountMarkup accountMarkup(const QString& IdNum) const;

    bool isPNF(const QString& drugCode) const;                // on the national formulary
    bool isValidPHIC(const QString& IdNum) const;             // insured, cover not run out
    bool isHemodialysisClassification(const QString& drugCode) const;

    // True when the other-revenue item is priced at a fixed rate ("Y").
    bool isFixedRateRevenue(const QString& otherRevenueID) const;
    // The professional fee of a laser exam ("LR") for a rate class A to E,
    // rounded to cents; class A's fee for any other class, 0 for an unknown
    // exam, a null fee or any department but "LR".
    Money laserProfFee(const QString& revenueID, const QString& laserExamID, const QString& rateClass) const;

private:
    bool anyRow(const QString& procedure, const QString& value) const;
    orvan::db::Connection& m_c;
};

} // namespace orvan::core
