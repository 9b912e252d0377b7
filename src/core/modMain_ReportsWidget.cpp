/*
 * Opens report templates into the shared modGlobals.gobjReport and shows or prints them. openInto
 * records the call, clears any earlier report, opens the template, stamps the hospital and user,
 * logs each table on through gcnClinical and binds the values. The report is stored only after
 * every step succeeds. ShowReport renders before the viewer or printer takes it, and RunReport
 * wraps both, turning ReportError or DbError into a message.
 */
#include "core/modMain_Reports.h"
#include "core/frmReportViewer.h"
#include "core/modGlobals.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/reports/CallLog.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportFiles.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/UiService.h"

#include <QDir>
#include <QFileInfo>

namespace modMain {

using orvan::reports::Report;
using orvan::reports::ReportError;

namespace {

void openInto(const QString& path, const QString& database, const QVariantList& values, bool relocate) {
    orvan::reports::CallLog::recordOpen({path, orvan::reports::findReportFile(path), database, values, relocate});
    // A failed open must not leave an earlier report behind for ShowReport.
    modGlobals.gobjReport.reset();
    std::shared_ptr<Report> report = Report::open(path);
    report->setHospitalName(modGlobals.gstrCompany);
    report->setHospitalAddress(modGlobals.gstrAddress1);
    report->setUserName(modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename() : QString());
    // The tables are read through the program's own connection: no second
    // log-on, no password.
    for (int i = 0; i < report->tables().size(); ++i) {
        // Relocation comes before the log-on of the same table, so the log-on reaches the
        // relocated database.
        if (relocate) report->relocateTable(i, database);
        report->logOnTable(i, modGlobals.gcnClinical, database);
    }
    report->setConnection(modGlobals.gcnClinical);
    report->bindPositional(values);
    // Assigned last, so an exception from any earlier step leaves gobjReport empty.
    modGlobals.gobjReport = report;
}

} // namespace

QString ReportPath(const QString& relative) { return orvan::reports::reportPath(relative); }

bool FileExists(const QString& path) {
    QString p = path;
    // When the exact name is not a file, the folder is scanned and a case-insensitive match
    // counts, e.g. "slip.RPT" is found as "slip.rpt".
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo fi(p);
    if (fi.isFile()) return true;
    const QDir dir = fi.dir();
    if (!dir.exists()) return false;
    for (const QString& e : dir.entryList(QDir::Files))
        if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void OpenReport(const QString& path, const QString& database, const QVariantList& values) {
    openInto(path, database, values, false);
}

void OpenReportRelocated(const QString& path, const QString& database, const QVariantList& values) {
    openInto(path, database, values, true);
}

void RelocateReportTable(int table, const QString& database) {
    if (!modGlobals.gobjReport) return;
    modGlobals.gobjReport->relocateTable(table, database);
    modGlobals.gobjReport->logOnTable(table, modGlobals.gcnClinical, database);
}

void RelocateReportTable(const QString& table, const QString& database) {
    if (!modGlobals.gobjReport) return;
    const auto& tables = modGlobals.gobjReport->tables();
    for (int i = 0; i < tables.size(); ++i)
        if (tables[i].alias.compare(table, Qt::CaseInsensitive) == 0) RelocateReportTable(i, database);
}

void ShowReport(bool showGroupTree, const QString& caption, bool directPrint) {
    std::shared_ptr<Report> report = modGlobals.gobjReport;
    // Logged before the null check, so a show with no open report is still recorded, with an empty
    // path.
    orvan::reports::CallLog::recordShow({report ? report->filePath() : QString(), caption, showGroupTree, directPrint});
    if (!report) throw ReportError(QStringLiteral("No report is open."));
    try {
        // Run the queries here, so a failure reaches the command that asked
        // for the report instead of surfacing inside the viewer's window.
        report->render();
    } catch (...) {
        // A failed render releases the shared report before rethrowing, so no later ShowReport
        // reuses it.
        modGlobals.gobjReport.reset();
        throw;
    }
    if (directPrint) {
        report->enableParameterPrompting = false;
        // The shared pointer is cleared first; the local copy keeps the report alive until
        // printReport returns.
        modGlobals.gobjReport.reset();
        orvan::reports::printReport(*report, false);
        return;
    }
    frmReportViewer viewer;
    viewer.ShowGroupTree = showGroupTree;
    viewer.setWindowTitle(caption);
    viewer.load();
    // Always false here, since the direct-print case has already returned.
    viewer.DirectPrint = directPrint;
    viewer.CRViewer1->setZoom(1);
    viewer.showModal();
}

QDate ServerToday() {
    if (modGlobals.gcnClinical) {
        try {
            return modGlobals.gcnClinical->serverNow().date();
        } catch (const orvan::db::DbError&) {
            // The workstation's clock serves when the server does not answer.
        }
    }
    return QDate::currentDate();
}

QString ReportFailureText(const QString& path, const QString& reason) {
    QString name = path;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the file name reaches the message, e.g. "\Reports\ChargeSlipNew.rpt" gives
    // "ChargeSlipNew.rpt".
    return QStringLiteral("The report %1 could not be shown.\n%2").arg(QFileInfo(name).fileName(), reason);
}

bool RunReport(const QString& path, const QString& database, const QVariantList& values, const QString& caption,
               bool showGroupTree, bool relocated) {
    QString reason;
    try {
        if (relocated) OpenReportRelocated(path, database, values);
        else OpenReport(path, database, values);
        // directPrint is false, so RunReport always goes to the viewer.
        ShowReport(showGroupTree, caption, false);
        return true;
    } catch (const ReportError& e) {
        reason = e.message();
    } catch (const orvan::db::DbError& e) {
        reason = e.message();
    }
    // Only ReportError and DbError lead here; any other exception passes through without this
    // reset or a message.
    modGlobals.gobjReport.reset();
    orvan::ui::msg(ReportFailureText(path, reason), orvan::ui::Buttons::Ok, orvan::ui::Icon::Critical);
    return false;
}

} // namespace modMain
