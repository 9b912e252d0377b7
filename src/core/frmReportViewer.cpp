/*
 * Hosts the report viewer control over the whole window, with Print and More buttons on top and an
 * export panel hidden until More. formLoad hands modGlobals.gobjReport to the viewer and either
 * prints at once or displays it, depending on DirectPrint. formUnload detaches the viewer and
 * releases that shared report. Print hides the panel, prints, reports any error and closes the
 * window. The panel's spreadsheet button goes through exportTo, which asks for a file name, forces
 * the suffix, remembers the folder and logs a finished export.
 */
#include "core/frmReportViewer.h"
#include "core/modGlobals.h"
#include "platform/database/DbError.h"
#include "platform/reports/CallLog.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/UiService.h"
#include "ui_frmReportViewer.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using namespace orvan;

frmReportViewer::frmReportViewer(QWidget* parent) : ui::Form(parent), m_ui(std::make_unique<Ui::frmReportViewer>()) {
    m_ui->setupUi(this);
    CRViewer1 = m_ui->CRViewer1;
    cmdPrint = m_ui->cmdPrint;
    cmdMore = m_ui->cmdMore;
    pctMore = m_ui->pctMore;
    imgExcel = m_ui->imgExcel;
    lblExcel = m_ui->lblExcel;
    imgExcel->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The buttons follow the window's size (see resizeEvent); the export
    // panel is as large as its contents and hidden until More.
    pctMore->adjustSize();
    pctMore->hide();

    connect(cmdPrint, &QPushButton::clicked, this, &frmReportViewer::cmdPrint_Click);
    connect(cmdMore, &QPushButton::clicked, this, &frmReportViewer::cmdMore_Click);
    connect(imgExcel, &QToolButton::clicked, this, &frmReportViewer::imgExcel_Click);
}

frmReportViewer::~frmReportViewer() = default;

void frmReportViewer::formLoad() {
    setWindowState(windowState() | Qt::WindowMaximized);
    // The report shared through modGlobals must already be set before the window loads.
    CRViewer1->setReportSource(modGlobals.gobjReport);
    CRViewer1->setZoom(1);
    CRViewer1->setDisplayGroupTree(ShowGroupTree);
    CRViewer1->setEnableGroupTree(ShowGroupTree);
    if (DirectPrint) CRViewer1->printReport();
    else CRViewer1->viewReport();
}

void frmReportViewer::formUnload() {
    // The viewer is detached before the shared report is reset, so it holds no report once that
    // object is released.
    CRViewer1->setReportSource(nullptr);
    modGlobals.gobjReport.reset();
}

void frmReportViewer::resizeEvent(QResizeEvent* e) {
    ui::Form::resizeEvent(e);
    // The viewer fills the window; the buttons and panel are placed over it.
    CRViewer1->setGeometry(0, 0, width(), height());
    // The buttons sit at the right end of the viewer's tool bar.
    const int bw = 80, bh = 26, top = 2;
    // With a width of 1000: More sits at x=914 and Print at x=828, ending 6 pixels before More.
    // The panel is right-aligned 6 pixels from the edge at y=32.
    cmdMore->setGeometry(width() - bw - 6, top, bw, bh);
    cmdPrint->setGeometry(width() - 2 * bw - 12, top, bw, bh);
    pctMore->move(width() - pctMore->width() - 6, top + bh + 4);
    // Raised after the viewer is placed so they stay drawn above it.
    cmdPrint->raise();
    cmdMore->raise();
    pctMore->raise();
}

void frmReportViewer::cmdPrint_Click() {
    // The export panel would stay drawn over the printing dialogs.
    pctMore->hide();
    try {
        CRViewer1->printReport();
    } catch (const reports::ReportError& e) {
        ui::msg(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    } catch (const db::DbError& e) {
        ui::showFailure(QString(), e);
    }
    // The window closes after printing, whether or not it failed.
    close();
}

void frmReportViewer::cmdMore_Click() {
    pctMore->setVisible(!pctMore->isVisible());
    // Raised when shown so it sits above the viewer and buttons.
    if (pctMore->isVisible()) pctMore->raise();
}

void frmReportViewer::imgExcel_Click() {
    pctMore->hide();
    ExportToExcel();
}

void frmReportViewer::ExportToExcel() {
    exportTo(QStringLiteral("Microsof Excel (*.xlsx)"), QStringLiteral(".xlsx"), true);
}

void frmReportViewer::ExportToRichText() {
    exportTo(QStringLiteral("OpenDocument Text (*.odt)"), QStringLiteral(".odt"), false);
}

void frmReportViewer::exportTo(const QString& filter, const QString& suffix, bool spreadsheet) {
    const auto report = CRViewer1->reportSource();
    // Without a report on the viewer nothing is exported.
    if (!report) return;
    QString start = dlgOpen1FileName;
    // The dialog starts at this window's last chosen name. Otherwise it builds one from the save
    // folder, the report's base name and the suffix: "Monthly.rpt" gives "<folder>/Monthly.xlsx".
    if (start.isEmpty()) start = reports::saveFolder() + QLatin1Char('/') + QFileInfo(report->filePath()).completeBaseName() + suffix;
    QString name = ui::ui().saveFileName(QStringLiteral("Export Report"), start, filter);
    if (name.isEmpty()) return;
    // The suffix test ignores case: "out.XLSX" is kept, "out" becomes "out.xlsx".
    if (!name.endsWith(suffix, Qt::CaseInsensitive)) name += suffix;
    // The name and folder are remembered before the export runs, so they stay even if it fails.
    dlgOpen1FileName = name;
    reports::rememberSaveFolder(name);
    // A failed export ends the click without a message, as it always has.
    try {
        if (spreadsheet) reports::exportXlsx(*report, name);
        else reports::exportOdt(*report, name);
        // The export is logged only after it returned without an exception.
        reports::CallLog::recordExport({report->filePath(), name, spreadsheet ? QStringLiteral("xlsx") : QStringLiteral("odt")});
    } catch (const reports::ReportError&) {
    } catch (const db::DbError&) {
    }
}
