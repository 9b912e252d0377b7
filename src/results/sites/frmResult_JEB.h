#pragma once
// "Result Entry", site JEB's version: its labels and ranges, the values sent without
// the interpretation, its own sheet, Print closing the form.
#include "results/sites/OlderResultFormWidget.h"

#include <memory>

namespace Ui { class frmResult_JEB; }

class frmResult_JEB : public orvan::results::sites::OlderResultFormBase {
    Q_OBJECT
public:
    explicit frmResult_JEB(QWidget* parent = nullptr);
    ~frmResult_JEB() override;
    // The program's one instance.
    static frmResult_JEB& Default();

private:
    std::unique_ptr<Ui::frmResult_JEB> m_ui;
};
