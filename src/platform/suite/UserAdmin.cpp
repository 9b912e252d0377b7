/*
 * Writes users of PASSWORD.tbPasswordMaster with a hashed password. The seven-argument setUser
 * wraps its arguments into a UserChange with every value given. The UserChange form checks the
 * input and hashes the password, then reads the user's row and inserts or updates it inside one
 * transaction. userExists is a separate read by the trimmed code.
 */
#include "UserAdmin.h"

#include "platform/database/Connection.h"
#include "platform/database/SecretHash.h"

#include <sodium.h>
#include <stdexcept>

namespace orvan::suite {

// The password is hashed as its UTF-8 bytes.
QString hashPassword(const QString& password) { return db::hashSecret(password.toUtf8()); }

void setUser(db::Connection& c, const QString& employeeCode, const QString& lastName, const QString& firstName,
             const QString& middleName, const QString& password, const QString& department) {
    // Every name and the department are given here, so each one replaces what is stored.
    setUser(c, UserChange{employeeCode, lastName, firstName, middleName, department}, password);
}

bool userExists(db::Connection& c, const QString& employeeCode) {
    return !c.query(QStringLiteral("SELECT EmployeeID FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = ?"),
                    {employeeCode.trimmed()})
                .isEmpty();
}

void setUser(db::Connection& c, const UserChange& change, const QString& password) {
    const QString code = change.employeeCode.trimmed();
    // The code is trimmed first, so a code of blanks only is rejected too.
    if (code.isEmpty())
        throw std::invalid_argument("the employee code is empty");
    if (password.isEmpty())
        throw std::invalid_argument("the password is empty");
    // The hash and the server time are taken before the transaction opens, so the transaction
    // holds only the read and the write.
    const QString hash = hashPassword(password);
    const QDateTime now = c.serverNow();
    db::Transaction tx(c);
    const db::Recordset stored = c.query(
        QStringLiteral("SELECT Lastname, FirstName, Middlename, DeptID FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = ?"),
        {code});
    if (stored.isEmpty() && (!change.lastName || !change.firstName))
        throw std::invalid_argument("a new user needs his last and first names");
    // What is not given stays as stored (a new user: empty, department ZQ).
    const auto kept = [&](const std::optional<QString>& given, const char* column, const QString& otherwise) {
        // A given value wins even when it is empty; only a missing one falls back to the stored
        // column or, for a new user, to the default.
        if (given)
            return QVariant(*given);
        if (stored.isEmpty())
            return QVariant(otherwise);
        const QVariant v = stored.value(0, QString::fromLatin1(column));
        // A stored NULL is passed on as db::nullText() rather than as the QVariant that was read.
        return v.isNull() ? db::nullText() : v;
    };
    const QVariant last = kept(change.lastName, "Lastname", QString());
    const QVariant first = kept(change.firstName, "FirstName", QString());
    const QVariant middle = kept(change.middleName, "Middlename", QString());
    // Only a given department is trimmed: " ER " is written as "ER".
    const QVariant department = kept(change.department ? std::optional(change.department->trimmed()) : std::nullopt,
                                     "DeptID", QStringLiteral("ZQ"));
    // The earlier read decides between insert and update, and both are keyed by the trimmed code.
    if (stored.isEmpty())
        c.execute(QStringLiteral(
            "INSERT INTO PASSWORD.tbPasswordMaster (EmployeeID, Lastname, FirstName, Middlename, DeptID, PasswordHash, DateSet) "
            "VALUES (?,?,?,?,?,?,?)"),
            {code, last, first, middle, department, hash, now});
    else
        c.execute(QStringLiteral(
            "UPDATE PASSWORD.tbPasswordMaster SET Lastname = ?, FirstName = ?, Middlename = ?, DeptID = ?, "
            "PasswordHash = ?, DateSet = ? WHERE EmployeeID = ?"),
            {last, first, middle, department, hash, now, code});
    tx.commit();
}

} // namespace orvan::suite
