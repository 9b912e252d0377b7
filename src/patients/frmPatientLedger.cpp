#include "frmPatientLedger.h"

#include "patients/FormGuardWidget.h"
#include "UpperKeys.h"
#include "frmDisplayOutPatient.h"
#include "core/modGlobals.h"
#include "core/modMain_Patients.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/UiService.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using orvan::ui::Form;
namespace ui = orvan::ui;

namespace {
orvan::db::Connection& userConnection() {
    if (modGlobals.gobjCurrentUser)
        if (auto* c = modGlobals.gobjCurrentUser->SQLConnection())
            return *c;
    return *modGlobals.gcnClinical;
}
QString ledgerPath() { return modMain::ReportPath(QStringLiteral("\\Reports\\soa_departmental.rpt")); }
} // namespace

frmPatientLedger::frmPatientLedger(QWidget* parent) : Form(parent) {
    setObjectName(QStringLiteral("frmPatientLedger"));
    setWindowTitle(QStringLiteral("Patient's Vek Ledger"));
    // Esc closes only when the form itself has the key; no close button.
    setEscapeKey(EscapeKey::FormItself);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setTwipsSize(7800, 3300);
    cboPatientType = new QComboBox(this);
    cboPatientType->setObjectName(QStringLiteral("cboPatientType"));
    cboPatientType->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    cboPatientType->setCurrentIndex(-1);
    txtRequestEntry = new QLineEdit(this);
    txtRequestEntry->setObjectName(QStringLiteral("txtRequestEntry"));
    txtRequestEntry->setEnabled(false);
    auto caption = [this](const QString& text, int top) {
        auto* l = new QLabel(text, this);
        Form::place(l, 240, top, 1300, 285);
    };
    caption(QStringLiteral("Patient Type"), 240);
    Form::place(cboPatientType, 1560, 200, 2200, 315);
    caption(QStringLiteral("Admission #"), 640);
    Form::place(txtRequestEntry, 1560, 600, 2200, 315);
    static const char* const heads[] = {"Hospital #", "Station", "Name", "Room", "Doctor"};
    for (int i = 0; i <= 4; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblRequestEntry_%1").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        caption(QLatin1String(heads[i]), 1040 + 420 * i - (i > 1 ? 0 : 0));
        lblRequestEntry << l;
    }
    // Hospital # and Station share a row, as do Name, Room and Doctor below.
    Form::place(lblRequestEntry[0], 1560, 1000, 2200, 315);
    Form::place(lblRequestEntry[1], 5200, 1000, 2300, 315);
    Form::place(lblRequestEntry[2], 1560, 1420, 5940, 315);
    Form::place(lblRequestEntry[3], 1560, 1840, 2200, 315);
    Form::place(lblRequestEntry[4], 1560, 2260, 5940, 315);
    connect(cboPatientType, &QComboBox::activated, this, [this] { EnableEntry(); });
    cboPatientType->installEventFilter(this);
    txtRequestEntry->installEventFilter(this);
    orvan::patients::UpperKeys::install(txtRequestEntry);
}

frmPatientLedger::~frmPatientLedger() = default;

void frmPatientLedger::formLoad() {
    m_loading = true;
    cboPatientType->setCurrentIndex(0);
    EnableEntry();
    cboPatientType->setEnabled(true);
    m_loading = false;
}

void frmPatientLedger::EnableEntry() {
    cboPatientType->setEnabled(true);
    txtRequestEntry->setEnabled(true);
    if (!m_loading)
        txtRequestEntry->setFocus();
}

bool frmPatientLedger::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && watched == cboPatientType) {
            EnableEntry();
            return true;
        }
        if (enter && watched == txtRequestEntry) {
            orvan::patients::guarded([this] { printLedger(); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmPatientLedger::Search_RegisteredOPD() {
    const std::optional<QString> picked =
        modMain::PickRegisteredOPD(userConnection(), this, true, txtRequestEntry->text());
    if (!picked)
        return false;
    m_pickedIdNum = *picked;
    return true;
}

void frmPatientLedger::printLedger() {
    const QString revenue = modGlobals.gstrRevenueID.trimmed();
    if (cboPatientType->currentIndex() == 0) {
        auto* search = modGlobals.gobjPatientSearch.get();
        if (!search || !search->ValidateAdmission(txtRequestEntry->text()))
            return;
        txtRequestEntry->clear();
        const QString id = search->Admission.IdNumber.trimmed();
        modMain::RunReport(ledgerPath(), QStringLiteral("BILLING"), {id, modGlobals.gstrAddress1, revenue, id},
                           QStringLiteral("In Patient Ledger"));
        return;
    }
    if (!Search_RegisteredOPD()) {
        ui::msg(QStringLiteral("OPD Patient Not Found!"), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Message"));
        return;
    }
    // Closed without a pick: there is no visit to print.
    if (!modGlobals.gblnDisplayerPicked || m_pickedIdNum.isEmpty())
        return;
    modMain::RunReport(ledgerPath(), QStringLiteral("BILLING"), {m_pickedIdNum, modGlobals.gstrAddress1, revenue, m_pickedIdNum},
                       QStringLiteral("Out Patient Ledger"));
    txtRequestEntry->clear();
    for (int i : {0, 2, 3})
        lblRequestEntry[i]->clear();
}
