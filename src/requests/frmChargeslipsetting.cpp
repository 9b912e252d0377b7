#include "requests/frmChargeslipsetting.h"
#include "shell/FormStandIn.h"
#include "core/ActionTrail.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"

#include <QLineEdit>
#include <QLoggingCategory>


frmChargeslipsetting::frmChargeslipsetting(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmChargeslipsetting"));
    auto* close = orvan::shell::layoutStandIn(this, QStringLiteral("Chargeslip Settings"), 5000, 2600,
                                              QStringLiteral("The counter of the charge slips of the cash out-patient requests."));
    Q_UNUSED(close);
    txtChargeslip = new QLineEdit(this);
    txtChargeslip->setObjectName(QStringLiteral("txtChargeslip"));
    place(txtChargeslip, 240, 1200, 2400, 315);
}

frmChargeslipsetting::~frmChargeslipsetting() = default;

void frmChargeslipsetting::formLoad() {
    if (!modGlobals.gcnClinical) return;
    try {
        const auto rs = modGlobals.gcnClinical->query(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA.tbOrvanSlip"));
        if (!rs.isEmpty()) txtChargeslip->setText(rs.text(0, QStringLiteral("ChargeSlip")));
    } catch (const orvan::db::DbError& e) {
        qInfo("frmChargeslipsetting: the counter could not be read: %s", qUtf8Printable(e.message()));
    }
}

void frmChargeslipsetting::formUnload() {
}
