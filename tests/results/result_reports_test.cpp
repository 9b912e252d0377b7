// The two monthly blood-gas reports read each value by its slot through the
// site's layout, and the date from the result header.
#include "../platform/reports/LayoutFaults.h"
#include "../platform/reports/ReportProbes.h"
#include "core/modMain_Reports.h"
#include "platform/database/Schema.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "results/ResultStore.h"
#include "shell/ReportCatalogueFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace orvan::test {
namespace {

// An empty subclass of the catalogue fixture, so its parameterized tests can be instantiated for
// both backends at the end of the file.
class MonthlyResultReports : public ReportCatalogueTest {};

// Each of two sites loads demo data and opens both monthly reports over the last thirty days. The
// test then checks every row's PH, PCO2 and result date, and checks that the exported PDF carries
// the first row's PH.
TEST_P(MonthlyResultReports, PhStandsInThePhColumnAtEveryLayout) {
    QTemporaryDir tmp;
    for (const QString& site : {QStringLiteral("TOV"), QStringLiteral("ROKA")}) {
        SCOPED_TRACE(site.toStdString());
        db::DemoOptions o;
        o.patients = 60;
        o.site = site;
        // The demo takes its clock from the server, and from and to below come from the same
        // options, so the demo's results fall inside the report window.
        o.now = db().serverNow();
        db::Demo::load(db(), o);
        // The report's date parameters are passed as MM/dd/yyyy text. An example is thirty days
        // back from the demo's today through today.
        const QString from = o.today().addDays(-30).toString(QStringLiteral("MM/dd/yyyy"));
        const QString to = o.today().toString(QStringLiteral("MM/dd/yyyy"));
        for (const char* file : {"ABGMonthlyReport.rpt", "OrvanResultABGMonthly.rpt"}) {
            SCOPED_TRACE(file);
            // The parameters are passed by position: from, to, company and address.
            // ABGMonthlyReport.rpt takes a fifth value as well.
            QVariantList values = {from, to, modGlobals.gstrCompany, modGlobals.gstrAddress1};
            if (QLatin1String(file) == QLatin1String("ABGMonthlyReport.rpt")) values << QStringLiteral("TESTER");
            // OpenReport leaves the opened report in modGlobals.gobjReport, which the test reads
            // next.
            modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\") + QLatin1String(file)),
                                QStringLiteral("CLINICAL_AREA"), values);
            auto report = modGlobals.gobjReport;
            ASSERT_TRUE(report);
            const auto& rows = report->data().rows;
            ASSERT_GT(rows.recordCount(), 0);
            // The regex is static, so it is compiled once for every site and file. It accepts
            // exactly 7.30 to 7.49 with two decimals.
            static const QRegularExpression ph(QStringLiteral("^7\\.[34][0-9]$"));
            for (int i = 0; i < rows.recordCount(); ++i) {
                EXPECT_TRUE(ph.match(rows.text(i, QStringLiteral("PH"))).hasMatch()) << rows.text(i, QStringLiteral("PH")).toStdString();
                // toInt gives 0 for text that is not a number, and the 32 to 47 range then rejects
                // it.
                const int pco2 = rows.text(i, QStringLiteral("PCO2")).toInt();
                EXPECT_TRUE(pco2 >= 32 && pco2 <= 47) << pco2;
                EXPECT_TRUE(rows.dateTime(i, QStringLiteral("ResultDate")).isValid());
            }
            // The file name is prefixed with the site, so both sites' PDFs stay side by side in
            // the temporary directory.
            const QString pdf = tmp.filePath(site + QLatin1String(file) + QStringLiteral(".pdf"));
            reports::exportPdf(*report, pdf);
            EXPECT_TRUE(pdfText(pdf, false).contains(rows.text(0, QStringLiteral("PH"))));
        }
    }
}

// A result saved without an interpretation (an empty text, as the result
// form stores it, or blanks) is counted under "NO INTERPRETATION", never
// under a heading of nothing.
TEST_P(MonthlyResultReports, AResultWithoutInterpretationIsGroupedAsNone) {
    QTemporaryDir tmp;
    db::DemoOptions o;
    o.patients = 60;
    o.site = QStringLiteral("TOV");
    o.now = db().serverNow();
    db::Demo::load(db(), o);
    const QString from = o.today().addDays(-30).toString(QStringLiteral("MM/dd/yyyy"));
    const QString to = o.today().toString(QStringLiteral("MM/dd/yyyy"));
    // Results are joined to their log-book header and kept to those dated in the window. They are
    // ordered by request number, so rows 0 and 1 are always the same two.
    const auto results = db().query(
        QStringLiteral("SELECT r.RequestNum FROM CLINICAL_AREA.tbOrvanResult r JOIN CLINICAL_AREA.tbOrvanLogBook h "
                       "ON h.RequestNum = r.RequestNum WHERE h.ResultDate >= ? ORDER BY r.RequestNum"),
        {o.today().addDays(-30).startOfDay()});
    // At least two results are needed, one for each kind of blank interpretation saved below.
    ASSERT_GE(results.recordCount(), 2);
    results::ResultStore store(db());
    // The third argument is the interpretation text. One result gets an empty string and the other
    // three blanks.
    store.saveInterpretation(results.text(0, QStringLiteral("RequestNum")), QString(), QString(), QString());
    store.saveInterpretation(results.text(1, QStringLiteral("RequestNum")), QString(), QStringLiteral("   "), QString());

    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\OrvanResultABGMonthly.rpt")),
                        QStringLiteral("CLINICAL_AREA"), {from, to, modGlobals.gstrCompany, modGlobals.gstrAddress1});
    auto report = modGlobals.gobjReport;
    ASSERT_TRUE(report);
    const auto& rows = report->data().rows;
    // The demo may hold other results without an interpretation, so the count is only required to
    // reach the two saved here.
    int none = 0;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const QString interpretation = rows.text(i, QStringLiteral("Interpretation"));
        // No row may carry an interpretation that is empty or only blanks.
        EXPECT_FALSE(interpretation.trimmed().isEmpty()) << "row " << i;
        if (interpretation == QLatin1String("NO INTERPRETATION")) ++none;
    }
    EXPECT_GE(none, 2);
    const QString pdf = tmp.filePath(QStringLiteral("abg.pdf"));
    reports::exportPdf(*report, pdf);
    const QString text = pdfText(pdf, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Results: NO INTERPRETATION"))) << text.toStdString();
    // This rejects a "Results:" heading followed by nothing but spaces before the line ends, which
    // is a group with an empty label.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("(^|\\n)Results: *\\n")).match(text).hasMatch()) << text.toStdString();
}

// Interpretations as the forms store them: a line break left by Enter in an
// empty box, a trailing blank, a text of forty lines.  The line break is no
// interpretation, the trailing blank no other one; the forty lines stay on
// the paper, the count beside its label.
TEST_P(MonthlyResultReports, AnInterpretationThatLooksBlankIsBlankAndALongOneStaysOnItsPaper) {
    QTemporaryDir tmp;
    db::DemoOptions o;
    o.patients = 60;
    o.site = QStringLiteral("TOV");
    o.now = db().serverNow();
    db::Demo::load(db(), o);
    const QString from = o.today().addDays(-30).toString(QStringLiteral("MM/dd/yyyy"));
    const QString to = o.today().toString(QStringLiteral("MM/dd/yyyy"));
    const auto results = db().query(
        QStringLiteral("SELECT r.RequestNum FROM CLINICAL_AREA.tbOrvanResult r JOIN CLINICAL_AREA.tbOrvanLogBook h "
                       "ON h.RequestNum = r.RequestNum WHERE h.ResultDate >= ? ORDER BY r.RequestNum"),
        {o.today().addDays(-30).startOfDay()});
    // Six results are needed, one for each stored text below.
    ASSERT_GE(results.recordCount(), 6);
    QStringList forty;
    for (int k = 0; k < 40; ++k) forty << QStringLiteral("LINE %1 OF A LONG INTERPRETATION, RESPIRATORY ACIDOSIS").arg(k + 1);
    // There are six texts. A bare line break and a run of whitespace are expected under NO
    // INTERPRETATION. A trailing blank, the plain text and the text wrapped in line breaks are
    // expected to share one NORMAL ACID-BASE BALANCE group. The forty lines come last.
    const QStringList stored = {QStringLiteral("\n"), QStringLiteral(" \t\r\n"), QStringLiteral("NORMAL ACID-BASE BALANCE "),
                                QStringLiteral("NORMAL ACID-BASE BALANCE"), QStringLiteral("\nNORMAL ACID-BASE BALANCE\r\n"),
                                forty.join(QLatin1Char('\n'))};
    results::ResultStore store(db());
    for (int i = 0; i < stored.size(); ++i)
        store.saveInterpretation(results.text(i, QStringLiteral("RequestNum")), QString(), stored[i], QString());

    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\OrvanResultABGMonthly.rpt")),
                        QStringLiteral("CLINICAL_AREA"), {from, to, modGlobals.gstrCompany, modGlobals.gstrAddress1});
    auto report = modGlobals.gobjReport;
    ASSERT_TRUE(report);
    // render lays the report out, and its groups carry the labels that are printed.
    const reports::RenderedReport& doc = report->render();
    // Every group by the text a reader sees in it.
    QStringList groups;
    // Labels are trimmed only for counting. A separate check below demands that the labels
    // themselves are already trimmed.
    for (const auto& g : doc.groups) groups << g.label.trimmed();
    // There must be exactly one group for each text. The blank inputs join the NO INTERPRETATION
    // group rather than forming groups of their own.
    EXPECT_EQ(groups.count(QStringLiteral("NO INTERPRETATION")), 1) << groups.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(groups.count(QStringLiteral("NORMAL ACID-BASE BALANCE")), 1) << groups.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(groups.count(forty.join(QLatin1Char('\n'))), 1) << groups.join(QLatin1String(" | ")).toStdString();
    EXPECT_FALSE(groups.contains(QString())) << groups.join(QLatin1String(" | ")).toStdString();
    for (const auto& g : doc.groups) EXPECT_EQ(g.label, g.label.trimmed()) << g.label.toStdString();
    // layoutFaults must report nothing for the rendered document against the report's template,
    // including for the forty-line label.
    EXPECT_EQ(test::layoutFaults(doc, report->tmpl()), QStringList());

    const QString pdf = tmp.filePath(QStringLiteral("abg.pdf"));
    reports::exportPdf(*report, pdf);
    const QString text = pdfText(pdf, false);
    // \d+ is the group's count, printed on the same line as the label.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n)Results: NO INTERPRETATION \\d+\\n")).match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\nLINE 40 OF A LONG INTERPRETATION, RESPIRATORY ACIDOSIS 1\\n")).match(text).hasMatch())
        << text.toStdString();
}

// Instantiates every test of the fixture through ORVAN_BOTH_BACKENDS.
ORVAN_BOTH_BACKENDS(MonthlyResultReports);

} // namespace
} // namespace orvan::test
