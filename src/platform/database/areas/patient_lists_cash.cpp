// Cash patients: the suite's walk-in master and its number counter.  Walk-ins
// are registered by the section itself; their hospital number is drawn from
// the counter (a one-character prefix and a count).
#include "platform/database/Fixture.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Schema.h"

#include <QRandomGenerator>
#include <algorithm>
#include <iterator>

namespace orvan::db {
namespace {

const char* const kDdl = R"(
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbCashPatient (
    HospNum VARCHAR(20) PRIMARY KEY,
    LastName VARCHAR(60),
    FirstName VARCHAR(60),
    MiddleName VARCHAR(60),
    BirthDate TIMESTAMP,
    Age VARCHAR(10),
    Sex CHAR(1),
    CivilStatusID CHAR(1),
    Address1 VARCHAR(120),
    Address2 VARCHAR(120),
    Address3 VARCHAR(120),
    ZipCode VARCHAR(20),
    DateRegistered TIMESTAMP,
    RegisteredBy VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ixCashPatientLastName ON PATIENT_DATA.tbCashPatient (LastName PATTERN_OPS, FirstName);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbLastWalkInNum (
    lastopd VARCHAR(20),
    transnum VARCHAR(20)
);
)";

const bool schemaRegistered = Schema::add({QStringLiteral("patient_lists_cash"), 45, QString::fromLatin1(kDdl), {}});

// The walk-in counter holds one row from the start: its letter is the prefix
// of every walk-in number.
void counterRow(Connection& c, const QString& last)
{
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbLastWalkInNum"));
    const QString count = last.mid(1);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbLastWalkInNum (lastopd, transnum) VALUES (?, ?)"),
              {last, QString::number(count.toInt())});
}

const bool fixture = Fixture::add({QStringLiteral("patient_lists_cash"), 45, [](Connection& c) {
    counterRow(c, QStringLiteral("W0"));
}});

const char* const kWalkInLast[] = {"DELA PAZ", "SALVADOR", "QUIAMBAO", "D'ANGELO", "VERGARA", "LACSON",
                                   "MAGSAYSAY", "PANGANIBAN", "SISON", "TOLENTINO"};
const char* const kWalkInFirst[] = {"ARNEL", "BELEN", "CORAZON", "DINDO", "EDNA", "FELIPE", "GLORIA", "HECTOR"};

// A few walk-ins registered over the last months, numbered W1, W2, ...
const bool demo = Demo::add({QStringLiteral("patient_lists_cash"), 45, [](Connection& c, const DemoOptions& o) {
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbCashPatient"));
    QRandomGenerator r(o.seed + 18);
    const int count = std::max(10, o.patients / 50);
    const QDateTime now(o.today, QTime(8, 0));
    for (int i = 1; i <= count; ++i) {
        const QDate birth = o.today.addDays(-(365 * (1 + r.bounded(80)) + r.bounded(365)));
        const bool male = r.bounded(2) == 0;
        int years = o.today.year() - birth.year();
        if (QDate(o.today.year(), birth.month(), 1).addDays(birth.day() - 1) > o.today)
            --years;
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, "
                                 "BirthDate, Age, Sex, CivilStatusID, Address1, Address2, Address3, ZipCode, "
                                 "DateRegistered, RegisteredBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("W%1").arg(i),
                   QString::fromLatin1(kWalkInLast[r.bounded(int(std::size(kWalkInLast)))]),
                   QString::fromLatin1(kWalkInFirst[r.bounded(int(std::size(kWalkInFirst)))]),
                   QString::fromLatin1(kWalkInLast[r.bounded(int(std::size(kWalkInLast)))]),
                   QDateTime(birth, QTime(0, 0)), QString::number(std::max(0, years)),
                   male ? QStringLiteral("M") : QStringLiteral("F"), QString::number(1 + r.bounded(3)),
                   QStringLiteral("%1 Rizal Ave.").arg(1 + r.bounded(200)),
                   QStringLiteral("Brgy. %1").arg(1 + r.bounded(30)), QString(), QStringLiteral("4000"),
                   now.addDays(-r.bounded(180)), QStringLiteral("DEMO")});
    }
    counterRow(c, QStringLiteral("W%1").arg(count));
}});

} // namespace
} // namespace orvan::db
