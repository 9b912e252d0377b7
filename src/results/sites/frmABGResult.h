#pragma once
// The blood-gas result form of sites RELVON and RELKAS.
#include "results/ResultStandInWidget.h"

class frmABGResult : public orvan::results::ResultStandIn {
    Q_OBJECT
public:
    explicit frmABGResult(QWidget* parent = nullptr);
    // The program's one instance.
    static frmABGResult& Default();
};
