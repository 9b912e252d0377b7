/*
 * Answers calendar questions for the charge forms from the server. The date comes from the server
 * clock. Holidays come from two stored procedures: one gives the flag and greeting, the other
 * gives the greeting and name used for the forms' message.
 */
#include "core/HolidayLookup.h"

#include "platform/database/Connection.h"

using orvan::db::Recordset;

namespace orvan::core {

QDate HolidayLookup::serverToday() const {
    return m_c.serverNow().date();
}

HolidayLookup::Holiday HolidayLookup::holidayOn(const QDate& day) const {
    const Recordset rs = m_c.callProcedure(QStringLiteral("BUILD_FILE.Build_GetHolidayToday"), {day});
    Holiday h;
    h.day = day;
    // Any returned row marks the day as a holiday. The greeting is read only then, so a
    // non-holiday keeps "".
    h.isHoliday = !rs.isEmpty();
    if (h.isHoliday)
        h.greeting = rs.text(0, QStringLiteral("HolidayGreeting"));
    return h;
}

QString HolidayLookup::greeting(const QDate& day) const {
    const Recordset rs = m_c.callProcedure(QStringLiteral("BUILD_FILE.global_VerifyHoliday"), {day});
    if (!rs.isEmpty()) {
        const QString greeting = rs.text(0, QStringLiteral("HolidayGreeting"));
        // An empty greeting falls back to the holiday's name: a name of X gives "Today is X.".
        // Sunday is checked only when the procedure returns no row.
        return greeting.isEmpty() ? QStringLiteral("Today is ") + rs.text(0, QStringLiteral("HolidayName")) + QLatin1Char('.')
                                  : greeting;
    }
    return day.dayOfWeek() == Qt::Sunday ? QStringLiteral("Today is Sunday.") : QString();
}

} // namespace orvan::core
