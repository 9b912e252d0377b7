#pragma once
// The venous blood-gas result form of site ZUL.
#include "results/ResultStandInWidget.h"

class frmVBG_ZUL : public orvan::results::ResultStandIn {
    Q_OBJECT
public:
    explicit frmVBG_ZUL(QWidget* parent = nullptr);
    // The program's one instance.
    static frmVBG_ZUL& Default();
};
