#pragma once
// The section's report commands: every report item of the main window's menus
// and the report steps of four sub-menu commands, each one row of data run by
// one routine (right, dates, file test, values, census, open, export, show).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace shell {

// Runs the report command of a main-window menu item, named by the menu
// control ("mnuABGMonth"), or of a sub-menu command ("cmdAuditReport",
// "cmdStatisticalReport", "cmdCensusByStation", "cmdAllPatientCensus"): its
// right, its dialog, its report.  Unknown names do nothing.
void runReportCommand(const QString& menuControl);

// What a row passes, in the order the row lists them.
enum class ReportValue {
    From, To,               // the date dialog's texts as they stand
    FromMDY, ToMDY,         // the same read as dates and written "MM/dd/yyyy"
    Company, Address, Site, User,
    Today,                  // the server's date, "MM/dd/yyyy"
    GroupOption,            // the options dialog's patient group
    ExamOrCompany,          // the exam code for a per-exam report, else Company
    Literal,
};
struct ValueSpec {
    ReportValue kind;
    const char* literal = nullptr;
};

enum class DateStep { None, Dialog, Options, LastDialogNotCancelled };
enum class ExportStep { None, Always, AtJEB };
enum class CensusStep { None, ByStation, AllPatients };
// Where the main window shows an item (its menus decide; kept here so the
// catalogue can be read and tested as one table).
enum class Shown { Everywhere, Only, AllBut, Nowhere };

struct CatalogueRow {
    int number;                     // row of the section's report catalogue
    const char* control;
    // Rows that share a control differ by site: the row applies only at
    // `site` (siteMatch true) or everywhere else (false); empty: every site.
    const char* site;
    bool siteMatch;
    Shown shown;
    QStringList shownSites;
    const char* right;              // empty: no right
    DateStep dates;
    bool fileTest;
    const char* file;               // relative, "\Reports\X.rpt"
    const char* perExamFile;        // the options dialog's per-exam file, or null
    QVector<ValueSpec> values;
    const char* caption;
    bool relocated;
    ExportStep exportStep;
    bool groupTree;
    CensusStep census;
};

const QVector<CatalogueRow>& reportCatalogue();
// The row a control runs at a site; null when there is none.
const CatalogueRow* catalogueRow(const QString& control, const QString& site);
bool isShownAt(const CatalogueRow& row, const QString& site);

// The values a row passes, read from the globals now.
QVariantList reportValues(const CatalogueRow& row);

// The messages of the routine.
QString missingFileText(const QString& path);
QString missingFileCaption();
// The export file: documents folder, template base name, a point, the time
// "yyyy.MM.dd.hh.mm.ss" and ".xlsx".
QString exportTarget(const QString& reportPath, const QDateTime& at);

} // namespace shell
