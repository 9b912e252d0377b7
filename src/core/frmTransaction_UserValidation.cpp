#include "frmTransaction_UserValidation.h"

#include "AccessCodes.h"
#include "RightsForms.h"
#include "modGlobals.h"
#include "platform/database/DbError.h"
#include "platform/widgets/UiService.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace orvan::core;

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setWindowTitle(QStringLiteral("Access Code Entry"));
    // No close box: the dialog ends by a signature or by Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setTwipsSize(4800, 2400);

    lblHeading = new QLabel(QStringLiteral("Access Code Entry"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont f = lblHeading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblHeading->setFont(f);
    place(lblHeading, 240, 120, 4320, 360);
    lblPrompt = new QLabel(QStringLiteral("Please sign in to validate user..."), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    place(lblPrompt, 240, 500, 4320, 280);

    lblUserID = new QLabel(QStringLiteral("User Code / ID"), this);
    place(lblUserID, 240, 900, 1500, 300);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(20);
    place(txtUserID, 1800, 870, 2760, 330);
    lblAccessCode = new QLabel(QStringLiteral("User Password"), this);
    place(lblAccessCode, 240, 1350, 1500, 300);
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setMaxLength(100);
    rightsforms::maskWith(txtAccessCode, QLatin1Char('*'));
    place(txtAccessCode, 1800, 1320, 2760, 330);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    place(cmdOK, 3360, 1800, 1200, 420);

    // An apostrophe typed anywhere in the dialog is dropped.
    for (QLineEdit* box : {txtUserID, txtAccessCode}) {
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), box));
        box->installEventFilter(this);
    }
    connect(txtUserID, &QLineEdit::returnPressed, this, [this] { txtAccessCode->setFocus(); });
    connect(txtAccessCode, &QLineEdit::returnPressed, this, [this] { ValidateUserAccessCode(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { ValidateUserAccessCode(); });
}

void frmTransaction_UserValidation::formLoad()
{
    // Every showing starts unsigned.
    modGlobals.gstrValidatedBy.clear();
    modGlobals.gstrValidatedByName.clear();
    txtUserID->setFocus();
}

bool frmTransaction_UserValidation::ValidateUserAccessCode()
{
    const QString userId = txtUserID->text().trimmed();
    if (!rightsforms::sign(userId,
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

// The dialog previews its boxes' keys: Esc anywhere leaves it unsigned.
bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        cancelSigning();
        return true;
    }
    return Form::eventFilter(watched, e);
}

void frmTransaction_UserValidation::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        cancelSigning();
        return;
    }
    Form::keyPressEvent(e);
}
