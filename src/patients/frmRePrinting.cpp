/*
 * Lists a patient's charge slips in a grid and prints the chosen one again as a copy. Enter in the
 * header, or Browse, calls LoadChargeSlips. For an in-patient it validates the admission. For an
 * out-patient it runs the sub-registered search and opens the display window, which writes its
 * pick into this form. showListing reads the charge listing into m_lines. rePrint takes the
 * selected line's reference number, has a reprint prepared, and runs the charge slip report with
 * the returned slip number.
 */
#include "frmRePrinting.h"

#include "ChargeSlipReprint.h"
#include "patients/FormGuardWidget.h"
#include "PatientHeaderWidget.h"
#include "PatientStatements.h"
#include "frmDisplayOutPatient.h"
#include "core/Vb.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/suite/Dravik.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "ui_frmRePrinting.h"

#include <QComboBox>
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

} // namespace

frmRePrinting::frmRePrinting(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmRePrinting>()) {
    m_ui->setupUi(this);
    // A fixed dialog without a control box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    cboPatientType = m_ui->cboPatientType;
    // The single entry box is kept as element 0 of a list, and every use indexes [0].
    QLineEdit* entry = m_ui->txtRequestEntry_0;
    txtRequestEntry << entry;
    cmdBrowse = m_ui->cmdBrowse;
    lblRequestEntry = {m_ui->lblRequestEntry_0, m_ui->lblRequestEntry_1, m_ui->lblRequestEntry_2, m_ui->lblRequestEntry_3,
                       m_ui->lblRequestEntry_4, m_ui->lblRequestEntry_5, m_ui->lblRequestEntry_6};
    grdInput = m_ui->grdInput;
    cmdRePrint = m_ui->cmdRePrint;
    cmdCancel = m_ui->cmdCancel;
    // Once chosen, the patient type holds until the form is closed.
    m_ui->patientHeader->setUp(true);
    // The text is copied before guarded runs, so the call sees the box as it was on Enter.
    connect(m_ui->patientHeader, &orvan::patients::PatientHeader::entered, this, [this] {
        const QString text = txtRequestEntry[0]->text();
        orvan::patients::guarded([&] { LoadChargeSlips(text); });
    });
    // Browse passes "0" as the text; only the in-patient path uses it, since the out-patient path
    // reads the entry box.
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { orvan::patients::guarded([this] { LoadChargeSlips(QStringLiteral("0")); }); });
    connect(cmdRePrint, &QPushButton::clicked, this, [this] { orvan::patients::guarded([this] { rePrint(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    setCloseButton(cmdCancel);
    setEscapeKey(EscapeKey::FormItself);
}

frmRePrinting::~frmRePrinting() = default;

void frmRePrinting::formLoad() {
    // The form is placed at the top-left corner each time it loads.
    move(0, 0);
    m_ui->patientHeader->startOver();
}

// False only when the procedure returns no rows, in which case no window opens. Otherwise the
// window is shown modal with this form as its target and returns true whether or not a visit was
// picked.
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
    if (m_ui->patientHeader->inPatient()) {
        if (!loadInPatient(text))
            return;
        // In-patient listing: keyed by the entry box text, with widthColumns 5 giving the amount
        // 1500.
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
    m_ui->patientHeader->showAdmission(search->Admission);
    return true;
}

// widthColumns above 5 gives the amount 1200, else 1500, so 5 gives 1500 and 6 gives 1200. The
// grid is bound to m_lines on the first listing only; later listings replace the fields and rows
// in place.
void frmRePrinting::showListing(const QString& idNum, int widthColumns) {
    const orvan::db::Recordset rs = orvan::patients::chargeSlipListing(userConnection(), idNum);
    // An empty listing shows a message and empties the grid without removing its lines.
    if (rs.isEmpty()) {
        ui::msg(QStringLiteral("No Charges."), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Message"));
        clearEntry();
        return;
    }
    // Columns 0 to 4 take the listing's widths; the amount keeps the grid's
    // own width for an admission and takes 1200 twips for a visit.
    QStringList names;
    for (int f = 0; f < rs.fieldCount(); ++f)
        names << rs.fieldName(f);
    m_lines.setFields(orvan::patients::chargedLineColumns(names, widthColumns > 5 ? 1200 : 1500));
    if (!grdInput->hasRowModel())
        grdInput->setRowModel(&m_lines);
    m_lines.setRows(orvan::patients::chargedLines(rs));
    grdInput->viewport()->update();
}

// The rows are replaced by as many default lines, whose empty reference numbers make rePrint do
// nothing.
void frmRePrinting::clearEntry() {
    m_ui->patientHeader->clearFields();
    if (txtRequestEntry[0]->isVisible())
        txtRequestEntry[0]->setFocus();
    // The listing keeps its rows and columns, emptied.
    if (grdInput->hasRowModel())
        m_lines.setRows(std::vector<orvan::patients::ChargedLine>(size_t(m_lines.size())));
}

// The grid's current row is mapped to a data line and checked against m_lines. A blank reference
// number ends silently, and so does prepareReprint returning no slip number. The report parameters
// are company, address, the employee's name (empty without a user), slip number, the entry box
// text, revenue id and the copy mark, in that order.
void frmRePrinting::rePrint() {
    const int row = grdInput->Row();
    const int line = grdInput->dataRow(row);
    const QString refNum = grdInput->hasRowModel() && line >= 0 && line < m_lines.size() ? m_lines.row(line).refNum : QString();
    const QString entryText = txtRequestEntry[0]->text();
    if (refNum.trimmed().isEmpty())
        return;
    const auto& user = modGlobals.gobjCurrentUser;
    const QString employee = modGlobals.employeeCode();
    const std::optional<QString> slipNo =
        orvan::patients::prepareReprint(userConnection(), refNum, employee, modGlobals.gstrRevenueID);
    if (!slipNo)
        return;
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\ChargeSlipNew.RPT")), QStringLiteral("CLINICAL_AREA"),
                       {modGlobals.gstrCompany, modGlobals.gstrAddress1, user ? user->employeename() : QString(), *slipNo,
                        entryText, modGlobals.gstrRevenueID, QStringLiteral("REPRINT COPY")},
                       QStringLiteral("Vek Charge Slip"));
}
