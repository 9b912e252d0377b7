#pragma once
#include "supplies/ReturnRequestListWidget.h"

#include <memory>

namespace Ui { class frmCSRPostReturn; }

// The section's requests for supplies, to pick the patient whose issued
// supplies are given back to the central supply room.
class frmCSRPostReturn : public orvan::supplies::ReturnRequestListWidget {
    Q_OBJECT
public:
    explicit frmCSRPostReturn(QWidget* parent = nullptr);
    ~frmCSRPostReturn() override;

private:
    std::unique_ptr<Ui::frmCSRPostReturn> m_ui;
};
