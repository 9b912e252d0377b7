#include "results/frmResultVer3.h"

#include <QPointer>

frmResultVer3::frmResultVer3(QWidget* parent)
    : orvan::results::ResultStandIn(QStringLiteral("frmResultVer3"), QStringLiteral("Brenmark Result"),
                                    QStringLiteral("The standard blood-gas result form."), true, parent) {}

frmResultVer3& frmResultVer3::Default() {
    static QPointer<frmResultVer3> form;
    if (!form) form = new frmResultVer3;
    return *form;
}
