#include "outpatient/frmOutRequest.h"
#include "ui_frmOutRequest.h"

#include "core/ActionTrail.h"
#include "core/Vb.h"
#include "core/modCDF.h"
#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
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
#include "requests/Surcharges.h"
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

QPointer<frmOutRequest> g_default;

db::Connection& clinical() {
    if (!modGlobals.gcnClinical)
        throw db::DbError(QStringLiteral("There is no connection to the database."));
    return *modGlobals.gcnClinical;
}

// The colours of the precaution button's blink, step by step.
const QColor kBlink[12] = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0}, {128, 128, 0}, {64, 64, 0},
                           {64, 64, 0},     {128, 128, 0},   {192, 192, 0}, {255, 255, 0}, {255, 255, 128}, {255, 255, 192}};

// The asker the program installed (a test's scripted one), else the
// program's own.
requests::CodeAsker& asker() {
    try {
        return requests::CodeAsker::installed();
    } catch (const std::logic_error&) {
        static requests::SearchAsker own;
        return own;
    }
}

} // namespace

frmOutRequest::frmOutRequest(QWidget* parent)
    : Form(parent), m_ui(std::make_unique<Ui::frmOutRequest>()), m_grid(requests::outPatientGridForm()),
      m_surcharges(m_grid) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    txtHospNum = m_ui->txtHospNum;
    txtIdNum = m_ui->txtIdNum;
    txtAdmDate = m_ui->txtAdmDate;
    txtRoom = m_ui->txtRoom;
    txtDoctorID = m_ui->txtDoctorID;
    txtDoctor = m_ui->txtDoctor;
    txtCompany = m_ui->txtCompany;
    txtOrNo = m_ui->txtOrNo;
    txtAmount = m_ui->txtAmount;
    txtLname = m_ui->txtLname;
    txtFname = m_ui->txtFname;
    txtMname = m_ui->txtMname;
    txtBdate = m_ui->txtBdate;
    txtAge = m_ui->txtAge;
    txtSex = m_ui->txtSex;
    txtHeight = m_ui->txtHeight;
    txtWeight = m_ui->txtWeight;
    txtBloodType = m_ui->txtBloodType;
    txtGross = m_ui->txtGross;
    cmdDoctor = m_ui->cmdDoctor;
    cmdPrecaution = m_ui->cmdPrecaution;
    cmdCDF = m_ui->cmdCDF;
    cmdSave = m_ui->cmdSave;
    cmdSavePrint = m_ui->cmdSavePrint;
    cmdClose = m_ui->cmdClose;
    ToolbarButton1 = m_ui->ToolbarButton1;
    chkStat = m_ui->chkStat;
    chkHoliday = m_ui->chkHoliday;
    chkStatFee = m_ui->chkStatFee;
    pctMarkup = m_ui->pctMarkup;
    grdMarkup = m_ui->grdMarkup;
    lblTolvane = m_ui->lblTolvane;
    lblHelp = m_ui->lblHelp;
    lblHoliday = m_ui->lblHoliday;
    lblPH = m_ui->lblPH;
    lblCS = m_ui->lblCS;
    Label5 = m_ui->Label5;
    lblOrNum_0 = m_ui->lblOrNum_0;
    lblAmount_0 = m_ui->lblAmount_0;
    lblAmount_1 = m_ui->lblAmount_1;

    grdInput = new requests::ChargeGridWidget(m_ui->fraExams);
    grdInput->setObjectName(QStringLiteral("grdInput"));
    grdInput->setGeometry(m_ui->grdInputHost->geometry());
    m_ui->grdInputHost->hide();
    grdInput->attach(&m_grid);
    setCloseButton(cmdClose);

    Timer1.setInterval(1000);
    Timer2.setInterval(250);
    Timer3.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, &frmOutRequest::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &frmOutRequest::Timer2_Timer);
    connect(&Timer3, &QTimer::timeout, this, &frmOutRequest::Timer3_Timer);
    connect(&m_grid, &requests::ChargeGrid::totalChanged, this, [this] { showTotal(); });
    connect(&m_grid, &requests::ChargeGrid::saveEnabled, this, [this] {
        cmdSave->setEnabled(true);
        cmdSavePrint->setEnabled(true);
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmOutRequest::cmdClose_Click);
    connect(cmdDoctor, &QPushButton::clicked, this, &frmOutRequest::cmdDoctor_Click);
    connect(cmdPrecaution, &QPushButton::clicked, this, &frmOutRequest::cmdPrecaution_Click);
    connect(cmdCDF, &QPushButton::clicked, this, &frmOutRequest::cmdCDF_Click);
    connect(chkStat, &QCheckBox::toggled, this, [this](bool on) {
        m_surcharges.chkStat_Click(on);
        showTotal();
    });
    connect(chkHoliday, &QCheckBox::toggled, this, [this](bool on) {
        m_surcharges.chkHoliday_Click(on);
        showTotal();
    });
    connect(ToolbarButton1, &QPushButton::clicked, pctMarkup, &QWidget::hide);
    connect(chkStatFee, &QCheckBox::clicked, this, &frmOutRequest::chkStatFee_Click);
    connect(grdMarkup, &ui::FlexGrid::cellClicked, this, [this](int row, int) { grdMarkup_Click(row); });
    txtDoctorID->installEventFilter(this);
    txtDoctor->installEventFilter(this);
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

bool frmOutRequest::opensShared() {
    if (!g_default || !g_default->isVisible())
        return false;
    g_default->activateWindow();
    return true;
}

// --- the load ----------------------------------------------------------------------------------

// What an earlier opening left would be charged to this patient.
void frmOutRequest::resetState() {
    mstrDoctorID.clear();
    mstrIsHmo.clear();
    mstrChargeSlipNo.clear();
    mblnSaved = false;
    mintMarqueePos = 0;
    mintBlinkStep = 0;
    m_grid.mblnGridChanged = false;
    m_grid.mblnNoEntryRow = false;
    m_grid.mblnLookupFailed = false;
    m_grid.mblnSkipTotals = false;
    m_surcharges.isMarkup = modGlobals.gblnIsMarkup;
    m_surcharges.holidayRate = Money::fromDouble(modGlobals.gdblHolidayRate);
    m_surcharges.mdblMarkupPct = Money();
    m_lookups.reset();
    m_pricing.reset();
    if (modGlobals.gobjCodeSearch) {
        m_lookups = std::make_unique<outpatient::OutPatientLookups>(outpatient::OutPatientComponents{
            &clinical(), modGlobals.gobjCodeSearch.get(), modGlobals.gobjDrug.get(), modGlobals.gobjListDrugs.get(),
            &modGlobals.gclsRevenueCode.get(), &asker()});
        m_pricing = std::make_unique<outpatient::OutPatientPricing>(clinical(), *modGlobals.gobjCodeSearch);
        m_pricing->applyHolidayRate = [this] { ApplyHolidayRate(); };
        m_pricing->clearHolidayCaption = [this] { lblHoliday->clear(); };
        m_lookups->setItemCodePricing(m_pricing.get());
        m_grid.setLookups(m_lookups.get());
    }
    m_grid.setSite({modGlobals.gstrPHRevenueID, modGlobals.gstrCSRRevenueID});
}

void frmOutRequest::formLoad() {
    move(0, 0);
    ui::guarded([this] {
        resetState();
        modMain::CheckHolidayIfNewDay();
        mblnSocializedPricing = requests::pricing::GetSettingSocializedPricing(clinical());
        lblHoliday->clear();
        CashBasis ? cashHeader() : outPatientHeader();
        if (m_lookups) {
            m_lookups->setVisit(txtIdNum->text(), txtHospNum->text());
            m_pricing->setVisit(txtIdNum->text(), txtHospNum->text(), mstrIsHmo);
        }
        m_grid.Initialize_TableInput(2);
        const requests::GridSetupLabels labels = requests::gridSetupLabels(
            {modGlobals.gblnIsMarkup, modGlobals.gblnIsAllowMarkup, modGlobals.gblnIsTolvane,
             requests::pricing::isTolvanePatient(clinical(), txtIdNum->text().trimmed()), modGlobals.gstrPHRevenueID,
             modGlobals.gstrCSRRevenueID});
        chkStat->setVisible(labels.showStatBoxes);
        chkHoliday->setVisible(labels.showStatBoxes);
        lblTolvane->setVisible(labels.showTolvane);
        chkStatFee->setVisible(labels.showStatFee);
        lblCS->setText(labels.lblCS);
        lblPH->setText(labels.lblPH);
        m_grid.NurseCommnunication = NurseCommnunication;
        if (NurseCommnunication)
            nursePrefill();
        else
            mstrNurseRequestNum = QStringList(6, QString());
        if (CashBasis)
            receiptPrefill();
        cmdCDF->setVisible(modCDF::ComputePatientCDF(txtIdNum->text().trimmed(), txtHospNum->text().trimmed()));
        core::trail(QStringLiteral("Open Out-Patient Request Entry Form; "));
        precautionCheck();
    });
    Timer1.start();
}

void frmOutRequest::cashHeader() {
    const db::Recordset rs = clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansearchcashpatient"), {IdNumber});
    if (rs.isEmpty())
        return;
    txtIdNum->setText(IdNumber);
    txtHospNum->setText(rs.text(0, QStringLiteral("HospNum")));
    txtAdmDate->setText(Vb::DateText(QDate::currentDate()));
    txtLname->setText(rs.text(0, QStringLiteral("LastName")));
    txtFname->setText(rs.text(0, QStringLiteral("FirstName")));
    txtMname->setText(rs.text(0, QStringLiteral("MiddleName")));
    txtAge->setText(rs.text(0, QStringLiteral("Age")));
    txtSex->setText(rs.text(0, QStringLiteral("Sex")));
    const QString birth = rs.text(0, QStringLiteral("BirthDate"));
    if (!birth.isEmpty())
        txtBdate->setText(birth);
    txtRoom->setText(QStringLiteral("OPD"));
}

void frmOutRequest::outPatientHeader() {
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
    txtDoctor->setText(h.doctorName);
    txtCompany->setText(h.company);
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
    const std::vector<outpatient::NurseRequestLine> lines = outpatient::nurseRequestLines(rs);
    const outpatient::NurseFill fill = outpatient::fillFromNurseRequest(
        m_grid, m_surcharges, lines, [](const QString& item) { return requests::pricing::IsFixrateComm(clinical(), item); },
        modGlobals.gblnIsHolidayToday);
    mstrNurseRequestNum = QStringList(int(lines.size()) + 1, QString());
    for (int i = 0; i < int(lines.size()); ++i)
        mstrNurseRequestNum[i + 1] = lines[i].requestNum;
    if (!lines.empty()) {
        txtDoctorID->setText(fill.doctorId);
        txtDoctor->setText(fill.doctorName);
    }
    {
        // The rows carry their surcharge already: the boxes only show it.
        const QSignalBlocker stat(chkStat), holiday(chkHoliday);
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
    m_grid.setCurrentCell(1, col::Dept);
    cmdSave->setEnabled(true);
    cmdSavePrint->setEnabled(true);
    m_grid.mblnGridChanged = true;
}

void frmOutRequest::receiptPrefill() {
    lblOrNum_0->setEnabled(true);
    lblAmount_0->setEnabled(true);
    txtOrNo->setEnabled(true);
    txtAmount->setEnabled(true);
    txtOrNo->setText(CashOrNum);
    const db::Recordset rs = clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetcashexam"), {CashOrNum});
    Money total;
    const int n = rs.recordCount();
    if (n > 0) {
        // The paid items only: nothing can be added to a receipt.
        m_grid.mblnNoEntryRow = true;
        std::vector<ChargeRow> rows;
        for (int i = 0; i < n; ++i) {
            ChargeRow r;
            r.code = rs.text(i, QStringLiteral("ItemID"));
            r.description = rs.text(i, QStringLiteral("Exam"));
            r.quantity = Vb::NumberText(rs.number(i, QStringLiteral("Quantity")));
            r.amount = Money::fromVariant(rs.value(i, QStringLiteral("Amount")));
            r.dept = modGlobals.gstrRevenueID;
            total += *r.amount;
            rows.push_back(r);
        }
        m_grid.model().setRows(rows);
        m_grid.setCurrentCell(1, col::Dept);
    }
    txtGross->setText(total.toGrouped(2));
    txtAmount->setText(Vb::MoneyNoLeadingZero(total));
    cmdSave->setEnabled(true);
    cmdSavePrint->setEnabled(true);
}

void frmOutRequest::showTotal() { txtGross->setText(m_grid.totalText()); }

void frmOutRequest::formActivate() {
    if (CashBasis && cmdSavePrint->isVisible())
        cmdSavePrint->setFocus();
}

// --- commands ----------------------------------------------------------------------------------

void frmOutRequest::cmdClose_Click() {
    core::trail(QStringLiteral("Click Exit; "));
    unload();
}

void frmOutRequest::doctorChosen(const QString& name) {
    txtDoctor->setText(name);
    txtDoctorID->setText(modGlobals.gobjCodeSearch->DoctorRecord.ResultCode);
    if (grdInput->isVisible())
        grdInput->setFocus();
}

void frmOutRequest::cmdDoctor_Click() {
    ui::guarded([this] {
        if (!modGlobals.gobjCodeSearch)
            return;
        Fennix::clsCodeSearch& cs = *modGlobals.gobjCodeSearch;
        QString text = txtDoctor->text();
        if (cs.SearchListing(text, Fennix::clsCodeSearch::Doctors)) {
            const Fennix::DoctorRecordType& d = cs.DoctorRecord;
            doctorChosen(QStringLiteral("DR. ") + d.FirstName + d.MiddleName + d.LastName);
        } else if (cs.Cancelled) {
            ui::msg(QStringLiteral("You must fill in the Requesting Doctor First!"), ui::Buttons::Ok, ui::Icon::Critical,
                    QStringLiteral("DoctorId"));
        }
    });
}

void frmOutRequest::txtDoctorID_Enter() {
    if (txtDoctorID->text() == QLatin1String("0")) {
        txtDoctor->setEnabled(true);
        txtDoctor->setFocus();
        return;
    }
    ui::guarded([this] {
        if (!modGlobals.gobjCodeSearch)
            return;
        Fennix::clsCodeSearch& cs = *modGlobals.gobjCodeSearch;
        cs.SearchMode = true;
        QString text = txtDoctorID->text();
        if (cs.SearchListing(text, Fennix::clsCodeSearch::Doctors)) {
            const Fennix::DoctorRecordType& d = cs.DoctorRecord;
            doctorChosen(QStringLiteral("DR. ") + d.FirstName + QLatin1Char(' ') + d.LastName);
        } else if (cs.Cancelled) {
            ui::msg(QStringLiteral("You must fill in the Requesting Doctor First!"), ui::Buttons::Ok, ui::Icon::Critical,
                    QStringLiteral("DoctorId"));
        }
    });
}

bool frmOutRequest::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txtDoctorID && enter) {
            txtDoctorID_Enter();
            return true;
        }
        if (watched == txtDoctor) {
            if (enter) {
                grdInput->setFocus();
                return true;
            }
            const QString t = key->text();
            if (t.size() == 1 && t.at(0).isLower()) {
                txtDoctor->insert(t.toUpper());
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void frmOutRequest::cmdPrecaution_Click() {
    frmPrecautions f;
    f.IdNum = txtIdNum->text().trimmed();
    f.showModal();
    ui::guarded([this] { precautionCheck(); });
}

void frmOutRequest::cmdCDF_Click() {
    ui::guarded([this] {
        // The figures of this form's patient as they stand now: the in-patient
        // form beside it may have computed another patient's since the load.
        modCDF::ComputePatientCDF(txtIdNum->text().trimmed(), txtHospNum->text().trimmed());
        frmCdfViewing f;
        f.setFigures(modCDF::LastCdf);
        f.showModal();
    });
}

void frmOutRequest::precautionCheck() {
    const bool any = !frmPrecautions::GetPrecaution(txtIdNum->text().trimmed()).isEmpty();
    cmdPrecaution->setVisible(any);
    any ? Timer3.start() : Timer3.stop();
}

// --- the mark-up fee ---------------------------------------------------------------------------

void frmOutRequest::chkStatFee_Click() {
    if (!chkStatFee->isChecked()) {
        m_surcharges.markupCleared();
        showTotal();
        pctMarkup->hide();
        return;
    }
    pctMarkup->show();
    ui::guarded([this] {
        const db::Recordset rs = requests::pricing::markupList(clinical());
        std::vector<QVariantList> records;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QVariantList v;
            for (int c = 0; c < rs.fieldCount(); ++c)
                v << rs.at(r, c);
            records.push_back(v);
        }
        if (!records.empty())
            grdMarkup->setRecords(rs.fieldNames(), std::move(records), 1);
        grdMarkup->setColWidth(0, 1);
        grdMarkup->setColWidth(1, 1);
        grdMarkup->setColWidth(2, 1000);
        grdMarkup->setColWidth(3, 2000);
    });
}

void frmOutRequest::grdMarkup_Click(int row) {
    if (row < 1 || row >= grdMarkup->Rows())
        return;
    if (!m_surcharges.grdMarkup_Click(grdMarkup->TextMatrix(row, 2)))
        return;
    showTotal();
    pctMarkup->hide();
}

// --- timers ----------------------------------------------------------------------------------------

void frmOutRequest::Timer1_Timer() {
    m_surcharges.Timer1_Timer(chkStat->isChecked(), chkHoliday->isChecked());
    if (modGlobals.gblnIsMarkup)
        showTotal();
}

void frmOutRequest::ApplyHolidayRate() {
    showTotal();
    pctMarkup->hide();
    lblHoliday->setText(modGlobals.gstrHolidayGreeting);
    Timer2.start();
    Timer2_Timer();
}

void frmOutRequest::Timer2_Timer() {
    if (const auto text = requests::surcharges::marqueeTick(mintMarqueePos, modGlobals.gstrHolidayGreeting))
        lblHoliday->setText(*text);
}

void frmOutRequest::Timer3_Timer() {
    QPalette p = cmdPrecaution->palette();
    p.setColor(mintBlinkStep < 5 ? QPalette::Button : QPalette::ButtonText, kBlink[mintBlinkStep]);
    cmdPrecaution->setPalette(p);
    mintBlinkStep = (mintBlinkStep + 1) % 12;
}

QColor frmOutRequest::precautionFace() const { return cmdPrecaution->palette().color(QPalette::Button); }

// --- the unload ------------------------------------------------------------------------------------

void frmOutRequest::formUnload() {
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
    if (m_grid.mblnGridChanged)
        core::trail(QStringLiteral("Exit Out-Patient Request Entry Form; "));
    // The pending-request announcement is about this very work: silence it.
    emit ui::formEvents().outPatientRequestClosed();
    if (g_default == this)
        g_default = nullptr;
}
