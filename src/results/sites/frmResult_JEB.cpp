/*
 * Builds site JEB's older result form: setupUi lays out the designer widgets first, and only then
 * does the older-form base bind its controls.
 */
#include "results/sites/frmResult_JEB.h"
#include "ui_frmResult_JEB.h"

#include <QPointer>

frmResult_JEB::frmResult_JEB(QWidget* parent) : OlderResultFormBase(parent), m_ui(std::make_unique<Ui::frmResult_JEB>()) {
    m_ui->setupUi(this);
    bindOlderControls();
}

// Defaulted here, where Ui::frmResult_JEB is a complete type, because the unique_ptr must see that
// type to delete it.
frmResult_JEB::~frmResult_JEB() = default;

frmResult_JEB& frmResult_JEB::Default() {
    // QPointer turns null when the form is deleted, so the next call builds a fresh form.
    static QPointer<frmResult_JEB> form;
    if (!form) form = new frmResult_JEB;
    return *form;
}
