#include "supplies/frmPHStatus.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"


frmPHStatus::frmPHStatus(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmPHStatus"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Pharmacy Request Status"), 11000, 6500,
                                              QStringLiteral("The pharmacy requests and where each stands."));
    Q_UNUSED(close);
}

frmPHStatus::~frmPHStatus() = default;

void frmPHStatus::formLoad() {
    orvan::core::trail(QStringLiteral("Open Pharmacy Request Status Form; "));
}

void frmPHStatus::formUnload() {
    orvan::core::trail(QStringLiteral("Exit Pharmacy Request Status Form; "));
}
