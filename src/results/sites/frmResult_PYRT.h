#pragma once
// The older result form of site PYRT.
#include "results/ResultStandInWidget.h"

class frmResult_PYRT : public orvan::results::ResultStandIn {
    Q_OBJECT
public:
    explicit frmResult_PYRT(QWidget* parent = nullptr);
    // The program's one instance.
    static frmResult_PYRT& Default();
};
