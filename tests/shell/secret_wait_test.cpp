// The windows that check a typed secret by its slow hash: the log-in, the
// unlock, Password Entry and the access-code dialogs.  Looked at inside the
// check itself: the wait cursor shows, and a second OK given meanwhile (a
// click on OK, Enter in the secret's box) does nothing once the check ends.
#include "MainMenuFixture.h"
#include "core/frmDeletePassword.h"
#include "core/frmPassCode.h"
#include "core/frmPassEntry.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/database/SecretHash.h"
#include "platform/suite/frmLogIn.h"
#include "shell/frmStandBy.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace orvan::test {
namespace {

// What the program showed while it checked, and the controls a user clicks
// and types into for a second OK.
struct Check {
    QList<int> cursors;   // the override cursor's shape at each check, -1 for none
    QPointer<QWidget> ok, box;
};

void postClick(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

void postEnter(QWidget* w) {
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
}

class SecretWait : public MainMenuTest {
protected:
    void TearDown() override {
        db::setSecretCheckHook({});
        MainMenuTest::TearDown();
    }
    // From now on every check notes the cursor; the first also gives the
    // second OK, as a user who clicks again while nothing seems to happen.
    void watch(Check& check) {
        db::setSecretCheckHook([&check] {
            const QCursor* c = QGuiApplication::overrideCursor();
            check.cursors << (c ? int(c->shape()) : -1);
            if (check.cursors.size() > 1)
                return;
            if (check.ok)
                postClick(check.ok);
            if (check.box)
                postEnter(check.box);
        });
    }
    // The log-in dialog answered with a wrong password and OK.
    void logInWrongly(Check& check) {
        ui.onModal(QStringLiteral("frmLogIn"), [&check](QDialog* d) {
            auto* f = static_cast<Halvex_User::frmLogIn*>(d);
            f->txtEmployeeCode->setText(QStringLiteral("0001"));
            f->txtPassword->setText(QStringLiteral("not the password"));
            check.ok = f->cmdOK;
            check.box = f->txtPassword;
            f->cmdOK->click();
            QApplication::processEvents();
        });
    }
};

// Each window given a wrong secret and OK: one check, made under the wait
// cursor, and one refusal; the cursor is back afterwards.
TEST_P(SecretWait, TheWindowShowsTheWaitCursorWhileItChecksAndTakesNoSecondOk) {
    const struct {
        const char* window;
        std::function<void(Check&)> run;
        QString said;
    } windows[] = {
        {"the log-in",
         [this](Check& check) {
             logInWrongly(check);
             Halvex_User::clsCurrentUser user;
             user.showmain();
         },
         QStringLiteral("Invalid employee code or password.")},
        {"the unlock",
         [this](Check& check) {
             logInWrongly(check);
             frmStandBy lock;
             lock.show();
             lock.cmdOK->click();
             EXPECT_TRUE(lock.isVisible());
         },
         QStringLiteral("Invalid employee code or password.")},
        {"Password Entry",
         [this](Check& check) {
             ui.onModal(QStringLiteral("frmPassEntry"), [&check](QDialog* d) {
                 auto* f = static_cast<frmPassEntry*>(d);
                 f->txtPassword->setText(QStringLiteral("not the password"));
                 check.ok = f->cmdOk;
                 check.box = f->txtPassword;
                 f->cmdOk->click();
                 QApplication::processEvents();
             });
             frmPassEntry dlg;
             dlg.showModal();
         },
         QStringLiteral("Invalid Password!")},
        {"Access Code Entry",
         [this](Check& check) {
             ui.onModal(QStringLiteral("frmTransaction_UserValidation"), [&check](QDialog* d) {
                 auto* f = static_cast<frmTransaction_UserValidation*>(d);
                 f->txtUserID->setText(QStringLiteral("0001"));
                 f->txtAccessCode->setText(QStringLiteral("9999"));
                 check.ok = f->cmdOK;
                 check.box = f->txtAccessCode;
                 f->cmdOK->click();
                 QApplication::processEvents();
             });
             frmTransaction_UserValidation dlg;
             dlg.showModal();
         },
         QStringLiteral("Unauthorized User for this department")},
        {"Access Code Entry (PassCode)",
         [this](Check& check) {
             ui.onModal(QStringLiteral("frmPassCode"), [&check](QDialog* d) {
                 auto* f = static_cast<frmPassCode*>(d);
                 f->txtUserID->setText(QStringLiteral("0001"));
                 f->txtAccesscode->setText(QStringLiteral("9999"));
                 check.box = f->txtAccesscode;
                 QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                 QApplication::sendEvent(f->txtAccesscode, &enter);
                 QApplication::processEvents();
             });
             frmPassCode dlg;
             dlg.showModal();
         },
         QStringLiteral("Invalid Password! (-)")},
        {"Password Verification",
         [this](Check& check) {
             ui.onModal(QStringLiteral("frmDeletePassword"), [&check](QDialog* d) {
                 auto* f = static_cast<frmDeletePassword*>(d);
                 f->txtUserID->setText(QStringLiteral("0001"));
                 f->txtPassword->setText(QStringLiteral("9999"));
                 check.ok = f->cmdEnter;
                 check.box = f->txtPassword;
                 f->cmdEnter->click();
                 QApplication::processEvents();
             });
             frmDeletePassword dlg;
             dlg.showModal();
         },
         QStringLiteral("Password not valid!")},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        ui.clear();
        Check check;
        watch(check);
        w.run(check);
        QApplication::processEvents();
        db::setSecretCheckHook({});
        EXPECT_EQ(check.cursors, QList<int>{int(Qt::WaitCursor)});
        EXPECT_EQ(ui.texts(), QStringList{w.said});
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

ORVAN_BOTH_BACKENDS(SecretWait);

} // namespace
} // namespace orvan::test
