#include "results/frmResult_FOLM.h"

#include <QPointer>

frmResult_FOLM::frmResult_FOLM(QWidget* parent)
    : orvan::results::ResultStandIn(QStringLiteral("frmResult_FOLM"), QStringLiteral("Brenmark Result"),
                                    QStringLiteral("The blood-gas result form of site FOLM, with ventilator settings."), true, parent) {}

frmResult_FOLM& frmResult_FOLM::Default() {
    static QPointer<frmResult_FOLM> form;
    if (!form) form = new frmResult_FOLM;
    return *form;
}
