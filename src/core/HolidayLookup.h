#pragma once
// The server's calendar as charges see it: holidays, their greetings and
// Sundays.  Plain look-ups on the caller's connection (no message, no program
// variable); modMain's CheckHolidayToday and GetHolidayGreeting wrap them.
#include <QDate>
#include <QString>

namespace orvan::db { class Connection; }

namespace orvan::core {

class HolidayLookup {
public:
    explicit HolidayLookup(orvan::db::Connection& c) : m_c(c) {}

    // The server's today (one clock for every workstation).
    QDate serverToday() const;

    struct Holiday {
        QDate day;
        bool isHoliday = false;
        QString greeting;   // "" on a day that is none
    };
    // Whether the day is a holiday of the holiday file, with its greeting.
    Holiday holidayOn(const QDate& day) const;

    // The greeting the charge forms show: the holiday's greeting, else
    // "Today is " + its name + ".", else on a Sunday "Today is Sunday.",
    // else "".
    QString greeting(const QDate& day) const;

private:
    orvan::db::Connection& m_c;
};

} // namespace orvan::core
