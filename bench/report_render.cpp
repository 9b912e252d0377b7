// Rendering a 5,000-line report to PDF: queries, layout with groups and
// totals, and painting every page.
#include "platform/database/Connection.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "platform/reports/Template.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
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

struct Fixture;
Fixture& fixture();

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

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_RenderPdf_engine(benchmark::State& state) {
    static Fixture& f = fixture();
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
BENCHMARK(BM_RenderPdf_engine)->Name("BM_RenderPdf/engine")->Unit(benchmark::kMillisecond);

// The baseline: the same query and the same 5,000 lines drawn with a bare
// QPdfWriter and QPainter, one text per cell, a title and page breaks.
void BM_RenderPdf_driver(benchmark::State& state) {
    static Fixture& f = fixture();
    const QString pdf = f.dir.filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        const db::Recordset rs = f.conn->query(
            QStringLiteral("SELECT Station, RequestNum, Examination, Quantity, Amount, RequestDate "
                           "FROM CLINICAL_AREA.tbBenchLines WHERE RequestDate >= ? AND RequestDate < ? "
                           "ORDER BY Station, RequestNum"),
            {QDateTime(QDate(2025, 1, 1), QTime()), QDateTime(QDate(2026, 1, 1), QTime())});
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        QPainter p(&writer);
        QFont font(QStringLiteral("Sans"), 9);
        p.setFont(font);
        const int lineHeight = p.fontMetrics().height();
        const int width = writer.width();
        const int bottom = writer.height() - lineHeight;
        const int cols[6] = {0, width * 10 / 86, width * 20 / 86, width * 56 / 86, width * 68 / 86, width * 74 / 86};
        int y = lineHeight;
        p.drawText(0, y, QStringLiteral("Requests of the Period"));
        y += 2 * lineHeight;
        for (int r = 0; r < rs.recordCount(); ++r) {
            if (y > bottom) {
                writer.newPage();
                y = lineHeight;
            }
            p.drawText(cols[0], y, rs.text(r, QStringLiteral("Station")));
            p.drawText(cols[1], y, rs.text(r, QStringLiteral("RequestNum")));
            p.drawText(cols[2], y, rs.text(r, QStringLiteral("Examination")));
            p.drawText(cols[3], y, rs.value(r, QStringLiteral("RequestDate")).toDate().toString(QStringLiteral("MM/dd/yyyy")));
            p.drawText(cols[4], y, QString::number(rs.value(r, QStringLiteral("Quantity")).toDouble()));
            p.drawText(cols[5], y, QString::number(rs.value(r, QStringLiteral("Amount")).toDouble(), 'f', 2));
            y += lineHeight;
        }
        p.end();
        if (rs.recordCount() != 5000) state.SkipWithError("the query lost lines");
    }
}
BENCHMARK(BM_RenderPdf_driver)->Name("BM_RenderPdf/driver")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    orvan::bench::RatioReporter reporter(QStringLiteral("/engine"));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
