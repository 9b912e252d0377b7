/*
 * Builds site KWE's older result form: setupUi lays out the designer widgets first, and only then
 * does the older-form base bind its controls.
 */
#include "results/sites/frmResult_KWE.h"
#include "ui_frmResult_KWE.h"

#include <QPointer>

frmResult_KWE::frmResult_KWE(QWidget* parent) : OlderResultFormBase(parent), m_ui(std::make_unique<Ui::frmResult_KWE>()) {
    m_ui->setupUi(this);
    bindOlderControls();
}

// Defaulted here, where Ui::frmResult_KWE is a complete type, because the unique_ptr must see that
// type to delete it.
frmResult_KWE::~frmResult_KWE() = default;

frmResult_KWE& frmResult_KWE::Default() {
    // QPointer turns null when the form is deleted, so the next call builds a fresh form.
    static QPointer<frmResult_KWE> form;
    if (!form) form = new frmResult_KWE;
    return *form;
}
