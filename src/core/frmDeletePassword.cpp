#include "frmDeletePassword.h"

#include "AccessCodes.h"
#include "RightsForms.h"
#include "modGlobals.h"
#include "platform/widgets/UiService.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvan::core;

frmDeletePassword::frmDeletePassword(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDeletePassword"));
    setWindowTitle(QStringLiteral("Password Verification"));
    setTwipsSize(4200, 1800);

    lblUserID = new QLabel(QStringLiteral("ID"), this);
    place(lblUserID, 240, 240, 1000, 300);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(20);
    place(txtUserID, 1300, 210, 2660, 330);
    lblPassword = new QLabel(QStringLiteral("Password"), this);
    place(lblPassword, 240, 700, 1000, 300);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(100);
    rightsforms::maskWith(txtPassword, QChar(0x00B7));
    place(txtPassword, 1300, 670, 2660, 330);
    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setAutoDefault(false);
    place(cmdEnter, 2760, 1170, 1200, 420);

    txtUserID->installEventFilter(this);
    txtPassword->installEventFilter(this);
    connect(cmdEnter, &QPushButton::clicked, this, &frmDeletePassword::cmdEnter_Click);
}

void frmDeletePassword::formActivate()
{
    OKProceed = false;
    VerifyID.clear();
    txtUserID->setFocus();
}

bool frmDeletePassword::GetPassword(const QString& strEmployeeID, const QString& strPassword)
{
    const auto name = AccessCodes::checkIfCancel(rightsforms::connection(), modGlobals.gstrRevenueID, strEmployeeID,
                                                 strPassword);
    if (!name)
        return false;
    VerifyName = *name;
    return true;
}

void frmDeletePassword::cmdEnter_Click()
{
    bool ok = false;
    try {
        ok = GetPassword(txtUserID->text().trimmed(), txtPassword->text().trimmed());
    } catch (const AccessCodes::KeyMissing&) {
        orvan::ui::msg(AccessCodes::keyMissingText(), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
        return;
    } catch (const std::exception& e) {
        rightsforms::failure(QStringLiteral("The password could not be checked"), e);
        return;
    }
    if (ok) {
        OKProceed = true;
        VerifyID = txtUserID->text().trimmed();
        accept();
        return;
    }
    orvan::ui::msg(QStringLiteral("Password not valid!"), orvan::ui::Buttons::Ok, orvan::ui::Icon::Information);
    txtPassword->setFocus();
}

bool frmDeletePassword::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtUserID)
                txtPassword->setFocus();
            else
                cmdEnter_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}
