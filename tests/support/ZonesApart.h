#pragma once
// A workstation and a database server in time zones apart, for as long as
// it lives: the test process's zone (TZ) and, on PostgreSQL, the zone of the
// connection's session, which is the server's zone as a session of the
// program gets it (the server's, or its database's, default); both given
// back at the end.  SQLite has no server: its clock is the workstation's.
//
// The zone pairs the tests run through: neither is UTC, each way round; and
// a server in UTC whose clock reads the hour the workstation's clocks skip
// (New York's spring-forward morning), a reading that is no local time at
// the workstation.
#include "platform/database/Connection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <ctime>
#include <utility>
#include <vector>

namespace orvan::test {

struct ZonePair {
    const char* workstation;
    const char* server;
    // What the server's clock reads while the pair lasts ("yyyy-MM-dd
    // hh:mm:ss"); null: the clock itself.
    const char* clock = nullptr;
};
inline const std::vector<ZonePair>& zonePairs() {
    static const std::vector<ZonePair> pairs = {{"Asia/Manila", "America/New_York"},
                                                {"America/New_York", "Asia/Manila"},
                                                {"America/New_York", "UTC", "2027-03-14 02:30:00"}};
    return pairs;
}

// The workstation's zone (the test process's TZ) for as long as it lives,
// given back at the end.
class WorkstationZone {
public:
    explicit WorkstationZone(const char* zone) : m_hadTz(qEnvironmentVariableIsSet("TZ")), m_tz(qgetenv("TZ")) {
        qputenv("TZ", zone);
        ::tzset();
    }
    ~WorkstationZone() {
        if (m_hadTz)
            qputenv("TZ", m_tz);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    WorkstationZone(const WorkstationZone&) = delete;
    WorkstationZone& operator=(const WorkstationZone&) = delete;

private:
    bool m_hadTz;
    QByteArray m_tz;
};

class ZonesApart {
public:
    ZonesApart(db::Connection& c, const ZonePair& zones)
        : m_c(c), m_zone(zones.workstation), m_clock(zones.clock ? QString::fromLatin1(zones.clock) : QString()) {
        c.setClockReading(m_clock);
        if (c.backend() == db::Backend::Postgres) {
            m_serverZone = c.scalar(QStringLiteral("SELECT current_setting('TimeZone')")).toString();
            c.scalar(QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {QString::fromLatin1(zones.server)});
        }
    }
    ~ZonesApart() {
        m_c.setClockReading(QString());
        if (!m_serverZone.isEmpty()) {
            try {
                m_c.scalar(QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {m_serverZone});
            } catch (...) {
            }
        }
    }
    ZonesApart(const ZonesApart&) = delete;
    ZonesApart& operator=(const ZonesApart&) = delete;

    // The server's clock as it reads now, "yyyy-MM-dd hh:mm:ss", taken as the
    // server's text (not through the driver's reading of a date and time).
    QString serverClock() const {
        if (!m_clock.isEmpty())
            return m_clock;
        if (m_c.backend() == db::Backend::Sqlite)
            return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return m_c.scalar(QStringLiteral("SELECT CAST(LOCALTIMESTAMP(0) AS VARCHAR)")).toString();
    }
    // A stored date and time as the database holds it, "yyyy-MM-dd hh:mm:ss":
    // `column` of the first row of `from` (a table and its condition).
    QString storedText(const QString& column, const QString& from, const QVariantList& params = {}) const {
        const QString text =
            m_c.scalar(QStringLiteral("SELECT CAST(%1 AS VARCHAR) FROM %2").arg(column, from), params).toString();
        return QString(text).replace(u'T', u' ').left(19);
    }

private:
    db::Connection& m_c;
    WorkstationZone m_zone;
    QString m_serverZone;
    QString m_clock;
};

} // namespace orvan::test
