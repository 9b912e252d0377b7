#include "results/sites/frmVBG_ZUL.h"

#include <QPointer>

frmVBG_ZUL::frmVBG_ZUL(QWidget* parent)
    : orvan::results::ResultStandIn(QStringLiteral("frmVBG_ZUL"), QStringLiteral("Brenmark Result"),
                                    QStringLiteral("The venous blood-gas result form of site ZUL."), false, parent) {}

frmVBG_ZUL& frmVBG_ZUL::Default() {
    static QPointer<frmVBG_ZUL> form;
    if (!form) form = new frmVBG_ZUL;
    return *form;
}
