/*
 * Builds site PYRT's older result form: setupUi lays out the designer widgets first, and only then
 * does the older-form base bind its controls.
 */
#include "results/sites/frmResult_PYRT.h"
#include "ui_frmResult_PYRT.h"

#include <QPointer>

frmResult_PYRT::frmResult_PYRT(QWidget* parent) : OlderResultFormBase(parent), m_ui(std::make_unique<Ui::frmResult_PYRT>()) {
    m_ui->setupUi(this);
    bindOlderControls();
}

// Defaulted here, where Ui::frmResult_PYRT is a complete type, because the unique_ptr must see
// that type to delete it.
frmResult_PYRT::~frmResult_PYRT() = default;

frmResult_PYRT& frmResult_PYRT::Default() {
    // QPointer turns null when the form is deleted, so the next call builds a fresh form.
    static QPointer<frmResult_PYRT> form;
    if (!form) form = new frmResult_PYRT;
    return *form;
}
