#pragma once
#include "supplies/RequestStatusWidget.h"

#include <memory>

namespace Ui { class frmPHStatus; }

// The pharmacy requests of the section and where each stands.
class frmPHStatus : public orvan::supplies::RequestStatusWidget {
    Q_OBJECT
public:
    explicit frmPHStatus(QWidget* parent = nullptr);
    ~frmPHStatus() override;

private:
    std::unique_ptr<Ui::frmPHStatus> m_ui;
};
