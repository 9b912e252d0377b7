#pragma once
// The arterial blood-gas result form of site ZUL.
#include "results/ResultStandInWidget.h"

class frmABGResult_ZUL : public orvan::results::ResultStandIn {
    Q_OBJECT
public:
    explicit frmABGResult_ZUL(QWidget* parent = nullptr);
    // The program's one instance.
    static frmABGResult_ZUL& Default();
};
