#include "requests/frmRequest.h"
#include "patients/frmListPatient.h"
#include "platform/widgets/FormStandIn.h"
#include "core/ActionTrail.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<frmRequest> g_default;
}

frmRequest::frmRequest(QWidget* parent) : orvan::ui::Form(parent) {
    setObjectName(QStringLiteral("frmRequest"));
    cmdClose = orvan::shell::layoutStandIn(this, QStringLiteral("Request Entry"), 9000, 3000,
                                           QStringLiteral("Requests and charges of an admitted patient."));
    txtIdNum = new QLineEdit(this);
    txtIdNum->setObjectName(QStringLiteral("txtIdNum"));
    txtIdNum->setReadOnly(true);
    place(txtIdNum, 240, 1200, 2400, 315);
    txtOrNum = new QLineEdit(this);
    txtOrNum->setObjectName(QStringLiteral("txtOrNum"));
    place(txtOrNum, 2880, 1200, 2400, 315);
    txtAmount = new QLineEdit(this);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    place(txtAmount, 5520, 1200, 1800, 315);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setEnabled(false);
    place(cmdSave, 3000, 2280, 1320, 420);
    cmdSavePrint = new QPushButton(QStringLiteral("Save/&Print"), this);
    cmdSavePrint->setObjectName(QStringLiteral("cmdSavePrint"));
    cmdSavePrint->setEnabled(false);
    place(cmdSavePrint, 4440, 2280, 1320, 420);
}

frmRequest::~frmRequest() = default;

frmRequest& frmRequest::Default() {
    if (!g_default) {
        g_default = new frmRequest;
        g_default->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *g_default;
}

bool frmRequest::hasDefault() { return !g_default.isNull(); }

void frmRequest::formLoad() {
    txtIdNum->setText(PatIdNum);
    // The receipt boxes serve only a patient who paid first.
    txtOrNum->setEnabled(CashBasis);
    txtAmount->setEnabled(CashBasis);
    txtOrNum->setText(CashBasis ? CashOrNum : QString());
    orvan::core::trail(QStringLiteral("Open Request Entry Form; "));
}

void frmRequest::formUnload() {
    orvan::core::trail(QStringLiteral("Exit Request Entry Form; "));
    if (!NurseCommnunication) {
        if (auto* list = frmListPatient::current()) {
            list->cboPatientType->setEnabled(false);
            list->cmdAddCashPatient->hide();
        }
    }
    if (g_default == this) g_default = nullptr;
}
