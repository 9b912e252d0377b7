#pragma once
// The standard blood-gas result form.
#include "results/ResultStandInWidget.h"

class frmResultVer3 : public orvan::results::ResultStandIn {
    Q_OBJECT
public:
    explicit frmResultVer3(QWidget* parent = nullptr);
    // The program's one instance.
    static frmResultVer3& Default();
};
