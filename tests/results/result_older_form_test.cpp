// The older result-entry form's call shape and its official result, at TOV.
#include "ResultFormFixture.h"
#include "core/modMain_Reports.h"
#include "platform/reports/Report.h"

namespace orvan::test {
namespace {

class OlderResultTest : public ResultFormTest {};

TEST_P(OlderResultTest, TheOfficialResultPrintsTheFifteenValuesUnderTovsLabels) {
    setSite(QStringLiteral("TOV"));
    Request r = abg(QStringLiteral("880"));
    results::FullSave s;
    s.header = {r.hospNum, r.idNum, r.requestNum, r.itemId, QDateTime(QDate(2026, 12, 1), QTime(8, 30)),
                QDateTime(QDate(2026, 12, 1), QTime(10, 15)), r.patientType, QStringLiteral("0001"), QStringLiteral("D01"),
                QStringLiteral("COMPENSATED")};
    // The twenty arguments: mode, request, interpretation, fifteen values, Orvanologist, RT.
    s.entry.args = {r.requestNum, QStringLiteral("COMPENSATED")};
    for (int i = 1; i <= 15; ++i) s.entry.args << QStringLiteral("t%1 ").arg(i);
    s.entry.args << QStringLiteral("R07") << QStringLiteral("0001");
    s.station = {r.patientType, r.itemId, r.idNum, r.idNum, r.nurseRequestNum, r.requestNum, r.refNum};
    results::ResultStore(db()).save(s);
    const auto e = results::ResultStore(db()).entry(QStringLiteral("880"));
    ASSERT_TRUE(e);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(e->at(i + 2), QStringLiteral("t%1 ").arg(i + 1)) << i;   // blanks kept
    EXPECT_EQ(e->text(QStringLiteral("orvanologist")), QStringLiteral("R07"));

    modMain::OpenReport(modMain::ReportPath(QStringLiteral("\\Reports\\Orvan_PrintResult.rpt")), QStringLiteral("CLINICAL_AREA"),
                        {QStringLiteral("880"), modGlobals.gstrCompany, modGlobals.gstrAddress1});
    ASSERT_TRUE(modGlobals.gobjReport);
    const QString pdf = m_dir.filePath(QStringLiteral("tov.pdf"));
    reports::exportPdf(*modGlobals.gobjReport, pdf);
    modGlobals.gobjReport.reset();
    const QString text = pdfText(pdf, false);
    for (const char* t : {"ST. ALDEN MEDICAL CENTER", "1 Test Street, Test City", "DELA PAZ, ROSA LIM", "880", "BE ecf", "mmol/L",
                          "%PCV", "Ventilator Set-Up", "t1", "t15", "COMPENSATED", "REYES, JOSE M", "LIM, GRACE T"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
}

ORVAN_BOTH_BACKENDS(OlderResultTest);

} // namespace
} // namespace orvan::test
