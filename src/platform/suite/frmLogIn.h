/*
 * Declares a log-in dialog built on the shared Form base. It holds its clsCurrentUser by
 * reference, so that owner must outlive the dialog. Its widget pointers start as null, and OK,
 * Cancel and key presses go to the declared handlers.
 */
#pragma once
// The current-user component's log-in dialog.
#include "platform/widgets/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Halvex_User {

class clsCurrentUser;

class frmLogIn : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmLogIn(clsCurrentUser& owner, QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblEmployeeCode = nullptr;
    QLineEdit* txtEmployeeCode = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Bound once at construction and never reseated.
    clsCurrentUser& m_owner;
};

} // namespace Halvex_User
