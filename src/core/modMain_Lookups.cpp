/*
 * Runs modMain's shared look-ups on the program's connection: age from a date text, holiday and
 * Sunday checks against the server's clock, the stock departments and the stock-card posting.
 * CheckHolidayToday fills three modGlobals variables, and CheckHolidayIfNewDay reads the stored
 * day to decide whether to query again. AppendStockCard posts through the shared drug component
 * unless the caller's connection differs from that component's, in which case a component of its
 * own is connected to the caller's connection.
 */
#include "core/modMain_Lookups.h"

#include "core/HolidayLookup.h"
#include "core/StockLookup.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Tavorn.h"

using orvan::db::Connection;
using orvan::db::DbError;
using orvan::db::Recordset;

// IsAlreadyRequested and ConfirmIfPostedToday, which ask the user, are with the
// forms (LookupPromptsWidget.cpp).
namespace modMain {

namespace {
Connection& cn() {
    return modGlobals.connection();
}

} // namespace

qint16 GetAge(const QString& dateText, const QDate& today) {
    const auto d = Vb::ToDateTime(dateText);
    if (!d)
        return 0;
    // Only the years are compared: for a date of 12/31/2000, on 01/01/2001 the age is 1.
    return qint16(today.year() - d->date().year());
}

qint16 GetAge(const QString& dateText) {
    return GetAge(dateText, QDate::currentDate());
}

QString GetHolidayGreeting(const QDate& day) {
    return orvan::core::HolidayLookup(cn()).greeting(day);
}

QString GetHolidayGreeting() {
    // The day comes from the server's clock, not the workstation's.
    return GetHolidayGreeting(cn().serverNow().date());
}

bool IsSundayToday() {
    return cn().serverNow().date().dayOfWeek() == Qt::Sunday;
}

bool CheckHolidayToday() {
    const orvan::core::HolidayLookup lookup(cn());
    // The day stored is the one the lookup reports; CheckHolidayIfNewDay compares it with the
    // server's date.
    const auto h = lookup.holidayOn(lookup.serverToday());
    modGlobals.gblnIsHolidayToday = h.isHoliday;
    modGlobals.gstrHolidayGreeting = h.greeting;
    modGlobals.gdtHolidayCheckedOn = h.day;
    return modGlobals.gblnIsHolidayToday;
}

bool CheckHolidayIfNewDay() {
    // gdtHolidayCheckedOn starts as a null date, so the first call after start-up or resetGlobals
    // always queries.
    if (cn().serverNow().date() != modGlobals.gdtHolidayCheckedOn)
        return CheckHolidayToday();
    return modGlobals.gblnIsHolidayToday;
}

void LoadServerDateTime() {
    modGlobals.gdtServerDateTime = cn().serverNow();
}

void LoadStockRevenueIDs() {
    const orvan::core::StockLookup stock(cn());
    modGlobals.gstrCSRRevenueID = stock.stockRevenueID(QStringLiteral("CS"));
    modGlobals.gstrPHRevenueID = stock.stockRevenueID(QStringLiteral("PH"));
}

void AppendStockCard(const QString& stockCardRevenueID, const QString& hospNum, const QString& IdNum,
                     const QString& itemID, const QString& chargeSlip, double quantity, orvan::Money price,
                     const QString& reference, const QString& locationID, const QString& room) {
    // Posts on the shared connection; the other overload chooses which drug component does the
    // posting.
    AppendStockCard(cn(), stockCardRevenueID, hospNum, IdNum, itemID, chargeSlip, quantity, price, reference, locationID,
                    room);
}

void AppendStockCard(Connection& on, const QString& stockCardRevenueID, const QString& hospNum, const QString& IdNum,
                     const QString& itemID, const QString& chargeSlip, double quantity, orvan::Money price,
                     const QString& reference, const QString& locationID, const QString& room) {
    Tavorn::clsDrug* shared = modGlobals.gobjDrug.get();
    // Both checks come before any posting, so a failure writes nothing.
    if (!shared || !shared->connection())
        throw DbError(QStringLiteral("The drug component is not connected: the stock card cannot be posted."));
    if (!modGlobals.gobjCurrentUser || modGlobals.gobjCurrentUser->EmployeeCode().isEmpty())
        throw DbError(QStringLiteral("Nobody is logged in: the stock card cannot be posted."));
    // The shared component posts on the shared connection; a posting on
    // another connection (and thread) takes a component of its own, so it
    // never writes outside its caller's transaction.
    Tavorn::clsDrug own;
    Tavorn::clsDrug* drug = shared;
    // The local component is built on every call but only connected and used when the shared one
    // sits on another connection.
    if (shared->connection() != &on) {
        own.InitConnect(&on);
        drug = &own;
    }
    // Dated by the server of the connection that posts, not by the workstation clock.
    const QString when = Vb::StampText(on.serverNow());
    const QVariant omitted;
    // The stock-card revenue ID fills two slots and a null QVariant fills three; the logged-in
    // user's code goes in as the employee.
    drug->AppendStockCard({hospNum, IdNum, itemID, when, chargeSlip, quantity, qint16(0), price.toVariant(),
                           modGlobals.gobjCurrentUser->EmployeeCode(), QStringLiteral("PRN"), reference, locationID,
                           QString(), room, qint16(0), stockCardRevenueID, stockCardRevenueID, QString(), omitted,
                           omitted, omitted, QStringLiteral("O")});
}

} // namespace modMain
