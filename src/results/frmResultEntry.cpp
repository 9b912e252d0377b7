#include "results/frmResultEntry.h"
#include "shell/FormStandIn.h"
#include "core/ActionTrail.h"

#include <QComboBox>


frmResultEntry::frmResultEntry(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmResultEntry"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("List of Patient"), 11000, 7000,
                                              QStringLiteral("The charged requests, for result entry or, in cancel mode, for request cancellation."));
    Q_UNUSED(close);
    cboSearchBy = new QComboBox(this);
    cboSearchBy->setObjectName(QStringLiteral("cboSearchBy"));
    place(cboSearchBy, 240, 1200, 2400, 315);
}

frmResultEntry::~frmResultEntry() = default;

void frmResultEntry::formLoad() {
    orvan::core::trail(QStringLiteral("Open Process Entry (List of Patient) Form; "));
    cboSearchBy->clear();
    cboSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Charge Slip"), QStringLiteral("Admission No."),
                           QStringLiteral("Hospital No.")});
    cboSearchBy->setCurrentIndex(0);
}

void frmResultEntry::formUnload() {
    orvan::core::trail(QStringLiteral("Exit Process Entry (List of Patient) Form; "));
}
