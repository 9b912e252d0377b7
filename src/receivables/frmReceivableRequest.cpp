#include "receivables/frmReceivableRequest.h"
#include "shell/FormStandIn.h"
#include "core/ActionTrail.h"

#include <QPushButton>


frmReceivableRequest::frmReceivableRequest(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmReceivableRequest"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Late Charges"), 10000, 6000,
                                              QStringLiteral("The late charges of a billed patient."));
    Q_UNUSED(close);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setEnabled(false);
    place(cmdSave, 5880, 5180, 1320, 420);
    cmdSavePrint = new QPushButton(QStringLiteral("Save/&Print"), this);
    cmdSavePrint->setObjectName(QStringLiteral("cmdSavePrint"));
    cmdSavePrint->setEnabled(false);
    place(cmdSavePrint, 7320, 5180, 1320, 420);
}

frmReceivableRequest::~frmReceivableRequest() = default;

void frmReceivableRequest::formLoad() {
}

void frmReceivableRequest::formUnload() {
}
