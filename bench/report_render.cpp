// Rendering a 5,000-line report to PDF: queries, layout with groups and
// totals, and painting every page.
#include "platform/Money.h"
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
// QPdfWriter and QPainter, one text per cell, and what the template asks
// around them, in the engine's geometry (A4, half-inch margins, 9-point
// lines of 11.4 points): the titles, the column captions on every page,
// a heading per station (again at the top of a page the station goes on
// to), the station's totals of the quantity and the amount, the grand
// totals, and "Page x of y" at every page's foot.  The lines are put on
// pages first (a heading stays with its first row; a station's totals
// that find no room go to the next page under its heading repeated, only
// the report's last row going on with the last totals and the grand
// total), so the page count is known when the first foot is drawn.  Headings
// and totals are bold, the foot on the right, as the engine draws them.
void BM_RenderPdf_driver(benchmark::State& state) {
    static Fixture& f = fixture();
    const QString pdf = f.dir.filePath(QStringLiteral("bare.pdf"));
    // Points on an A4 page.
    constexpr double kTop = 36, kLine = 11.4, kHeading = 12.4, kTotal = 22.4, kBottom = 791.5;
    constexpr double kCols[6] = {36, 98.5, 161, 375.7, 449.9, 489.1}, kWidths[6] = {58.5, 55.7, 210.7, 70.2, 35.1, 70.2};
    const char* const kCaptions[6] = {"Station", "Request", "Examination", "Date", "Qty", "Amount"};
    enum Kind { Heading, Detail, GroupTotal, GrandTotal };
    struct Line {
        Kind kind;
        int row;                // the detail row, or the group's first row
        int page;
        double y;               // points from the page's top
        qint64 quantity = 0;    // totals
        Money amount;
    };
    int pages = 0;
    for (auto _ : state) {
        const db::Recordset rs = f.conn->query(
            QStringLiteral("SELECT Station, RequestNum, Examination, Quantity, Amount, RequestDate "
                           "FROM CLINICAL_AREA.tbBenchLines WHERE RequestDate >= ? AND RequestDate < ? "
                           "ORDER BY Station, RequestNum"),
            {QDateTime(QDate(2025, 1, 1), QTime()), QDateTime(QDate(2026, 1, 1), QTime())});
        const int rows = rs.recordCount();
        // The lines: a heading where the station changes, its total after its last row.
        std::vector<Line> lines;
        lines.reserve(size_t(rows) + 64);
        qint64 quantity = 0, allQuantity = 0;
        Money amount, allAmount;
        QString station;
        for (int r = 0; r < rows; ++r) {
            const QString s = rs.text(r, QStringLiteral("Station"));
            if (r == 0 || s != station) {
                if (r > 0) lines.push_back({GroupTotal, r - 1, 0, 0, quantity, amount});
                lines.push_back({Heading, r, 0, 0});
                station = s;
                quantity = 0;
                amount = Money();
            }
            const qint64 q = rs.value(r, QStringLiteral("Quantity")).toLongLong();
            const Money a = Money::fromVariant(rs.value(r, QStringLiteral("Amount")));
            quantity += q;
            amount += a;
            allQuantity += q;
            allAmount += a;
            lines.push_back({Detail, r, 0, 0});
        }
        if (rows > 0) lines.push_back({GroupTotal, rows - 1, 0, 0, quantity, amount});
        lines.push_back({GrandTotal, rows - 1, 0, 0, allQuantity, allAmount});
        // The pages: the first under the titles, each body under the captions.
        const auto bodyTop = [&](int page) { return (page == 0 ? kTop + 15.1 + kLine + 4 : kTop) + kLine + 6; };
        int page = 0;
        double y = bodyTop(0);
        std::vector<int> repeated;   // per page: the heading's row repeated at its top, or -1
        repeated.push_back(-1);
        int heading = -1;
        for (size_t i = 0; i < lines.size(); ++i) {
            Line& l = lines[i];
            const double h = l.kind == Heading ? kHeading : l.kind == Detail ? kLine : kTotal;
            // A heading goes with its first row, the report's last row with
            // the totals after it; a station's totals may open a page.
            double need = l.kind == Heading ? h + kLine : h;
            const bool closing = l.kind == Detail && i + 3 == lines.size();
            for (size_t j = i + 1; closing && j < lines.size(); ++j) need += kTotal;
            if (y + need > kBottom && l.kind != GrandTotal) {
                ++page;
                y = bodyTop(page);
                repeated.push_back(l.kind == Heading ? -1 : heading);
                if (l.kind != Heading) y += kHeading;
            }
            if (l.kind == Heading) heading = l.row;
            l.page = page;
            l.y = y;
            y += h;
        }
        pages = page + 1;

        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        QPainter p(&writer);
        const double k = writer.resolution() / 72.0;
        const QFont body(QStringLiteral("DejaVu Sans"), 9);
        QFont bold = body;
        bold.setBold(true);
        QFont title = bold;
        title.setPointSize(12);
        p.setPen(QPen(Qt::black, 0.6 * k));
        const auto cell = [&](int col, double top, const QString& text) {
            const QRectF box(kCols[col] * k, top * k, kWidths[col] * k, kLine * k);
            p.drawText(box, (col == 1 || col >= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
        };
        const auto rule = [&](double x, double top, double w) { p.drawLine(QPointF(x * k, top * k), QPointF((x + w) * k, top * k)); };
        const auto wide = [&](double top, const QString& text) {
            p.drawText(QRectF(36 * k, top * k, 523.3 * k, kLine * k), Qt::AlignLeft | Qt::AlignVCenter, text);
        };
        const auto startPage = [&](int n) {
            if (n > 0) writer.newPage();
            double top = kTop;
            if (n == 0) {
                p.setFont(title);
                p.drawText(QRectF(36 * k, top * k, 523.3 * k, 15.1 * k), Qt::AlignHCenter | Qt::AlignVCenter,
                           QStringLiteral("Saint Vek General Hospital"));
                p.setFont(body);
                top += 15.1;
                p.drawText(QRectF(36 * k, top * k, 523.3 * k, kLine * k), Qt::AlignHCenter | Qt::AlignVCenter,
                           QStringLiteral("Requests from 01/01/2025 to 12/31/2025"));
                top += kLine + 4;
            }
            p.setFont(bold);
            for (int c = 0; c < 6; ++c) cell(c, top, QString::fromLatin1(kCaptions[c]));
            rule(36, top + kLine + 1, 523.3);
            rule(36, kBottom, 523.3);
            p.setFont(body);
            p.drawText(QRectF(36 * k, (kBottom + 3) * k, 523.3 * k, kLine * k), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("Page %1 of %2").arg(n + 1).arg(pages));
            if (repeated[size_t(n)] >= 0) {
                p.setFont(bold);
                wide(bodyTop(n), QStringLiteral("Station: ") + rs.text(repeated[size_t(n)], QStringLiteral("Station")));
                p.setFont(body);
            }
        };
        int drawn = -1;
        for (const Line& l : lines) {
            if (l.page != drawn) startPage(drawn = l.page);
            const int r = l.row;
            switch (l.kind) {
            case Heading:
                p.setFont(bold);
                wide(l.y, QStringLiteral("Station: ") + rs.text(r, QStringLiteral("Station")));
                p.setFont(body);
                break;
            case Detail:
                cell(0, l.y, rs.text(r, QStringLiteral("Station")));
                cell(1, l.y, rs.text(r, QStringLiteral("RequestNum")));
                cell(2, l.y, rs.text(r, QStringLiteral("Examination")));
                cell(3, l.y, rs.value(r, QStringLiteral("RequestDate")).toDate().toString(QStringLiteral("MM/dd/yyyy")));
                cell(4, l.y, QString::number(rs.value(r, QStringLiteral("Quantity")).toLongLong()));
                cell(5, l.y, Money::fromVariant(rs.value(r, QStringLiteral("Amount"))).toGrouped(2));
                break;
            case GroupTotal:
            case GrandTotal:
                rule(kCols[4], l.y + 1, kWidths[4]);
                rule(kCols[5], l.y + 1, kWidths[5]);
                if (l.kind == GrandTotal) {
                    rule(kCols[4], l.y + 2.5, kWidths[4]);
                    rule(kCols[5], l.y + 2.5, kWidths[5]);
                }
                p.setFont(bold);
                p.drawText(QRectF(36 * k, (l.y + 3) * k, 409.9 * k, kLine * k), Qt::AlignLeft | Qt::AlignVCenter,
                           l.kind == GrandTotal ? QStringLiteral("TOTAL")
                                                : QStringLiteral("Total ") + rs.text(r, QStringLiteral("Station")));
                cell(4, l.y + 3, QString::number(l.quantity));
                cell(5, l.y + 3, l.amount.toGrouped(2));
                p.setFont(body);
                break;
            }
        }
        p.end();
        if (rows != 5000) state.SkipWithError("the query lost lines");
    }
    state.counters["pages"] = pages;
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
