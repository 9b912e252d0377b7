#include "UserAdmin.h"

#include "platform/database/Connection.h"
#include "platform/database/SecretHash.h"

#include <sodium.h>
#include <stdexcept>

namespace orvan::suite {

QString hashPassword(const QString& password) { return db::hashSecret(password.toUtf8()); }

void setUser(db::Connection& c, const QString& employeeCode, const QString& lastName, const QString& firstName,
             const QString& middleName, const QString& password, const QString& department) {
    const QString code = employeeCode.trimmed();
    if (code.isEmpty())
        throw std::invalid_argument("the employee code is empty");
    if (password.isEmpty())
        throw std::invalid_argument("the password is empty");
    const QString hash = hashPassword(password);
    const QDateTime now = c.serverNow();
    db::Transaction tx(c);
    const int changed = c.execute(QStringLiteral(
        "UPDATE PASSWORD.tbPasswordMaster SET Lastname = ?, FirstName = ?, Middlename = ?, DeptID = ?, "
        "PasswordHash = ?, DateSet = ? WHERE EmployeeID = ?"),
        {lastName, firstName, middleName, department.trimmed(), hash, now, code});
    if (changed == 0)
        c.execute(QStringLiteral(
            "INSERT INTO PASSWORD.tbPasswordMaster (EmployeeID, Lastname, FirstName, Middlename, DeptID, PasswordHash, DateSet) "
            "VALUES (?,?,?,?,?,?,?)"),
            {code, lastName, firstName, middleName, department.trimmed(), hash, now});
    tx.commit();
}

} // namespace orvan::suite
