#pragma once
// The rights check that every gated command calls.  A command runs only when
// its rights item has been granted to the employee.
#include <QString>

namespace orvan::db { class Connection; }

class clsCheckAccess {
public:
    // The connection defaults to the program's one connection
    // (modGlobals.gcnClinical), read at each call.
    explicit clsCheckAccess(orvan::db::Connection* connection = nullptr)
        : m_connection(connection) {}

    // True when item `strFormID` (trimmed) has been granted to the employee
    // `strUserID` (taken as it is).  Callers show their own refusal.
    bool WithRights(const QString& strUserID, const QString& strFormID);

private:
    orvan::db::Connection* m_connection;
};
