#pragma once
// A test database with start-up's components in place: the log-in dialog
// answered by the test, the main window replaced by a stand-in.
#include "DbTest.h"
#include "core/modGlobals.h"
#include "core/modMain_Startup.h"
#include "platform/database/Connection.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/frmLogIn.h"
#include "platform/widgets/Form.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace orvan::test {

class StartupTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetGlobals();
        modMain::resetStartupFactory();
        Halvex_User::clsCurrentUser::adoptConnection(&db());
        modMain::startupFactory().mainWindow = [this]() -> QWidget* {
            auto* w = new ui::Form();
            w->setObjectName(QStringLiteral("frmMainMenu"));
            window = w;
            return w;
        };
    }
    void TearDown() override {
        delete window.data();
        resetGlobals();
        modMain::resetStartupFactory();
        Halvex_User::clsCurrentUser::releaseConnection();
        DbTest::TearDown();
    }

    // The log-in dialog is answered with these, then OK is clicked.
    void logInAs(const QString& code, const QString& password) {
        ui.onModal(QStringLiteral("frmLogIn"), [code, password](QDialog* d) {
            auto* f = static_cast<Halvex_User::frmLogIn*>(d);
            f->txtEmployeeCode->setText(code);
            f->txtPassword->setText(password);
            f->cmdOK->click();
        });
    }
    void logInAsTestUser() { logInAs(QStringLiteral("0001"), QStringLiteral("zq-test-password")); }

    int loginRows() {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbVEK_UserLogin")).toInt();
    }

    QPointer<QWidget> window;
};

} // namespace orvan::test
