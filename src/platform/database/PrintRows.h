#pragma once
#include <QDateTime>
#include <QStringList>

namespace orvan::db {

class Connection;

// The print tables that every workstation shares, each row marked with the
// session that wrote it (Connection::sessionKey).  A session removes its rows
// when it ends normally; rows of sessions that ended otherwise (a crash, a
// lost network) are removed by the next start-up once they are a day old, so
// the tables do not grow without end.
namespace PrintRows {

const QStringList& tables();

// Removes this session's rows from every print table.
void clearSession(Connection& c);

// Removes the rows of sessions started before `before` (default: a day ago).
// Keys of another form (written before sessions carried their start) are left.
void clearStale(Connection& c, const QDateTime& before = {});

// The start time a session key carries, or an invalid time.
QDateTime sessionStart(const QString& sessionKey);

} // namespace PrintRows
} // namespace orvan::db
