#include "results/sites/frmResult_TARIV.h"

#include <QPointer>

frmResult_TARIV::frmResult_TARIV(QWidget* parent)
    : orvan::results::ResultStandIn(QStringLiteral("frmResult_TARIV"), QStringLiteral("Brenmark Result"),
                                    QStringLiteral("The blood-gas result form of site TARIV."), false, parent) {}

frmResult_TARIV& frmResult_TARIV::Default() {
    static QPointer<frmResult_TARIV> form;
    if (!form) form = new frmResult_TARIV;
    return *form;
}
