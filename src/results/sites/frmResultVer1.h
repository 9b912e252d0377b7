#pragma once
// "Result Entry": the older blood-gas result form of site TOV.
#include "results/sites/OlderResultFormWidget.h"

#include <memory>

namespace Ui { class frmResultVer1; }

class frmResultVer1 : public orvan::results::sites::OlderResultFormBase {
    Q_OBJECT
public:
    explicit frmResultVer1(QWidget* parent = nullptr);
    ~frmResultVer1() override;
    // The program's one instance.
    static frmResultVer1& Default();

private:
    std::unique_ptr<Ui::frmResultVer1> m_ui;
};
