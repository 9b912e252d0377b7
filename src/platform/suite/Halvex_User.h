#pragma once
// The suite's log-in component: its own log-in dialog, the user's identity and
// the one database connection of the run.
#include <QString>
#include <functional>
#include <memory>

namespace orvan::db { class Connection; }

namespace Halvex_User {

class frmLogIn;

// One user of the PASSWORD database, as the log-in check reads him.
struct UserRecord {
    QString EmployeeID;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Department;
};

class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();
    clsCurrentUser(const clsCurrentUser&) = delete;
    clsCurrentUser& operator=(const clsCurrentUser&) = delete;

    // Restricts the log-in to users of this department ("ZQ").
    QString PasswordDeptcode;

    // Shows the log-in dialog; returns when the user logged in or gave up.
    void showmain();

    bool Connected() const { return m_connected; }
    // The open connection, the same object at every read for the whole run;
    // nullptr before a log-in.
    orvan::db::Connection* SQLConnection() const;
    QString EmployeeCode() const { return m_user.EmployeeID; }
    QString employeename() const;          // "Last, First Middle"
    QString ServerName() const;
    QString UserID() const;                 // the database log-on user of reports
    // The database log-on password of report tables.  Never part of the
    // connection text and never stored: the report engine reuses the open
    // connection, so this is always empty.
    QString serverpassword() const { return {}; }

    // Checks an employee code and password against the PASSWORD database and,
    // when they match a user of PasswordDeptcode, makes him the current user.
    // The dialog calls it; the text says why a log-in was refused, empty on
    // success.
    QString logIn(const QString& employeeCode, const QString& password);

    // --- the run's connection -------------------------------------------
    // Where the suite's databases are: the text of a --db option or the
    // ORVAN_DB variable (see orvan::db::connectionText).  Set once by main().
    static void setConnectionText(const QString& text);
    static QString connectionText();
    // Hands an already open connection to every component of the run; the
    // caller keeps ownership (tests, or a program that opened it itself).
    static void adoptConnection(orvan::db::Connection* c);
    // Forgets the run's connection (closes it when it was opened here).
    static void releaseConnection();

private:
    orvan::db::Connection* ensureConnection(QString* error);

    UserRecord m_user;
    bool m_connected = false;
};

// The Argon2id check of one password against a stored hash.
bool verifyPassword(const QString& hash, const QString& password);

} // namespace Halvex_User
