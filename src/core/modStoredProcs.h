#pragma once
// Small shared procedures around charges: the charge-slip print table, the
// section's charge-slip counter ("C" + number + "R") and the look-ups of
// late-charge entry.  Each runs one statement on the shared connection
// (modGlobals.gcnClinical), inside whatever transaction its caller has open;
// a failed statement throws DbError to the caller.
#include <QString>

#include "platform/Money.h"

namespace orvan::db { class Connection; }

namespace modStoredProcs {

// Empties this workstation's lines of the charge-slip print table (the other
// workstations' slips stay).
void ClearChargeSlipTable();

// Draws the next cash out-patient slip number: "C" + the counter + "R", and
// leaves the counter one higher, in one atomic statement inside the caller's
// transaction, so two workstations never get one number.  Throws DbError
// when the counter table has no row.
QString GetNextChargeSlip();
QString GetNextChargeSlip(orvan::db::Connection& c);

// Shows the counter in the main window's hidden label lblChargeslip and
// returns it ("" without a counter row).
QString ShowCurrentChargeSlip();

// True when the other-revenue item is priced at a fixed rate ("Y").
bool IsFixedRateRevenue(const QString& otherRevenueID);
// The room's rate class, "" when the room is not known.
QString GetRoomClassID(const QString& roomID);
// The professional fee of a laser exam ("LR") for a rate class A to E; class
// A's fee for any other class, 0 for an unknown exam, a null fee or any
// department but "LR".
orvan::Money GetLaserProfFee(const QString& revenueID, const QString& laserExamID, const QString& rateClass);
// Tells the user (caption "WARNING!") when the patient already stands charged
// with the item; silent when the charge is 0 or less, or there is none.
void WarnIfAlreadyCharged(const QString& IdNum, const QString& revenueID, const QString& itemID,
                          const QString& description);

} // namespace modStoredProcs
