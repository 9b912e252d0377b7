#include "results/sites/frmABGResult.h"

#include <QPointer>

frmABGResult::frmABGResult(QWidget* parent)
    : orvan::results::ResultStandIn(QStringLiteral("frmABGResult"), QStringLiteral("Brenmark Result"),
                                    QStringLiteral("The blood-gas result form of sites RELVON and RELKAS."), false, parent) {}

frmABGResult& frmABGResult::Default() {
    static QPointer<frmABGResult> form;
    if (!form) form = new frmABGResult;
    return *form;
}
