#include "supplies/frmCSRStatus.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"


frmCSRStatus::frmCSRStatus(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmCSRStatus"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("CSR Request Status"), 11000, 6500,
                                              QStringLiteral("The central-supply requests and where each stands."));
    Q_UNUSED(close);
}

frmCSRStatus::~frmCSRStatus() = default;

void frmCSRStatus::formLoad() {
    orvan::core::trail(QStringLiteral("Open Pharmacy Request Status Form; "));
}

void frmCSRStatus::formUnload() {
    orvan::core::trail(QStringLiteral("Exit Pharmacy Request Status Form; "));
}
