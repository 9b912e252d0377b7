#include "requests/frmListOfPackage.h"

#include "core/clsGlobal.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "patients/PatientStatements.h"
#include "platform/database/Connection.h"
#include "platform/reports/ReportError.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/UiService.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

namespace ui = orvan::ui;

namespace {
const char* const kCaptions[7] = {"Hosp. # :", "IdNum. # :", "Name :", "Exam :", "Package Name:", "Trans. Date :", "RefNum"};
const char* const kPlaceholders[7] = {"<Hospnum>", "<IdNum>", "<Patient Name>", "<Requested Exam>", "<Package Name>",
                                      "<Transaction Date>", "<ChargeSlip>"};
// The grid column each detail label shows.
const int kDetailColumns[7] = {1, 2, 3, 4, 13, 7, 10};
} // namespace

frmListOfPackage::frmListOfPackage(QWidget* parent) : Form(parent) {
    setObjectName(QStringLiteral("frmListOfPackage"));
    setWindowTitle(QStringLiteral("Package Charges"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint);
    setTwipsSize(12600, 8400);
    setFixedSize(size());

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    place(Toolbar1, 0, 0, 12600, 480);
    const std::pair<const char*, const char*> buttons[] = {{"&Refresh", "REFRESH"}, {"&Print", "PRINT"}, {"&Close", "EXIT"}};
    for (const auto& [text, key] : buttons) {
        QAction* a = Toolbar1->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(key));
        const QString k = QString::fromLatin1(key);
        connect(a, &QAction::triggered, this, [this, k] { Toolbar1_ButtonClick(k); });
    }

    fraList = new QGroupBox(QStringLiteral("Package Charges From Other Departments"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    place(fraList, 120, 600, 12360, 4560);
    grdRequest = new ui::FlexGrid(fraList);
    grdRequest->setObjectName(QStringLiteral("grdRequest"));
    grdRequest->setRows(2);
    grdRequest->setCols(14);
    grdRequest->setFixedRows(1);
    place(grdRequest, 120, 300, 12120, 4140);
    connect(grdRequest, &ui::FlexGrid::cellClicked, this, [this](int row, int) { showDetails(row); });

    fraDetails = new QGroupBox(QStringLiteral("Details"), this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    place(fraDetails, 120, 5280, 12360, 2940);
    for (int i = 0; i < 7; ++i) {
        const int left = i < 4 ? 120 : 6240, top = 300 + (i < 4 ? i : i - 4) * 600;
        auto* caption = new QLabel(QString::fromLatin1(kCaptions[i]), fraDetails);
        place(caption, left, top, 1500, 255);
        lblDetails[i] = new QLabel(fraDetails);
        lblDetails[i]->setObjectName(QStringLiteral("lblDetails_%1").arg(i));
        place(lblDetails[i], left + 1560, top, 4440, 255);
    }
    resetDetails();
}

frmListOfPackage::~frmListOfPackage() = default;

QAction* frmListOfPackage::button(const QString& key) const {
    return Toolbar1->findChild<QAction*>(key);
}

void frmListOfPackage::resetDetails() {
    for (int i = 0; i < 7; ++i)
        lblDetails[i]->setText(QString::fromLatin1(kPlaceholders[i]));
}

QString frmListOfPackage::cell(int row, int col) const {
    return grdRequest->TextMatrix(row, col).trimmed();
}

void frmListOfPackage::showDetails(int row) {
    if (row < grdRequest->FixedRows())
        return;
    for (int i = 0; i < 7; ++i)
        lblDetails[i]->setText(QLatin1Char('<') + cell(row, kDetailColumns[i]) + QLatin1Char('>'));
}

void frmListOfPackage::loadList(bool setWidths) {
    if (!modGlobals.gcnClinical)
        return;
    orvan::db::Recordset rs;
    try {
        rs = modGlobals.gcnClinical->callProcedure(QStringLiteral("CLINICAL_AREA.sp_Get_Package_List"), {QStringLiteral("ZQ")});
    } catch (const orvan::db::DbError& e) {
        ui::msg(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Warning"));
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
    for (int c = 0; c < 14 && c < grdRequest->Cols(); ++c)
        grdRequest->setColWidth(c, widths[c]);
    if (grdRequest->Rows() > grdRequest->FixedRows())
        grdRequest->setCurrentCell(grdRequest->FixedRows(), 1);
}

void frmListOfPackage::formLoad() {
    loadList(true);
}

void frmListOfPackage::Toolbar1_ButtonClick(const QString& key) {
    const QString k = key.toUpper();
    if (k == QLatin1String("REFRESH")) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        loadList(false);
        QApplication::restoreOverrideCursor();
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
    int row = grdRequest->Row();
    if (row < grdRequest->FixedRows())
        row = grdRequest->FixedRows();
    // Nothing listed, nothing to print.
    if (row >= grdRequest->Rows() || cell(row, 12).isEmpty() || !modGlobals.gcnClinical)
        return;
    orvan::db::Connection& c = *modGlobals.gcnClinical;
    const QString employee = modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->EmployeeCode() : modGlobals.gstrEmployeeCode;
    const QString userName = modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename().trimmed() : QString();
    try {
        const QDateTime printedAt = c.serverNow();
        modGlobals.gclsGlobal->SaveAuditTrail_UserLogFile(QStringLiteral("ZQ"), employee,
                                                          QStringLiteral("Print Package for Patient: ") + cell(row, 1) +
                                                              QStringLiteral(" ( ") + cell(row, 10) + QStringLiteral(" ) "));
        QString idNum = grdRequest->TextMatrix(row, 2);
        while (idNum.endsWith(QLatin1Char(' ')))
            idNum.chop(1);
        modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Chargeslip_Package.RPT")), QStringLiteral("CLINICAL_AREA"),
                            {idNum, QStringLiteral("PT"), cell(row, 13), userName, modGlobals.gstrCompany, modGlobals.gstrAddress1});
        modMain::ShowReport(true, QStringLiteral("Print ChargeSlip"), false);
        // The stamp is what tells the main window the package was printed.
        c.execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET RequestPrintedBy = ?, RequestPrintDate = ? WHERE RequestNum = ?"),
                  {employee, printedAt, cell(row, 12)});
    } catch (const orvan::db::DbError& e) {
        ui::msg(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Warning"));
        return;
    } catch (const orvan::reports::ReportError& e) {
        ui::msg(QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Warning"));
        return;
    }
    close();
}
