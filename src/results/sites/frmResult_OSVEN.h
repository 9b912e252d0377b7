#pragma once
// The grid result form of site OSVEN.
#include "results/sites/GridResultWidget.h"

class frmResult_OSVEN : public orvan::results::sites::GridResultForm {
    Q_OBJECT
public:
    explicit frmResult_OSVEN(QWidget* parent = nullptr);
    // The program's one instance.
    static frmResult_OSVEN& Default();
};
