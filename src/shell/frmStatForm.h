#pragma once
#include "platform/widgets/Form.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace Ui { class frmStatForm; }

// "STAT REQUEST FORM": a remarks panel whose Save keeps nothing.  No command
// opens it.
class frmStatForm : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmStatForm(QWidget* parent = nullptr);
    ~frmStatForm() override;

    QLabel* Label1 = nullptr;
    QWidget* pctEntry = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QPushButton* cmdSave = nullptr;

private:
    std::unique_ptr<Ui::frmStatForm> m_ui;
};
