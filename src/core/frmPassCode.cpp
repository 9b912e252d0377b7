#include "frmPassCode.h"

#include "AccessCodeBodyWidget.h"
#include "AccessCodes.h"
#include "RightsForms.h"
#include "modGlobals.h"
#include "platform/widgets/UiService.h"
#include "ui_frmPassCode.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace orvan::core;

frmPassCode::frmPassCode(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmPassCode>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    lblHeading = m_ui->lblHeading;
    lblUserID = m_ui->lblUserID;
    lblAccesscode = m_ui->lblAccesscode;
    txtUserID = m_ui->txtUserID;
    txtAccesscode = m_ui->txtAccesscode;
    // Esc in a box closes the dialog without touching the signer.
    m_ui->accessCodeBody->setUp(QLatin1Char('*'));
    connect(m_ui->accessCodeBody, &AccessCodeBody::submitted, this, [this] { CheckAccessCode(); });
    connect(m_ui->accessCodeBody, &AccessCodeBody::cancelled, this, [this] { reject(); });
}

frmPassCode::~frmPassCode() = default;

void frmPassCode::formLoad()
{
    modGlobals.gstrValidatedBy.clear();
    modGlobals.gstrValidatedByName.clear();
    txtUserID->setFocus();
}

bool frmPassCode::CheckAccessCode()
{
    const QString userId = txtUserID->text().trimmed();
    // The two values between the parentheses of the refusal were never supplied.
    if (!rightsforms::sign(this, userId,
                           [&] { return AccessCodes::checkDepartmentAccess(rightsforms::connection(), userId,
                                                                           txtAccesscode->text()); },
                           QStringLiteral("Invalid Password! (-)"))) {
        txtAccesscode->setFocus();
        return false;
    }
    accept();
    return true;
}

// Keys that reach the form itself: Esc leaves it unsigned, any other key
// puts the focus in the user-id box.
void frmPassCode::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        modGlobals.gstrValidatedBy.clear();
        reject();
        return;
    }
    txtUserID->setFocus();
}
