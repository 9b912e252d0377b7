/*
 * Shows, for one admission, the medicines or supplies posted to it, with the patient's details and
 * the posted, returned and adjusted totals, and prints a credit memo slip again for a return row.
 * formLoad builds the empty grid and, when IdNum is set, runs Find through readForOpening. Find
 * loads the patient and the posted rows into m_rows, which the grid reads as its row model, and
 * ComputeTotals fills the total labels from those rows. isCSRMode chooses supplies or medicines
 * for the captions and the query. The event filter keeps the cell highlight and a tool tip for
 * each row.
 */
#include "supplies/frmListPosted.h"
#include "ui_frmListPosted.h"

#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "supplies/CreditMemoReprint.h"
#include "platform/database/DbError.h"
#include "platform/suite/Halvex_User.h"
#include "platform/suite/Pelvar.h"
#include "platform/suite/Tavorn.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <cmath>

using orvan::supplies::PostedItems;
using orvan::ui::Buttons;
using orvan::ui::Icon;

frmListPosted::frmListPosted(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmListPosted>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    lblAdmission = m_ui->lblAdmission;
    lblHospital = m_ui->lblHospital;
    lblName = m_ui->lblName;
    lblDoctor = m_ui->lblDoctor;
    lblRoom = m_ui->lblRoom;
    lblStation = m_ui->lblStation;
    lblAge = m_ui->lblAge;
    lblSex = m_ui->lblSex;
    txtFind = m_ui->txtFind;
    cmdFind = m_ui->cmdFind;
    fraList = m_ui->fraList;
    flexMSHList = m_ui->flexMSHList;
    lblTotalPosted = m_ui->lblTotalPosted;
    lblTotalReturn = m_ui->lblTotalReturn;
    lblAdjusted = m_ui->lblAdjusted;
    lblTotal = m_ui->lblTotal;
    lblDiscount = m_ui->lblDiscount;
    cmdPrint = m_ui->cmdPrint;
    cdmPrintPosted = m_ui->cdmPrintPosted;
    cmdDrugProfile = m_ui->cmdDrugProfile;
    cmdClose = m_ui->cmdClose;

    // The grid draws from m_rows, so the code below changes rows only through m_rows; column 0 is
    // the fixed column.
    flexMSHList->setRowModel(&m_rows);
    flexMSHList->setFixedCols(1);
    flexMSHList->setMouseTracking(true);
    // Mouse moves arrive on the viewport and focus arrives on the grid itself, so both are
    // filtered.
    flexMSHList->viewport()->installEventFilter(this);
    flexMSHList->installEventFilter(this);
    setEscapeKey(EscapeKey::Anywhere);
    setCloseButton(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cdmPrintPosted, &QPushButton::clicked, this, [this] { cdmPrintPosted_Click(); });
    connect(cmdDrugProfile, &QPushButton::clicked, this, [this] { cmdDrugProfile_Click(); });
    connect(flexMSHList, &orvan::ui::FlexGrid::cellClicked, this, [this] { flexMSHList_Click(); });
    // Entering a cell lights it and leaving it restores it, so only the current cell stands out.
    connect(flexMSHList, &orvan::ui::FlexGrid::EnterCell, this, [this](int r, int c) { highlight(r, c, true); });
    connect(flexMSHList, &orvan::ui::FlexGrid::LeaveCell, this, [this](int r, int c) { highlight(r, c, false); });
    setOpensWhole();
}

frmListPosted::~frmListPosted() = default;

void frmListPosted::formLoad() {
    // The grid is built before any read, so an empty IdNum still opens with headings and one blank
    // row.
    SetupGrid();
    if (!IdNum.isEmpty()) {
        txtFind->setText(IdNum.trimmed());
        // Find runs as the form opens, and any exception it throws goes to the numbered failure
        // message.
        readForOpening([this] { Find(); }, [](const std::exception& e) { orvan::ui::showNumberedFailure(e); });
    }
}

void frmListPosted::SetupGrid() {
    const QString caption = isCSRMode ? QStringLiteral("List of Posted Supplies") : QStringLiteral("List of Posted Medicines");
    setWindowTitle(caption);
    fraList->setTitle(caption);
    // One blank PostedRow keeps a row 1 under the headings, so highlight and setCurrentCell(1, 0)
    // have a row to act on.
    m_rows.setFields(PostedItems::fields(PostedItems::emptyHeadings(isCSRMode)));
    m_rows.setRows({orvan::supplies::PostedRow()});
    // For a grid 1100 wide, w = round(1100 * 15 / 11) = 1500 and wide = 3 * 1500 - 100 = 4400,
    // giving column 0 a width of 1700 and column 2 a width of 4400. The last two columns get 0;
    // column 13's text is shown by the tool tip in eventFilter.
    const int w = int(std::lround(flexMSHList->width() * 15 / 11.0));
    const int wide = 3 * w - 100;
    const int widths[14] = {w + 200, w + 100, wide, wide, w, w + 100, w, w, w, wide, wide, w, 0, 0};
    for (int c = 0; c < 14; ++c)
        flexMSHList->setColWidth(c, widths[c]);
}

void frmListPosted::Find() {
    // An empty search text does nothing and shows no message.
    const QString number = txtFind->text().trimmed();
    if (number.isEmpty())
        return;
    Pelvar::Patient* patient = modGlobals.gobjPatientInfo.get();
    Tavorn::clsDrug* drug = modGlobals.gobjDrug.get();
    // Missing global components are thrown, not shown; the caller reports them.
    if (!patient || !drug)
        throw orvan::db::DbError(QStringLiteral("The patient and drug components are not connected."));
    // An unknown number leaves the labels and grid of the previous patient in place.
    if (!patient->LoadInfo(number)) {
        orvan::ui::msg(QStringLiteral("Patient number not found."), Buttons::Ok, Icon::Information,
                       QStringLiteral("Notification"));
        return;
    }
    // The labels, the search text and the grid are reset only once the patient has been found.
    for (orvan::ui::ValueBox* l : {lblAdmission, lblHospital, lblName, lblDoctor, lblRoom, lblStation, lblAge, lblSex})
        l->clear();
    txtFind->clear();
    SetupGrid();
    {
        // Redraw stays off while the labels and rows change, and the scope guard turns it back on
        // even if the drug query throws.
        flexMSHList->setRedraw(false);
        const auto redraw = qScopeGuard([this] { flexMSHList->setRedraw(true); });
        const QString space = QStringLiteral(" ");
        // Every shown value gets one leading space. The search text now holds the admission
        // number, which cmdPrint_Click trims and passes on.
        txtFind->setText(space + patient->AdmissionNumber);
        lblAdmission->setText(space + patient->AdmissionNumber);
        lblHospital->setText(space + patient->HospitalNumber);
        lblName->setText(space + patient->PatientName);
        lblDoctor->setText(space + patient->Doctor);
        lblRoom->setText(space + patient->RoomNumber + QStringLiteral(" - ") + patient->Room);
        lblStation->setText(space + patient->StationID + QStringLiteral(" - ") + patient->Station);
        lblAge->setText(space + patient->Age);
        lblSex->setText(space + patient->Sex.left(1));
        const orvan::db::Recordset rs = isCSRMode ? drug->ListPostedCSR(number, 2) : drug->ListPostedDrugs(number, 2);
        // With no records, the single blank row from SetupGrid stays, and ComputeTotals is
        // skipped.
        if (rs.recordCount() > 0) {
            // The headings are the query's field names after an empty first heading, so query
            // field n lands in grid column n + 1, beside the fixed column 0.
            QStringList heads{QString()};
            heads << rs.fieldNames();
            m_rows.setFields(PostedItems::fields(heads));
            m_rows.setRows(PostedItems::rows(rs));
            ComputeTotals();
        }
    }
    // Row 1, column 0 becomes current and is lit, whether it holds a record or the blank row.
    flexMSHList->setCurrentCell(1, 0);
    highlight(1, 0, true);
}

void frmListPosted::ComputeTotals() {
    const auto t = PostedItems::ComputeTotals(m_rows.rows());
    lblTotalPosted->setText(PostedItems::totalText(t.posted));
    lblTotalReturn->setText(PostedItems::totalText(t.returned));
    lblAdjusted->setText(PostedItems::totalText(t.adjusted));
    lblTotal->setText(PostedItems::totalText(t.total()));
}

void frmListPosted::highlight(int row, int col, bool on) {
    // Row 0 is the heading row and a negative column names no cell, so both are left alone, as is
    // an empty model.
    if (row < 1 || col < 0 || m_rows.size() == 0)
        return;
    // A lit cell takes the palette's tool-tip background and an unlit one the window colour; the
    // text colour is the same either way.
    flexMSHList->setCellBackColor(row, col, on ? palette().color(QPalette::ToolTipBase) : palette().color(QPalette::Window));
    flexMSHList->setCellForeColor(row, col, palette().color(QPalette::WindowText));
}

void frmListPosted::flexMSHList_Click() {
    // currentDataRow is negative when no data row is current. Print is enabled only for a row that
    // PostedItems calls a return.
    const int r = flexMSHList->currentDataRow();
    cmdPrint->setEnabled(r >= 0 && PostedItems::isReturnRow(m_rows.row(r)));
}

void frmListPosted::cmdPrint_Click() {
    // The button is disabled during the run and enabled again afterwards, whether the reprint ran,
    // failed or was skipped.
    cmdPrint->setEnabled(false);
    const int r = flexMSHList->currentDataRow();
    if (r >= 0 && PostedItems::isReturnRow(m_rows.row(r))) {
        try {
            // Column 1 of the return row, trimmed, is passed as the credit memo number.
            GetChargeRecords(txtFind->text().trimmed(), m_rows.row(r).text(1).trimmed(), 1);
        } catch (const std::exception& e) {
            orvan::ui::showNumberedFailure(e);
        }
    }
    cmdPrint->setEnabled(true);
}

void frmListPosted::GetChargeRecords(const QString& idNum, const QString& creditMemo, int mode) {
    Pelvar::Patient* patient = modGlobals.gobjPatientInfo.get();
    Tavorn::clsDrug* drug = modGlobals.gobjDrug.get();
    // The clinical connection is required here as well, because CreditMemoReprint reads through
    // it.
    if (!patient || !drug || !modGlobals.gcnClinical)
        throw orvan::db::DbError(QStringLiteral("The patient and drug components are not connected."));
    orvan::supplies::ReprintRequest req;
    req.admission = idNum;
    req.creditMemo = creditMemo;
    req.mode = mode;
    req.csrMode = isCSRMode;
    req.employeeCode = modGlobals.employeeCode();
    req.company = modGlobals.gstrCompany;
    req.address = modGlobals.gstrAddress1;
    // An empty result means there is no slip, and no report is opened.
    const auto slip = orvan::supplies::CreditMemoReprint(*modGlobals.gcnClinical, *drug, *patient).GetChargeRecords(req);
    if (!slip)
        return;
    modMain::OpenReport(modMain::ReportPath(slip->file), QStringLiteral("INVENTORY"), slip->values);
    modMain::ShowReport(false, slip->caption, false);
}

namespace {
// A total box read back as the number it shows: commas removed, empty 0.
QVariant totalValue(const QLabel* box) {
    // A label showing "1,234.50" is parsed as 1234.50; text that does not parse gives a zero
    // Money.
    return orvan::Money::parse(box->text().remove(QLatin1Char(','))).value_or(orvan::Money()).toVariant();
}
} // namespace

void frmListPosted::cdmPrintPosted_Click() {
    // The values go in a fixed order: posted, returned, a zero amount, adjusted, company and
    // address.
    const QVariantList values{totalValue(lblTotalPosted), totalValue(lblTotalReturn), orvan::Money().toVariant(),
                              totalValue(lblAdjusted), modGlobals.gstrCompany, modGlobals.gstrAddress1};
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\PostedByIndividual.rpt")), QStringLiteral("INVENTORY"),
                       values, QStringLiteral("List of Posted Medicines"));
}

void frmListPosted::cmdDrugProfile_Click() {
    // Each label is trimmed to drop the leading space that Find added.
    const QVariantList values{lblName->text().trimmed(), lblDoctor->text().trimmed(), lblAdmission->text().trimmed(),
                              lblRoom->text().trimmed(), lblHospital->text().trimmed(), lblStation->text().trimmed()};
    modMain::RunReport(modMain::ReportPath(QStringLiteral("\\Reports\\DrugProfile.rpt")), QStringLiteral("INVENTORY"), values,
                       QStringLiteral("Drug Profile"));
}

bool frmListPosted::eventFilter(QObject* watched, QEvent* event) {
    // When the focus comes back, the current cell is lit again.
    if (watched == flexMSHList && event->type() == QEvent::FocusIn)
        highlight(flexMSHList->Row(), flexMSHList->Col(), true);
    if (watched == flexMSHList->viewport() && event->type() == QEvent::MouseMove) {
        const auto* m = static_cast<QMouseEvent*>(event);
        // rowAt gives the view row under the pointer, and dataRow turns it into an index into
        // m_rows. A negative index clears the tip.
        const int row = flexMSHList->dataRow(flexMSHList->rowAt(int(m->position().y())));
        flexMSHList->setToolTip(row >= 0 ? m_rows.row(row).text(13) : QString());
    }
    return Form::eventFilter(watched, event);
}
