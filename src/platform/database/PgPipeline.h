#pragma once

#include <QByteArray>
#include <QHash>
#include <QSqlError>
#include <QString>
#include <QVariantList>

class QSqlDatabase;

namespace orvan::db {

// What became of a statement sent together with the COMMIT after it.
struct PipedCommit {
    // False when nothing was sent: the caller sends the two one after the
    // other as before.
    bool sent = false;
    // Invalid when both were carried out; otherwise the first failure, as
    // the driver would have reported it (its SQLSTATE as the native code).
    // The transaction is then the caller's to roll back.
    QSqlError error;
};

// PostgreSQL, inside a transaction: sends `sql` (`?` placeholders, one per
// value of `values`) and then COMMIT on the driver's own connection in one
// round trip (libpq's pipeline), and reads both answers.  Each value goes
// bound, as its text: NULL, a string, an integer or a finite floating value
// (as the driver writes each, a floating one declared NUMERIC as the server
// reads the driver's number); a date-time must already be its wall-clock
// text.  Nothing is
// sent when a value is of another kind, when the placeholders do not match
// the values, or when the connection is not a PostgreSQL one idle inside a
// transaction.  With `prepared`, the statement is prepared on the server the
// first time it is sent (in the same round trip) and named there after: the
// names of the statements this connection prepared so, by their text and
// which of their values are floating (to be forgotten when the connection is
// opened again).
PipedCommit sendWithCommit(QSqlDatabase& db, const QString& sql, const QVariantList& values,
                           QHash<QString, QByteArray>* prepared = nullptr);

// `sql` with its `?` placeholders numbered as PostgreSQL takes them ($1, $2,
// ...), those inside quoted text and names left alone; `count` gets how many.
QString numberedPlaceholders(const QString& sql, int* count);

} // namespace orvan::db
