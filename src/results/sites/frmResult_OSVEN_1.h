#pragma once
// The second grid result form of site OSVEN: the same form with its own layout; no command opens it.
#include "results/sites/GridResultWidget.h"

class frmResult_OSVEN_1 : public orvan::results::sites::GridResultForm {
    Q_OBJECT
public:
    explicit frmResult_OSVEN_1(QWidget* parent = nullptr);
    // The program's one instance.
    static frmResult_OSVEN_1& Default();
};
