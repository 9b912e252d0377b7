#pragma once
// The blood-gas result form of site ZOKEL.
#include "results/ResultStandInWidget.h"

class frmResultVer2 : public orvan::results::ResultStandIn {
    Q_OBJECT
public:
    explicit frmResultVer2(QWidget* parent = nullptr);
    // The program's one instance.
    static frmResultVer2& Default();
};
