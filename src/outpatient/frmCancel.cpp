#include "outpatient/frmCancel.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"

#include <QPointer>
#include <QPushButton>

frmCancel& frmCancel::Default() {
    static QPointer<frmCancel> form;
    if (!form) form = new frmCancel;
    return *form;
}

frmCancel::frmCancel(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmCancel"));
    cmdCancel = orvan::shell::layoutStandIn(this, QStringLiteral("Request Cancellation"), 9000, 6000,
                                            QStringLiteral("The cancellation of a charged request, with its reversals."));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("&Cancel"));
    disconnect(cmdCancel, nullptr, this, nullptr);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        orvan::core::trail(QStringLiteral("Exit Request Cancellation Form; "));
        close();
    });
}

void frmCancel::formLoad() { m_given = {m_hospNum, m_idNum, m_requestNum}; }
