/*
 * Provides the in-patient request form on top of frmRequestBase. It reads the patient header by
 * patient type, prefills rows from a nurse request or a cash receipt, and drives the holiday, STAT
 * and markup surcharges when markup is on. formLoad runs its steps inside readForOpening, so a
 * failed step keeps the window from opening, and the open trail and Timer1 follow only a
 * successful load. The save hooks supply the in-patient save kind, the patient type and the doctor
 * code. One shared instance, created on first use, deletes itself on close.
 */
#include "requests/frmRequest.h"
#include "ui_frmRequest.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/modCDF.h"
#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "core/modMain_Reports.h"
#include "core/clsGlobal.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "requests/ChargeGridWidget.h"
#include "requests/ChargePatientHeader.h"
#include "requests/NursePrefill.h"
#include "requests/RowPricing.h"
#include "requests/RequestSave.h"
#include "requests/Surcharges.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/suite/Halvex_User.h"
#include "requests/frmCdfViewing.h"
#include "requests/frmPrecautions.h"
#include "requests/frmRequestLookups.h"
#include "platform/widgets/FormRegistry.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace orvan;
using requests::ChargeRow;
namespace col = requests::col;

namespace {

// As a QPointer, this goes null once the shared instance is destroyed, so Default never returns a
// dangling reference.
QPointer<frmRequest> g_default;

// Throws instead of returning null, so each caller's failure handling reports the missing
// connection as a database error.
db::Connection& clinical() {
    if (!modGlobals.gcnClinical)
        throw db::DbError(QStringLiteral("There is no connection to the database."));
    return *modGlobals.gcnClinical;
}

} // namespace

frmRequest::frmRequest(QWidget* parent)
    : frmRequestBase(requests::inPatientGridForm(), parent), m_ui(std::make_unique<Ui::frmRequest>()) {
    m_ui->setupUi(this);
    bindControls(*m_ui);
    txtOrNum = txtOrNo;
    // Timer1 drives the periodic surcharge recompute; formLoad starts it only after a successful
    // load.
    connect(&Timer1, &QTimer::timeout, this, &frmRequest::Timer1_Timer);
    connect(chkHoliday, &QCheckBox::toggled, this, &frmRequest::chkHoliday_Click);
    connect(chkStat, &QCheckBox::toggled, this, &frmRequest::chkStat_Click);
    // Connected to clicked, not toggled, so the setChecked(true) from ToolbarButton1 below does
    // not run chkStatFee_Click. The holiday and STAT boxes use toggled, which also fires on
    // setChecked.
    connect(chkStatFee, &QCheckBox::clicked, this, &frmRequest::chkStatFee_Click);
    connect(grdMarkup, &ui::FlexGrid::cellClicked, this, [this](int row, int) { grdMarkup_Click(row); });
    // Closes the markup list and ticks the box without reading the list again.
    connect(ToolbarButton1, &QPushButton::clicked, this, [this] {
        pctMarkup->hide();
        chkStatFee->setChecked(true);
    });
}

frmRequest::~frmRequest() = default;

// Created on first call with no parent; WA_DeleteOnClose makes closing destroy it.
frmRequest& frmRequest::Default() {
    if (!g_default) {
        g_default = new frmRequest;
        g_default->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *g_default;
}

bool frmRequest::hasDefault() { return !g_default.isNull(); }

// A hidden but living instance counts as not shared, so the caller fills its members and shows it
// again.
bool frmRequest::opensShared() {
    if (!g_default || !g_default->isVisible())
        return false;
    g_default->activateWindow();
    return true;
}

// --- the load ----------------------------------------------------------------------------------

// What an earlier opening left would be saved with this patient's rows.
void frmRequest::resetState() {
    // CashOrNum and RefNurseReq survive only when their flags say the caller set them for this
    // opening. The lookups are rebuilt on each load against the current connection, and clinical()
    // throws without one, which ends the load.
    resetSaveState();
    mstrDoctorCode.clear();
    mstrRoomClassID.clear();
    mstrFormType.clear();
    mdblMarkupPercent = Money();
    if (!CashBasis)
        CashOrNum.clear();
    if (!NurseCommnunication)
        RefNurseReq.clear();
    m_lookups = std::make_unique<requests::RequestLookups>(clinical());
    // The exam-surcharge lookup reports holidays back through holidayShown.
    m_lookups->examSurcharge.shown = [this](bool holiday) { holidayShown(holiday); };
    m_grid.setLookups(m_lookups.get());
    m_grid.setSite({modGlobals.gstrPHRevenueID, modGlobals.gstrCSRRevenueID});
}

void frmRequest::formLoad() {
    // The order matters. State is reset before reading. The header is read before setUpGrid, which
    // checks the id box. The receipt prefill comes after setUpGrid, which reinitialises the grid.
    // The lookup's patient is filled once readHeader has set the room and the room class.
    const bool read = readForOpening([this] {
        resetState();
        modMain::CheckHolidayIfNewDay();
        mblnSocializedPricing = requests::pricing::GetSettingSocializedPricing(clinical());
        move(0, 0);
        lblHoliday->clear();
        // The caller's id goes into the box first; readHeader may replace it with the id it reads.
        txtIdNum->setText(PatIdNum);
        readHeader();
        setUpGrid();
        if (CashBasis)
            receiptPrefill();
        m_lookups->patient = {PatientType, txtIdNum->text(), txtHospNum->text(), txtRoom->text(), mstrRoomClassID,
                              mblnSocializedPricing};
        m_grid.setCurrentCell(1, col::Dept);
        // The CDF button is shown only when ComputePatientCDF returns true for this patient.
        cmdCDF->setVisible(modCDF::ComputePatientCDF(txtIdNum->text().trimmed(), txtHospNum->text().trimmed()));
        // Last: a precaution found starts the blink.
        readPrecautions();
    });
    // The trail says the form opened once it does.
    if (!read)
        return;
    core::trail(QStringLiteral("Open Request Entry Form; "));
    Timer1.start();
}

void frmRequest::readHeader() {
    requests::ChargePatientHeader h;
    // "I" and "O" read through the global patient search and need it to exist. "W" reads a cash
    // patient by procedure, with room "OPD" and today's date as the admission date. Any other
    // type, or no record, leaves the header boxes untouched.
    if (PatientType == QLatin1String("I") && modGlobals.gobjPatientSearch) {
        h = requests::ReadInPatientHeader(clinical(), modGlobals.gobjPatientSearch->Admission, PatIdNum);
    } else if (PatientType == QLatin1String("O") && modGlobals.gobjPatientSearch) {
        h = requests::ReadOutPatientHeader(clinical(), modGlobals.gobjPatientSearch->PatientMaster, PatIdNum);
    } else if (PatientType == QLatin1String("W")) {
        const db::Recordset rs = clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchcashpatient"), {PatIdNum});
        if (!rs.isEmpty()) {
            h.found = true;
            h.idNumber = PatIdNum;
            h.hospitalNumber = rs.text(0, QStringLiteral("HospNum"));
            h.admissionDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
            h.lastName = rs.text(0, QStringLiteral("LastName"));
            h.firstName = rs.text(0, QStringLiteral("FirstName"));
            h.middleName = rs.text(0, QStringLiteral("MiddleName"));
            h.age = rs.text(0, QStringLiteral("Age"));
            h.sex = rs.text(0, QStringLiteral("Sex"));
            h.birthDate = rs.text(0, QStringLiteral("BirthDate"));
            h.room = QStringLiteral("OPD");
        }
    }
    if (!h.found)
        return;
    txtLname->setText(h.lastName);
    txtFname->setText(h.firstName);
    txtMname->setText(h.middleName);
    txtBdate->setText(h.birthDate);
    txtAge->setText(h.age);
    txtSex->setText(h.sex);
    txtBloodType->setText(h.bloodType);
    txtHospNum->setText(h.hospitalNumber);
    // An empty id from the header falls back to the caller's PatIdNum.
    txtIdNum->setText(h.idNumber.isEmpty() ? PatIdNum : h.idNumber);
    txtAdmDate->setText(h.admissionDate);
    txtRoom->setText(h.room);
    mstrDoctorCode = h.doctorCode;
    txtDoctorID->setText(h.doctorCode);
    txtDoctor->showPicked(h.doctorName);
    txtCompany->setText(h.company);
    txtWeight->setText(h.weight);
    txtHeight->setText(h.height);
    // Without a room class, the id stays as resetState cleared it.
    if (h.roomClass)
        mstrRoomClassID = *h.roomClass;
}

void frmRequest::nursePrefill() {
    const db::Recordset rs =
        clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvancommsearchexam"), {PatIdNum, RefNurseReq});
    const std::vector<requests::NurseRequestLine> lines = requests::nurseRequestLines(rs, PatIdNum);
    if (!lines.empty()) {
        // The list is 1-based: slot 0 is empty and slot i+1 holds line i's request number, so
        // three lines give a list of four. The doctor is taken from the first line.
        mstrNurseRequestNum = QStringList(int(lines.size()) + 1, QString());
        for (int i = 0; i < int(lines.size()); ++i)
            mstrNurseRequestNum[i + 1] = lines[size_t(i)].requestNum;
        txtDoctorID->setText(lines.front().doctorId);
        txtDoctor->showPicked(lines.front().doctorName);
    }
    // Passes the markup flag, a client-name check, today's holiday flag and rate, and the
    // section's revenue id.
    const requests::NurseFillBoxes boxes = requests::fillInPatientNurseRows(
        m_grid, lines, [](const QString& item) { return requests::pricing::IsFixrateComm(clinical(), item); },
        {modGlobals.gblnIsMarkup, modGlobals.gstrClientName == QLatin1String("JEB"), modGlobals.gblnIsHolidayToday,
         modGlobals.gdblHolidayRate, modGlobals.gstrRevenueID});
    {
        // The rows carry their surcharge and their own types already: the boxes only show it.
        const QSignalBlocker stat(chkStat), holiday(chkHoliday);
        if (boxes.statTicked)
            chkStat->setChecked(true);
        if (boxes.holidayCleared)
            chkHoliday->setChecked(false);
    }
    showTotal();
    // A holiday today shows the greeting marquee; otherwise the label is cleared.
    if (modGlobals.gblnIsHolidayToday)
        ApplyHolidayRate();
    else
        lblHoliday->clear();
    m_grid.setCurrentCell(1, col::Code);
    enableSave();
    // Set after enableSave so that leaving without saving writes the exit trail.
    m_grid.mblnGridChanged = true;
}

// --- checks and commands ------------------------------------------------------------------------

// --- what this form saves differently --------------------------------------------------------

requests::RequestSaveKind frmRequest::saveKind() const { return requests::inPatientSave(); }

void frmRequest::fillSaveInput(requests::RequestSaveInput& in) const {
    in.patientType = PatientType;
    in.doctorCode = mstrDoctorCode;
}

// SaveRequest stops quietly for any patient type other than "I".
bool frmRequest::savesThisPatient() const { return PatientType == QLatin1String("I"); }

QString frmRequest::exitTrail() const { return QStringLiteral("Exit Request Entry Form; "); }

void frmRequest::saveAttempted() {
    // Emitted after every save attempt that passed the entry checks, whether or not the save went
    // through.
    emit orvan::ui::formEvents().requestPollWanted();
}

void frmRequest::formClosed() {
    // The signal carries whether this opening came from a nurse request. g_default is cleared only
    // when this is the shared instance, so a locally created form closing leaves it in place.
    emit orvan::ui::formEvents().inPatientRequestClosed(NurseCommnunication);
    if (g_default == this)
        g_default = nullptr;
}

// --- surcharges ----------------------------------------------------------------------------------

void frmRequest::chkHoliday_Click() {
    // Without markup the holiday and STAT boxes change nothing. Ticked recomputes at 30 percent,
    // unticked at 0.
    if (!modGlobals.gblnIsMarkup)
        return;
    requests::surcharges::recompute(m_grid, chkHoliday->isChecked() ? 30 : 0);
    txtGross->setText(m_grid.total().toPlain(2));
}

void frmRequest::chkStat_Click() {
    if (!modGlobals.gblnIsMarkup)
        return;
    const bool on = chkStat->isChecked();
    // Besides the percentage, the rows' type text is set to "STAT" or "ROUTINE".
    requests::surcharges::recompute(m_grid, on ? 30 : 0, on ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"));
    txtGross->setText(m_grid.total().toPlain(2));
}

void frmRequest::Timer1_Timer() {
    if (!modGlobals.gblnIsMarkup)
        return;
    // Each tick recomputes only when statHolidayPercent returns a value for the two boxes' states.
    if (const auto pct = requests::surcharges::statHolidayPercent(chkHoliday->isChecked(), chkStat->isChecked())) {
        requests::surcharges::recompute(m_grid, *pct);
        txtGross->setText(m_grid.total().toPlain(2));
    }
}

void frmRequest::chkStatFee_Click() {
    // Ticking shows the list and loads it, with failures shown by guarded. Unticking strips the
    // markup from the rows, zeroes the percentage and hides the list.
    if (chkStatFee->isChecked()) {
        pctMarkup->show();
        ui::guarded([this] { Get_Markup(); });
        return;
    }
    requests::surcharges::clearMarkup(m_grid, modGlobals.gstrRevenueID);
    mdblMarkupPercent = Money();
    showTotal();
    pctMarkup->hide();
}

void frmRequest::Get_Markup() { fillMarkupList(); }

void frmRequest::grdMarkup_Click(int row) {
    // Row 0 is the header; clicks on it or beyond the rows are ignored. Column 2's text is parsed
    // into the percentage applied to the rows.
    if (row < 1 || row >= grdMarkup->Rows())
        return;
    mdblMarkupPercent = requests::surcharges::markupPercentOf(grdMarkup->TextMatrix(row, 2));
    requests::surcharges::applyMarkup(m_grid, mdblMarkupPercent, modGlobals.gstrRevenueID);
    showTotal();
    pctMarkup->hide();
}

