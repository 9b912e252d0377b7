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
#include "requests/RowPricing.h"
#include "requests/RequestSave.h"
#include "requests/Surcharges.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/suite/Halvex_User.h"
#include "requests/frmCdfViewing.h"
#include "requests/frmChargeSave.h"
#include "requests/frmDoctorPick.h"
#include "requests/frmPrecautions.h"
#include "requests/frmRequestLookups.h"
#include "shell/frmMainMenu.h"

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

QPointer<frmRequest> g_default;
const QString kMessage = QStringLiteral("Message");

db::Connection& clinical() {
    if (!modGlobals.gcnClinical)
        throw db::DbError(QStringLiteral("There is no connection to the database."));
    return *modGlobals.gcnClinical;
}

// The colours of the precaution button's blink, step by step.
const QColor kBlink[12] = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0}, {128, 128, 0}, {64, 64, 0},
                           {64, 64, 0},     {128, 128, 0},   {192, 192, 0}, {255, 255, 0}, {255, 255, 128}, {255, 255, 192}};

} // namespace

RequestFormEvents& RequestFormEvents::instance() {
    static RequestFormEvents events;
    return events;
}

frmRequest::frmRequest(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmRequest>()) {
    m_ui->setupUi(this);
    txtHospNum = m_ui->txtHospNum;
    txtIdNum = m_ui->txtIdNum;
    txtAdmDate = m_ui->txtAdmDate;
    txtRoom = m_ui->txtRoom;
    txtDoctorID = m_ui->txtDoctorID;
    txtDoctor = m_ui->txtDoctor;
    txtCompany = m_ui->txtCompany;
    txtOrNo = m_ui->txtOrNo;
    txtOrNum = txtOrNo;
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

    // The charge grid takes the place the layout keeps for it.
    grdInput = new requests::ChargeGridWidget(m_ui->fraExams);
    grdInput->setObjectName(QStringLiteral("grdInput"));
    grdInput->setGeometry(m_ui->grdInputHost->geometry());
    m_ui->grdInputHost->hide();
    grdInput->attach(&m_grid);
    setCloseButton(cmdClose);

    Timer1.setInterval(1000);
    Timer2.setInterval(250);
    Timer3.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, &frmRequest::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &frmRequest::Timer2_Timer);
    connect(&Timer3, &QTimer::timeout, this, &frmRequest::Timer3_Timer);
    connect(&m_grid, &requests::ChargeGrid::totalChanged, this, [this] { showTotal(); });
    connect(&m_grid, &requests::ChargeGrid::saveEnabled, this, [this] {
        cmdSave->setEnabled(true);
        cmdSavePrint->setEnabled(true);
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmRequest::cmdSave_Click);
    connect(cmdSavePrint, &QPushButton::clicked, this, &frmRequest::cmdSavePrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRequest::cmdClose_Click);
    connect(cmdDoctor, &QPushButton::clicked, this, &frmRequest::cmdDoctor_Click);
    connect(cmdPrecaution, &QPushButton::clicked, this, &frmRequest::cmdPrecaution_Click);
    connect(cmdCDF, &QPushButton::clicked, this, &frmRequest::cmdCDF_Click);
    connect(chkHoliday, &QCheckBox::toggled, this, &frmRequest::chkHoliday_Click);
    connect(chkStat, &QCheckBox::toggled, this, &frmRequest::chkStat_Click);
    connect(chkStatFee, &QCheckBox::clicked, this, &frmRequest::chkStatFee_Click);
    connect(grdMarkup, &ui::FlexGrid::cellClicked, this, [this](int row, int) { grdMarkup_Click(row); });
    connect(ToolbarButton1, &QPushButton::clicked, this, [this] {
        pctMarkup->hide();
        chkStatFee->setChecked(true);
    });
    txtDoctorID->installEventFilter(this);
    txtDoctor->installEventFilter(this);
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

bool frmRequest::opensShared() {
    if (!g_default || !g_default->isVisible())
        return false;
    g_default->activateWindow();
    return true;
}

// --- the load ----------------------------------------------------------------------------------

// What an earlier opening left would be saved with this patient's rows.
void frmRequest::resetState() {
    mstrDoctorCode.clear();
    mstrRoomClassID.clear();
    mstrChargeSlipNo.clear();
    mstrFormType.clear();
    mdblMarkupPercent = Money();
    m_grid.mblnGridChanged = false;
    mblnSaved = false;
    if (!CashBasis)
        CashOrNum.clear();
    if (!NurseCommnunication)
        RefNurseReq.clear();
    mintGreetingPos = 0;
    mintBlinkStep = 0;
    m_lookups = std::make_unique<requests::RequestLookups>(clinical());
    m_lookups->holidayPriced = [this](bool raised) {
        if (raised)
            ApplyHolidayRate();
        else
            lblHoliday->clear();
    };
    m_grid.setLookups(m_lookups.get());
    m_grid.setSite({modGlobals.gstrPHRevenueID, modGlobals.gstrCSRRevenueID});
}

void frmRequest::formLoad() {
    ui::guarded([this] {
        resetState();
        modMain::CheckHolidayIfNewDay();
        mblnSocializedPricing = requests::pricing::GetSettingSocializedPricing(clinical());
        m_grid.mblnLookupFailed = false;
        m_grid.mblnSkipTotals = false;
        move(0, 0);
        lblHoliday->clear();
        txtIdNum->setText(PatIdNum);
        readHeader();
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
            cashPrefill();
        m_lookups->patient = {PatientType, txtIdNum->text(), txtHospNum->text(), txtRoom->text(), mstrRoomClassID,
                              mblnSocializedPricing};
        core::trail(QStringLiteral("Open Request Entry Form; "));
        m_grid.setCurrentCell(1, col::Dept);
        precautionCheck();
        cmdCDF->setVisible(modCDF::ComputePatientCDF(txtIdNum->text().trimmed(), txtHospNum->text().trimmed()));
    });
    Timer1.start();
}

void frmRequest::readHeader() {
    requests::ChargePatientHeader h;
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
    txtIdNum->setText(h.idNumber.isEmpty() ? PatIdNum : h.idNumber);
    txtAdmDate->setText(h.admissionDate);
    txtRoom->setText(h.room);
    mstrDoctorCode = h.doctorCode;
    txtDoctorID->setText(h.doctorCode);
    txtDoctor->setText(h.doctorName);
    txtCompany->setText(h.company);
    txtWeight->setText(h.weight);
    txtHeight->setText(h.height);
    if (h.roomClass)
        mstrRoomClassID = *h.roomClass;
}

void frmRequest::nursePrefill() {
    const db::Recordset rs =
        clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvancommsearchexam"), {PatIdNum, RefNurseReq});
    const int n = rs.recordCount();
    if (n > 0) {
        mstrNurseRequestNum = QStringList(n + 1, QString());
        m_grid.Initialize_TableInput(n + 2);
        txtDoctorID->setText(rs.text(0, QStringLiteral("DoctorID")));
        txtDoctor->setText(rs.text(0, QStringLiteral("DoctorName")));
        std::vector<ChargeRow> rows;
        for (int i = 0; i < n; ++i) {
            ChargeRow r;
            r.dept = rs.text(i, QStringLiteral("RevenueID"));
            r.code = rs.text(i, QStringLiteral("ItemID"));
            r.description = rs.text(i, QStringLiteral("Exam"));
            r.type = rs.text(i, QStringLiteral("Type"));
            r.quantity = Vb::NumberText(rs.number(i, QStringLiteral("Quantity")));
            const Money unit = Money::fromVariant(rs.value(i, QStringLiteral("Amount"))).roundedToCents();
            r.basePrice = unit;
            r.price = unit;
            r.amount = unit * requests::ChargeGrid::quantityValue(r.quantity);
            r.fixRate = requests::pricing::IsFixrateComm(clinical(), r.code) ? QStringLiteral("Y") : QStringLiteral("N");
            r.nurseRequestNum = rs.text(i, QStringLiteral("Requestnum"));
            mstrNurseRequestNum[i + 1] = r.nurseRequestNum;
            rows.push_back(r);
        }
        rows.emplace_back();
        m_grid.model().setRows(rows);
        for (int i = 1; i <= n; ++i) {
            if (!modGlobals.gblnIsMarkup)
                continue;
            if (m_grid.row(i).type == QLatin1String("STAT"))
                chkStat->setChecked(true);
            else
                chkHoliday->setChecked(false);
        }
        if (modGlobals.gstrClientName != QLatin1String("JEB"))
            chkHoliday->setChecked(false);
    }
    if (modGlobals.gblnIsHolidayToday) {
        // Every prefilled section row is raised once, as a typed exam is.
        for (int r = 1; r < m_grid.RowCount(); ++r)
            requests::surcharges::applyHolidayRate(m_grid, r, Money::fromDouble(modGlobals.gdblHolidayRate),
                                                   modGlobals.gstrRevenueID);
        ApplyHolidayRate();
    } else {
        lblHoliday->clear();
    }
    m_grid.setCurrentCell(1, col::Code);
    cmdSave->setEnabled(true);
    cmdSavePrint->setEnabled(true);
    m_grid.mblnGridChanged = true;
}

void frmRequest::cashPrefill() {
    lblOrNum_0->setEnabled(true);
    lblAmount_0->setEnabled(true);
    txtOrNo->setEnabled(true);
    txtAmount->setEnabled(true);
    txtOrNo->setText(CashOrNum);
    const db::Recordset rs = clinical().callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetcashexam"), {CashOrNum});
    Money total;
    const int n = rs.recordCount();
    if (n > 0) {
        m_grid.Initialize_TableInput(n + 1);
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
    }
    txtGross->setText(total.toGrouped(2));
    txtAmount->setText(Vb::MoneyNoLeadingZero(total));
    cmdSave->setEnabled(true);
    cmdSavePrint->setEnabled(true);
}

void frmRequest::showTotal() { txtGross->setText(m_grid.totalText()); }

// --- checks and commands ------------------------------------------------------------------------

bool frmRequest::checkEntries() { return requests::checkChargeEntries(m_grid, txtDoctorID, txtDoctor); }

void frmRequest::SaveRequest() {
    mblnSaved = false;
    const QString employee = requests::saveEmployee();
    if (employee.isEmpty() && modGlobals.gblnIsAllowValidate)
        return;
    const std::vector<ChargeRow> all = m_grid.model().rows();
    if (const auto refusal = requests::saveRefusal(all)) {
        ui::msg(*refusal, ui::Buttons::Ok, ui::Icon::Information, kMessage);
        return;
    }
    if (PatientType != QLatin1String("I"))
        return;
    // The departments are refreshed before the transaction: their pick list
    // may wait for the user.
    try {
        requests::refreshDepartments(m_grid, *m_lookups);
    } catch (const std::exception& e) {
        ui::showFailure(QStringLiteral("The charges were not saved: "), e);
        return;
    }
    requests::RequestSaveInput in;
    in.patientType = PatientType;
    in.idNum = txtIdNum->text();
    in.hospNum = txtHospNum->text();
    in.room = txtRoom->text();
    in.doctorCode = mstrDoctorCode;
    in.doctorId = txtDoctorID->text();
    in.doctorName = txtDoctor->text();
    in.lastName = txtLname->text();
    in.firstName = txtFname->text();
    in.cashBasis = CashBasis;
    in.cashOrNum = CashOrNum;
    in.nurseRequest = NurseCommnunication;
    in.employee = employee;
    mstrEmployee = employee;
    in.sectionID = modGlobals.gstrRevenueID;
    in.phRevenueID = modGlobals.gstrPHRevenueID;
    in.csrRevenueID = modGlobals.gstrCSRRevenueID;
    in.rows = requests::rowsToSave(m_grid.model().rows());
    requests::RequestSaveResult result;
    m_grid.mblnSkipTotals = true;
    try {
        result = requests::RequestSave(clinical()).save(in);
    } catch (const std::exception& e) {
        m_grid.mblnSkipTotals = false;
        ui::showFailure(QStringLiteral("The charges were not saved: "), e);
        return;
    }
    m_grid.mblnSkipTotals = false;
    mstrChargeSlipNo = result.chargeSlip;
    ui::msg(QStringLiteral("Data Successfully Saved! ChargesLip No.:  ") + mstrChargeSlipNo, ui::Buttons::Ok, ui::Icon::None,
            kMessage);
    m_grid.mblnGridChanged = false;
    mblnSaved = true;
}

void frmRequest::cmdSave_Click() {
    if (!checkEntries())
        return;
    SaveRequest();
    core::trail(QStringLiteral("Click Save; "));
    if (auto* main = frmMainMenu::instance(); main && main->Timer1)
        main->Timer1->start();
    // Without a validated user nothing was saved: the rows stay for another try.
    if (mblnSaved)
        unload();
}

void frmRequest::cmdSavePrint_Click() {
    if (!checkEntries())
        return;
    SaveRequest();
    if (mblnSaved)
        PrintChargeSlip();
    core::trail(QStringLiteral("Click Save and Print; "));
    if (auto* main = frmMainMenu::instance(); main && main->Timer1)
        main->Timer1->start();
}

void frmRequest::PrintChargeSlip() {
    if (ui::guarded([this] {
            requests::writeSlipRows(clinical(), m_grid, mstrEmployee, mstrChargeSlipNo, txtLname->text(), txtFname->text());
        }))
        requests::showChargeSlip(mstrChargeSlipNo, txtIdNum->text());
    unload();
}

void frmRequest::cmdClose_Click() {
    core::trail(QStringLiteral("Click Exit; "));
    unload();
}

void frmRequest::cmdDoctor_Click() { requests::DoctorBoxes(txtDoctorID, txtDoctor, grdInput).buttonClicked(); }

void frmRequest::txtDoctorID_Enter() { requests::DoctorBoxes(txtDoctorID, txtDoctor, grdInput).codeEntered(); }

bool frmRequest::eventFilter(QObject* watched, QEvent* event) {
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

void frmRequest::cmdPrecaution_Click() {
    frmPrecautions f;
    f.IdNum = txtIdNum->text().trimmed();
    f.showModal();
    ui::guarded([this] { precautionCheck(); });
}

void frmRequest::cmdCDF_Click() {
    ui::guarded([this] {
        // The figures of this form's patient as they stand now.
        modCDF::ComputePatientCDF(txtIdNum->text().trimmed(), txtHospNum->text().trimmed());
        frmCdfViewing f;
        f.setFigures(modCDF::LastCdf);
        f.showModal();
    });
}

void frmRequest::precautionCheck() {
    const bool any = !frmPrecautions::GetPrecaution(txtIdNum->text().trimmed()).isEmpty();
    cmdPrecaution->setVisible(any);
    any ? Timer3.start() : Timer3.stop();
}

// --- surcharges ----------------------------------------------------------------------------------

void frmRequest::chkHoliday_Click() {
    if (!modGlobals.gblnIsMarkup)
        return;
    requests::surcharges::recompute(m_grid, chkHoliday->isChecked() ? 30 : 0);
    txtGross->setText(m_grid.total().toPlain(2));
}

void frmRequest::chkStat_Click() {
    if (!modGlobals.gblnIsMarkup)
        return;
    const bool on = chkStat->isChecked();
    requests::surcharges::recompute(m_grid, on ? 30 : 0, on ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"));
    txtGross->setText(m_grid.total().toPlain(2));
}

void frmRequest::Timer1_Timer() {
    if (!modGlobals.gblnIsMarkup)
        return;
    if (const auto pct = requests::surcharges::statHolidayPercent(chkHoliday->isChecked(), chkStat->isChecked())) {
        requests::surcharges::recompute(m_grid, *pct);
        txtGross->setText(m_grid.total().toPlain(2));
    }
}

void frmRequest::chkStatFee_Click() {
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

void frmRequest::Get_Markup() {
    const db::Recordset rs = requests::pricing::markupList(clinical());
    if (!rs.isEmpty()) {
        std::vector<QVariantList> records;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QVariantList v;
            for (int c = 0; c < rs.fieldCount(); ++c)
                v << rs.at(r, c);
            records.push_back(v);
        }
        grdMarkup->setRecords(rs.fieldNames(), std::move(records), 1);
    }
    grdMarkup->setColWidth(0, 1);
    grdMarkup->setColWidth(1, 1);
    grdMarkup->setColWidth(2, 1000);
    grdMarkup->setColWidth(3, 2000);
}

void frmRequest::grdMarkup_Click(int row) {
    if (row < 1 || row >= grdMarkup->Rows())
        return;
    mdblMarkupPercent = requests::surcharges::markupPercentOf(grdMarkup->TextMatrix(row, 2));
    requests::surcharges::applyMarkup(m_grid, mdblMarkupPercent, modGlobals.gstrRevenueID);
    showTotal();
    pctMarkup->hide();
}

void frmRequest::ApplyHolidayRate() {
    showTotal();
    pctMarkup->hide();
    lblHoliday->setText(modGlobals.gstrHolidayGreeting);
    Timer2.start();
    Timer2_Timer();
}

void frmRequest::Timer2_Timer() {
    if (const auto text = requests::surcharges::marqueeTick(mintGreetingPos, modGlobals.gstrHolidayGreeting))
        lblHoliday->setText(*text);
}

void frmRequest::Timer3_Timer() {
    QPalette p = cmdPrecaution->palette();
    p.setColor(mintBlinkStep < 5 ? QPalette::Button : QPalette::ButtonText, kBlink[mintBlinkStep]);
    cmdPrecaution->setPalette(p);
    mintBlinkStep = (mintBlinkStep + 1) % 12;
}

QColor frmRequest::precautionFace() const { return cmdPrecaution->palette().color(QPalette::Button); }

// --- the unload ------------------------------------------------------------------------------------

void frmRequest::formUnload() {
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
    if (m_grid.mblnGridChanged)
        core::trail(QStringLiteral("Exit Request Entry Form; "));
    emit requestFormClosed(NurseCommnunication);
    emit RequestFormEvents::instance().closed(NurseCommnunication);
    if (g_default == this)
        g_default = nullptr;
}
