#include "supplies/frmPharmacyRequest.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"
#include "core/clsCheckAccess.h"
#include "core/modGlobals.h"
#include "platform/suite/Halvex_User.h"

#include <QPushButton>


frmPharmacyRequest::frmPharmacyRequest(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmPharmacyRequest"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Pharmacy Menu"), 6000, 4200,
                                              QStringLiteral("The menu of pharmacy and central-supply requests."));
    Q_UNUSED(close);
    cmdRequest = new QPushButton(QStringLiteral("Request Entry"), this);
    cmdRequest->setObjectName(QStringLiteral("cmdRequest"));
    place(cmdRequest, 1200, 1300, 3600, 480);
    cmdReturn = new QPushButton(QStringLiteral("Returned Medicines"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    place(cmdReturn, 1200, 1900, 3600, 480);
}

frmPharmacyRequest::~frmPharmacyRequest() = default;

void frmPharmacyRequest::formLoad() {
    const bool pharmacy = modGlobals.gstrRequestKind == QLatin1String("PH");
    setWindowTitle(pharmacy ? QStringLiteral("Pharmacy Menu") : QStringLiteral("Supplies Menu"));
    if (!pharmacy) cmdReturn->setText(QStringLiteral("Post Returned Supplies"));
    const QString employee = modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->EmployeeCode() : QString();
    clsCheckAccess access;
    cmdReturn->setEnabled(access.WithRights(employee, QStringLiteral("21")));
    cmdRequest->setEnabled(access.WithRights(employee, QStringLiteral("5")));
}

void frmPharmacyRequest::formUnload() {
}
