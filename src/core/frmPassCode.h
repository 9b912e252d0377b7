#pragma once
// "PassCode": the access code asked before a patient is cleared for discharge
// at the sites that sign the clearance.  On success the signer is left in
// modGlobals.gstrValidatedBy (and gstrValidatedByName) for the opener, which
// then shows the clearance; on a refusal or Esc it stays empty.
#include "platform/widgets/Form.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace Ui { class frmPassCode; }

class frmPassCode : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmPassCode(QWidget* parent = nullptr);
    ~frmPassCode() override;

    QLabel* lblHeading = nullptr;
    QLabel* lblUserID = nullptr;
    QLabel* lblAccesscode = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtAccesscode = nullptr;

    // Enter in the access-code box: true when the code was accepted (the
    // dialog then closes).
    bool CheckAccessCode();

protected:
    void formLoad() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<Ui::frmPassCode> m_ui;
};
