#include "requests/frmChargeSlipSearch.h"
#include "shell/FormStandIn.h"
#include "core/ActionTrail.h"

#include <QLineEdit>


frmChargeSlipSearch::frmChargeSlipSearch(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmChargeSlipSearch"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Search ChargeSlip"), 7000, 4000,
                                              QStringLiteral("The search of a charge slip by its number."));
    Q_UNUSED(close);
    txtTextSearch = new QLineEdit(this);
    txtTextSearch->setObjectName(QStringLiteral("txtTextSearch"));
    place(txtTextSearch, 240, 1200, 3600, 315);
}

frmChargeSlipSearch::~frmChargeSlipSearch() = default;

void frmChargeSlipSearch::formLoad() {
    if (txtTextSearch->isVisibleTo(this)) txtTextSearch->setFocus();
}

void frmChargeSlipSearch::formUnload() {
}
