#include "results/sites/frmABGResult_ZUL.h"

#include <QPointer>

frmABGResult_ZUL::frmABGResult_ZUL(QWidget* parent)
    : orvan::results::ResultStandIn(QStringLiteral("frmABGResult_ZUL"), QStringLiteral("Brenmark Result"),
                                    QStringLiteral("The arterial blood-gas result form of site ZUL."), false, parent) {}

frmABGResult_ZUL& frmABGResult_ZUL::Default() {
    static QPointer<frmABGResult_ZUL> form;
    if (!form) form = new frmABGResult_ZUL;
    return *form;
}
