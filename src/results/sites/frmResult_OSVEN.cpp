/*
 * Builds site OSVEN's grid form by passing the grid base a callback that lays this designer layout
 * onto its dialog.
 */
#include "results/sites/frmResult_OSVEN.h"
#include "ui_frmResult_OSVEN.h"

#include <QPointer>

frmResult_OSVEN::frmResult_OSVEN(QWidget* parent) : GridResultForm([](QDialog* d) { Ui::frmResult_OSVEN().setupUi(d); }, parent) {}

frmResult_OSVEN& frmResult_OSVEN::Default() {
    // QPointer turns null when the form is deleted, so the next call builds a fresh form.
    static QPointer<frmResult_OSVEN> form;
    if (!form) form = new frmResult_OSVEN;
    return *form;
}
