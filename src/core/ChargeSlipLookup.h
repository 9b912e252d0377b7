#pragma once
// Charge-slip numbers and the charges a patient already stands with.  Plain
// look-ups on the caller's connection, inside whatever transaction it has
// open (a number is drawn atomically inside the save): no message, no program
// variable; a database error (DbError) goes back to the caller.
// modGlobalsFn::GenerateChargeSlipFormat and modStoredProcs' slip functions
// wrap them.
#include "platform/Money.h"

#include <QString>
#include <optional>

namespace orvan::db { class Connection; }

namespace orvan::core {

class ChargeSlipLookup {
public:
    explicit ChargeSlipLookup(orvan::db::Connection& c) : m_c(c) {}

    // Draws and formats the next slip number of the department for patient
    // kind "I" (admission) or "O" (anything else).  Throws DbError, with a
    // message for the user, when the department has no slip set-up.
    QString nextDepartmentSlip(const QString& departmentCode, const QString& patientKind) const;

    // Draws the next cash out-patient slip number: "C" + the counter + "R",
    // leaving the counter one higher, in one statement.  Throws DbError when
    // the counter table has no row.
    QString nextCashSlip() const;
    // The counter as it stands, "" without a counter row.
    QString currentCashSlip() const;

    struct Charged {
        Money amount;
        QString at;   // the charge's date and time as the forms show it
    };
    // The patient's current charge of the item, when there is one above 0.
    std::optional<Charged> alreadyCharged(const QString& IdNum, const QString& revenueID,
                                          const QString& itemID) const;

private:
    orvan::db::Connection& m_c;
};

} // namespace orvan::core
