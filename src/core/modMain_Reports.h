#pragma once
// The report procedures every printing form calls: open a template with its
// values, then show it in the viewer (or print it).  The one report in use is
// modGlobals.gobjReport.
#include <QDate>
#include <QString>
#include <QVariantList>

namespace modMain {

// The full path of a template for the relative name the forms use
// ("\Reports\ChargeSlipNew.rpt"): the reports folder's file of that name.
QString ReportPath(const QString& relative);

// True when the file exists, its name matched whatever the case of its letters.
bool FileExists(const QString& path);

// Opens the template into gobjReport, sets the hospital's name and address,
// logs its tables on to `database` through the program's connection and binds
// the values by position (fewer leave fields empty, extra ones are not used).
// Throws orvan::reports::ReportError when the template cannot be opened or a
// value is refused; gobjReport is then empty.
void OpenReport(const QString& path, const QString& database, const QVariantList& values);
// The same, each table first relocated into `database`.
void OpenReportRelocated(const QString& path, const QString& database, const QVariantList& values);
// Relocates one table of gobjReport (by its index or alias) and logs it on.
void RelocateReportTable(int table, const QString& database);
void RelocateReportTable(const QString& table, const QString& database);

// Shows gobjReport in the report viewer, modally, and returns when the viewer
// closes (which releases the report); with direct print, prints it without
// any dialog and releases it.  Throws ReportError or orvan::db::DbError when
// the report's queries fail (gobjReport is then released).
void ShowReport(bool showGroupTree, const QString& caption, bool directPrint);

// Open and show in one call for commands that want a failure said in a
// message rather than thrown: returns false after the message.
bool RunReport(const QString& path, const QString& database, const QVariantList& values, const QString& caption,
               bool showGroupTree = false, bool relocated = false);
// Today by the server's clock (the workstation's when not connected): the
// date dialogs start on it and the census reports report on it.
QDate ServerToday();

// The message RunReport shows for a failure.
QString ReportFailureText(const QString& path, const QString& reason);

} // namespace modMain
