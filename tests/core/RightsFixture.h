/*
 * Points the program's globals at the test connection, sets the revenue, department and employee
 * codes, seeds log-in row 1 with the remarks "LogIn:" and logs in user "0001", failing set-up if
 * that log-in returns any text. TearDown resets the globals and releases the current-user
 * connection before the base fixture tears the database down. The helpers read back what the code
 * under test writes: the action trail after "LogIn:", and the audit and user-update rows as
 * '|'-joined text ordered by LogID. Other helpers seed users, grant rights through the save
 * procedure and send keys as real key events.
 */
#pragma once
// The database set-up of the rights, signing and log-viewer tests: the
// section's test user "0001" logged in on the test's connection, with an open
// log-in row for the action trail.
#include "DbTest.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "support/TestUser.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <memory>

namespace orvan::test {

// What the base fixture holds for these tests.
inline const QString kKey = QStringLiteral("QWERTYUIOPASD");
constexpr int kStart = 0xA7;
inline const QString kAdminPassword = QStringLiteral("ZOKELopd-test");
inline const QString kCode = QStringLiteral("1234");   // "0001"'s access code

class RightsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modGlobals.gcnClinical = &db();
        modGlobals.gcnUserLog = &db();
        modGlobals.gstrRevenueID = QStringLiteral("ZQ");
        modGlobals.gstrDeptID = QStringLiteral("ZQ");
        modGlobals.gstrEmployeeCode = QStringLiteral("0001");
        modGlobals.gstrClientName = QStringLiteral("ZOKEL");
        modGlobals.gstrCompany = QStringLiteral("TEST GENERAL HOSPITAL");
        modGlobals.gstrAddress1 = QStringLiteral("1 Test Street, Test City");
        // trail() reads this row by sequence 1.
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbVEK_UserLogin (LogSequence, EmployeeID, LogInDate, "
                                    "Remarks) VALUES (1, '0001', ?, 'LogIn:')"),
                     {QDateTime::currentDateTime()});
        // An empty result counts as a successful log-in. Any other text fails the set-up.
        ASSERT_EQ(logInTestUser(db()), QString());
    }
    void TearDown() override {
        resetGlobals();
        Halvex_User::clsCurrentUser::releaseConnection();
        DbTest::TearDown();
    }

    // The action trail written since the log-in.
    QString trail() {
        // Drops the six characters of "LogIn:", so "LogIn:Open X; " gives "Open X; ".
        return db().scalar(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbVEK_UserLogin WHERE LogSequence = 1"))
            .toString()
            .mid(int(QStringLiteral("LogIn:").size()));
    }
    // The audit rows, each "dept|employee|remarks".
    QStringList audits() {
        QStringList out;
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT DeptID, EmployeeID, Remarks FROM CLINICAL_AREA.tbVEK_UserLogs ORDER BY LogID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("DeptID")) + u'|' + rs.text(r, QStringLiteral("EmployeeID")) + u'|' +
                       rs.text(r, QStringLiteral("Remarks"));
        return out;
    }
    // The suite's user-update log lines, each "employee|module|activity".
    QStringList userUpdates() {
        QStringList out;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT EmployeeCode, Module, Activity FROM BUILD_FILE.tbBuildLogUserUpdate ORDER BY LogID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.text(r, QStringLiteral("EmployeeCode")) + u'|' + rs.text(r, QStringLiteral("Module")) + u'|' +
                       rs.text(r, QStringLiteral("Activity"));
        return out;
    }

    // A user of the PASSWORD database (no log-in password).
    void addUser(const QString& code, const QString& last, const QString& first, const QVariant& middle,
                 const QString& dept = QStringLiteral("ZQ"), const QString& position = {}) {
        // A null middle name or an empty position is stored as SQL NULL, not as text.
        db().execute(QStringLiteral("INSERT INTO PASSWORD.tbPasswordMaster (EmployeeID, Lastname, FirstName, Middlename, "
                                    "DeptID, Position) VALUES (?, ?, ?, ?, ?, ?)"),
                     {code, last, first, middle.isNull() ? db::nullText() : middle, dept,
                      position.isEmpty() ? db::nullText() : QVariant(position)});
    }
    void grant(const QString& employee, const QString& grantText) {
        // Rights go through the save procedure with "ADMIN" as its third argument.
        db().callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_SaveUserRights"), {employee, grantText, QStringLiteral("ADMIN")});
    }

    // A key typed into a widget, as the keyboard sends it.
    static void type(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // A press and then a release, each delivered at once through sendEvent.
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(w, &release);
    }
    static void typeText(QWidget* w, const QString& text) {
        for (QChar ch : text)
            type(w, ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown), QString(ch));
    }
};

} // namespace orvan::test
