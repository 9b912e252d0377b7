#pragma once
// The blood-gas result form of site FOLM, with ventilator settings.
#include "results/ResultStandInWidget.h"

class frmResult_FOLM : public orvan::results::ResultStandIn {
    Q_OBJECT
public:
    explicit frmResult_FOLM(QWidget* parent = nullptr);
    // The program's one instance.
    static frmResult_FOLM& Default();
};
