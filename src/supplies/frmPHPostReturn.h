#pragma once
#include "supplies/ReturnRequestListWidget.h"

#include <memory>

namespace Ui { class frmPHPostReturn; }

// The section's requests for medicines, to pick the patient whose issued
// medicines are given back to the pharmacy.
class frmPHPostReturn : public orvan::supplies::ReturnRequestListWidget {
    Q_OBJECT
public:
    explicit frmPHPostReturn(QWidget* parent = nullptr);
    ~frmPHPostReturn() override;

private:
    std::unique_ptr<Ui::frmPHPostReturn> m_ui;
};
