/*
 * Runs the signing dialog. OK and the access-code body's submitted signal both lead to
 * ValidateUserAccessCode, which has rightsforms::sign check the id and code through
 * AccessCodes::checkUserAccess and accepts only on success. The body's cancelled signal and Esc
 * both go to cancelSigning, which empties the two modGlobals answers and rejects. formLoad empties
 * them too, so nothing from an earlier showing is left for the caller.
 */
#include "frmTransaction_UserValidation.h"

#include "AccessCodeBodyWidget.h"
#include "AccessCodes.h"
#include "RightsForms.h"
#include "modGlobals.h"
#include "platform/database/DbError.h"
#include "platform/widgets/UiService.h"
#include "ui_frmTransaction_UserValidation.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace orvan::core;

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmTransaction_UserValidation>()) {
    m_ui->setupUi(this);
    // No close box: the dialog ends by a signature or by Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblHeading = m_ui->lblHeading;
    lblPrompt = m_ui->lblPrompt;
    lblUserID = m_ui->lblUserID;
    txtUserID = m_ui->txtUserID;
    lblAccessCode = m_ui->lblAccessCode;
    txtAccessCode = m_ui->txtAccessCode;
    cmdOK = m_ui->cmdOK;
    // Esc in a box leaves the dialog unsigned.
    m_ui->accessCodeBody->setUp(QLatin1Char('*'));
    connect(m_ui->accessCodeBody, &AccessCodeBody::submitted, this, [this] { ValidateUserAccessCode(); });
    connect(m_ui->accessCodeBody, &AccessCodeBody::cancelled, this, [this] { cancelSigning(); });

    // An apostrophe typed anywhere in the dialog is dropped.
    for (QLineEdit* box : {txtUserID, txtAccessCode})
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), box));
    connect(cmdOK, &QPushButton::clicked, this, [this] { ValidateUserAccessCode(); });
}

frmTransaction_UserValidation::~frmTransaction_UserValidation() = default;

void frmTransaction_UserValidation::formLoad()
{
    // Every showing starts unsigned.
    modGlobals.gstrValidatedBy.clear();
    modGlobals.gstrValidatedByName.clear();
    txtUserID->setFocus();
}

// The id is trimmed once, and the same value goes to sign and to the check; the access code goes
// as typed. On refusal the dialog stays open and false comes back.
bool frmTransaction_UserValidation::ValidateUserAccessCode()
{
    const QString userId = txtUserID->text().trimmed();
    if (!rightsforms::sign(this, userId,
                           [&] { return AccessCodes::checkUserAccess(rightsforms::connection(), userId,
                                                                     txtAccessCode->text()); },
                           QStringLiteral("Unauthorized User for this department")))
        return false;
    accept();
    return true;
}

void frmTransaction_UserValidation::cancelSigning()
{
    modGlobals.gstrValidatedBy.clear();
    modGlobals.gstrValidatedByName.clear();
    reject();
}

void frmTransaction_UserValidation::keyPressEvent(QKeyEvent* e)
{
    // Esc is kept from Form so it always runs through cancelSigning and leaves the answers empty.
    if (e->key() == Qt::Key_Escape) {
        cancelSigning();
        return;
    }
    Form::keyPressEvent(e);
}
