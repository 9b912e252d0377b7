#pragma once
// "Result Entry", site KWE's version: its labels and ranges, four hidden boxes still
// loaded and saved, the collection time, the values sent without the
// interpretation and with the collection time last.
#include "results/sites/OlderResultFormWidget.h"

#include <memory>

namespace Ui { class frmResult_KWE; }

class frmResult_KWE : public orvan::results::sites::OlderResultFormBase {
    Q_OBJECT
public:
    explicit frmResult_KWE(QWidget* parent = nullptr);
    ~frmResult_KWE() override;
    // The program's one instance.
    static frmResult_KWE& Default();

private:
    std::unique_ptr<Ui::frmResult_KWE> m_ui;
};
