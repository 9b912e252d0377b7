#pragma once
// A failed statement as the driver reported it, with the driver's own error
// code beside the message (what a message that gives a number shows).
#include "platform/database/DbError.h"

namespace orvan::db {

class DriverError : public DbError {
public:
    DriverError(const QString& message, const QString& statement, const QString& code,
                DbFailure kind = DbFailure::Statement)
        : DbError(message, statement, kind), m_code(code) {}
    const QString& code() const { return m_code; }
private:
    QString m_code;
};

} // namespace orvan::db
