#include "results/frmResultInquiry.h"
#include "shell/FormStandIn.h"
#include "core/ActionTrail.h"


frmResultInquiry::frmResultInquiry(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmResultInquiry"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Result Inquiry"), 10000, 6500,
                                              QStringLiteral("The results of a patient, found by last name or hospital number."));
    Q_UNUSED(close);
}

frmResultInquiry::~frmResultInquiry() = default;

void frmResultInquiry::formLoad() {
}

void frmResultInquiry::formUnload() {
}
