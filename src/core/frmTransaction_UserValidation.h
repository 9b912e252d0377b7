#pragma once
// "Access Code Entry": a person signs a save or cancellation with his user id
// and access code.  The answer is left in modGlobals.gstrValidatedBy (empty:
// nobody signed) and gstrValidatedByName.
#include "platform/widgets/Form.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui { class frmTransaction_UserValidation; }

class frmTransaction_UserValidation : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmTransaction_UserValidation(QWidget* parent = nullptr);
    ~frmTransaction_UserValidation() override;

    // Kept for the callers (the returns forms set 1); the dialog never reads it.
    qint16 PostOrCancel = 0;

    QLabel* lblHeading = nullptr;
    QLabel* lblPrompt = nullptr;
    QLabel* lblUserID = nullptr;
    QLabel* lblAccessCode = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtAccessCode = nullptr;
    QPushButton* cmdOK = nullptr;

    // OK or Enter in the access-code box: true when the code was accepted
    // (the dialog then closes).
    bool ValidateUserAccessCode();

protected:
    void formLoad() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cancelSigning();
    std::unique_ptr<Ui::frmTransaction_UserValidation> m_ui;
};
