// The two monthly blood-gas reports read each value by its slot through the
// site's layout, and the date from the result header.
#include "../platform/reports/ReportProbes.h"
#include "core/modMain_Reports.h"
#include "platform/database/Schema.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "shell/ReportCatalogueFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace orvan::test {
namespace {

class MonthlyResultReports : public ReportCatalogueTest {};

TEST_P(MonthlyResultReports, PhStandsInThePhColumnAtEveryLayout) {
    QTemporaryDir tmp;
    for (const QString& site : {QStringLiteral("TOV"), QStringLiteral("ROKA")}) {
        SCOPED_TRACE(site.toStdString());
        db::DemoOptions o;
        o.patients = 60;
        o.site = site;
        o.now = db().serverNow();
        db::Demo::load(db(), o);
        const QString from = o.today().addDays(-30).toString(QStringLiteral("MM/dd/yyyy"));
        const QString to = o.today().toString(QStringLiteral("MM/dd/yyyy"));
        for (const char* file : {"ABGMonthlyReport.rpt", "OrvanResultABGMonthly.rpt"}) {
            SCOPED_TRACE(file);
            QVariantList values = {from, to, modGlobals.gstrCompany, modGlobals.gstrAddress1};
            if (QLatin1String(file) == QLatin1String("ABGMonthlyReport.rpt")) values << QStringLiteral("TESTER");
            modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\") + QLatin1String(file)),
                                QStringLiteral("CLINICAL_AREA"), values);
            auto report = modGlobals.gobjReport;
            ASSERT_TRUE(report);
            const auto& rows = report->data().rows;
            ASSERT_GT(rows.recordCount(), 0);
            static const QRegularExpression ph(QStringLiteral("^7\\.[34][0-9]$"));
            for (int i = 0; i < rows.recordCount(); ++i) {
                EXPECT_TRUE(ph.match(rows.text(i, QStringLiteral("PH"))).hasMatch()) << rows.text(i, QStringLiteral("PH")).toStdString();
                const int pco2 = rows.text(i, QStringLiteral("PCO2")).toInt();
                EXPECT_TRUE(pco2 >= 32 && pco2 <= 47) << pco2;
                EXPECT_TRUE(rows.dateTime(i, QStringLiteral("ResultDate")).isValid());
            }
            const QString pdf = tmp.filePath(site + QLatin1String(file) + QStringLiteral(".pdf"));
            reports::exportPdf(*report, pdf);
            EXPECT_TRUE(pdfText(pdf, false).contains(rows.text(0, QStringLiteral("PH"))));
        }
    }
}

ORVAN_BOTH_BACKENDS(MonthlyResultReports);

} // namespace
} // namespace orvan::test
