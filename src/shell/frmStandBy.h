#pragma once
#include "platform/widgets/Form.h"

#include <memory>

class QFrame;
class QLabel;
class QPushButton;

namespace Ui { class frmStandBy; }

// The lock screen: a modal "STAND BY" box that covers the work until somebody
// logs in again through the log-in component.  UNLOCK is its only way out.
class frmStandBy : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmStandBy(QWidget* parent = nullptr);
    ~frmStandBy() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* fraDetail = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Click();

protected:
    bool formQueryUnload() override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // The lock screen stays up: a window manager that minimises it anyway
    // (a button or menu of its own) has it shown again at once, since the
    // program behind its modal box would look frozen.
    void changeEvent(QEvent* e) override;

private:
    bool m_unlocked = false;
    std::unique_ptr<Ui::frmStandBy> m_ui;
};
