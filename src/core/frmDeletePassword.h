#pragma once
// "Password Verification": a password asked before the result-entry list's
// Process command at the sites that guard it.  The caller reads OKProceed.
#include "platform/widgets/Form.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui { class frmDeletePassword; }

class frmDeletePassword : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmDeletePassword(QWidget* parent = nullptr);
    ~frmDeletePassword() override;

    qint16 GetForm = 0;        // kept for the caller
    bool OKProceed = false;    // true after a successful check in this showing
    QString VerifyID;          // the employee id that passed
    QString VerifyName;        // the name the check returned

    // True when the check procedure accepts the employee and password (both
    // trimmed); fills VerifyName.
    bool GetPassword(const QString& strEmployeeID, const QString& strPassword);

    QLabel* lblUserID = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdEnter = nullptr;

    void cmdEnter_Click();

protected:
    void formActivate() override;

private:
    std::unique_ptr<Ui::frmDeletePassword> m_ui;
};
