/*
 * Builds site ZUL's venous form: the two-stage base gets the venous variant and a callback that
 * lays this designer layout onto its dialog.
 */
#include "results/sites/frmVBG_ZUL.h"
#include "ui_frmVBG_ZUL.h"

#include <QPointer>

frmVBG_ZUL::frmVBG_ZUL(QWidget* parent)
    : TwoStageResultForm(orvan::results::sites::venousVariant(), [](QDialog* d) { Ui::frmVBG_ZUL().setupUi(d); }, parent) {}

frmVBG_ZUL& frmVBG_ZUL::Default() {
    // QPointer turns null when the form is deleted, so the next call builds a fresh form.
    static QPointer<frmVBG_ZUL> form;
    if (!form) form = new frmVBG_ZUL;
    return *form;
}
