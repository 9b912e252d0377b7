#include "receivables/frmReceivableEntry.h"
#include "ui_frmReceivableEntry.h"

#include "core/Vb.h"
#include "core/modGlobals.h"
#include "patients/UpperKeys.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Fennix.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "receivables/ReceivableEntryRules.h"
#include "receivables/ReceivableTexts.h"
#include "core/ActionTrail.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rcv = orvan::receivables;
using orvan::ui::Buttons;
using orvan::ui::Icon;

namespace {

void warn(const orvan::db::DbError& e) {
    orvan::ui::msg(rcv::failureText(e), Buttons::Ok, Icon::Critical, rcv::kWarningCaption);
}

// Headings and widths (twips) of the twelve columns; 8 to 11 are not shown.
struct GridColumn {
    const char* heading;
    int width;
};
const GridColumn kColumns[12] = {{"", 400},        {"Dept.ID", 1000}, {"Code", 1000},   {"Description", 2800},
                                 {"Type", 1400},   {"Quantity", 1000}, {"Amt/Item", 1500}, {"Amount", 1500},
                                 {"Revenue", 0},   {"", 0},           {"", 0},          {"", 0}};

} // namespace

frmReceivableEntry::frmReceivableEntry(QWidget* parent)
    : orvan::ui::Form(parent), m_ui(std::make_unique<Ui::frmReceivableEntry>()) {
    m_ui->setupUi(this);
    auto& u = *m_ui;
    txtLname = u.txtLname;
    txtFname = u.txtFname;
    txtMname = u.txtMname;
    txtBdate = u.txtBdate;
    txtAge = u.txtAge;
    txtSex = u.txtSex;
    txtHeight = u.txtHeight;
    txtWeight = u.txtWeight;
    txtHospNum = u.txtHospNum;
    txtIdNum = u.txtIdNum;
    txtAdmDate = u.txtAdmDate;
    txtRoom = u.txtRoom;
    lblOrNum[0] = u.lblOrNum_0;
    txtOrNo = u.txtOrNo;
    lblAmount[0] = u.lblAmount_0;
    txtAmount = u.txtAmount;
    txtDoctorID = u.txtDoctorID;
    txtDoctor = u.txtDoctor;
    cmdDoctor = u.cmdDoctor;
    chkPortable = u.chkPortable;
    txtGross = u.txtGross;
    grdInput = u.grdInput;
    fmSenior = u.fmSenior;
    cmdSavePrint = u.cmdSavePrint;
    cmdSave = u.cmdSave;
    cmdClose = u.cmdClose;

    grdInput->horizontalHeader()->setMinimumSectionSize(1);
    orvan::patients::UpperKeys::install(txtDoctor);
    txtDoctorID->installEventFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdSavePrint, &QPushButton::clicked, this, [this] { cmdSavePrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdDoctor, &QPushButton::clicked, this, [this] { cmdDoctor_Click(); });
}

frmReceivableEntry::~frmReceivableEntry() = default;

void frmReceivableEntry::resetToDesign() {
    for (QLineEdit* b : {txtLname, txtFname, txtMname, txtBdate, txtAge, txtSex, txtHeight, txtWeight, txtHospNum,
                         txtIdNum, txtAdmDate, txtRoom, txtOrNo, txtAmount, txtDoctorID, txtDoctor})
        b->clear();
    for (QWidget* w : {static_cast<QWidget*>(lblOrNum[0]), static_cast<QWidget*>(txtOrNo),
                       static_cast<QWidget*>(lblAmount[0]), static_cast<QWidget*>(txtAmount)})
        w->setEnabled(false);
    txtDoctor->setReadOnly(true);
    cmdDoctor->setEnabled(true);
    chkPortable->setChecked(false);
    txtGross->setText(QStringLiteral("0.00"));
    fmSenior->hide();
    cmdSave->setEnabled(false);
    cmdSavePrint->setEnabled(false);
}

void frmReceivableEntry::formLoad() {
    resetToDesign();
    Saved = false;
    TotalOnHold = false;
    DoctorCode.clear();
    move(0, 0);
    m_idNumber = rcv::currentBilledPatient().idNumber;
    fillHeader();
    Initialize_TableInput();
    if (m_nurse)
        nursePrefill();
    else
        NurseRequestNums.assign(6, QString());
    if (m_cashBasis)
        receiptPrefill();
    try {
        if (Is_SeniorCitizen(txtHospNum->text().trimmed()))
            fmSenior->show();
    } catch (const orvan::db::DbError& e) {
        warn(e);
    }
    orvan::core::trail(QStringLiteral("Open Recievable Entry Form; "));
}

void frmReceivableEntry::fillHeader() {
    rcv::ReceivableEntryHeader h;
    try {
        auto* search = modGlobals.gobjPatientSearch.get();
        h = rcv::ReadReceivableEntryHeader(*modGlobals.gcnClinical, search ? &search->PatientMaster : nullptr,
                                           m_idNumber, m_cashBasis);
    } catch (const orvan::db::DbError& e) {
        warn(e);
        return;
    }
    if (!h.found)
        return;
    txtIdNum->setText(h.idNumber);
    txtHospNum->setText(h.hospitalNumber);
    txtAdmDate->setText(h.admissionDate);
    txtLname->setText(h.lastName);
    txtFname->setText(h.firstName);
    txtMname->setText(h.middleName);
    txtAge->setText(h.age);
    txtSex->setText(h.sex);
    txtBdate->setText(h.birthDate);
    txtRoom->setText(h.room);
    if (!m_cashBasis)
        DoctorCode = h.doctorCode;
}

void frmReceivableEntry::Initialize_TableInput() {
    grdInput->Clear();
    grdInput->setCols(12);
    grdInput->setFixedRows(1);
    grdInput->setFixedCols(1);
    grdInput->setRows(2);
    for (int c = 0; c < 12; ++c) {
        grdInput->setColWidth(c, kColumns[c].width);
        grdInput->setColumnHidden(c, kColumns[c].width == 0);
        grdInput->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].heading));
    }
    try {
        m_departments = rcv::ReceivableDepartments(*modGlobals.gcnClinical);
    } catch (const orvan::db::DbError& e) {
        warn(e);
    }
}

// Rows of the grid from a prefill: the grid gets one row more than the rows.
void frmReceivableEntry::putRows(const std::vector<rcv::PrefillRow>& rows, bool receipt) {
    grdInput->setRows(int(rows.size()) + 2);
    for (int i = 0; i < int(rows.size()); ++i) {
        const rcv::PrefillRow& r = rows[size_t(i)];
        const int g = i + 1;
        grdInput->setTextMatrix(g, 1, r.department);
        grdInput->setTextMatrix(g, 2, r.itemId);
        grdInput->setTextMatrix(g, 3, r.exam);
        grdInput->setTextMatrix(g, 4, QStringLiteral("STATION"));
        grdInput->setTextMatrix(g, 5, r.quantity);
        grdInput->setTextMatrix(g, 7, r.amount.toPlain());
        if (!receipt)
            grdInput->setTextMatrix(g, 6, r.amount.toPlain());
        grdInput->setTextMatrix(g, 8, QStringLiteral("HS"));
    }
}

void frmReceivableEntry::nursePrefill() {
    std::vector<rcv::PrefillRow> rows;
    try {
        rows = rcv::ReadNurseRequests(*modGlobals.gcnClinical, m_idNumber);
    } catch (const orvan::db::DbError& e) {
        warn(e);
    }
    if (!rows.empty()) {
        putRows(rows, false);
        NurseRequestNums.assign(rows.size() + 2, QString());
        orvan::Money total;
        for (size_t i = 0; i < rows.size(); ++i) {
            NurseRequestNums[i + 1] = rows[i].requestNum;
            total += rows[i].amount;
        }
        txtGross->setText(total.toPlain());
    } else {
        NurseRequestNums.assign(6, QString());
    }
    grdInput->setRow(1);
    grdInput->setCol(1);
    enableSaves();
    AskOnExit = true;
}

void frmReceivableEntry::receiptPrefill() {
    for (QWidget* w : {static_cast<QWidget*>(lblOrNum[0]), static_cast<QWidget*>(txtOrNo),
                       static_cast<QWidget*>(lblAmount[0]), static_cast<QWidget*>(txtAmount)})
        w->setEnabled(true);
    txtOrNo->setText(m_cashOrNum);
    std::vector<rcv::PrefillRow> rows;
    try {
        rows = rcv::ReadReceiptItems(*modGlobals.gcnClinical, m_cashOrNum);
    } catch (const orvan::db::DbError& e) {
        warn(e);
    }
    orvan::Money total;
    if (!rows.empty()) {
        putRows(rows, true);
        for (const rcv::PrefillRow& r : rows)
            total += r.amount;
    }
    txtGross->setText(Vb::MoneyNoLeadingZero(total));
    txtAmount->setText(Vb::MoneyNoLeadingZero(total));
    enableSaves();
}

// No charge is saved against no patient: the buttons stay off while the
// header holds no number.
void frmReceivableEntry::enableSaves() {
    const bool patient = !txtIdNum->text().trimmed().isEmpty();
    cmdSave->setEnabled(patient);
    cmdSavePrint->setEnabled(patient);
}

bool frmReceivableEntry::Is_SeniorCitizen(const QString& hospitalNumber) {
    return rcv::Is_SeniorCitizen(*modGlobals.gcnClinical, hospitalNumber);
}

bool frmReceivableEntry::Save_Data() { return false; }

void frmReceivableEntry::formActivate() {
    if (m_cashBasis) {
        if (cmdSavePrint->isVisible())
            cmdSavePrint->setFocus();
    } else if (grdInput->isEnabled()) {
        grdInput->setFocus();
    }
}

void frmReceivableEntry::cmdSave_Click() {
    if (!Save_Data())
        return;
    Saved = true;
    orvan::core::trail(QStringLiteral("Click Save; "));
    unload();
}

void frmReceivableEntry::cmdSavePrint_Click() {
    if (!Save_Data())
        return;
    Saved = true;
    orvan::core::trail(QStringLiteral("Click Save and Print; "));
    unload();
}

void frmReceivableEntry::cmdClose_Click() {
    AskOnExit = true;
    orvan::core::trail(QStringLiteral("Click Exit; "));
    unload();
}

bool frmReceivableEntry::formQueryUnload() {
    if (Saved || !AskOnExit)
        return true;
    const orvan::ui::Answer a = orvan::ui::msg(QStringLiteral("Save changes?"), Buttons::YesNo, Icon::None,
                                               QStringLiteral("Message"));
    orvan::core::trail(QStringLiteral("Exit Recievable Entry Form; "));
    return a != orvan::ui::Answer::Yes;
}

void frmReceivableEntry::cmdDoctor_Click() {
    Fennix::clsCodeSearch* search = modGlobals.gobjCodeSearch.get();
    if (!search)
        return;
    QString text = txtDoctorID->text();
    bool found = false;
    try {
        found = search->SearchListing(text, Fennix::clsCodeSearch::Doctors);
    } catch (const orvan::db::DbError& e) {
        warn(e);
        return;
    }
    if (!found)
        return;
    const Fennix::DoctorRecordType& d = search->DoctorRecord;
    txtDoctor->setText(d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName);
    txtDoctorID->setText(d.ResultCode);
    DoctorCode = d.ResultCode;
}

// Enter in the doctor-code box: "0" lets a doctor outside the master be
// typed by name; any other text is looked up.
bool frmReceivableEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDoctorID && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (txtDoctorID->text() == QLatin1String("0")) {
                cmdDoctor->setEnabled(false);
                txtDoctor->setReadOnly(false);
                txtDoctor->clear();
                txtDoctor->setFocus();
            } else {
                cmdDoctor_Click();
            }
            return true;
        }
    }
    return orvan::ui::Form::eventFilter(watched, event);
}
