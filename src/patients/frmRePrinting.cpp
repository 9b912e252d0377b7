#include "frmRePrinting.h"

#include "ChargeSlipReprint.h"
#include "patients/FormGuardWidget.h"
#include "PatientStatements.h"
#include "UpperKeys.h"
#include "frmDisplayOutPatient.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using orvan::ui::FlexGrid;
using orvan::ui::Form;
namespace ui = orvan::ui;

namespace {

orvan::db::Connection& userConnection() {
    if (modGlobals.gobjCurrentUser)
        if (auto* c = modGlobals.gobjCurrentUser->SQLConnection())
            return *c;
    return *modGlobals.gcnClinical;
}

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    Form::place(l, left, top, width, 285);
    return l;
}

} // namespace

frmRePrinting::frmRePrinting(QWidget* parent) : Form(parent) {
    setObjectName(QStringLiteral("frmRePrinting"));
    setWindowTitle(QStringLiteral("Re-Printing of ChargeSlip"));
    // A fixed dialog without a control box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setTwipsSize(11400, 7200);

    cboPatientType = new QComboBox(this);
    cboPatientType->setObjectName(QStringLiteral("cboPatientType"));
    cboPatientType->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    cboPatientType->setCurrentIndex(-1);
    caption(this, QStringLiteral("Patient Type"), 240, 240, 1300);
    Form::place(cboPatientType, 1560, 200, 2000, 315);

    auto* entry = new QLineEdit(this);
    entry->setObjectName(QStringLiteral("txtRequestEntry_0"));
    entry->setEnabled(false);
    txtRequestEntry << entry;
    caption(this, QStringLiteral("Admission No."), 240, 660, 1300);
    Form::place(entry, 1560, 620, 2000, 315);
    cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);
    Form::place(cmdBrowse, 3600, 620, 400, 315);

    for (int i = 0; i <= 6; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblRequestEntry_%1").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        lblRequestEntry << l;
    }
    caption(this, QStringLiteral("Hospital No."), 4300, 660, 1200);
    Form::place(lblRequestEntry[0], 5520, 620, 1800, 315);
    caption(this, QStringLiteral("Room"), 7500, 660, 700);
    Form::place(lblRequestEntry[4], 8220, 620, 2900, 315);
    caption(this, QStringLiteral("Name"), 240, 1080, 1300);
    Form::place(lblRequestEntry[5], 1560, 1040, 5760, 315);
    caption(this, QStringLiteral("Company"), 240, 1500, 1300);
    Form::place(lblRequestEntry[6], 1560, 1460, 9560, 315);
    for (int i : {1, 2, 3})
        lblRequestEntry[i]->hide();

    grdInput = new FlexGrid(this);
    grdInput->setObjectName(QStringLiteral("grdInput"));
    Form::place(grdInput, 240, 1920, 10880, 4300);
    cmdRePrint = new QPushButton(QStringLiteral("&Re-print"), this);
    cmdRePrint->setObjectName(QStringLiteral("cmdRePrint"));
    cmdRePrint->setAutoDefault(false);
    Form::place(cmdRePrint, 8280, 6420, 1380, 450);
    cmdCancel = new QPushButton(QStringLiteral("C&lose"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    Form::place(cmdCancel, 9740, 6420, 1380, 450);

    connect(cboPatientType, &QComboBox::activated, this, [this] { EnableEntry(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { orvan::patients::guarded([this] { LoadChargeSlips(QStringLiteral("0")); }); });
    connect(cmdRePrint, &QPushButton::clicked, this, [this] { orvan::patients::guarded([this] { rePrint(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    setCloseButton(cmdCancel);
    setEscapeKey(EscapeKey::FormItself);
    cboPatientType->installEventFilter(this);
    entry->installEventFilter(this);
    orvan::patients::UpperKeys::install(entry);
}

frmRePrinting::~frmRePrinting() = default;

void frmRePrinting::formLoad() {
    move(0, 0);
    m_loading = true;
    cboPatientType->setCurrentIndex(0);
    EnableEntry();
    cboPatientType->setEnabled(true);
    m_loading = false;
}

// Once chosen, the patient type holds until the form is closed.
void frmRePrinting::EnableEntry() {
    cboPatientType->setEnabled(false);
    txtRequestEntry[0]->setEnabled(true);
    if (!m_loading)
        txtRequestEntry[0]->setFocus();
}

bool frmRePrinting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && watched == cboPatientType) {
            EnableEntry();
            return true;
        }
        if (enter && watched == txtRequestEntry[0]) {
            const QString text = txtRequestEntry[0]->text();
            orvan::patients::guarded([&] { LoadChargeSlips(text); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmRePrinting::Search_RegisteredOPD() {
    const QString text = txtRequestEntry[0]->text();
    const orvan::db::Recordset rs =
        userConnection().callProcedure(QStringLiteral("CLINICAL_AREA.sp_Search_SubRegisteredOPD"), {text});
    if (rs.isEmpty())
        return false;
    frmDisplayOutPatient picker;
    picker.Mode = 1;
    picker.Target = this;   // neither Neb nor Proc: this form is the target
    picker.setSearchText(text);
    picker.showModal();
    return true;
}

void frmRePrinting::LoadChargeSlips(const QString& text) {
    if (cboPatientType->currentIndex() == 0) {
        if (!loadInPatient(text))
            return;
        showListing(txtRequestEntry[0]->text(), 5);
        return;
    }
    if (!Search_RegisteredOPD()) {
        ui::msg(QStringLiteral("No Patient Found."), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Message"));
        return;
    }
    // The box holds the picked visit, or what was typed when nothing was picked.
    showListing(txtRequestEntry[0]->text().trimmed(), 6);
}

bool frmRePrinting::loadInPatient(const QString& text) {
    auto* search = modGlobals.gobjPatientSearch.get();
    if (!search || !search->ValidateAdmission(text))
        return false;
    const auto& a = search->Admission;
    lblRequestEntry[0]->setText(a.HospitalNumber);
    txtRequestEntry[0]->setText(a.IdNumber);
    lblRequestEntry[4]->setText(a.Room.text());
    lblRequestEntry[5]->setText(a.Patient.LastName + QStringLiteral(", ") + a.Patient.FirstName);
    lblRequestEntry[6]->setText(a.Account.AccountNumber + QStringLiteral(" - ") +
                                (a.Account.Company.isEmpty() ? QStringLiteral("SELF-PAY") : a.Account.Company));
    return true;
}

void frmRePrinting::showListing(const QString& idNum, int widthColumns) {
    const orvan::db::Recordset rs = orvan::patients::chargeSlipListing(userConnection(), idNum);
    if (rs.isEmpty()) {
        ui::msg(QStringLiteral("No Charges."), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Message"));
        clearEntry();
        return;
    }
    orvan::patients::bindGrid(*grdInput, rs, 0);
    static const int widths[] = {2000, 1500, 800, 3100, 1000, 1200};
    for (int c = 0; c < widthColumns; ++c)
        grdInput->setColWidth(c, widths[c]);
    // The amount as money with the digit grouping: "1,250.00".
    for (int r = grdInput->FixedRows(); r < grdInput->Rows(); ++r)
        grdInput->setTextMatrix(r, 5, Vb::MoneyText(rs.number(r - grdInput->FixedRows(), rs.fieldName(5))));
    grdInput->setColAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    grdInput->viewport()->update();
}

void frmRePrinting::clearEntry() {
    txtRequestEntry[0]->clear();
    if (txtRequestEntry[0]->isVisible())
        txtRequestEntry[0]->setFocus();
    for (int i : {0, 4, 5, 6})
        lblRequestEntry[i]->clear();
    // The listing keeps its rows and columns, emptied.
    for (int r = grdInput->FixedRows(); r < grdInput->Rows(); ++r)
        for (int c = 0; c < grdInput->Cols(); ++c)
            grdInput->setTextMatrix(r, c, QString());
}

void frmRePrinting::rePrint() {
    const int row = grdInput->Row();
    const QString refNum = row >= grdInput->FixedRows() ? grdInput->TextMatrix(row, 1) : QString();
    const QString entryText = txtRequestEntry[0]->text();
    if (refNum.trimmed().isEmpty())
        return;
    const auto& user = modGlobals.gobjCurrentUser;
    const QString employee = user ? user->EmployeeCode() : modGlobals.gstrEmployeeCode;
    const std::optional<QString> slipNo =
        orvan::patients::prepareReprint(userConnection(), refNum, employee, modGlobals.gstrRevenueID);
    if (!slipNo)
        return;
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\ChargeSlipNew.RPT")), QStringLiteral("CLINICAL_AREA"),
                       {modGlobals.gstrCompany, modGlobals.gstrAddress1, user ? user->employeename() : QString(), *slipNo,
                        entryText, modGlobals.gstrRevenueID, QStringLiteral("REPRINT COPY")},
                       QStringLiteral("Vek Charge Slip"));
}
