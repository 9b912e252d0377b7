// The current-user component: the log-in check, its dialog and the shared
// connection; the user administration behind orvan-admin.
#include "DbTest.h"
#include "WindowKeys.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/UserAdmin.h"
#include "platform/suite/frmLogIn.h"

#include <QLineEdit>
#include <QPushButton>

namespace orvan::test {
namespace {

// Every log-in in these tests goes through the test database connection, adopted as the shared
// connection in SetUp and released in TearDown before the base fixture closes the database;
// department ZQ is the one logIn checks users against.
class CurrentUser : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Returns before adopting when the base set-up skipped the test or failed, so no
        // connection is adopted that TearDown would not match.
        if (IsSkipped() || HasFatalFailure())
            return;
        Halvex_User::clsCurrentUser::adoptConnection(&db());
        user.PasswordDeptcode = QStringLiteral("ZQ");
    }
    void TearDown() override {
        Halvex_User::clsCurrentUser::releaseConnection();
        DbTest::TearDown();
    }
    void answerDialog(const QString& code, const QString& password) {
        // Runs later, when showmain opens the dialog, so the texts are captured by value.
        ui.onModal(QStringLiteral("frmLogIn"), [code, password](QDialog* d) {
            auto* f = static_cast<Halvex_User::frmLogIn*>(d);
            f->txtEmployeeCode->setText(code);
            f->txtPassword->setText(password);
            f->cmdOK->click();
        });
    }
    Halvex_User::clsCurrentUser user;
};

const QString kRefused = QStringLiteral("Invalid employee code or password.");

TEST_P(CurrentUser, LogInChecks) {
    struct Case { const char* name; QString code; QString password; QString refusal; };
    // logIn gives an empty text on success and the refusal text otherwise: blanks around the code
    // are dropped, the password must match in case, and a code with quotes is refused like an
    // unknown code. A user of another department gets its own message naming ZQ.
    const Case cases[] = {
        {"right user", QStringLiteral("0001"), QStringLiteral("zq-test-password"), QString()},
        {"blanks around the code", QStringLiteral(" 0001 "), QStringLiteral("zq-test-password"), QString()},
        {"wrong password", QStringLiteral("0001"), QStringLiteral("zq-test-passwordx"), kRefused},
        {"password in other case", QStringLiteral("0001"), QStringLiteral("ZQ-TEST-PASSWORD"), kRefused},
        {"empty password", QStringLiteral("0001"), QString(), kRefused},
        {"unknown user", QStringLiteral("9999"), QStringLiteral("zq-test-password"), kRefused},
        {"quote in the code", QStringLiteral("0001' OR '1'='1"), QStringLiteral("zq-test-password"), kRefused},
        {"another department", QStringLiteral("0900"), QStringLiteral("zq-test-password"),
         QStringLiteral("This log-in is not for department ZQ.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(user.logIn(c.code, c.password), c.refusal);
        // Each attempt sets the state afresh: a refusal after a success leaves no connection and
        // no employee code.
        EXPECT_EQ(user.Connected(), c.refusal.isEmpty());
        EXPECT_EQ(user.SQLConnection(), c.refusal.isEmpty() ? &db() : nullptr);
        EXPECT_EQ(user.EmployeeCode(), c.refusal.isEmpty() ? QStringLiteral("0001") : QString());
    }
}

TEST_P(CurrentUser, IdentityAfterLogIn) {
    ASSERT_EQ(user.logIn(QStringLiteral("0001"), QStringLiteral("zq-test-password")), QString());
    EXPECT_EQ(user.employeename(), QStringLiteral("DELA PAZ, MARIA SANTOS"));
    EXPECT_EQ(user.ServerName(), db().serverName());
    EXPECT_TRUE(user.serverpassword().isEmpty());
    // The lock screen's new component logs in onto the very same connection.
    Halvex_User::clsCurrentUser second;
    second.PasswordDeptcode = QStringLiteral("ZQ");
    ASSERT_EQ(second.logIn(QStringLiteral("0001"), QStringLiteral("zq-test-password")), QString());
    EXPECT_EQ(second.SQLConnection(), user.SQLConnection());
}

TEST_P(CurrentUser, DialogLogsInOrSaysWhy) {
    answerDialog(QStringLiteral("0001"), QStringLiteral("zq-test-password"));
    user.showmain();
    EXPECT_TRUE(user.Connected());
    EXPECT_TRUE(ui.messages().isEmpty());

    answerDialog(QStringLiteral("0001"), QStringLiteral("wrong"));
    user.showmain();
    EXPECT_FALSE(user.Connected());
    // A refused dialog log-in shows the refusal once, under the caption "Log In", and leaves the
    // user out.
    EXPECT_EQ(ui.texts(), QStringList{kRefused});
    EXPECT_EQ(ui.messages().front().caption, QStringLiteral("Log In"));
}

// Enter as a user types it: after the code it moves to the password box and
// tries nothing; in the password box it tries once, so a wrong password says
// so once.
TEST_P(CurrentUser, EnterMovesOnThenTriesOnce) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right password" : "wrong password");
        // Messages from the previous pass are cleared so each pass counts only its own.
        ui.clear();
        bool stillOpen = false;
        ui.onModal(QStringLiteral("frmLogIn"), [&](QDialog* d) {
            auto* f = static_cast<Halvex_User::frmLogIn*>(d);
            f->txtEmployeeCode->setFocus();
            f->txtEmployeeCode->setText(QStringLiteral("0001"));
            pressKeyOn(f->txtEmployeeCode, Qt::Key_Return);
            EXPECT_EQ(f->focusWidget(), f->txtPassword);
            EXPECT_TRUE(ui.messages().isEmpty());
            f->txtPassword->setText(right ? QStringLiteral("zq-test-password") : QStringLiteral("wrong"));
            pressKeyOn(f->txtPassword, Qt::Key_Return);
            // Read inside the handler while the dialog is still up: a wrong password leaves it
            // open, a right one closes it.
            stillOpen = f->isVisible();
        });
        user.showmain();
        EXPECT_EQ(user.Connected(), right);
        EXPECT_EQ(stillOpen, !right);
        EXPECT_EQ(ui.texts(), right ? QStringList{} : QStringList{kRefused});
    }
}

TEST_P(CurrentUser, CancelledDialogLeavesTheUserOut) {
    // Cancel leaves the user out even though the code and password given are right.
    ui.onModal(QStringLiteral("frmLogIn"), [](QDialog* d) {
        auto* f = static_cast<Halvex_User::frmLogIn*>(d);
        f->txtEmployeeCode->setText(QStringLiteral("0001"));
        f->txtPassword->setText(QStringLiteral("zq-test-password"));
        f->cmdCancel->click();
    });
    user.showmain();
    EXPECT_FALSE(user.Connected());
    EXPECT_EQ(user.SQLConnection(), nullptr);
}

TEST_P(CurrentUser, PasswordBoxHidesWhatIsTyped) {
    ui.onModal(QStringLiteral("frmLogIn"), [](QDialog* d) {
        EXPECT_EQ(static_cast<Halvex_User::frmLogIn*>(d)->txtPassword->echoMode(), QLineEdit::Password);
    });
    user.showmain();
}

TEST_P(CurrentUser, SetUserStoresOnlyAHashAndReplacesThePassword) {
    // The last name holds a quote and must be stored as given.
    suite::setUser(db(), QStringLiteral("2002"), QStringLiteral("O'NEIL"), QStringLiteral("ANNA"), QString(),
                   QStringLiteral("first secret"), QStringLiteral("ZQ"));
    db::Recordset rs = db().query(QStringLiteral(
        "SELECT Lastname, DeptID, PasswordHash FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = '2002'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("Lastname")), QStringLiteral("O'NEIL"));
    EXPECT_EQ(rs.text(0, QStringLiteral("DeptID")), QStringLiteral("ZQ"));
    const QString hash = rs.text(0, QStringLiteral("PasswordHash"));
    // The stored value is an Argon2id hash string, not the password.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(hash.contains(QStringLiteral("first secret")));
    EXPECT_EQ(user.logIn(QStringLiteral("2002"), QStringLiteral("first secret")), QString());

    suite::setUser(db(), QStringLiteral("2002"), QStringLiteral("O'NEIL"), QStringLiteral("ANNA"), QString(),
                   QStringLiteral("second secret"), QStringLiteral("ZQ"));
    // A second setUser for the same code replaces the row, so the old password stops working and
    // the new one logs in.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD.tbPasswordMaster WHERE EmployeeID = '2002'")).toInt(), 1);
    EXPECT_EQ(user.logIn(QStringLiteral("2002"), QStringLiteral("first secret")), kRefused);
    EXPECT_EQ(user.logIn(QStringLiteral("2002"), QStringLiteral("second secret")), QString());

    // A blank employee code or an empty password is refused with std::invalid_argument.
    EXPECT_THROW(suite::setUser(db(), QStringLiteral(" "), {}, {}, {}, QStringLiteral("x"), QStringLiteral("ZQ")),
                 std::invalid_argument);
    EXPECT_THROW(suite::setUser(db(), QStringLiteral("2003"), {}, {}, {}, QString(), QStringLiteral("ZQ")),
                 std::invalid_argument);
}

// The TEST_P cases above run only through this macro's instantiation of the fixture.
ORVAN_BOTH_BACKENDS(CurrentUser);

} // namespace
} // namespace orvan::test
