/*
 * Sets up the section's request transactions window by naming it and laying out its title, size
 * and description text.
 */
#include "outpatient/frmTransaction.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"


frmTransaction::frmTransaction(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmTransaction"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Request Transactions"), 11000, 6500,
                                              QStringLiteral("The request transactions of the section."));
    Q_UNUSED(close);
}

frmTransaction::~frmTransaction() = default;

void frmTransaction::formLoad() {
}

void frmTransaction::formUnload() {
}
