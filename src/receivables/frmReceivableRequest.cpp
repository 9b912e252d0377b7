#include "receivables/frmReceivableRequest.h"
#include "ui_frmReceivableRequest.h"

#include "core/modGlobals.h"
#include "core/modMain_Lookups.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "receivables/ReceivableTexts.h"
#include "requests/ChargePatientHeader.h"
#include "shell/ShellTrail.h"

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

QPointer<frmReceivableRequest> g_default;

void warn(const orvan::db::DbError& e) {
    orvan::ui::msg(rcv::failureText(e), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical, rcv::kWarningCaption);
}

// The charge grid's columns as this form sets them up: heading and width in
// twips; column 4 takes "ROUTINE" or "STAT", 6 and 7 hold numbers.
struct GridColumn {
    const char* heading;
    int width;
};
const GridColumn kGridColumns[15] = {
    {"", 100}, {"Dept.", 1000}, {"Code", 1000}, {"Examimantion Description", 4000}, {"Type", 1500},
    {"Price", 1000}, {"Quantity", 1000}, {"Amount", 1000}, {"ReaderID", 10}, {"Reader's Name", 10},
    {"Fee", 10}, {"WithItems", 10}, {"LocationID", 10}, {"", 10}, {"InventoryCode", 10}};

} // namespace

const QString frmReceivableRequest::kTolvaneAdmissionType = QStringLiteral("TV");

frmReceivableRequest::frmReceivableRequest(QWidget* parent)
    : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmReceivableRequest>()) {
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
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(250);

    // Columns 8 to 14 are 10 twips wide: narrower than a header section is
    // by default.
    grdInput->horizontalHeader()->setMinimumSectionSize(1);
    // Saving and printing come with the save; until then the buttons offer
    // nothing to press.
    cmdSave->setEnabled(false);
    cmdSavePrint->setEnabled(false);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

frmReceivableRequest::~frmReceivableRequest() = default;

frmReceivableRequest& frmReceivableRequest::Default() {
    if (!g_default)
        g_default = new frmReceivableRequest;
    return *g_default;
}

// What the design shows before the opening fills anything.
void frmReceivableRequest::resetToDesign() {
    for (QLineEdit* b : {txtLname, txtFname, txtMname, txtBdate, txtAge, txtWeight, txtHeight, txtSex, txtBloodType,
                         txtRoom, txtAdmDate, txtIdNum, txtHospNum, txtCompany, txtDoctorID, txtDoctor})
        b->clear();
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
}

void frmReceivableRequest::formLoad() {
    resetToDesign();
    CodeRefused = false;
    TotalOnHold = false;
    move(0, 0);
    lblHoliday->clear();
    try {
        SocializedPricingOn = GetSettingSocializedPricing();
        // A form left open past midnight must not price with yesterday's holiday.
        modMain::CheckHolidayIfNewDay();
    } catch (const orvan::db::DbError& e) {
        warn(e);
    }
    fillHeader();
    Initialize_TableInput(2);
    orvan::shell::trail(QStringLiteral("Open Request Entry Form; "));
    grdInput->setRow(1);
    grdInput->setCol(1);
}

// The header of the patient the search handed over.  The doctor and room
// class of an earlier showing are cleared first, so a patient whose header
// stays empty never carries them into the prices or the save.
void frmReceivableRequest::fillHeader() {
    DoctorCode.clear();
    PatientRoomClass.clear();
    auto* search = modGlobals.gobjPatientSearch.get();
    if (!search || !modGlobals.gcnClinical)
        return;
    try {
        if (m_pType == QLatin1String("I"))
            showHeader(req::ReadInPatientHeader(*modGlobals.gcnClinical, search->Admission, m_idNumber));
        else if (m_pType == QLatin1String("O"))
            showHeader(req::ReadOutPatientHeader(*modGlobals.gcnClinical, search->PatientMaster, m_idNumber));
    } catch (const orvan::db::DbError& e) {
        warn(e);
    }
}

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
    txtDoctor->setText(h.doctorName);
    txtCompany->setText(h.company);
    if (h.roomClass)
        PatientRoomClass = *h.roomClass;
}

QString frmReceivableRequest::ComputeAge(const QString& birthDate) {
    return req::ComputeAge(*modGlobals.gcnClinical, birthDate, QDateTime::currentDateTime());
}

bool frmReceivableRequest::isTolvanePatient(const QString& number) {
    return req::isTolvanePatient(*modGlobals.gcnClinical, number, kTolvaneAdmissionType);
}

bool frmReceivableRequest::GetSettingSocializedPricing() { return modGlobals.GetSocializedPricingSwitch(); }

void frmReceivableRequest::Initialize_TableInput(qint16 rowCount) {
    grdInput->Clear();
    grdInput->setCols(15);
    grdInput->setFixedRows(1);
    grdInput->setFixedCols(1);
    grdInput->setRows(rowCount);
    for (int c = 0; c < 15; ++c) {
        grdInput->setColWidth(c, kGridColumns[c].width);
        grdInput->setTextMatrix(0, c, QString::fromLatin1(kGridColumns[c].heading));
    }
    if (!modGlobals.gblnIsMarkup) {
        chkStat->hide();
        chkHoliday->hide();
    }
    try {
        if (modGlobals.gblnIsTolvane && isTolvanePatient(txtIdNum->text().trimmed()))
            lblTolvane->show();
        modMain::LoadStockRevenueIDs();
    } catch (const orvan::db::DbError& e) {
        warn(e);
    }
    if (!modGlobals.gstrCSRRevenueID.isEmpty()) {
        lblCS->setText(modGlobals.gstrCSRRevenueID + QStringLiteral(" - Orvan Supplies"));
        lblPH->setText(modGlobals.gstrPHRevenueID + QStringLiteral(" - Orvan Meds"));
    } else {
        lblCS->clear();
        lblPH->clear();
    }
    if (modGlobals.gblnIsAllowMarkup)
        chkStatFee->show();
}

void frmReceivableRequest::cmdClose_Click() {
    orvan::shell::trail(QStringLiteral("Click Exit; "));
    unload();
}

// The grid takes Esc for itself; the form has no cancel button.
void frmReceivableRequest::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    orvan::ui::Form::keyPressEvent(e);
}
