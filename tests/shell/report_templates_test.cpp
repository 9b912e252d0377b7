// Every template of the catalogue rendered from a month of demo activity:
// its heading values and its rows reach the PDF, and an empty period prints
// the "no data" line.
#include "../platform/reports/ReportProbes.h"
#include "ReportCatalogueFixture.h"
#include "core/modMain_Reports.h"
#include "platform/database/Schema.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "platform/reports/ValueFormat.h"
#include "shell/ReportCatalogue.h"

#include <QDir>
#include <QTemporaryDir>

using namespace orvan;

namespace {

class ReportTemplates : public test::ReportCatalogueTest {};

// The first non-empty text of the first detail row, as the report prints it.
QString firstRowText(const reports::Report& r, const reports::ReportData& d) {
    for (const auto& c : r.tmpl().columns) {
        if (!d.rows.hasField(c.field)) continue;
        // Reads row 0 only, which the caller has already asserted exists.
        const QString s = reports::formatValue(d.rows.value(0, c.field), c.format);
        if (s.trimmed().size() >= 2) return s.trimmed();
    }
    return {};
}

// Collapses each whitespace run, newlines included, to one space so extracted PDF text compares
// with field values, e.g. "DELA\n  CRUZ" becomes "DELA CRUZ".
QString squeeze(QString s) { return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

} // namespace

TEST_P(ReportTemplates, EveryTemplateRendersTheDemoMonth) {
    // Sixty demo patients dated from the server's clock, so the thirty days before o.today() hold
    // activity.
    db::DemoOptions o;
    o.patients = 60;
    o.now = db().serverNow();
    db::Demo::load(db(), o);
    // Each demo charge slip holds one patient's charges, so re-printing it
    // shows only that patient's lines and total.
    EXPECT_EQ(db().scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM (SELECT RefNum FROM CLINICAL_AREA.tbOrvanMaster WHERE RefNum LIKE 'C%' "
                  "GROUP BY RefNum HAVING COUNT(DISTINCT IdNum) > 1) AS mixed")).toInt(),
              0);
    // Removed with its contents at scope end; it holds the PDFs unless ORVAN_REPORT_PDF_DIR is
    // set.
    QTemporaryDir tmp;
    // ORVAN_REPORT_PDF_DIR keeps the rendered reports for a person to look at.
    const QString keep = qEnvironmentVariable("ORVAN_REPORT_PDF_DIR");
    const QDir out(keep.isEmpty() ? tmp.path() : keep);
    // Taken from the demo options so the report window matches the loaded activity.
    const QDate today = o.today();

    for (const auto& row : shell::reportCatalogue()) {
        SCOPED_TRACE(QStringLiteral("row %1 %2").arg(row.number).arg(QLatin1String(row.file)).toStdString());
        // A row's own site is used only when it is non-empty and siteMatch is set; otherwise every
        // row runs as ZOKEL.
        modGlobals.gstrClientName = row.site && *row.site && row.siteMatch ? QLatin1String(row.site) : QStringLiteral("ZOKEL");
        // Thirty days back through today in MM/dd/yyyy, e.g. today 01/31/2025 gives 01/01/2025 to
        // 01/31/2025.
        modGlobals.gstrDateFrom = today.addDays(-30).toString(QStringLiteral("MM/dd/yyyy"));
        modGlobals.gstrDateTo = today.toString(QStringLiteral("MM/dd/yyyy"));
        // Set again on every row so no row inherits the option values left by the previous one.
        modGlobals.gstrReportOption = QStringLiteral("3");
        modGlobals.gstrReportPerExam = QStringLiteral("NO");
        // Census rows need their tables filled for today before the report reads them.
        if (row.census == shell::CensusStep::ByStation)
            db().callProcedure(QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), {today, QString()});
        if (row.census == shell::CensusStep::AllPatients)
            db().callProcedure(QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient"), {today, QString()});
        const QString path = modMain::ReportPath(QLatin1String(row.file));
        // Built after the globals above are set, because the values are drawn from them.
        const QVariantList values = shell::reportValues(row);
        if (row.relocated) modMain::OpenReportRelocated(path, QStringLiteral("CLINICAL_AREA"), values);
        else modMain::OpenReport(path, QStringLiteral("CLINICAL_AREA"), values);
        // The opened report is reached only through the global that the open call sets.
        auto report = modGlobals.gobjReport;
        ASSERT_TRUE(report);
        const auto& data = report->data();
        ASSERT_GT(data.rows.recordCount(), 0) << "the demo month gives rows";
        const QString pdf = out.filePath(QStringLiteral("row%1.pdf").arg(row.number));
        reports::exportPdf(*report, pdf);
        const QString text = squeeze(test::pdfText(pdf, false));
        EXPECT_TRUE(text.contains(modGlobals.gstrCompany)) << text.left(400).toStdString();
        if (row.dates == shell::DateStep::Dialog) {
            EXPECT_TRUE(text.contains(modGlobals.gstrDateFrom)) << "the period heads the report";
            EXPECT_TRUE(text.contains(modGlobals.gstrDateTo));
        }
        const QString first = firstRowText(*report, data);
        EXPECT_TRUE(text.contains(squeeze(first))) << first.toStdString();
        // A '{' left in the text means a placeholder of the template was not replaced.
        EXPECT_FALSE(text.contains(QLatin1Char('{'))) << "every name in the template is known";

        // Only rows whose dates come from a dialog get the empty-period check; the others skip it.
        if (row.dates != shell::DateStep::Dialog && row.dates != shell::DateStep::Options) continue;
        // January 1990 lies long before the demo activity, so the report opens with no rows.
        modGlobals.gstrDateFrom = QStringLiteral("01/01/1990");
        modGlobals.gstrDateTo = QStringLiteral("01/31/1990");
        // Rebuilt because reportValues reads the dates that were just changed.
        const QVariantList empty = shell::reportValues(row);
        if (row.relocated) modMain::OpenReportRelocated(path, QStringLiteral("CLINICAL_AREA"), empty);
        else modMain::OpenReport(path, QStringLiteral("CLINICAL_AREA"), empty);
        const QString none = out.filePath(QStringLiteral("row%1-empty.pdf").arg(row.number));
        reports::exportPdf(*modGlobals.gobjReport, none);
        // The template's own noData line must appear in the PDF.
        EXPECT_TRUE(squeeze(test::pdfText(none, false)).contains(modGlobals.gobjReport->tmpl().noData));
    }
}

// The census lists a patient named at the full widths of the master's three
// names ("LAST, FIRST MIDDLE", 183 characters) whole, where a narrower
// column stops the census on PostgreSQL and the report with it.
TEST_P(ReportTemplates, TheCensusKeepsANameAsLongAsTheMasterKeeps) {
    // Each name is padded to 60 characters, so "LAST, FIRST MIDDLE" comes to 60 + 2 + 60 + 1 + 60
    // = 183.
    const QString last = QStringLiteral("MONTENEGRO-VILLANUEVA DE LOS REYES Y CASTELLANOS").leftJustified(60, QLatin1Char('X'));
    const QString first(60, QLatin1Char('F'));
    const QString middle(60, QLatin1Char('M'));
    // Admitted two days ago and never discharged, so today's census includes the patient.
    const QDateTime admitted = db().serverNow().addDays(-2);
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("00900001"), last, first, middle});
    db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
                 {QStringLiteral("900001"), QStringLiteral("00900001"), admitted});
    db().callProcedure(QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient"), {QDate::currentDate(), QString()});
    // The stored name must equal the whole joined name, with nothing cut.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PatientName FROM PATIENT_DATA.tbCensusAllPatient WHERE IdNum = ?"),
                          {QStringLiteral("900001")})
                  .toString()
                  .toStdString(),
              (last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle).toStdString());
}

ORVAN_BOTH_BACKENDS(ReportTemplates);
