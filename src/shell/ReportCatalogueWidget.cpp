/*
 * Turns a report menu command into a finished report by way of a fixed table of catalogue rows.
 * runReportCommand looks up the row for the control and the current site with catalogueRow, and
 * runRow then works through the steps in order: access right, date entry, choice and test of the
 * report file, parameter values, optional census, opening, export offer and display. The date
 * dialogs hand their results back only through modGlobals, with "CANCEL" in gstrDateFrom meaning
 * the user gave up, so reportValues has to run after the date step. The table is built once and
 * shared. Report and database errors are caught and shown as critical messages, so none reaches
 * the menu's caller.
 */
#include "shell/ReportCatalogue.h"
#include "core/clsCheckAccess.h"
#include "core/frmDailyReport.h"
#include "core/frmDateEntry.h"
#include "core/modGlobals.h"
#include "core/modMain_Reports.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/reports/CallLog.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ValueFormat.h"
#include "platform/suite/Halvex_User.h"
#include "platform/widgets/UiService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVersionNumber>

namespace shell {

using namespace orvan;

namespace {

using V = ReportValue;
// Shorthand value specs for the table below; each kind names the global or server value that
// reportValues puts in that position.
constexpr ValueSpec F{V::From}, T{V::To}, C{V::Company}, A{V::Address}, S{V::Site}, U{V::User};
// A fixed text passed to the report as it stands, in the position where it appears in a row's
// value list.
constexpr ValueSpec ZQ{V::Literal, "ZQ"};

// Site lists that the rows' Shown rule tests against gstrClientName; rows 30 and 31 join two of
// them with +.
const QStringList kRel{QStringLiteral("RELVON"), QStringLiteral("RELKAS")};
const QStringList kJeb{QStringLiteral("JEB")};
const QStringList kPyrt{QStringLiteral("PYRT")};
const QStringList kYar{QStringLiteral("YAR")};

// One row per report command.  Rows that share a control are the same menu
// item at different sites.
QVector<CatalogueRow> buildCatalogue() {
    using D = DateStep;
    using E = ExportStep;
    using Sh = Shown;
    // Every row passes this except the two census rows, whose command first runs a stored
    // procedure.
    const CensusStep none = CensusStep::None;
    // Rows are searched in this order and the first one that matches wins. A row with a site must
    // therefore come before the row of the same control that stands for every other site. For
    // mnuMonthRepMonth at site "JEB", row 7 is chosen; at "YAR", row 7 fails and row 8 (siteMatch
    // false) is chosen. Only row 37 names a second, per-exam file, and only row 27 asks for the
    // file test.
    return {
        {1, "mnuABGMonth", "", true, Sh::Only, kRel, "", D::Dialog, false, "\\Reports\\OrvanMonthly.rpt", nullptr,
         {F, T}, "ABG Daily Report", false, E::None, false, none},
        {2, "mnuABGDaily", "", true, Sh::Only, kRel, "", D::Dialog, false, "\\Reports\\ABGMonthlyReport.rpt", nullptr,
         {F, T, C, A, U}, "ABG Monthly Report", false, E::None, false, none},
        {3, "mnuProcedureStat", "", true, Sh::Only, kRel, "", D::Dialog, false, "\\Reports\\StatisticalReport.rpt", nullptr,
         {F, T, C, A, U}, "Statistical Report", false, E::None, false, none},
        {4, "mnuMedsSuppliesDaily", "", true, Sh::Only, kRel, "", D::Dialog, false, "\\Reports\\OrvanMonthlyINV.rpt", nullptr,
         {F, T, C, A}, "Daily Report", false, E::None, false, none},
        {5, "mnuMedsSuppliesStat", "", true, Sh::Only, kRel, "", D::Dialog, false,
         "\\Reports\\StatisticalReportMedsSupplies.rpt", nullptr, {F, T, C, A, U}, "Statistical Report", false, E::None, false, none},
        {6, "mnuDoctorContribution", "", true, Sh::Nowhere, {}, "", D::Dialog, false, "\\Reports\\DoctorsContribution.rpt",
         nullptr, {C, A, {V::Literal, "Brenmark Department"}, F, T}, "Doctor Contribution Report", false, E::None, false, none},
        {7, "mnuMonthRepMonth", "JEB", true, Sh::AllBut, kRel, "16", D::Dialog, false, "\\Reports\\OrvanMonthly.RPT", nullptr,
         {F, T, C}, "Monthly Report", false, E::Always, false, none},
        {8, "mnuMonthRepMonth", "JEB", false, Sh::AllBut, kRel, "16", D::Dialog, true, "\\Reports\\OrvanMonthly.rpt", nullptr,
         {F, T, ZQ, A, C, S}, "Monthly REPORT", false, E::None, false, none},
        {9, "mnuMonthDiagnostic", "", true, Sh::Nowhere, {}, "16", D::Dialog, true, "\\Reports\\ReportStatistical.rpt", nullptr,
         {F, T, ZQ, A, C}, "INCOME REPORT", false, E::None, false, none},
        {10, "menuIncomeReportDetailed", "JEB", true, Sh::AllBut, kRel, "16", D::Dialog, false,
         "\\Reports\\IncomeReport_Detailed.RPT", nullptr, {F, T, ZQ, C, A}, "Monthly Report", true, E::Always, false, none},
        {11, "menuIncomeReportDetailed", "JEB", false, Sh::AllBut, kRel, "16", D::Dialog, true, "\\Reports\\ReportIncome.rpt",
         nullptr, {F, T, ZQ, A, C}, "INCOME REPORT", false, E::None, false, none},
        {12, "menuIncomeReportSummary", "", true, Sh::AllBut, kRel, "16", D::Dialog, false, "\\Reports\\IncomeReport_Summary.RPT",
         nullptr, {F, T, ZQ, C, A}, "Monthly Report", true, E::Always, false, none},
        {13, "mnuCommission", "", true, Sh::Nowhere, {}, "16", D::Dialog, true, "\\Reports\\CommissionReport.rpt", nullptr,
         {F, T, A, C}, "COMMISSION REPORT", false, E::None, false, none},
        {14, "mnuPharmaRequest", "", true, Sh::Nowhere, {}, "16", D::Dialog, false, "\\Reports\\rptStatusReport.rpt", nullptr,
         {F, T, C}, "Pharmacy Request Report", false, E::None, false, none},
        {15, "mnuABGReport", "", true, Sh::AllBut, kJeb, "", D::Dialog, false, "\\Reports\\OrvanResultABGMonthly.rpt", nullptr,
         {F, T, C, A}, "Monthly Report", false, E::None, false, none},
        {16, "mnuABGExam", "", true, Sh::Only, kJeb, "16", D::Dialog, false, "\\Reports\\CensusReport_Exams.RPT", nullptr,
         {F, T, C, A, U}, "Monthly Report", false, E::Always, false, none},
        {17, "mnuProcedureCensus", "", true, Sh::Only, kJeb, "16", D::Dialog, false, "\\Reports\\CensusReport_Procedures.RPT",
         nullptr, {F, T, C, A, U}, "Monthly Report", false, E::Always, false, none},
        {18, "mnuSuppliesCensus", "", true, Sh::Only, kJeb, "16", D::Dialog, false, "\\Reports\\CensusReport_Supplies.RPT",
         nullptr, {F, T, C, A, U}, "Monthly Report", false, E::Always, false, none},
        {19, "mnuPromissory", "", true, Sh::Nowhere, {}, "16", D::Dialog, false, "\\Reports\\PromissoryNote.RPT", nullptr,
         {F, T, C}, "Monthly Report", false, E::Always, false, none},
        {20, "mnuInSummary", "", true, Sh::Only, kPyrt, "", D::Dialog, false, "\\Reports\\OrvanMonthlyReport_InPatient.rpt",
         nullptr, {F, T, C, A}, "In Patient Summary Report", false, E::None, false, none},
        {21, "mnuOutSummary", "", true, Sh::Only, kPyrt, "", D::Dialog, false, "\\Reports\\OrvanMonthlyReport_OutPatient.rpt",
         nullptr, {F, T, C, A}, "Out Patient Summary Report", false, E::None, false, none},
        {22, "mnuCashSummary", "", true, Sh::Only, kPyrt, "", D::Dialog, false, "\\Reports\\OrvanMonthlyReport_Cash.rpt",
         nullptr, {F, T, C, A}, "Cash Patient Summary Report", false, E::None, false, none},
        {23, "mnuPrepaid", "", true, Sh::Only, kPyrt, "", D::Dialog, false, "\\Reports\\OrvanMonthlyReport_Prepaid.rpt",
         nullptr, {F, T, C, A}, "Prepaid Summary Report", false, E::None, false, none},
        {24, "menuRental", "", true, Sh::Only, kPyrt, "", D::Dialog, false, "\\Reports\\RentalReport.rpt", nullptr,
         {C, A, F, T, U}, "Rental Report", false, E::None, false, none},
        {25, "mnuMonthlyReportSupplies", "", true, Sh::AllBut, kJeb, "", D::Dialog, false, "\\Reports\\OrvanMonthlyINV.rpt",
         nullptr, {F, T, C, A}, "Monthly Report Supplies", false, E::None, false, none},
        {26, "mnuStation", "", true, Sh::Everywhere, {}, "", D::Dialog, true, "\\Reports\\DailyRequestByStations.rpt", nullptr,
         {F, T, ZQ, C, A}, "Daily Requests from Stations Report", false, E::None, false, none},
        {27, "mnuStockCard", "", true, Sh::Everywhere, {}, "", D::None, false, "\\Reports\\StockCardReportSummary.rpt", nullptr,
         {C, A}, "Stocks On Hand Report", false, E::None, true, none},
        {28, "mnuProcedureStatistical", "", true, Sh::Only, kRel, "", D::Dialog, false, "\\Reports\\StatisticalReport.rpt",
         nullptr, {F, T, C, A, U}, "Statistical Report", false, E::None, false, none},
        {29, "mnuMedsStat", "", true, Sh::Only, kRel, "", D::Dialog, false, "\\Reports\\StatisticalReportMedsSupplies.rpt",
         nullptr, {F, T, C, A, U}, "Statistical Report", false, E::None, false, none},
        {30, "mnuInPatient", "", true, Sh::Only, kJeb + kRel, "", D::Dialog, false, "\\Reports\\IncomeReport_Newer.rpt", nullptr,
         {F, T, ZQ, C, A}, "In-Patient Income Report", false, E::None, false, none},
        {31, "mnuOutPatient", "", true, Sh::Only, kJeb + kRel, "", D::Dialog, false, "\\Reports\\IncomeReport_OPDNewer.rpt",
         nullptr, {F, T, ZQ, C, A}, "Out-Patient Income Report", false, E::None, false, none},
        {32, "mnuCharge", "YAR", true, Sh::Everywhere, {}, "", D::Dialog, false, "\\Reports\\OrvanDailyIncomeReport.RPT", nullptr,
         {{V::Literal, "A"}, F, T, U}, "Daily Income Report (CHARGE PATIENTS)", false, E::None, false, none},
        {33, "mnuCharge", "YAR", false, Sh::Everywhere, {}, "", D::LastDialogNotCancelled, false,
         "\\Reports\\OrvanDailyIncomeReport.RPT", nullptr, {{V::Literal, "A"}}, "Daily Income Report (CHARGE PATIENTS)", false,
         E::None, false, none},
        {34, "mnuCash", "YAR", true, Sh::Everywhere, {}, "", D::Dialog, false, "\\Reports\\OrvanDailyIncomeReport.RPT", nullptr,
         {{V::Literal, "B"}, F, T, U}, "Daily Income Report (CASH PATIENTS)", false, E::None, false, none},
        {35, "mnuCash", "YAR", false, Sh::Everywhere, {}, "", D::LastDialogNotCancelled, false,
         "\\Reports\\OrvanDailyIncomeReport.RPT", nullptr, {{V::Literal, "B"}}, "Daily Income Report (CASH PATIENTS)", false,
         E::None, false, none},
        {36, "mnuAll", "", true, Sh::Only, kYar, "", D::Dialog, false, "\\Reports\\OrvanDailyIncomeReport.RPT", nullptr,
         {{V::Literal, "C"}, F, T, U}, "Daily Income Report (ALL PATIENTS)", false, E::None, false, none},
        {37, "cmdAuditReport", "", true, Sh::AllBut, kRel, "14", D::Options, false, "\\Reports\\OrvanMonthlyReport.RPT",
         "\\Reports\\OrvanMonthlyReport_PerExam.RPT", {{V::FromMDY}, {V::ToMDY}, {V::GroupOption}, {V::ExamOrCompany}, A},
         "Transaction Report", false, E::AtJEB, false, none},
        {38, "cmdStatisticalReport", "", true, Sh::AllBut, kRel, "15", D::Dialog, false, "\\Reports\\OrvanStatisticalReport.RPT",
         nullptr, {F, T, C}, "Statistical Report", false, E::None, false, none},
        {39, "cmdCensusByStation", "", true, Sh::Everywhere, {}, "11", D::None, false, "\\Reports\\CensusByStation.RPT", nullptr,
         {{V::Today}}, "Census by Station", false, E::None, false, CensusStep::ByStation},
        {40, "cmdAllPatientCensus", "", true, Sh::Everywhere, {}, "12", D::None, false, "\\Reports\\GrandCensus.RPT", nullptr,
         {{V::Today}}, "All Patients Census", false, E::None, false, CensusStep::AllPatients},
    };
}

// Prefers the logged-in user object and falls back to the global code when no user object is set.
QString employeeCode() {
    if (modGlobals.gobjCurrentUser) return modGlobals.gobjCurrentUser->EmployeeCode();
    return modGlobals.gstrEmployeeCode;
}

// Gives an empty name when no user is logged in, so a User value is then an empty string.
QString userName() { return modGlobals.gobjCurrentUser ? modGlobals.gobjCurrentUser->employeename() : QString(); }

// A date text of a dialog read back as a date and written "MM/dd/yyyy";
// a text that is no date goes on as it is.
QString mdy(const QString& text) {
    // A text that parses as a date is rewritten as month, day and year with two, two and four
    // digits; a text that does not parse is returned unchanged rather than dropped.
    const auto dt = reports::toDateTimeValue(text);
    return dt ? dt->date().toString(QStringLiteral("MM/dd/yyyy")) : text;
}

} // namespace

// Builds one value per spec, in the row's order, reading the globals at the moment of the call. It
// must therefore run after the date dialog has written gstrDateFrom and gstrDateTo. An empty spec
// list gives an empty list.
QVariantList reportValues(const CatalogueRow& row) {
    QVariantList out;
    // Read once for the whole row; only the exact text "OK" selects the per-exam value.
    const bool perExam = modGlobals.gstrReportPerExam == QLatin1String("OK");
    for (const ValueSpec& v : row.values) {
        switch (v.kind) {
        case V::From: out << modGlobals.gstrDateFrom; break;
        case V::To: out << modGlobals.gstrDateTo; break;
        case V::FromMDY: out << mdy(modGlobals.gstrDateFrom); break;
        case V::ToMDY: out << mdy(modGlobals.gstrDateTo); break;
        case V::Company: out << modGlobals.gstrCompany; break;
        case V::Address: out << modGlobals.gstrAddress1; break;
        case V::Site: out << modGlobals.gstrClientName; break;
        case V::User: out << userName(); break;
        // The date comes from the server, not from the workstation's clock.
        case V::Today: out << modMain::ServerToday().toString(QStringLiteral("MM/dd/yyyy")); break;
        case V::GroupOption: out << modGlobals.gstrReportOption; break;
        // The per-exam setting swaps the company for the chosen exam code in this one position.
        case V::ExamOrCompany: out << (perExam ? modGlobals.gstrReportExamCode : modGlobals.gstrCompany); break;
        // The literal is stored as UTF-8 bytes in the table and turned into a QString here.
        case V::Literal: out << QString::fromUtf8(v.literal); break;
        }
    }
    return out;
}

namespace {

// One critical-message form used for every failure that the report steps show.
void sayFailure(const QString& text) { ui::msg(text, ui::Buttons::Ok, ui::Icon::Critical, ui::appTitle()); }

// Runs the census procedure that the row names inside a transaction and reports success. A false
// result makes runRow stop before the report is opened.
bool runCensus(CensusStep step) {
    const QString proc = step == CensusStep::ByStation ? QStringLiteral("PATIENT_DATA.sp_adm_censusbystation")
                                                       : QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient");
    try {
        // The missing connection is thrown as a DbError so that it reaches the same message as a
        // failing call.
        if (!modGlobals.gcnClinical) throw db::DbError(QStringLiteral("The program is not connected."));
        db::Transaction tx(*modGlobals.gcnClinical);
        // Passes the server's date and an empty text as the procedure's two arguments.
        modGlobals.gcnClinical->callProcedure(proc, {modMain::ServerToday(), QString()});
        // The commit happens only after the call has returned without throwing.
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        sayFailure(QStringLiteral("The census could not be prepared.\n") + e.message());
        return false;
    }
}

// Works out the target name before asking, so the timestamp in it is the moment the offer was
// made. It exports the report currently held in gobjReport, which runRow has just opened. Folder,
// export and log failures are gathered into one text, so the user sees exactly one closing
// message.
void offerExport(const QString& path) {
    const QString target = exportTarget(path, QDateTime::currentDateTime());
    if (ui::msg(QStringLiteral("Do you wish to export the report?"), ui::Buttons::YesNo, ui::Icon::Question,
                QStringLiteral("Export Report to Disk")) != ui::Answer::Yes)
        return;
    QString failure;
    try {
        // mkpath also succeeds when the folder already exists, so only a folder that cannot be
        // created stops the export.
        if (!QDir().mkpath(QFileInfo(target).path()))
            throw reports::ReportError(QStringLiteral("The folder %1 cannot be made.").arg(QFileInfo(target).path()));
        reports::exportXlsx(*modGlobals.gobjReport, target);
        // The export is logged only after exportXlsx has returned, so a failed export is never
        // recorded.
        reports::CallLog::recordExport({modGlobals.gobjReport->filePath(), target, QStringLiteral("xlsx")});
    } catch (const reports::ReportError& e) {
        failure = e.message();
    } catch (const db::DbError& e) {
        failure = e.message();
    }
    if (failure.isEmpty())
        ui::msg(QStringLiteral("Report was successfully exported to ") + target, ui::Buttons::Ok, ui::Icon::Information,
                QStringLiteral("Information"));
    else
        sayFailure(QStringLiteral("The report could not be exported to %1.\n%2").arg(target, failure));
}

// Runs one catalogue row. Each step can end the command with a message, and a later step never
// runs after an earlier one has stopped.
void runRow(const CatalogueRow& row) {
    // 1. the right
    if (*row.right) {
        clsCheckAccess access;
        if (!access.WithRights(employeeCode(), QString::fromLatin1(row.right))) {
            ui::msg(QStringLiteral("Access denied"), ui::Buttons::Ok, ui::Icon::Critical, ui::appTitle());
            return;
        }
    }
    // 2. the dates
    switch (row.dates) {
    case DateStep::Dialog: {
        frmDateEntry dlg;
        dlg.showModal();
        // The dialog reports a cancel only through this sentinel in the global From date.
        if (modGlobals.gstrDateFrom == QLatin1String("CANCEL")) return;
        break;
    }
    case DateStep::Options: {
        frmDailyReport dlg;
        dlg.showModal();
        if (modGlobals.gstrDateFrom == QLatin1String("CANCEL")) return;
        break;
    }
    // Used by the second mnuCharge and mnuCash rows: no dialog is shown, and the dates left by the
    // last dialog are reused unless that dialog was cancelled.
    case DateStep::LastDialogNotCancelled:
        if (modGlobals.gstrDateFrom == QLatin1String("CANCEL")) return;
        break;
    case DateStep::None:
        break;
    }
    // True only for a row with an Options date step and a second file, and only after the options
    // dialog has set "OK". In this table that is row 37 alone.
    const bool perExam = row.dates == DateStep::Options && row.perExamFile &&
                         modGlobals.gstrReportPerExam == QLatin1String("OK");
    const QString path = modMain::ReportPath(QString::fromLatin1(perExam ? row.perExamFile : row.file));
    // 3. the file test
    if (row.fileTest && !modMain::FileExists(path)) {
        ui::msg(missingFileText(path), ui::Buttons::Ok, ui::Icon::Critical, missingFileCaption());
        return;
    }
    // 4. the values, read now (the user's name too)
    const QVariantList values = reportValues(row);
    if (row.census != CensusStep::None && !runCensus(row.census)) return;
    // 5. open
    try {
        // Relocated rows go through the other open call; both use the same connection name and
        // values.
        if (row.relocated) modMain::OpenReportRelocated(path, QStringLiteral("CLINICAL_AREA"), values);
        else modMain::OpenReport(path, QStringLiteral("CLINICAL_AREA"), values);
    } catch (const reports::ReportError& e) {
        sayFailure(modMain::ReportFailureText(path, e.message()));
        return;
    }
    // 6. the export offer
    const bool offer = row.exportStep == ExportStep::Always ||
                       (row.exportStep == ExportStep::AtJEB && modGlobals.gstrClientName == QLatin1String("JEB"));
    // The export is offered before the report is shown and is named after the report file, not
    // after the caption.
    if (offer) offerExport(path);
    // 7. show
    try {
        // The row's groupTree flag and caption go to the viewer; errors from either layer end with
        // the same message.
        modMain::ShowReport(row.groupTree, QString::fromUtf8(row.caption), false);
    } catch (const reports::ReportError& e) {
        sayFailure(modMain::ReportFailureText(path, e.message()));
    } catch (const db::DbError& e) {
        sayFailure(modMain::ReportFailureText(path, e.message()));
    }
}

} // namespace

// Built on first use and shared afterwards; C++ makes initialising the local static happen once
// even across threads.
const QVector<CatalogueRow>& reportCatalogue() {
    static const QVector<CatalogueRow> rows = buildCatalogue();
    return rows;
}

// Matches the control without regard to case, but the site with case. A row with no site matches
// any site. Otherwise a row matches when the site comparison equals siteMatch: siteMatch true
// means "only this site" and false means "any site but this one".
const CatalogueRow* catalogueRow(const QString& control, const QString& site) {
    for (const CatalogueRow& r : reportCatalogue()) {
        if (control.compare(QLatin1String(r.control), Qt::CaseInsensitive) != 0) continue;
        if (!*r.site) return &r;
        if ((site == QLatin1String(r.site)) == r.siteMatch) return &r;
    }
    // No row for the control means runReportCommand does nothing, with no message.
    return nullptr;
}

// Decides whether a row's menu item is shown at a site. For example, row 7 (AllBut, RELVON and
// RELKAS) is shown at JEB and hidden at RELVON.
bool isShownAt(const CatalogueRow& row, const QString& site) {
    switch (row.shown) {
    case Shown::Everywhere: return true;
    case Shown::Only: return row.shownSites.contains(site);
    case Shown::AllBut: return !row.shownSites.contains(site);
    case Shown::Nowhere: return false;
    }
    // Reached only for a value outside the four enum cases.
    return false;
}

QString missingFileText(const QString& path) {
    return QStringLiteral("The file ") + path + QStringLiteral(" does not exists. Please inform Technical Support.");
}

QString missingFileCaption() {
    // An unreadable application version falls back to 1.0. A version of 2.5.1 gives the caption
    // "<title> 2.5", because the micro part is left out.
    QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    if (v.isNull()) v = QVersionNumber(1, 0);
    return QStringLiteral("%1 %2.%3").arg(ui::appTitle()).arg(v.majorVersion()).arg(v.minorVersion());
}

QString exportTarget(const QString& reportPath, const QDateTime& at) {
    // Falls back to a Documents folder under the home folder when the platform reports no
    // documents location.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/Documents");
    QString p = reportPath;
    // Catalogue paths use backslashes, and QFileInfo splits only on '/' here, so they are
    // converted first. "\Reports\OrvanMonthly.rpt" then gives the base "OrvanMonthly" and a file
    // named "OrvanMonthly.<yyyy.MM.dd.HH.mm.ss>.xlsx".
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base = QFileInfo(p).completeBaseName();
    return QDir(folder).filePath(base + QLatin1Char('.') + at.toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss")) +
                                 QStringLiteral(".xlsx"));
}

void runReportCommand(const QString& menuControl) {
    // The site that picks among rows of the same control is the current client name.
    const CatalogueRow* row = catalogueRow(menuControl, modGlobals.gstrClientName);
    if (row) runRow(*row);
}

} // namespace shell
