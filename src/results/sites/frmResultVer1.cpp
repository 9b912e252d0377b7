#include "results/sites/frmResultVer1.h"

#include <QPointer>

frmResultVer1::frmResultVer1(QWidget* parent)
    : orvan::results::ResultStandIn(QStringLiteral("frmResultVer1"), QStringLiteral("Brenmark Result"),
                                    QStringLiteral("The older result form of site TOV."), false, parent) {}

frmResultVer1& frmResultVer1::Default() {
    static QPointer<frmResultVer1> form;
    if (!form) form = new frmResultVer1;
    return *form;
}
