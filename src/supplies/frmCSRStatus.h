#pragma once
#include "supplies/RequestStatusWidget.h"

#include <memory>

namespace Ui { class frmCSRStatus; }

// The supply requests of the section and where each stands.
class frmCSRStatus : public orvan::supplies::RequestStatusWidget {
    Q_OBJECT
public:
    explicit frmCSRStatus(QWidget* parent = nullptr);
    ~frmCSRStatus() override;

private:
    std::unique_ptr<Ui::frmCSRStatus> m_ui;
};
