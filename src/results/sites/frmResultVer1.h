#pragma once
// The older result form of site TOV.
#include "results/ResultStandInWidget.h"

class frmResultVer1 : public orvan::results::ResultStandIn {
    Q_OBJECT
public:
    explicit frmResultVer1(QWidget* parent = nullptr);
    // The program's one instance.
    static frmResultVer1& Default();
};
