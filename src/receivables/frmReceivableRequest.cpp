/*
 * Runs the receivable request form, which enters late charges through the request forms' shared
 * charge grid, look-ups and save. The opening fills the header for an in- or out-patient by
 * m_pType, builds look-ups priced for that patient and sets up the grid; a holiday surcharge shows
 * a scrolling greeting driven by Timer2. Save checks the entries, refuses bad rows, asks for the
 * employee, refreshes the departments and saves through RequestSave with the late-charge kind. The
 * form prints or closes only when RequestSaved is set, and Default gives one shared instance.
 */
#include "receivables/frmReceivableRequest.h"
#include "ui_frmReceivableRequest.h"

#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "outpatient/NotifyItWidget.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/PickedNameBox.h"
#include "platform/widgets/UiService.h"
#include "receivables/LateChargeLookups.h"
#include "receivables/ReceivableTexts.h"
#include "requests/ChargeGridWidget.h"
#include "requests/ChargePatientHeader.h"
#include "requests/Surcharges.h"
#include "requests/frmDoctorPick.h"
#include "requests/frmChargeSave.h"
#include "requests/RequestSave.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FormRegistry.h"
#include "requests/frmRequestLookups.h"
#include "core/ActionTrail.h"
#include "requests/RequestingDoctor.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

namespace rcv = orvan::receivables;
namespace req = orvan::requests;

namespace {

// QPointer clears itself when the shared form is deleted, so Default then builds a new one.
QPointer<frmReceivableRequest> g_default;

} // namespace

frmReceivableRequest::frmReceivableRequest(QWidget* parent)
    : orvan::ui::Form(parent), m_grid(rcv::lateChargeGridForm()), m_ui(std::make_unique<Ui::frmReceivableRequest>()) {
    m_ui->setupUi(this);
    auto& u = *m_ui;
    fraPatient = u.fraPatient;
    txtLname = u.txtLname;
    txtFname = u.txtFname;
    txtMname = u.txtMname;
    txtBdate = u.txtBdate;
    txtAge = u.txtAge;
    txtWeight = u.txtWeight;
    txtHeight = u.txtHeight;
    txtSex = u.txtSex;
    txtBloodType = u.txtBloodType;
    fraHospital = u.fraHospital;
    txtRoom = u.txtRoom;
    txtAdmDate = u.txtAdmDate;
    txtIdNum = u.txtIdNum;
    txtHospNum = u.txtHospNum;
    txtCompany = u.txtCompany;
    txtDoctorID = u.txtDoctorID;
    cmdDoctor = u.cmdDoctor;
    txtDoctor = u.txtDoctor;
    fraExams = u.fraExams;
    grdInput = u.grdInput;
    lblHelp = u.lblHelp;
    lblTolvane = u.lblTolvane;
    chkStat = u.chkStat;
    chkHoliday = u.chkHoliday;
    chkStatFee = u.chkStatFee;
    txtGross = u.txtGross;
    lblLegend = u.lblLegend;
    lblCS = u.lblCS;
    lblPH = u.lblPH;
    lblHoliday = u.lblHoliday;
    cmdSavePrint = u.cmdSavePrint;
    cmdSave = u.cmdSave;
    cmdClose = u.cmdClose;
    pctMarkup = u.pctMarkup;
    grdMarkup = u.grdMarkup;
    // The timer ticks every 250 ms while the holiday greeting scrolls.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(250);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    // The gross box follows the grid's total whenever the grid reports a change.
    connect(&m_grid, &req::ChargeGrid::totalChanged, this, [this] { txtGross->setText(m_grid.totalText()); });

    grdInput->attach(&m_grid);
    // Both saves stay off until the grid offers them for a row with a code.
    cmdSave->setEnabled(false);
    cmdSavePrint->setEnabled(false);
    // A code entered offers the save, but never for a patient the opening
    // could not find: nothing is saved against no patient.
    connect(&m_grid, &req::ChargeGrid::saveEnabled, this, [this] {
        const bool patient = !txtIdNum->text().trimmed().isEmpty();
        cmdSave->setEnabled(patient);
        cmdSavePrint->setEnabled(patient);
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Close stores nothing: an open edit does not stop its first click.
    addCloseCommand(cmdClose);
    connect(cmdDoctor, &QPushButton::clicked, this, [this] { cmdDoctor_Click(); });
    setOpenEditEnd([this] { return grdInput->endOpenEdit(); }, [this] { grdInput->editAgain(); });
    connectRowCommand(cmdSave, [this] { cmdSave_Click(); });
    connectRowCommand(cmdSavePrint, [this] { cmdSavePrint_Click(); });
    txtDoctorID->installEventFilter(this);
    setOpensWhole();
}

frmReceivableRequest::~frmReceivableRequest() = default;

// Created on first use with no parent; the caller gets a reference that stays valid only while the
// form exists.
frmReceivableRequest& frmReceivableRequest::Default() {
    if (!g_default)
        g_default = new frmReceivableRequest;
    return *g_default;
}

// What the design shows before the opening fills anything.
void frmReceivableRequest::resetToDesign() {
    for (QLineEdit* b : {txtLname, txtFname, txtMname, txtBdate, txtAge, txtWeight, txtHeight, txtSex, txtBloodType,
                         txtRoom, txtAdmDate, txtIdNum, txtHospNum, txtDoctorID})
        b->clear();
    txtCompany->clear();
    txtDoctor->setText(QString());
    txtGross->setText(QStringLiteral("0.00"));
    lblHoliday->setText(QStringLiteral("Message"));
    lblCS->setText(QStringLiteral("CS - Orvan Supplies"));
    lblPH->setText(QStringLiteral("PH - Orvan Meds"));
    lblTolvane->hide();
    chkStatFee->hide();
    chkStat->show();
    chkHoliday->show();
    for (QCheckBox* c : {chkStat, chkHoliday, chkStatFee})
        c->setChecked(false);
    pctMarkup->hide();
    Timer2->stop();
    cmdSave->setEnabled(false);
    cmdSavePrint->setEnabled(false);
    txtDoctor->setEnabled(false);
}

// Resets the holiday price, slip number and save flags so that a reopened form starts fresh.
// Failures during the opening go to notifyIt instead of a message box, and on failure the method
// returns before the trail and the cursor move.
void frmReceivableRequest::formLoad() {
    resetToDesign();
    CodeRefused = false;
    TotalOnHold = false;
    KeyEventPending = false;
    HolidayPrice = orvan::Money();
    ChargeSlipNo.clear();
    RequestSaved = false;
    move(0, 0);
    // Cleared after resetToDesign gave it its design text, so no holiday text shows until a
    // surcharged row is priced.
    lblHoliday->clear();
    if (!readForOpening(
            [this] {
                // Read before makeLookups, because the look-ups' patient record copies this
                // setting.
                SocializedPricingOn = GetSettingSocializedPricing();
                // A form left open past midnight must not price with yesterday's holiday.
                modMain::CheckHolidayIfNewDay();
                fillHeader();
                // After fillHeader, because the look-ups copy the number, hospital number, room
                // and room class the header has just set.
                makeLookups();
                Initialize_TableInput(2);
            },
            [](const std::exception& e) { orvan::outpatient::notifyIt(e); }))
        return;
    orvan::core::trail(QStringLiteral("Open Request Entry Form; "));
    // After a successful opening, typing starts in row 1's department cell.
    m_grid.setCurrentCell(1, req::col::Dept);
}

void frmReceivableRequest::formActivate() {
    if (grdInput->isVisible())
        grdInput->setFocus();
}

// The look-ups price for the patient of this opening; the company price of
// an earlier patient is not kept.
void frmReceivableRequest::makeLookups() {
    // Without a clinical connection no look-ups are built here, and SaveRequest returns at once
    // while m_lookups is null.
    if (!modGlobals.gcnClinical)
        return;
    m_lookups = std::make_unique<req::RequestLookups>(*modGlobals.gcnClinical, rcv::lateChargeLookupForm());
    // The patient's values are copied at this moment; later edits to the header boxes do not reach
    // the prices.
    m_lookups->patient = {m_pType, txtIdNum->text(), txtHospNum->text().trimmed(), txtRoom->text(), PatientRoomClass,
                          SocializedPricingOn};
    // Called by the exam surcharge: a holiday price starts the greeting, and any other price
    // clears it.
    m_lookups->examSurcharge.shown = [this](bool holiday) {
        if (holiday)
            ApplyHolidayRate();
        else
            lblHoliday->clear();
    };
    m_grid.setLookups(m_lookups.get());
    m_grid.setSite({modGlobals.gstrPHRevenueID, modGlobals.gstrCSRRevenueID});
}

// Zero while no look-ups have been built.
orvan::Money frmReceivableRequest::LastCompanyPrice() const { return m_lookups ? m_lookups->mdblCompanyPrice : orvan::Money(); }

// The look-up has already raised the row by the holiday rate (the row keeps
// its surcharged price); the total shows the whole Amount column.
void frmReceivableRequest::ApplyHolidayRate() {
    const req::ChargeRow& row = m_grid.current();
    // Only a row in department ZQ that has both a price and an amount records its surcharged price
    // as HolidayPrice.
    if (row.dept == QLatin1String("ZQ") && row.price && row.amount)
        HolidayPrice = row.surchargedPrice;
    txtGross->setText(m_grid.totalText());
    pctMarkup->hide();
    // The cursor is moved to the Type column of the row just priced.
    m_grid.setCurrentCol(req::col::Type);
    lblHoliday->setText(modGlobals.gstrHolidayGreeting);
    // The first tick runs at once, so the greeting shows without waiting 250 ms.
    Timer2->start();
    Timer2_Timer();
}

void frmReceivableRequest::Timer2_Timer() {
    // marqueeTick advances MarqueePos; when it returns no text, the label keeps what it shows.
    if (const auto text = req::surcharges::marqueeTick(MarqueePos, modGlobals.gstrHolidayGreeting))
        lblHoliday->showTyped(*text);
}

// Stops the timer so it does not keep ticking once the form is unloaded.
void frmReceivableRequest::formUnload() { Timer2->stop(); }

// The header of the patient the search handed over.  The doctor and room
// class of an earlier showing are cleared first, so a patient whose header
// stays empty never carries them into the prices or the save.
void frmReceivableRequest::fillHeader() {
    DoctorCode.clear();
    PatientRoomClass.clear();
    auto* search = modGlobals.gobjPatientSearch.get();
    if (!search || !modGlobals.gcnClinical)
        return;
    if (m_pType == QLatin1String("I"))
        showHeader(req::ReadInPatientHeader(*modGlobals.gcnClinical, search->Admission, m_idNumber));
    else if (m_pType == QLatin1String("O"))
        showHeader(req::ReadOutPatientHeader(*modGlobals.gcnClinical, search->PatientMaster, m_idNumber));
}

// A header that is not found changes nothing. The doctor code is kept and shown in the box, and
// the room class is taken only when the header carries one.
void frmReceivableRequest::showHeader(const req::ChargePatientHeader& h) {
    if (!h.found)
        return;
    txtLname->setText(h.lastName);
    txtFname->setText(h.firstName);
    txtMname->setText(h.middleName);
    txtBdate->setText(h.birthDate);
    txtAge->setText(h.age);
    txtSex->setText(h.sex);
    txtBloodType->setText(h.bloodType);
    txtWeight->setText(h.weight);
    txtHeight->setText(h.height);
    txtHospNum->setText(h.hospitalNumber);
    txtIdNum->setText(h.idNumber);
    txtAdmDate->setText(h.admissionDate);
    txtRoom->setText(h.room);
    DoctorCode = h.doctorCode;
    txtDoctorID->setText(h.doctorCode);
    txtDoctor->showPicked(h.doctorName);
    txtCompany->setText(h.company);
    if (h.roomClass)
        PatientRoomClass = *h.roomClass;
}

// The age is computed against this machine's current time.
QString frmReceivableRequest::ComputeAge(const QString& birthDate) {
    return req::ComputeAge(*modGlobals.gcnClinical, birthDate, QDateTime::currentDateTime());
}

bool frmReceivableRequest::isTolvanePatient(const QString& number) {
    // The admission type that marks a Tolvane patient comes from the late-charge rate chain.
    return req::isTolvanePatient(*modGlobals.gcnClinical, number, rcv::lateChargeRateChain().tolvaneAdmissionType);
}

bool frmReceivableRequest::GetSettingSocializedPricing() { return modGlobals.GetSocializedPricingSwitch(); }

// The charge grid's set-up is the request forms' own; the controls beside
// it follow the site's switches as on the in-patient form.
void frmReceivableRequest::Initialize_TableInput(qint16 rowCount) {
    m_grid.Initialize_TableInput(rowCount);
    // A patient counts as Tolvane only when the site switch is on and the trimmed ID number passes
    // the check.
    const bool tolvane = modGlobals.gblnIsTolvane && isTolvanePatient(txtIdNum->text().trimmed());
    // Loaded before gridSetupLabels reads the PH and CSR revenue IDs for the labels.
    modMain::LoadStockRevenueIDs();
    const req::GridSetupLabels labels =
        req::gridSetupLabels({modGlobals.gblnIsMarkup, modGlobals.gblnIsAllowMarkup, modGlobals.gblnIsTolvane, tolvane,
                              modGlobals.gstrPHRevenueID, modGlobals.gstrCSRRevenueID});
    // The boxes are only hidden here; resetToDesign shows them again at the next opening.
    if (!labels.showStatBoxes) {
        chkStat->hide();
        chkHoliday->hide();
    }
    if (labels.showTolvane)
        lblTolvane->show();
    lblCS->setText(labels.lblCS);
    lblPH->setText(labels.lblPH);
    if (labels.showStatFee)
        chkStatFee->show();
}

// --- saving ----------------------------------------------------------------------------

void frmReceivableRequest::cmdSave_Click() {
    // The trail and the poll signal go out whether or not the save went through; only a successful
    // save closes the form.
    if (!req::checkChargeEntries(m_grid, txtDoctorID, txtDoctor->text()))
        return;
    SaveRequest();
    orvan::core::trail(QStringLiteral("Click Save; "));
    emit orvan::ui::formEvents().requestPollWanted();
    // A save that did not go through keeps the rows for another try.
    if (RequestSaved)
        unload();
}

// Printing, and the close that comes with it, happen only after a successful save; a failed save
// leaves the form open with its rows.
void frmReceivableRequest::cmdSavePrint_Click() {
    if (!req::checkChargeEntries(m_grid, txtDoctorID, txtDoctor->text()))
        return;
    SaveRequest();
    if (RequestSaved)
        PrintChargeSlip();
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    emit orvan::ui::formEvents().requestPollWanted();
}

void frmReceivableRequest::SaveRequest() {
    // Cleared first, so callers read false after any early return.
    RequestSaved = false;
    if (!modGlobals.gcnClinical || !m_lookups)
        return;
    // The rows are refused before anyone is asked for an access code.
    if (const auto refusal = req::saveRefusal(m_grid.model().rows())) {
        orvan::ui::msg(*refusal, orvan::ui::Buttons::Ok, orvan::ui::Icon::Information, QStringLiteral("Message"));
        return;
    }
    // No value means the employee prompt was not completed; nothing is saved.
    const std::optional<QString> validated = req::saveEmployee();
    if (!validated)
        return;
    const QString employee = *validated;
    const QString lead = QStringLiteral("The charges were not saved: ");
    try {
        // The departments are refreshed before the rows are built; a failure here is shown and
        // nothing is saved.
        req::refreshDepartments(m_grid, *m_lookups);
    } catch (const std::exception& e) {
        orvan::ui::showFailure(lead, e);
        return;
    }
    req::RequestSaveInput in;
    in.kind = rcv::lateChargeSave();
    in.patientType = m_pType;
    in.idNumber = m_idNumber;
    in.idNum = txtIdNum->text();
    in.hospNum = txtHospNum->text();
    in.room = txtRoom->text();
    in.doctorCode = DoctorCode;
    in.doctorId = txtDoctorID->text();
    in.doctorName = req::keptDoctorName(txtDoctor->text());
    in.lastName = txtLname->text();
    in.firstName = txtFname->text();
    in.employee = employee;
    in.sectionID = modGlobals.gstrRevenueID;
    in.rows = req::rowsToSave(m_grid.model().rows());
    req::RequestSaveResult result;
    // The hold is raised only for the save itself, and on both outcomes the total is refreshed
    // after it is lowered.
    TotalOnHold = true;
    try {
        result = req::RequestSave(*modGlobals.gcnClinical).save(in);
    } catch (const std::exception& e) {
        TotalOnHold = false;
        m_grid.refreshTotal();
        orvan::ui::showFailure(lead, e);
        return;
    }
    TotalOnHold = false;
    m_grid.refreshTotal();
    ChargeSlipNo = result.chargeSlip;
    // The validated employee is kept, so the slip rows are written under the employee who saved
    // them.
    m_saveEmployee = employee;
    // The success message is the kind's saved text followed by the new slip number.
    orvan::ui::msg(in.kind.savedMessage + ChargeSlipNo, orvan::ui::Buttons::Ok,
                   orvan::ui::Icon::None, QStringLiteral("Message"));
    RequestSaved = true;
}

// A print that fails after the save still closes the form: its rows are
// saved, and pressing Print again would save them a second time.
void frmReceivableRequest::PrintChargeSlip() {
    try {
        // Writes the slip rows with the saved slip number, employee and patient names, then shows
        // the slip for this slip and ID number.
        req::writeSlipRows(*modGlobals.gcnClinical, m_grid, m_saveEmployee, ChargeSlipNo, txtLname->text(), txtFname->text());
        req::showChargeSlip(ChargeSlipNo, txtIdNum->text());
    } catch (const std::exception& e) {
        orvan::ui::msg(orvan::ui::failureReason(e) + QStringLiteral("\r\n\r\nPlease notify the IT department."),
                       orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical, rcv::kWarningCaption);
    }
    unload();
}

void frmReceivableRequest::cmdClose_Click() {
    orvan::core::trail(QStringLiteral("Click Exit; "));
    unload();
}

// A fresh DoctorBoxes is built on each call over the two doctor boxes and the grid; the form keeps
// no state for it.
void frmReceivableRequest::cmdDoctor_Click() { req::DoctorBoxes(txtDoctorID, txtDoctor, grdInput).buttonClicked(); }

void frmReceivableRequest::txtDoctorID_Enter() { req::DoctorBoxes(txtDoctorID, txtDoctor, grdInput).codeEntered(); }

bool frmReceivableRequest::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDoctorID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed after the code is handled, so the box never receives it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtDoctorID_Enter();
            return true;
        }
    }
    return orvan::ui::Form::eventFilter(watched, event);
}

// The grid takes Esc for itself; the form has no cancel button.
void frmReceivableRequest::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Accepted here, so Esc never reaches the base form's key handling.
        e->accept();
        return;
    }
    orvan::ui::Form::keyPressEvent(e);
}
