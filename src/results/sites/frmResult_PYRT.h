#pragma once
// "Result Entry", site PYRT's version: its own labels and units, no analyzer frame, the
// values sent without the interpretation, Print closing the form.
#include "results/sites/OlderResultFormWidget.h"

#include <memory>

namespace Ui { class frmResult_PYRT; }

class frmResult_PYRT : public orvan::results::sites::OlderResultFormBase {
    Q_OBJECT
public:
    explicit frmResult_PYRT(QWidget* parent = nullptr);
    ~frmResult_PYRT() override;
    // The program's one instance.
    static frmResult_PYRT& Default();

private:
    std::unique_ptr<Ui::frmResult_PYRT> m_ui;
};
