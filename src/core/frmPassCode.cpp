#include "frmPassCode.h"

#include "AccessCodes.h"
#include "RightsForms.h"
#include "modGlobals.h"
#include "platform/widgets/UiService.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace orvan::core;

frmPassCode::frmPassCode(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmPassCode"));
    setWindowTitle(QStringLiteral("PassCode"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setTwipsSize(4200, 1900);
    setStyleSheet(QStringLiteral("frmPassCode { border: 1px solid palette(dark); }"));

    lblHeading = new QLabel(QStringLiteral("Access Code Entry"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont f = lblHeading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblHeading->setFont(f);
    place(lblHeading, 240, 150, 3720, 360);

    lblUserID = new QLabel(QStringLiteral("User ID"), this);
    place(lblUserID, 240, 700, 1100, 300);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(20);
    place(txtUserID, 1400, 670, 2560, 330);
    lblAccesscode = new QLabel(QStringLiteral("Password"), this);
    place(lblAccesscode, 240, 1200, 1100, 300);
    txtAccesscode = new QLineEdit(this);
    txtAccesscode->setObjectName(QStringLiteral("txtAccesscode"));
    txtAccesscode->setMaxLength(100);
    rightsforms::maskWith(txtAccesscode, QLatin1Char('*'));
    place(txtAccesscode, 1400, 1170, 2560, 330);

    txtUserID->installEventFilter(this);
    txtAccesscode->installEventFilter(this);
}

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
    if (!rightsforms::sign(userId,
                           [&] { return AccessCodes::checkDepartmentAccess(rightsforms::connection(), userId,
                                                                           txtAccesscode->text()); },
                           QStringLiteral("Invalid Password! (-)"))) {
        txtAccesscode->setFocus();
        return false;
    }
    accept();
    return true;
}

// The boxes' own keys: Enter moves on or checks, Esc closes the dialog
// without touching the signer.
bool frmPassCode::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtUserID)
                focusNextChild();
            else
                CheckAccessCode();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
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
