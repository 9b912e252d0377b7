/*
 * Logs a user in against the PASSWORD master and keeps the run's one database connection. A
 * function-local static SharedConnection holds the connection text and either a caller's adopted
 * connection or one opened and owned here, and every clsCurrentUser reads that same object, so
 * main must set the text or adopt a connection before the first log-in. showmain opens frmLogIn,
 * whose OK calls logIn. logIn opens the connection on first need, reads the user's row and checks
 * the hash and department. Only then does it fill the user and set m_connected, which
 * SQLConnection, ServerName and UserID depend on.
 */
#include "Halvex_User.h"
#include "frmLogIn.h"

#include "platform/database/Connection.h"
#include "platform/database/SecretHash.h"
#include "platform/widgets/BusyWindow.h"
#include "platform/widgets/UiService.h"

#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <sodium.h>

namespace Halvex_User {

namespace {
// The run's one connection, shared by every current-user component: the
// lock screen makes a new component, never a new connection.
struct SharedConnection {
    QString text;
    orvan::db::Connection* adopted = nullptr;
    std::unique_ptr<orvan::db::Connection> owned;
    // An adopted connection takes precedence over an owned one; with neither, nullptr, which
    // ensureConnection takes as the cue to open one.
    orvan::db::Connection* get() const { return adopted ? adopted : owned.get(); }
};
// A function-local static, built on the first call and shared by all instances, so a new component
// made by the lock screen finds the connection already open.
SharedConnection& shared() {
    static SharedConnection s;
    return s;
}

// The same text answers a blank field, an unknown code and a wrong password, so the message does
// not tell which of them failed.
const QString kRefused = QStringLiteral("Invalid employee code or password.");
} // namespace

// An empty stored hash is refused before libsodium is touched; sodium_init below zero means the
// library could not start, also a refusal.
bool verifyPassword(const QString& hash, const QString& password) {
    if (hash.isEmpty() || sodium_init() < 0)
        return false;
    return orvan::db::verifySecret(hash.toLatin1(), password.toUtf8());
}

clsCurrentUser::clsCurrentUser() = default;
clsCurrentUser::~clsCurrentUser() = default;

void clsCurrentUser::setConnectionText(const QString& text) { shared().text = text; }
QString clsCurrentUser::connectionText() { return shared().text; }
void clsCurrentUser::adoptConnection(orvan::db::Connection* c) { shared().adopted = c; }
// Resetting owned destroys a connection opened here; an adopted one is only forgotten, its owner
// keeps it.
void clsCurrentUser::releaseConnection() {
    shared().adopted = nullptr;
    shared().owned.reset();
}

// nullptr until logIn succeeded on this object, even while the shared connection is already open
// for another component or after a failed try.
orvan::db::Connection* clsCurrentUser::SQLConnection() const {
    return m_connected ? shared().get() : nullptr;
}

// With LAST, FIRST and empty middle, rest is "FIRST" and the result is "LAST, FIRST"; with first
// and middle both blank, only "LAST".
QString clsCurrentUser::employeename() const {
    QString rest = (m_user.FirstName.trimmed() + QLatin1Char(' ') + m_user.MiddleName.trimmed()).trimmed();
    return rest.isEmpty() ? m_user.LastName.trimmed() : m_user.LastName.trimmed() + QStringLiteral(", ") + rest;
}

QString clsCurrentUser::ServerName() const {
    const auto* c = SQLConnection();
    return c ? c->serverName() : QString();
}

QString clsCurrentUser::UserID() const {
    const auto* c = SQLConnection();
    return c ? c->options().user : QString();
}

// The caller must pass a non-null error. A failed open leaves owned empty, so the next call tries
// again.
orvan::db::Connection* clsCurrentUser::ensureConnection(QString* error) {
    SharedConnection& s = shared();
    if (s.get())
        return s.get();
    try {
        auto options = orvan::db::ConnectionOptions::parse(s.text);
        options.createMissing = false;   // only the set-up tool makes databases
        s.owned = orvan::db::Connection::open(options);
    } catch (const std::exception& e) {
        *error = QStringLiteral("Cannot connect to the database.\n%1").arg(QString::fromUtf8(e.what()));
        return nullptr;
    }
    return s.get();
}

QString clsCurrentUser::logIn(const QString& employeeCode, const QString& password) {
    // Cleared first, so a failed try logs the object out even if an earlier log-in had succeeded.
    m_connected = false;
    m_user = {};
    const QString code = employeeCode.trimmed();
    if (code.isEmpty() || password.isEmpty())
        return kRefused;
    QString error;
    orvan::db::Connection* c = ensureConnection(&error);
    if (!c)
        return error;
    orvan::db::Recordset rs;
    try {
        rs = c->query(QStringLiteral(
            "SELECT EmployeeID, Lastname, FirstName, Middlename, DeptID, PasswordHash "
            "FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = ?"), {code});
    } catch (const std::exception& e) {
        return QStringLiteral("Cannot read the users.\n%1").arg(QString::fromUtf8(e.what()));
    }
    // No row and a wrong password give the same refusal.
    if (rs.isEmpty() || !verifyPassword(rs.text(0, QStringLiteral("PasswordHash")), password))
        return kRefused;
    const QString dept = rs.text(0, QStringLiteral("DeptID")).trimmed();
    // Both sides are trimmed and compared case-insensitively, so "zq " matches "ZQ"; an empty
    // PasswordDeptcode accepts any department.
    if (!PasswordDeptcode.isEmpty() && dept.compare(PasswordDeptcode.trimmed(), Qt::CaseInsensitive) != 0)
        return QStringLiteral("This log-in is not for department %1.").arg(PasswordDeptcode.trimmed());
    // Filled only after every check passed, and m_connected is set last.
    m_user.EmployeeID = rs.text(0, QStringLiteral("EmployeeID")).trimmed();
    m_user.LastName = rs.text(0, QStringLiteral("Lastname"));
    m_user.FirstName = rs.text(0, QStringLiteral("FirstName"));
    m_user.MiddleName = rs.text(0, QStringLiteral("Middlename"));
    m_user.Department = dept;
    m_connected = true;
    return {};
}

// Returns once the modal dialog closes; the caller reads Connected() to learn whether a log-in
// happened.
void clsCurrentUser::showmain() {
    m_connected = false;
    frmLogIn dlg(*this);
    dlg.showModal();
}

// --- the dialog ---------------------------------------------------------------

frmLogIn::frmLogIn(clsCurrentUser& owner, QWidget* parent) : Form(parent), m_owner(owner) {
    setObjectName(QStringLiteral("frmLogIn"));
    setWindowTitle(QStringLiteral("Log In"));
    setTwipsSize(4800, 2700);

    lblTitle = new QLabel(QStringLiteral("Log in to the Brenmark Department"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    place(lblTitle, 240, 180, 4320, 300);
    lblEmployeeCode = new QLabel(QStringLiteral("Employee Code"), this);
    lblEmployeeCode->setObjectName(QStringLiteral("lblEmployeeCode"));
    place(lblEmployeeCode, 240, 720, 1500, 285);
    txtEmployeeCode = new QLineEdit(this);
    txtEmployeeCode->setObjectName(QStringLiteral("txtEmployeeCode"));
    txtEmployeeCode->setMaxLength(20);
    place(txtEmployeeCode, 1800, 690, 2700, 315);
    lblPassword = new QLabel(QStringLiteral("Password"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    place(lblPassword, 240, 1200, 1500, 285);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    place(txtPassword, 1800, 1170, 2700, 315);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    place(cmdOK, 1800, 1800, 1275, 420);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 3225, 1800, 1275, 420);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogIn::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogIn::cmdCancel_Click);
    setCloseButton(cmdCancel);
    setEscapeKey(EscapeKey::Anywhere);
}

// A box passes Enter on to the dialog, which would also press OK: Enter is
// handled here once, so the employee code moves on to the password and the
// password tries once.
void frmLogIn::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && focusWidget() == txtEmployeeCode) {
        txtPassword->setFocus();
        return;
    }
    if (enter && focusWidget() == txtPassword) {
        cmdOK_Click();
        return;
    }
    // Other keys, and Enter on any other widget such as a button, get the form's usual handling.
    Form::keyPressEvent(e);
}

void frmLogIn::cmdOK_Click() {
    QString refusal;
    {
        // The password's check takes seconds: the wait cursor meanwhile,
        // and no second try from a click or Enter given during it.
        orvan::ui::BusyWindow busy(this);
        // The BusyWindow's scope ends here, so the wait cursor is gone before a refusal message
        // appears.
        refusal = m_owner.logIn(txtEmployeeCode->text(), txtPassword->text());
    }
    // The typed password is not kept anywhere once it was checked.
    txtPassword->clear();
    // On success the dialog closes with accept.
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    // After a refusal the code is kept and focus returns to the emptied password box for another
    // try.
    orvan::ui::msg(refusal, orvan::ui::Buttons::Ok, orvan::ui::Icon::Exclamation, QStringLiteral("Log In"));
    txtPassword->setFocus();
}

void frmLogIn::cmdCancel_Click() { reject(); }

} // namespace Halvex_User
