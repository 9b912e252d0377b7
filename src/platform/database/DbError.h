#pragma once
#include <QString>
#include <stdexcept>

namespace orvan::db {

// What a failure is, as the place that met it knows it.  A statement's own
// fault (a clash, a missing value, a typo in SQL) is `Statement`; the others
// are the connection's or the database's state, which every command meets
// alike, and `NoTable`, the one failure that says a table is not there.
enum class DbFailure {
    Statement,
    NoTable,        // the table (or its database's schema) does not exist
    NoRight,        // the log-in may not do this (PostgreSQL)
    Busy,           // another workstation held a lock past the busy timeout
    ReadOnly,       // the database files cannot be written
    ServerReadOnly, // the server takes no changes now (PostgreSQL)
    DiskFull,
    Lost,           // the connection was lost and could not be opened again
    // The connection was lost once a COMMIT had been sent, and the server
    // could not be asked (or did not tell in time) whether it committed: the
    // save may have been stored.
    Unsettled,
};

// A failed statement, commit or procedure.  Carries the statement text (never
// the bound values: they may hold patient data or secrets) and the driver's
// message, so a caller can roll back and say what failed.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& statement = {}, DbFailure kind = DbFailure::Statement)
        : std::runtime_error((message + (statement.isEmpty() ? QString() : QStringLiteral(" [") + statement + QStringLiteral("]"))).toStdString()),
          m_message(message), m_statement(statement), m_kind(kind) {}
    const QString& message() const { return m_message; }
    const QString& statement() const { return m_statement; }
    DbFailure kind() const { return m_kind; }
private:
    QString m_message;
    QString m_statement;
    DbFailure m_kind;
};

// A read past the rows a statement returned (the row set's "no current
// record"): the one read failure some look-ups answer by searching again.
class NoCurrentRecord : public DbError {
public:
    using DbError::DbError;
};

// Whether a statement failed only because another row already holds a unique
// key (SQLite's and PostgreSQL's wording): the one failure worth retrying.
inline bool isUniqueClash(const DbError& e) {
    const QString& m = e.message();
    return m.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
           m.contains(QLatin1String("duplicate key value"), Qt::CaseInsensitive) ||
           m.contains(QLatin1String("23505"));
}

} // namespace orvan::db
