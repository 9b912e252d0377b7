#include "results/sites/frmResult_OSVEN.h"

#include <QPointer>

frmResult_OSVEN::frmResult_OSVEN(QWidget* parent)
    : orvan::results::ResultStandIn(QStringLiteral("frmResult_OSVEN"), QStringLiteral("Brenmark Result"),
                                    QStringLiteral("The grid result form of site OSVEN."), true, parent) {}

frmResult_OSVEN& frmResult_OSVEN::Default() {
    static QPointer<frmResult_OSVEN> form;
    if (!form) form = new frmResult_OSVEN;
    return *form;
}
