#pragma once
// The look-ups of modMain that charge entry shares: age, the holiday and
// Sunday checks, the same-day nurse-station checks, the server clock, the
// stock departments and the stock-card posting.  Each runs on the shared
// connection (modGlobals.gcnClinical); a database error goes back to the
// caller.
#include "platform/Money.h"

#include <QDate>
#include <QString>

namespace orvan::db { class Connection; }

namespace modMain {

// Whole calendar years from the date in the text to today: today's year
// minus the date's year, whatever the day and month; 0 for a text that is no
// date.
qint16 GetAge(const QString& dateText);
qint16 GetAge(const QString& dateText, const QDate& today);

// The greeting the charge forms show: the holiday's greeting, else "Today is
// " + its name + ".", else on a Sunday "Today is Sunday.", else "".  Without
// a day: the server's today.
QString GetHolidayGreeting();
QString GetHolidayGreeting(const QDate& day);
// True when the server's today is a Sunday.
bool IsSundayToday();

// Reads whether the server's today is a holiday into gblnIsHolidayToday and
// gstrHolidayGreeting (both reset on a day that is none) and remembers the
// day checked; returns the flag.  The main window calls it at its load.
bool CheckHolidayToday();
// The charge forms' loads call this: it checks again only when the server's
// day is no longer the day last checked, so a run past midnight never
// charges yesterday's holiday rate.  Returns the flag.
bool CheckHolidayIfNewDay();

// Same-day nurse-station checks of a pharmacy ("PH") or supply ("CS") item.
// True (after "Item is already requested. Time: ...") when the item is
// requested today and still waiting.
bool IsAlreadyRequested(const QString& IdNum, const QString& itemCode, const QString& requestKind);
// When the item was processed today, asks whether to repeat it; True when
// the user answers No (do not repeat), False on Yes or when it was not.
bool ConfirmIfPostedToday(const QString& IdNum, const QString& itemCode, const QString& requestKind);

// gdtServerDateTime := the server's clock.
void LoadServerDateTime();
// gstrCSRRevenueID and gstrPHRevenueID: the section's active departments
// whose stock card is central supply's ("CS") and the pharmacy's ("PH"), ""
// when there is none.
void LoadStockRevenueIDs();

// Posts one stock-card movement (an issue; a negative quantity and price
// reverse it) through the drug component, under the logged-in user and
// dated with the server's time of the posting.  Runs inside the caller's
// transaction; throws DbError when the component is not connected or nobody
// is logged in.
void AppendStockCard(const QString& stockCardRevenueID, const QString& hospNum, const QString& IdNum,
                     const QString& itemID, const QString& chargeSlip, double quantity, orvan::Money price,
                     const QString& reference, const QString& locationID, const QString& room);
// The same on the caller's own connection (a save of another workstation
// than the program's shared connection): dated by that server's time and
// posted inside that connection's transaction.
void AppendStockCard(orvan::db::Connection& on, const QString& stockCardRevenueID, const QString& hospNum,
                     const QString& IdNum, const QString& itemID, const QString& chargeSlip, double quantity,
                     orvan::Money price, const QString& reference, const QString& locationID, const QString& room);

} // namespace modMain
