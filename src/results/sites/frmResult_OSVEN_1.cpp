/*
 * Builds the second OSVEN grid form: the same grid base, with a callback that lays out this
 * alternative designer layout.
 */
#include "results/sites/frmResult_OSVEN_1.h"
#include "ui_frmResult_OSVEN_1.h"

#include <QPointer>

frmResult_OSVEN_1::frmResult_OSVEN_1(QWidget* parent) : GridResultForm([](QDialog* d) { Ui::frmResult_OSVEN_1().setupUi(d); }, parent) {}

frmResult_OSVEN_1& frmResult_OSVEN_1::Default() {
    // QPointer turns null when the form is deleted, so the next call builds a fresh form.
    static QPointer<frmResult_OSVEN_1> form;
    if (!form) form = new frmResult_OSVEN_1;
    return *form;
}
