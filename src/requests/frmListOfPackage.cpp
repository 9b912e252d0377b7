#include "requests/frmListOfPackage.h"
#include "shell/FormStandIn.h"
#include "core/ActionTrail.h"


frmListOfPackage::frmListOfPackage(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmListOfPackage"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Package Charges"), 10000, 6000,
                                              QStringLiteral("The package charges sent by other departments, with their package charge slips."));
    Q_UNUSED(close);
}

frmListOfPackage::~frmListOfPackage() = default;

void frmListOfPackage::formLoad() {
}

void frmListOfPackage::formUnload() {
}
