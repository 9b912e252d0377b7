/*
 * Builds site TOV's older result form: setupUi lays out the designer widgets first, and only then
 * does the older-form base bind its controls.
 */
#include "results/sites/frmResultVer1.h"
#include "ui_frmResultVer1.h"

#include <QPointer>

frmResultVer1::frmResultVer1(QWidget* parent) : OlderResultFormBase(parent), m_ui(std::make_unique<Ui::frmResultVer1>()) {
    m_ui->setupUi(this);
    bindOlderControls();
}

// Defaulted here, where Ui::frmResultVer1 is a complete type, because the unique_ptr must see that
// type to delete it.
frmResultVer1::~frmResultVer1() = default;

frmResultVer1& frmResultVer1::Default() {
    // QPointer turns null when the form is deleted, so the next call builds a fresh form.
    static QPointer<frmResultVer1> form;
    if (!form) form = new frmResultVer1;
    return *form;
}
