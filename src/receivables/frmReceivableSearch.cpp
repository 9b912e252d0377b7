#include "receivables/frmReceivableSearch.h"
#include "shell/FormStandIn.h"
#include "core/ActionTrail.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>


frmReceivableSearch::frmReceivableSearch(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmReceivableSearch"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral(""), 10000, 6000,
                                              QStringLiteral("The billed patients, for late charges."));
    Q_UNUSED(close);
    lblHeading = new QLabel(this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    place(lblHeading, 240, 1200, 6000, 300);
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), this);
    chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
    place(chkCurrent, 6480, 1200, 3000, 300);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    place(txtSearch, 240, 1600, 3600, 315);
}

frmReceivableSearch::~frmReceivableSearch() = default;

void frmReceivableSearch::formLoad() {
    // The caller's members set the titles; with none set they stay empty.
    setWindowTitle(ListCaption);
    lblHeading->setText(ListCaption);
    chkCurrent->setText(CurrentCaption.isEmpty() ? chkCurrent->text() : CurrentCaption);
    chkCurrent->setVisible(!CurrentCaption.isEmpty());
    txtSearch->setText(PatientRecord);
}

void frmReceivableSearch::formUnload() {
}
