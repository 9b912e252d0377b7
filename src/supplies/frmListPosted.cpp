#include "supplies/frmListPosted.h"
#include "platform/widgets/FormStandIn.h"

frmListPosted::frmListPosted(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmListPosted"));
    orvan::ui::layoutStandIn(this, QStringLiteral("List of Posted Medicines"), 9000, 5000,
                             QStringLiteral("The medicines and supplies posted to the admission."));
}

frmListPosted::~frmListPosted() = default;

void frmListPosted::setIsCSRMode(bool on) {
    isCSRMode = on;
    given << QStringLiteral("isCSRMode=") + (on ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmListPosted::setIdNum(const QString& text) {
    IdNum = text;
    given << QStringLiteral("IdNum=") + text;
}
