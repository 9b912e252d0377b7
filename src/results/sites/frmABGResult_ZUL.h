#pragma once
// The arterial blood-gas result form of site ZUL: the two-stage form with the arterial labels.
#include "results/sites/TwoStageResultWidget.h"

class frmABGResult_ZUL : public orvan::results::sites::TwoStageResultForm {
    Q_OBJECT
public:
    explicit frmABGResult_ZUL(QWidget* parent = nullptr);
    // The program's one instance.
    static frmABGResult_ZUL& Default();
};
