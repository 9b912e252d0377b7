#include "core/modMain_Lookups.h"

#include "core/Vb.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Tavorn.h"
#include "platform/widgets/UiService.h"

using orvan::db::Connection;
using orvan::db::DbError;
using orvan::db::Recordset;

namespace modMain {

namespace {
Connection& cn() {
    if (!modGlobals.gcnClinical)
        throw DbError(QStringLiteral("There is no database connection."));
    return *modGlobals.gcnClinical;
}

// Date-times read back from the station files, shown as the forms show them.
QString shownDate(const Recordset& rs, const QString& field) {
    const QVariant v = rs.value(0, field);
    const QDateTime dt = Recordset::toDateTime(v);
    return dt.isValid() ? Vb::DateTimeText(dt) : v.toString().trimmed();
}
} // namespace

qint16 GetAge(const QString& dateText, const QDate& today) {
    const auto d = Vb::ToDateTime(dateText);
    if (!d)
        return 0;
    return qint16(today.year() - d->date().year());
}

qint16 GetAge(const QString& dateText) {
    return GetAge(dateText, QDate::currentDate());
}

QString GetHolidayGreeting(const QDate& day) {
    const Recordset rs = cn().callProcedure(QStringLiteral("BUILD_FILE.global_VerifyHoliday"), {day});
    if (!rs.isEmpty()) {
        const QString greeting = rs.text(0, QStringLiteral("HolidayGreeting"));
        return greeting.isEmpty() ? QStringLiteral("Today is ") + rs.text(0, QStringLiteral("HolidayName")) + QLatin1Char('.')
                                  : greeting;
    }
    return day.dayOfWeek() == Qt::Sunday ? QStringLiteral("Today is Sunday.") : QString();
}

QString GetHolidayGreeting() {
    return GetHolidayGreeting(cn().serverNow().date());
}

bool IsSundayToday() {
    return cn().serverNow().date().dayOfWeek() == Qt::Sunday;
}

bool CheckHolidayToday() {
    const QDate today = cn().serverNow().date();
    const Recordset rs = cn().callProcedure(QStringLiteral("BUILD_FILE.Build_GetHolidayToday"), {today});
    modGlobals.gblnIsHolidayToday = !rs.isEmpty();
    modGlobals.gstrHolidayGreeting = rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("HolidayGreeting"));
    modGlobals.gdtHolidayCheckedOn = today;
    return modGlobals.gblnIsHolidayToday;
}

bool CheckHolidayIfNewDay() {
    if (cn().serverNow().date() != modGlobals.gdtHolidayCheckedOn)
        return CheckHolidayToday();
    return modGlobals.gblnIsHolidayToday;
}

bool IsAlreadyRequested(const QString& IdNum, const QString& itemCode, const QString& requestKind) {
    const Recordset rs = cn().callProcedure(QStringLiteral("STATION.Nurse_CheckExamStatus"),
                                            {IdNum.trimmed(), itemCode.trimmed(), requestKind.trimmed()});
    if (rs.isEmpty())
        return false;
    orvan::ui::msg(QStringLiteral("Item is already requested. Time: ") + shownDate(rs, QStringLiteral("RequestDate")),
                   orvan::ui::Buttons::Ok, orvan::ui::Icon::None, QStringLiteral("Message"));
    return true;
}

bool ConfirmIfPostedToday(const QString& IdNum, const QString& itemCode, const QString& requestKind) {
    const Recordset rs = cn().callProcedure(QStringLiteral("STATION.Nurse_CheckExam_Posted"),
                                            {IdNum.trimmed(), itemCode.trimmed(), requestKind.trimmed()});
    if (rs.isEmpty())
        return false;
    const orvan::ui::Answer a = orvan::ui::msg(
        QStringLiteral("This Request has been PROCCESSED TODAY AT ") + shownDate(rs, QStringLiteral("processdate")) +
            QStringLiteral("! Do you wish to REPEAT it ?"),
        orvan::ui::Buttons::YesNo, orvan::ui::Icon::Critical, QStringLiteral("Message "));
    return a == orvan::ui::Answer::No;
}

void LoadServerDateTime() {
    modGlobals.gdtServerDateTime = cn().serverNow();
}

void LoadStockRevenueIDs() {
    auto first = [](const char* stockCard) {
        const Recordset rs = cn().query(QStringLiteral("SELECT COALESCE(RevenueID, '') AS RevenueID FROM BUILD_FILE.tbCoRevenueCode "
                                                       "WHERE ZQActive = 'Y' AND StockCardRevenueID = ? "
                                                       "ORDER BY RevenueID LIMIT 1"),
                                        {QString::fromLatin1(stockCard)});
        return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("RevenueID"));
    };
    modGlobals.gstrCSRRevenueID = first("CS");
    modGlobals.gstrPHRevenueID = first("PH");
}

void AppendStockCard(const QString& stockCardRevenueID, const QString& hospNum, const QString& IdNum,
                     const QString& itemID, const QString& chargeSlip, double quantity, double price,
                     const QString& reference, const QString& locationID, const QString& room) {
    Tavorn::clsDrug* drug = modGlobals.gobjDrug.get();
    if (!drug)
        throw DbError(QStringLiteral("The drug component is not connected: the stock card cannot be posted."));
    if (!modGlobals.gobjCurrentUser || modGlobals.gobjCurrentUser->EmployeeCode().isEmpty())
        throw DbError(QStringLiteral("Nobody is logged in: the stock card cannot be posted."));
    const QString when = Vb::StampText(cn().serverNow());
    const QVariant omitted;
    drug->AppendStockCard({hospNum, IdNum, itemID, when, chargeSlip, quantity, qint16(0), price,
                           modGlobals.gobjCurrentUser->EmployeeCode(), QStringLiteral("PRN"), reference, locationID,
                           QString(), room, qint16(0), stockCardRevenueID, stockCardRevenueID, QString(), omitted,
                           omitted, omitted, QStringLiteral("O")});
}

} // namespace modMain
