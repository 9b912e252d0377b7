#include "cash/frmListAssessment.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"


frmListAssessment::frmListAssessment(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmListAssessment"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("List of Assessment"), 11000, 6500,
                                              QStringLiteral("The cash assessments of a period, from the server date on."));
    Q_UNUSED(close);
}

frmListAssessment::~frmListAssessment() = default;

void frmListAssessment::formLoad() {
}

void frmListAssessment::formUnload() {
}
