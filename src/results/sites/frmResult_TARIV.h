#pragma once
// The blood-gas result form of site TARIV.
#include "results/ResultStandInWidget.h"

class frmResult_TARIV : public orvan::results::ResultStandIn {
    Q_OBJECT
public:
    explicit frmResult_TARIV(QWidget* parent = nullptr);
    // The program's one instance.
    static frmResult_TARIV& Default();
};
