#pragma once
#include "platform/widgets/Form.h"

#include <memory>

class QLabel;
class QTimer;

namespace Ui { class frmshow; }

// The start pause: a borderless picture shown for one second while the main
// window loads.  Its one tick also hides the main window's holiday label.
class frmshow : public orvan::ui::Form {
    Q_OBJECT
public:
    explicit frmshow(QWidget* parent = nullptr);
    ~frmshow() override;

    QTimer* Timer1 = nullptr;
    QLabel* picture = nullptr;

    void Timer1_Timer();

protected:
    void formLoad() override;
    void formUnload() override;

private:
    std::unique_ptr<Ui::frmshow> m_ui;
};
