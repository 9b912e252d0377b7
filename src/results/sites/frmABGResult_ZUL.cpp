/*
 * Builds site ZUL's arterial form: the two-stage base gets the arterial variant and a callback
 * that lays this designer layout onto its dialog.
 */
#include "results/sites/frmABGResult_ZUL.h"
#include "ui_frmABGResult_ZUL.h"

#include <QPointer>

frmABGResult_ZUL::frmABGResult_ZUL(QWidget* parent)
    : TwoStageResultForm(orvan::results::sites::arterialVariant(), [](QDialog* d) { Ui::frmABGResult_ZUL().setupUi(d); }, parent) {}

frmABGResult_ZUL& frmABGResult_ZUL::Default() {
    // QPointer turns null when the form is deleted, so the next call builds a fresh form instead
    // of returning a dangling reference.
    static QPointer<frmABGResult_ZUL> form;
    if (!form) form = new frmABGResult_ZUL;
    return *form;
}
