#include "cash/frmListCashComm.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"


frmListCashComm::frmListCashComm(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmListCashComm"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Cash Link"), 10000, 6000,
                                              QStringLiteral("The cash patients linked to the section's requests."));
    Q_UNUSED(close);
}

frmListCashComm::~frmListCashComm() = default;

void frmListCashComm::formLoad() {
}

void frmListCashComm::formUnload() {
}
