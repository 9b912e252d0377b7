/*
 * Lists package requests read by a stored procedure into a 14-column grid, shows seven chosen
 * columns of a clicked row in the detail boxes, and prints the package charge slip for the current
 * row. The constructor routes the toolbar actions, by object name, to Toolbar1_ButtonClick, and
 * routes grid clicks to showDetails. formLoad loads the list and sets column widths; Refresh
 * reloads it without touching widths and puts the placeholders back. Printing writes an audit
 * trail line, opens and shows the report, stamps the request in the nurse logbook and closes; a
 * database or report failure stops before the close.
 */
#include "requests/frmListOfPackage.h"

#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "patients/PatientStatements.h"
#include "platform/database/Connection.h"
#include "platform/reports/ReportError.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"
#include "ui_frmListOfPackage.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QToolBar>
#include <algorithm>
#include <iterator>

namespace ui = orvan::ui;

namespace {
// Text of the detail boxes before a row is picked and after a refresh; entry i pairs with
// kDetailColumns[i], so both arrays keep the same order and length.
const char* const kPlaceholders[7] = {"<Hospnum>", "<IdNum>", "<Patient Name>", "<Requested Exam>", "<Package Name>",
                                      "<Transaction Date>", "<ChargeSlip>"};
// The grid column each detail label shows.
const int kDetailColumns[7] = {1, 2, 3, 4, 13, 7, 10};
} // namespace

frmListOfPackage::frmListOfPackage(QWidget* parent) : Form(parent), m_ui(std::make_unique<Ui::frmListOfPackage>()) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint);
    // Runs after setupUi so the fixed size is the one the generated layout produced.
    setFixedSize(size());
    Toolbar1 = m_ui->Toolbar1;
    fraList = m_ui->fraList;
    grdRequest = m_ui->grdRequest;
    fraDetails = m_ui->fraDetails;
    orvan::ui::ValueBox* const details[7] = {m_ui->lblDetails_0, m_ui->lblDetails_1, m_ui->lblDetails_2, m_ui->lblDetails_3,
                                m_ui->lblDetails_4, m_ui->lblDetails_5, m_ui->lblDetails_6};
    std::copy(std::begin(details), std::end(details), lblDetails);
    // Each action's object name is its key, so button(key) finds the same action through
    // findChild, and Toolbar1_ButtonClick receives "REFRESH", "PRINT" or "EXIT"; the name is
    // copied into the lambda.
    for (QAction* a : {m_ui->REFRESH, m_ui->PRINT, m_ui->EXIT}) {
        const QString k = a->objectName();
        connect(a, &QAction::triggered, this, [this, k] { Toolbar1_ButtonClick(k); });
    }
    // One header row plus one blank data row until loadList binds records.
    grdRequest->setRows(2);
    grdRequest->setCols(14);
    grdRequest->setFixedRows(1);
    connect(grdRequest, &ui::FlexGrid::cellClicked, this, [this](int row, int) { showDetails(row); });
    resetDetails();
}

frmListOfPackage::~frmListOfPackage() = default;

QAction* frmListOfPackage::button(const QString& key) const {
    return findChild<QAction*>(key);
}

// Called at construction and after every refresh, because after a reload the previously shown row
// may hold another request.
void frmListOfPackage::resetDetails() {
    for (int i = 0; i < 7; ++i)
        lblDetails[i]->setText(QString::fromLatin1(kPlaceholders[i]));
}

QString frmListOfPackage::cell(int row, int col) const {
    return grdRequest->TextMatrix(row, col).trimmed();
}

void frmListOfPackage::showDetails(int row) {
    // A click on the header row leaves the shown details as they were.
    if (row < grdRequest->FixedRows())
        return;
    // Each box shows its column's trimmed text between angle brackets, matching the placeholder
    // form; the fifth box, for example, shows column 13.
    for (int i = 0; i < 7; ++i)
        lblDetails[i]->setText(QLatin1Char('<') + cell(row, kDetailColumns[i]) + QLatin1Char('>'));
}

// Does nothing without a clinical connection. setWidths is true only on the first load, where an
// empty result leaves the header-plus-blank-row grid as built. On a refresh, an empty result is
// still bound and the grid is cut to the header alone, so earlier requests do not stay listed.
void frmListOfPackage::loadList(bool setWidths) {
    if (!modGlobals.gcnClinical)
        return;
    orvan::db::Recordset rs;
    try {
        rs = modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_Get_Package_List"), {QStringLiteral("ZQ")});
    } catch (const orvan::db::DbError& e) {
        // The grid keeps what it showed before the failed read.
        ui::showFailure(QStringLiteral("The data could not be read: "), e, ui::Icon::Critical, QStringLiteral("Warning"));
        return;
    }
    if (rs.isEmpty() && setWidths)
        return;
    orvan::patients::bindGrid(*grdRequest, rs, 0);
    if (rs.isEmpty())
        grdRequest->setRows(grdRequest->FixedRows());
    if (!setWidths)
        return;
    const int widths[14] = {0, 1500, 1500, 2500, 3000, 0, 0, 3500, 0, 0, 1, 0, 1, 1};
    // The loop stops at the smaller of 14 and the grid's real column count, so a result with fewer
    // columns is never indexed past its end.
    for (int c = 0; c < 14 && c < grdRequest->Cols(); ++c)
        grdRequest->setColWidth(c, widths[c]);
    // The cursor starts on the first data row, so Print works without a click.
    if (grdRequest->Rows() > grdRequest->FixedRows())
        grdRequest->setCurrentCell(grdRequest->FixedRows(), 1);
}

void frmListOfPackage::formLoad() {
    loadList(true);
}

void frmListOfPackage::Toolbar1_ButtonClick(const QString& key) {
    // Keys are matched without regard to case.
    const QString k = key.toUpper();
    if (k == QLatin1String("REFRESH")) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        loadList(false);
        QApplication::restoreOverrideCursor();
        // The details are cleared after the reload because the selected row may now belong to
        // another request.
        resetDetails();
    } else if (k == QLatin1String("PRINT")) {
        printPackage();
    } else if (k == QLatin1String("EXIT")) {
        if (ui::msg(QStringLiteral("Are you sure to close this program?"), ui::Buttons::OkCancel, ui::Icon::Question,
                    QStringLiteral("DER Erudizovodoz Azizaz")) == ui::Answer::Ok)
            close();
    }
}

void frmListOfPackage::printPackage() {
    // A cursor on the header is moved down to the first data row.
    int row = grdRequest->Row();
    if (row < grdRequest->FixedRows())
        row = grdRequest->FixedRows();
    // Nothing listed, nothing to print.
    if (row >= grdRequest->Rows() || cell(row, 12).isEmpty() || !modGlobals.gcnClinical)
        return;
    orvan::db::Connection& c = *modGlobals.gcnClinical;
    const QString employee = modGlobals.employeeCode();
    const QString userName = modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename().trimmed() : QString();
    try {
        // Server time is taken before the trail and the report, so the stamp carries the time
        // printing began.
        const QDateTime printedAt = c.serverNow();
        // The trail names column 1 and column 10, which the placeholders label as the hospital
        // number and the charge slip.
        modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), employee,
                                                          QStringLiteral("Print Package for Patient: ") + cell(row, 1) +
                                                              QStringLiteral(" ( ") + cell(row, 10) + QStringLiteral(" ) "));
        // Only trailing spaces are cut here, unlike cell(), which trims both ends.
        QString idNum = grdRequest->TextMatrix(row, 2);
        while (idNum.endsWith(QLatin1Char(' ')))
            idNum.chop(1);
        // The report parameters are the id number, "PT", the package name from column 13, the
        // current user's name, the company and the first address line.
        modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Chargeslip_Package.RPT")), QStringLiteral("CLINICAL_AREA"),
                            {idNum, QStringLiteral("PT"), cell(row, 13), userName, modGlobals.gstrCompany, modGlobals.gstrAddress1});
        modMain::ShowReport(true, QStringLiteral("Print ChargeSlip"), false);
        // The stamp is what tells the main window the package was printed.
        c.execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RequestPrintedBy = ?, RequestPrintDate = ? WHERE RequestNum = ?"),
                  {employee, printedAt, cell(row, 12)});
    } catch (const orvan::db::DbError& e) {
        ui::showFailure(QStringLiteral("Printing the package charge slip failed: "), e, ui::Icon::Critical,
                        QStringLiteral("Warning"));
        return;
    } catch (const orvan::reports::ReportError& e) {
        // A report failure shows its own text; the request is not stamped and the form stays open.
        ui::msg(QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Warning"));
        return;
    }
    // The form closes only after the report was shown and the stamp was written.
    close();
}
