#pragma once
// A period dialog that opens the section's monthly report for the chosen
// start and end dates.
#include "platform/widgets/Form.h"

#include <memory>

namespace orvan::ui { class DateBox; }
class QLabel;
class QPushButton;

namespace Ui { class frmExport; }

class frmExport : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmExport(QWidget* parent = nullptr);
    ~frmExport() override;

    QLabel* lblBanner = nullptr;
    QLabel* lblStart = nullptr;
    QLabel* lblEnd = nullptr;
    orvan::ui::DateBox* dtStart = nullptr;
    orvan::ui::DateBox* dtEnd = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();

protected:
    void formLoad() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<Ui::frmExport> m_ui;
};
