#pragma once
// Losing a PostgreSQL connection at an exact point, for the tests of a
// commit whose answer never comes back.
#include "platform/database/Connection.h"

#include <gtest/gtest.h>
#include <QSqlDriver>

#include <libpq-fe.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

namespace orvan::test {

// The session's own socket stops reading: what the client sends still
// reaches the server, which runs it, but its answer is never read and the
// client finds the connection lost.
inline void stopReading(db::Connection& c) {
    const QVariant handle = c.raw().driver()->handle();
    ASSERT_TRUE(qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0)
        << handle.typeName();
    PGconn* const conn = *static_cast<PGconn* const*>(handle.constData());
    ASSERT_EQ(::shutdown(PQsocket(conn), SHUT_RD), 0);
}

// Whether the server still lists the session `pid` a moment after its
// client stopped reading: a session whose answer was lost goes as its
// client drops the connection.
inline bool sessionStays(db::Connection& admin, qint64 pid) {
    for (int i = 0; i < 100; ++i) {
        if (admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER)"), {pid}).toInt() == 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Waits until the server lists the session `pid` no more (its commit, if it
// got that far, done), asking `admin`; a session that stays is a failure.
inline void waitUntilSessionGone(db::Connection& admin, qint64 pid) {
    for (int i = 0; i < 1000; ++i) {
        if (admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER)"), {pid}).toInt() == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the ended session never went";
}

} // namespace orvan::test
