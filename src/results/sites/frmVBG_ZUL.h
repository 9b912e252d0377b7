#pragma once
// The venous blood-gas result form of site ZUL: the two-stage form with the venous labels,
// a resizable window and its own report files.
#include "results/sites/TwoStageResultWidget.h"

class frmVBG_ZUL : public orvan::results::sites::TwoStageResultForm {
    Q_OBJECT
public:
    explicit frmVBG_ZUL(QWidget* parent = nullptr);
    // The program's one instance.
    static frmVBG_ZUL& Default();
};
