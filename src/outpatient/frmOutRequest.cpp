/*
 * Drives the out-patient request entry window on top of the shared request form base. Opening
 * resets the per-patient state and fills the header from either the cash-patient procedure or the
 * out-patient header reader. It then points the lookups and pricing at the visit and sets up the
 * grid. The stat, holiday and mark-up surcharges go through the surcharge helper, which works on
 * the same grid, and the form redraws the total only when a helper call returns true. Saving
 * reports the visit as patient type O with its doctor code, and closing clears the shared instance
 * so the next Default() builds a new one.
 */
#include "outpatient/frmOutRequest.h"
#include "ui_frmOutRequest.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/modCDF.h"
#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "core/modStoredProcs.h"
#include "outpatient/OutPatientLookups.h"
#include "outpatient/OutPatientPricing.h"
#include "outpatient/OutRequestPrefill.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/suite/PatientRecords.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormRegistry.h"
#include "platform/widgets/UiService.h"
#include "requests/ChargeGridWidget.h"
#include "requests/ChargePatientHeader.h"
#include "requests/RowPricing.h"
#include "requests/clsRevenueCode.h"
#include "requests/frmCdfViewing.h"
#include "requests/frmPrecautions.h"
#include "requests/frmSearchAsker.h"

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

// A guarded pointer to the shared instance. The window deletes itself on close, so QPointer
// becomes null then, and that null is what Default(), hasDefault() and opensShared() test.
QPointer<frmOutRequest> g_default;

// Every database step in this file goes through this accessor, so a missing clinical connection
// comes out as a DbError thrown at the point of use.
db::Connection& clinical() {
    if (!modGlobals.gcnClinical)
        throw db::DbError(QStringLiteral("There is no connection to the database."));
    return *modGlobals.gcnClinical;
}

// The asker the program installed (a test's scripted one), else the
// program's own.
requests::CodeAsker& asker() {
    // When installed() throws logic_error, the fallback is a function-local static that is built
    // once and reused by every later call.
    try {
        return requests::CodeAsker::installed();
    } catch (const std::logic_error&) {
        static requests::SearchAsker own;
        return own;
    }
}

} // namespace

// m_surcharges is handed m_grid, which comes from the base class and so is already constructed
// when this member is built.
frmOutRequest::frmOutRequest(QWidget* parent)
    : frmRequestBase(requests::outPatientGridForm(), parent), m_ui(std::make_unique<Ui::frmOutRequest>()),
      m_surcharges(m_grid) {
    m_ui->setupUi(this);
    // A dialog with a title bar only, fixed at the size the generated layout gives after setupUi.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    bindControls(*m_ui);
    lblAmount_1 = m_ui->lblAmount_1;
    // The timer is connected here but started only at the end of a successful formLoad.
    connect(&Timer1, &QTimer::timeout, this, &frmOutRequest::Timer1_Timer);
    // The boxes and the tick show the total plain, as the rows they write.
    connect(chkStat, &QCheckBox::toggled, this, [this](bool on) {
        // The total is redrawn only when the helper's call returns true; a false result leaves the
        // shown amount as it was.
        if (m_surcharges.chkStat_Click(on))
            showPlainTotal();
    });
    connect(chkHoliday, &QCheckBox::toggled, this, [this](bool on) {
        if (m_surcharges.chkHoliday_Click(on))
            showPlainTotal();
    });
    // The toolbar button only hides the mark-up picture box; it leaves any chosen mark-up in
    // place.
    connect(ToolbarButton1, &QPushButton::clicked, pctMarkup, &QWidget::hide);
    connect(chkStatFee, &QCheckBox::clicked, this, &frmOutRequest::chkStatFee_Click);
    // The clicked column is dropped, because grdMarkup_Click always reads column 2 of the row.
    connect(grdMarkup, &ui::FlexGrid::cellClicked, this, [this](int row, int) { grdMarkup_Click(row); });
}

frmOutRequest::~frmOutRequest() = default;

// Created on first use and flagged to delete itself on close. Once the QPointer becomes null, the
// next call builds a fresh window with empty members.
frmOutRequest& frmOutRequest::Default() {
    if (!g_default) {
        g_default = new frmOutRequest;
        g_default->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *g_default;
}

bool frmOutRequest::hasDefault() { return !g_default.isNull(); }

// Returns false when there is no shared instance or it is hidden, so the caller fills the members
// and shows it; otherwise it only raises the existing window.
bool frmOutRequest::opensShared() {
    if (!g_default || !g_default->isVisible())
        return false;
    g_default->activateWindow();
    return true;
}

// --- the load ----------------------------------------------------------------------------------

// What an earlier opening left would be charged to this patient.
void frmOutRequest::resetState() {
    resetSaveState();
    mstrDoctorID.clear();
    mstrIsHmo.clear();
    // The surcharge settings are copied from the globals at each opening, and the mark-up
    // percentage returns to a default-constructed Money.
    m_surcharges.isMarkup = modGlobals.gblnIsMarkup;
    m_surcharges.holidayRate = modGlobals.gdblHolidayRate;
    m_surcharges.mdblMarkupPct = Money();
    m_lookups.reset();
    m_pricing.reset();
    // Both helper objects are rebuilt only when a code search object exists. Otherwise they stay
    // null, and formLoad skips giving them the visit.
    if (modGlobals.gobjCodeSearch) {
        m_lookups = std::make_unique<outpatient::OutPatientLookups>(outpatient::OutPatientComponents{
            &clinical(), modGlobals.gobjCodeSearch.get(), modGlobals.gobjDrug.get(), modGlobals.gobjListDrugs.get(),
            &modGlobals.gclsRevenueCode.get(), &asker()});
        m_pricing = std::make_unique<outpatient::OutPatientPricing>(clinical(), *modGlobals.gobjCodeSearch);
        // Pricing reports the exam surcharge's holiday state through this callback, which passes
        // the flag on to holidayShown.
        m_pricing->examSurcharge.shown = [this](bool holiday) { holidayShown(holiday); };
        // The lookups price item codes through the pricing object; both are owned here and reset
        // together.
        m_lookups->setItemCodePricing(m_pricing.get());
        m_grid.setLookups(m_lookups.get());
    }
    // The grid's site is set from the two revenue ids in the globals whether or not the helpers
    // were built.
    m_grid.setSite({modGlobals.gstrPHRevenueID, modGlobals.gstrCSRRevenueID});
}

void frmOutRequest::formLoad() {
    move(0, 0);
    // All the opening steps run inside readForOpening. Only when it returns true is the opening
    // logged and Timer1 started.
    const bool read = readForOpening([this] {
        resetState();
        modMain::CheckHolidayIfNewDay();
        mblnSocializedPricing = requests::pricing::GetSettingSocializedPricing(clinical());
        lblHoliday->clear();
        // CashBasis picks the header source. Both sources fill the ID and hospital number boxes
        // that the lookups and pricing read just after, and both leave the boxes untouched when
        // nothing is found.
        CashBasis ? cashHeader() : outPatientHeader();
        if (m_lookups) {
            m_lookups->setVisit(txtIdNum->text(), txtHospNum->text());
            m_pricing->setVisit(txtIdNum->text(), txtHospNum->text(), mstrIsHmo);
        }
        setUpGrid();
        if (CashBasis)
            receiptPrefill();
        // The CDF button is shown only when the CDF computation for the trimmed ID and hospital
        // number returns true.
        cmdCDF->setVisible(modCDF::ComputePatientCDF(txtIdNum->text().trimmed(), txtHospNum->text().trimmed()));
        readPrecautions();
    });
    // The trail says the form opened once it does.
    if (!read)
        return;
    core::trail(QStringLiteral("Open Out-Patient Request Entry Form; "));
    Timer1.start();
}

void frmOutRequest::cashHeader() {
    const db::Recordset rs = clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchcashpatient"), {IdNumber});
    // An empty result leaves every header box untouched, the ID box included.
    if (rs.isEmpty())
        return;
    txtIdNum->setText(IdNumber);
    txtHospNum->setText(rs.text(0, QStringLiteral("HospNum")));
    // A cash patient's admission date is always today's date.
    txtAdmDate->setText(Vb::DateText(QDate::currentDate()));
    txtLname->setText(rs.text(0, QStringLiteral("LastName")));
    txtFname->setText(rs.text(0, QStringLiteral("FirstName")));
    txtMname->setText(rs.text(0, QStringLiteral("MiddleName")));
    txtAge->setText(rs.text(0, QStringLiteral("Age")));
    txtSex->setText(rs.text(0, QStringLiteral("Sex")));
    const QString birth = rs.text(0, QStringLiteral("BirthDate"));
    // An empty birth date keeps whatever text the box already held.
    if (!birth.isEmpty())
        txtBdate->setText(birth);
    txtRoom->setText(QStringLiteral("OPD"));
}

void frmOutRequest::outPatientHeader() {
    // Without a patient search object the header is not filled at all.
    if (!modGlobals.gobjPatientSearch)
        return;
    requests::ChargePatientHeader h =
        requests::ReadOutPatientHeader(clinical(), modGlobals.gobjPatientSearch->PatientMaster, IdNumber);
    if (!h.found)
        return;
    txtIdNum->setText(IdNumber);
    txtHospNum->setText(h.hospitalNumber);
    txtAdmDate->setText(h.admissionDate);
    mstrDoctorID = h.doctorCode;
    txtDoctorID->setText(mstrDoctorID);
    txtDoctor->showPicked(h.doctorName);
    txtCompany->setText(h.company);
    // The HMO flag is read by pricing's setVisit right after the header in formLoad.
    mstrIsHmo = h.isHmo;
    txtLname->setText(h.lastName);
    txtFname->setText(h.firstName);
    txtMname->setText(h.middleName);
    txtBdate->setText(h.birthDate);
    // The age the database gives for the birth date shown (today's when none).
    if (!h.lastName.isEmpty() || !h.firstName.isEmpty())
        txtAge->setText(requests::ComputeAge(clinical(), txtBdate->text(), QDateTime::currentDateTime()));
    txtSex->setText(h.sex);
    txtBloodType->setText(h.bloodType);
    txtRoom->setText(h.room);
}

void frmOutRequest::nursePrefill() {
    const db::Recordset rs = clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvancommsearchexam"), {IdNumber});
    const std::vector<outpatient::NurseRequestLine> lines = outpatient::nurseRequestLines(rs, IdNumber);
    const outpatient::NurseFill fill = outpatient::fillFromNurseRequest(
        m_grid, m_surcharges, lines, [](const QString& item) { return requests::pricing::IsFixrateComm(clinical(), item); },
        modGlobals.gblnIsHolidayToday);
    // Index 0 stays empty so that line i sits at i+1. For example, two lines give three entries:
    // an empty one followed by the two request numbers.
    mstrNurseRequestNum = QStringList(int(lines.size()) + 1, QString());
    for (int i = 0; i < int(lines.size()); ++i)
        mstrNurseRequestNum[i + 1] = lines[i].requestNum;
    // The doctor is taken from the fill only when at least one nurse line was read.
    if (!lines.empty()) {
        txtDoctorID->setText(fill.doctorId);
        txtDoctor->showPicked(fill.doctorName);
    }
    {
        // The rows carry their surcharge already: the boxes only show it.
        const QSignalBlocker stat(chkStat), holiday(chkHoliday);
        // The boxes are only ticked or cleared as the fill reports, and the blockers stop the
        // toggled handlers from applying the surcharge a second time.
        if (fill.statTicked)
            chkStat->setChecked(true);
        if (fill.holidayCleared)
            chkHoliday->setChecked(false);
    }
    showTotal();
    if (modGlobals.gblnIsHolidayToday)
        ApplyHolidayRate();
    else
        lblHoliday->clear();
    // With the cursor on row 1's department cell, save enabled and the grid flagged as changed,
    // the prefilled rows count as unsaved work.
    m_grid.setCurrentCell(1, col::Dept);
    enableSave();
    m_grid.mblnGridChanged = true;
}

void frmOutRequest::formActivate() {
    frmRequestBase::formActivate();
    // On cash basis, focus goes to Save and Print whenever that button is visible.
    if (CashBasis && cmdSavePrint->isVisible())
        cmdSavePrint->setFocus();
}

// --- commands ----------------------------------------------------------------------------------

// --- what this form saves differently --------------------------------------------------------

requests::RequestSaveKind frmOutRequest::saveKind() const { return requests::outPatientSave(); }

void frmOutRequest::fillSaveInput(requests::RequestSaveInput& in) const {
    // O marks an out-patient save. The doctor code is the one read from the header, or empty after
    // resetState when no header was found.
    in.patientType = QStringLiteral("O");
    in.idNumber = IdNumber;
    in.doctorCode = mstrDoctorID;
}

void frmOutRequest::savedAndClosed() {
    ui::guarded([] { modStoredProcs::ShowCurrentChargeSlip(); });
}

// --- the mark-up fee ---------------------------------------------------------------------------

void frmOutRequest::chkStatFee_Click() {
    // Unticking clears the mark-up in the helper, redraws the total and hides the picker. Ticking
    // shows the picker and fills its list.
    if (!chkStatFee->isChecked()) {
        m_surcharges.markupCleared();
        showTotal();
        pctMarkup->hide();
        return;
    }
    pctMarkup->show();
    ui::guarded([this] { fillMarkupList(); });
}

void frmOutRequest::grdMarkup_Click(int row) {
    // Row 0 is the heading row, and rows past the end are ignored. Column 2 carries the value the
    // helper takes.
    if (row < 1 || row >= grdMarkup->Rows())
        return;
    if (!m_surcharges.grdMarkup_Click(grdMarkup->TextMatrix(row, 2)))
        return;
    showTotal();
    pctMarkup->hide();
}

// --- timers ----------------------------------------------------------------------------------------

void frmOutRequest::Timer1_Timer() {
    // Each tick passes the current box states to the helper, and the plain total is redrawn only
    // when it returns true.
    if (m_surcharges.Timer1_Timer(chkStat->isChecked(), chkHoliday->isChecked()))
        showPlainTotal();
}

// --- the unload ------------------------------------------------------------------------------------

QString frmOutRequest::exitTrail() const { return QStringLiteral("Exit Out-Patient Request Entry Form; "); }

void frmOutRequest::formClosed() {
    // The pending-request announcement is about this very work: silence it.
    emit ui::formEvents().outPatientRequestClosed();
    // The pointer is cleared only when this is the shared instance; a separately created form
    // leaves it alone.
    if (g_default == this)
        g_default = nullptr;
}
