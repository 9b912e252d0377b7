#include "outpatient/frmOutRequest.h"
#include "platform/widgets/FormStandIn.h"
#include "platform/widgets/FormRegistry.h"
#include "core/ActionTrail.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<frmOutRequest> g_default;
}

frmOutRequest::frmOutRequest(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmOutRequest"));
    cmdClose = orvan::shell::layoutStandIn(this, QStringLiteral("Out-Patient Request Entry"), 9000, 3000,
                                           QStringLiteral("Requests of an out-patient, a walk-in or a cash patient."));
    txtIdNum = new QLineEdit(this);
    txtIdNum->setObjectName(QStringLiteral("txtIdNum"));
    txtIdNum->setReadOnly(true);
    place(txtIdNum, 240, 1200, 2400, 315);
    txtOrNum = new QLineEdit(this);
    txtOrNum->setObjectName(QStringLiteral("txtOrNum"));
    place(txtOrNum, 2880, 1200, 2400, 315);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setEnabled(false);
    place(cmdSave, 5880, 2280, 1320, 420);
}

frmOutRequest::~frmOutRequest() = default;

frmOutRequest& frmOutRequest::Default() {
    if (!g_default) {
        g_default = new frmOutRequest;
        g_default->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *g_default;
}

bool frmOutRequest::hasDefault() { return !g_default.isNull(); }

void frmOutRequest::formLoad() {
    txtIdNum->setText(IdNumber);
    txtOrNum->setEnabled(CashBasis);
    txtOrNum->setText(CashBasis ? CashOrNum : QString());
    orvan::core::trail(QStringLiteral("Open Out-Patient Request Entry Form; "));
}

void frmOutRequest::formUnload() {
    orvan::core::trail(QStringLiteral("Exit Out-Patient Request Entry Form; "));
    // The pending-request announcement is about this very work: silence it.
    emit orvan::ui::formEvents().outPatientRequestClosed();
    if (g_default == this) g_default = nullptr;
}
