// Rendering a 5,000-line report to PDF: queries, layout with groups and
// totals, and painting every page.
#include "platform/database/Connection.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "platform/reports/Template.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace orvan;

namespace {

const char* kTemplate = R"(report "Requests of the Period"
param From date
param To date
table Lines CLINICAL_AREA.dbo.tbBenchLines
query
  SELECT Station, RequestNum, Examination, Quantity, Amount, RequestDate
    FROM {Lines}
   WHERE RequestDate >= :From AND RequestDate < :To.next
   ORDER BY Station, RequestNum
end
title center bold size 12 "{HospitalName}"
title center "Requests from {From} to {To}"
column Station "Station" 10
column RequestNum "Request" 10 integer
column Examination "Examination" 36
column RequestDate "Date" 12 date
column Quantity "Qty" 6 number
column Amount "Amount" 12 money
group Station "Station: {Station}"
total Quantity
total Amount
footer right "Page {page} of {pages}"
)";

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    Fixture() {
        conn = db::Connection::open(db::ConnectionOptions::parse(QStringLiteral("sqlite:") + dir.path()));
        conn->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbBenchLines (Station VARCHAR(20), "
                                     "RequestNum INTEGER, Examination VARCHAR(80), Quantity REAL, Amount REAL, RequestDate TIMESTAMP)"));
        db::Transaction tx(*conn);
        const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
        for (int i = 0; i < 5000; ++i)
            conn->execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbBenchLines VALUES (?, ?, ?, ?, ?, ?)"),
                          {QStringLiteral("STATION %1").arg(i % 12), 100000 + i, QStringLiteral("ARTERIAL BLOOD GAS %1").arg(i % 40),
                           1 + i % 3, 250.0 + (i % 17) * 12.5, start.addSecs(i * 500)});
        tx.commit();
    }
};

void BM_RenderFiveThousandLinesToPdf(benchmark::State& state) {
    static Fixture f;
    const reports::Template t = reports::Template::parse(QString::fromLatin1(kTemplate), QStringLiteral("bench.rpt"));
    const QString pdf = f.dir.filePath(QStringLiteral("bench.pdf"));
    int pages = 0;
    for (auto _ : state) {
        reports::Report r(t, QStringLiteral("bench.rpt"));
        r.setHospitalName(QStringLiteral("Saint Vek General Hospital"));
        r.logOnTable(0, f.conn.get(), QStringLiteral("CLINICAL_AREA"));
        r.bindPositional({QStringLiteral("01/01/2025"), QStringLiteral("12/31/2025")});
        reports::exportPdf(r, pdf);
        pages = int(r.render().pages.size());
        if (r.render().detailLines != 5000) state.SkipWithError("the report lost lines");
    }
    state.counters["pages"] = pages;
    state.counters["lines/s"] = benchmark::Counter(5000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFiveThousandLinesToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
