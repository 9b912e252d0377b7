#pragma once
// The audit trail, called on the shared instance modGlobals.gclsGlobal.
#include <QString>

namespace orvan::db { class Connection; }

class clsGlobal {
public:
    // Writes one audit row (department, employee, remarks), stored exactly
    // as given.  Runs on the shared connection, inside the caller's
    // transaction when one is open; a database error reaches the caller.
    void SaveAuditTrail_UserLogFile(const QString& strDeptID, const QString& strEmployeeCode,
                                    const QString& StrRemarks);
    // The same row on a given connection: a rule that runs its whole
    // transaction on the connection it was handed writes its audit row there.
    static void SaveAuditTrail_UserLogFile(orvan::db::Connection& c, const QString& strDeptID,
                                           const QString& strEmployeeCode, const QString& StrRemarks);

    // Whether returned supplies skip the bill adjustment; nothing sets it.
    bool NoDirectReturnSupplies() const { return m_noDirectReturnSupplies; }

private:
    bool m_noDirectReturnSupplies = false;
};
