/*
 * Asks for an employee code and password and reports whether they pass AccessCodes::checkIfCancel
 * for the current revenue section. The answer is left in OKProceed, VerifyID and VerifyName for
 * the caller; activation clears the first two, and a passed check sets all three before accepting.
 * The access-code body's submit and the Enter button run the same check, and its cancel rejects.
 */
#include "frmDeletePassword.h"

#include "AccessCodeBodyWidget.h"
#include "AccessCodes.h"
#include "RightsForms.h"
#include "modGlobals.h"
#include "platform/widgets/BusyWindow.h"
#include "platform/widgets/UiService.h"
#include "ui_frmDeletePassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvan::core;

frmDeletePassword::frmDeletePassword(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmDeletePassword>())
{
    m_ui->setupUi(this);
    lblUserID = m_ui->lblUserID;
    lblPassword = m_ui->lblPassword;
    txtUserID = m_ui->txtUserID;
    txtPassword = m_ui->txtPassword;
    cmdEnter = m_ui->cmdEnter;
    m_ui->accessCodeBody->setUp(QChar(0x00B7));
    connect(m_ui->accessCodeBody, &AccessCodeBody::submitted, this, &frmDeletePassword::cmdEnter_Click);
    connect(m_ui->accessCodeBody, &AccessCodeBody::cancelled, this, [this] { reject(); });
    connect(cmdEnter, &QPushButton::clicked, this, &frmDeletePassword::cmdEnter_Click);
}

frmDeletePassword::~frmDeletePassword() = default;

void frmDeletePassword::formActivate()
{
    // Reset on each activation, so a dialog shown again does not report an earlier pass.
    OKProceed = false;
    VerifyID.clear();
    txtUserID->setFocus();
}

bool frmDeletePassword::GetPassword(const QString& strEmployeeID, const QString& strPassword)
{
    // A value means the code and password passed; it carries the name kept in VerifyName.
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
        // The check takes seconds: the wait cursor meanwhile, and no second
        // try from a click or Enter given during it.
        orvan::ui::BusyWindow busy(this);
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
        // Read again from the box, trimmed as it was for the check.
        VerifyID = txtUserID->text().trimmed();
        accept();
        return;
    }
    // A refusal keeps the dialog open and puts focus back on the password.
    orvan::ui::msg(QStringLiteral("Password not valid!"), orvan::ui::Buttons::Ok, orvan::ui::Icon::Information);
    txtPassword->setFocus();
}
