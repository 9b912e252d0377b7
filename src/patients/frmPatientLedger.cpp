/*
 * Prints a departmental statement of account for one patient when Enter is pressed in the patient
 * header. An in-patient is found through the global admission search and an out-patient through
 * the registered-OPD picker. Both paths run the same report on the billing connection, with the
 * patient id given twice, the address and the trimmed revenue id. Company and AccountNum are
 * written by property name from the display window.
 */
#include "frmPatientLedger.h"

#include "patients/FormGuardWidget.h"
#include "PatientHeaderWidget.h"
#include "frmDisplayOutPatient.h"
#include "core/modGlobals.h"
#include "patients/modMain_Patients.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/UiService.h"
#include "ui_frmPatientLedger.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using orvan::ui::Form;
namespace ui = orvan::ui;

namespace {
// Only the out-patient picker uses the user's connection; the reports name their own database.
orvan::db::Connection& userConnection() {
    if (modGlobals.gobjCurrentUser)
        if (auto* c = modGlobals.gobjCurrentUser->SQLConnection())
            return *c;
    return *modGlobals.gcnClinical;
}
QString ledgerPath() { return modMain::ReportPath(QStringLiteral("\\Reports\\soa_departmental.rpt")); }
} // namespace

frmPatientLedger::frmPatientLedger(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmPatientLedger>()) {
    m_ui->setupUi(this);
    // Esc closes only when the form itself has the key; no close button.
    setEscapeKey(EscapeKey::FormItself);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    cboPatientType = m_ui->cboPatientType;
    txtRequestEntry = m_ui->txtRequestEntry;
    // Hospital # and Station share a row, as do Name, Room and Doctor below.
    lblRequestEntry = {m_ui->lblRequestEntry_0, m_ui->lblRequestEntry_1, m_ui->lblRequestEntry_2,
                       m_ui->lblRequestEntry_3, m_ui->lblRequestEntry_4};
    m_ui->patientHeader->setUp();
    connect(m_ui->patientHeader, &orvan::patients::PatientHeader::entered, this,
            [this] { orvan::patients::guarded([this] { printLedger(); }); });
}

frmPatientLedger::~frmPatientLedger() = default;

void frmPatientLedger::formLoad() { m_ui->patientHeader->startOver(); }

bool frmPatientLedger::Search_RegisteredOPD() {
    const std::optional<QString> picked =
        modMain::PickRegisteredOPD(userConnection(), this, true, txtRequestEntry->text());
    if (!picked)
        return false;
    m_pickedIdNum = *picked;
    return true;
}

void frmPatientLedger::printLedger() {
    // Trimmed once and used by both branches.
    const QString revenue = modGlobals.gstrRevenueID.trimmed();
    if (m_ui->patientHeader->inPatient()) {
        auto* search = modGlobals.gobjPatientSearch.get();
        if (!search || !search->ValidateAdmission(txtRequestEntry->text()))
            return;
        // The entry box is cleared only after the admission is validated, before the report runs.
        txtRequestEntry->clear();
        const QString id = search->Admission.IdNumber.trimmed();
        modMain::RunReport(ledgerPath(), QStringLiteral("BILLING"), {id, modGlobals.gstrAddress1, revenue, id},
                           QStringLiteral("In Patient Ledger"));
        return;
    }
    // A picker that returns no value shows the not-found message; a value with no pick shown ends
    // silently below.
    if (!Search_RegisteredOPD()) {
        ui::msg(QStringLiteral("OPD Patient Not Found!"), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Message"));
        return;
    }
    // Closed without a pick: there is no visit to print.
    if (!modGlobals.gblnDisplayerPicked || m_pickedIdNum.isEmpty())
        return;
    modMain::RunReport(ledgerPath(), QStringLiteral("BILLING"), {m_pickedIdNum, modGlobals.gstrAddress1, revenue, m_pickedIdNum},
                       QStringLiteral("Out Patient Ledger"));
    // The header fields are cleared only after an out-patient print.
    m_ui->patientHeader->clearFields();
}
