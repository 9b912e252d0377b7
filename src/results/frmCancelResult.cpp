#include "results/frmCancelResult.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"


frmCancelResult::frmCancelResult(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmCancelResult"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Result Cancellation"), 9000, 5000,
                                              QStringLiteral("The cancellation of a saved result."));
    Q_UNUSED(close);
}

frmCancelResult::~frmCancelResult() = default;

void frmCancelResult::formLoad() {
}

void frmCancelResult::formUnload() {
}
