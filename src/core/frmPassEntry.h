#pragma once
// "Password Entry": the administrator password asked before the rights form
// and the user-log viewer.  One try per showing; the caller reads CanAccess.
#include "platform/widgets/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui { class frmPassEntry; }

class frmPassEntry : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmPassEntry(QWidget* parent = nullptr);
    ~frmPassEntry() override;

    // True when the password matched during the last showing.
    bool CanAccess() const { return m_canAccess; }

    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void formLoad() override;

private:
    bool m_canAccess = false;
    std::unique_ptr<Ui::frmPassEntry> m_ui;
};
