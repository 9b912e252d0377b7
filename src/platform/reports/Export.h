#pragma once
// The ways out of a report: PDF, spreadsheet (.xlsx), OpenDocument text, and
// the printer.  Each runs the report's queries first when they have not run.
// Failures throw ReportError (or db::DbError from the queries).
#include <QString>

class QPrinter;
class QWidget;

namespace orvan::reports {

class Report;

void exportPdf(Report& report, const QString& path);
// Cells are typed by their columns: numbers and money as numbers (money
// shown with two decimals), dates as dates, the rest as text.
void exportXlsx(Report& report, const QString& path);
void exportOdt(Report& report, const QString& path);

// Paints every page on a printer that is set up already.
void printPages(Report& report, QPrinter& printer);

// The folder a report's save dialog opens in: the folder a report was last
// saved into while it exists, else the documents folder when it exists, else
// the home folder; never the program's working folder.
QString saveFolder();
// Remembers the folder of the file a report was just saved as (an empty
// name forgets it).
void rememberSaveFolder(const QString& filePath);

enum class PrintResult { Printed, SavedAsPdf, Cancelled };
// Prints on the workstation's printer: with the print dialog when asked for,
// else straight to the default printer.  A workstation without any printer
// saves a PDF under a name the user chooses instead.
PrintResult printReport(Report& report, bool withDialog, QWidget* parent = nullptr);

} // namespace orvan::reports
