#include "cash/frmCashPatient.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"


frmCashPatient::frmCashPatient(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmCashPatient"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Cash Patient Request"), 10000, 6000,
                                              QStringLiteral("The requests of a cash patient."));
    Q_UNUSED(close);
}

frmCashPatient::~frmCashPatient() = default;

void frmCashPatient::formLoad() {
}

void frmCashPatient::formUnload() {
}
