#include "results/frmResultVer2.h"

#include <QPointer>

frmResultVer2::frmResultVer2(QWidget* parent)
    : orvan::results::ResultStandIn(QStringLiteral("frmResultVer2"), QStringLiteral("Brenmark Result"),
                                    QStringLiteral("The blood-gas result form of site ZOKEL."), false, parent) {}

frmResultVer2& frmResultVer2::Default() {
    static QPointer<frmResultVer2> form;
    if (!form) form = new frmResultVer2;
    return *form;
}
