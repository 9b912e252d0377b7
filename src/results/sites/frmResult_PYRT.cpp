#include "results/sites/frmResult_PYRT.h"

#include <QPointer>

frmResult_PYRT::frmResult_PYRT(QWidget* parent)
    : orvan::results::ResultStandIn(QStringLiteral("frmResult_PYRT"), QStringLiteral("Brenmark Result"),
                                    QStringLiteral("The older result form of site PYRT."), false, parent) {}

frmResult_PYRT& frmResult_PYRT::Default() {
    static QPointer<frmResult_PYRT> form;
    if (!form) form = new frmResult_PYRT;
    return *form;
}
