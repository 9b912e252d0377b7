// Filling a grid with 10,000 listing rows: a row model handed to the grid at
// once against a table widget filled cell by cell, the way grids were filled
// before they showed a row model.  The report ends with the row model's time
// as a ratio to the cell-by-cell fill (below 1: the model is quicker).
#include "BenchSupport.h"
#include "platform/Money.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/RowModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>

using namespace orvan;

namespace {

constexpr int kRows = 10000;

struct ListingRow {
    QString hospNum;
    QString idNum;
    QString name;
    QDate billed;
    Money balance;
    QString status;
    int counter = 0;
};

std::vector<ListingRow> makeRows() {
    std::vector<ListingRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.push_back({QStringLiteral("H%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("A%1").arg(i),
                        QStringLiteral("DELA CRUZ, JUAN %1").arg(i), QDate(2024, 1, 1).addDays(i % 365),
                        Money::fromUnits(1234567 + i * 101), i % 3 ? QStringLiteral("Okey") : QStringLiteral("Not Okey"),
                        i});
    return rows;
}

std::vector<grid::Field<ListingRow>> columns() {
    using grid::Column;
    using grid::Format;
    return {
        grid::field(Column("hosp", "Hosp. No.", 1200), &ListingRow::hospNum),
        grid::field(Column("id", "Adm. No.", 1200), &ListingRow::idNum),
        grid::field(Column("name", "Patient Name", 3500), &ListingRow::name),
        grid::field(Column("billed", "Billed", 1200).as(Format::Date), &ListingRow::billed),
        grid::field(Column("balance", "Balance", 1400).right().as(Format::Money), &ListingRow::balance),
        grid::field(Column("status", "Status", 1000), &ListingRow::status),
        grid::field(Column("counter", "Counter", 0).as(Format::Integer).hide(), &ListingRow::counter),
    };
}

void BM_Fill_rowmodel(benchmark::State& state) {
    const std::vector<ListingRow> rows = makeRows();
    ui::FlexGrid grid;
    grid::RowModel<ListingRow> model(columns());
    grid.setRowModel(&model);
    for (auto _ : state) {
        model.setRows(rows);
        benchmark::DoNotOptimize(grid.Rows());
        state.PauseTiming();
        model.clearRows();
        state.ResumeTiming();
    }
}

// The same, and then every cell's text formatted once (a view formats only
// the rows it paints; this is the bound when every row is read).
void BM_FillAndFormat_rowmodel(benchmark::State& state) {
    const std::vector<ListingRow> rows = makeRows();
    ui::FlexGrid grid;
    grid::RowModel<ListingRow> model(columns());
    grid.setRowModel(&model);
    for (auto _ : state) {
        model.setRows(rows);
        qsizetype chars = 0;
        for (int r = 1; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                chars += grid.TextMatrix(r, c).size();
        benchmark::DoNotOptimize(chars);
        state.PauseTiming();
        model.clearRows();
        state.ResumeTiming();
    }
}

// What a grid cost before: every value formatted and put in a cell item.
void BM_Fill_driver(benchmark::State& state) {
    const std::vector<ListingRow> rows = makeRows();
    QTableWidget table;
    table.setColumnCount(7);
    for (auto _ : state) {
        table.setRowCount(kRows + 1);
        for (int r = 0; r < kRows; ++r) {
            const ListingRow& row = rows[size_t(r)];
            const QString texts[] = {row.hospNum, row.idNum, row.name, row.billed.toString(QStringLiteral("MM/dd/yyyy")),
                                     row.balance.toGrouped(2), row.status, QString::number(row.counter)};
            for (int c = 0; c < 7; ++c)
                table.setItem(r + 1, c, new QTableWidgetItem(texts[c]));
        }
        benchmark::DoNotOptimize(table.rowCount());
        state.PauseTiming();
        table.setRowCount(1);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Fill_rowmodel)->Name("Fill/rowmodel")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_driver)->Name("Fill/driver")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndFormat_rowmodel)->Name("FillAndFormat/rowmodel")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_driver)->Name("FillAndFormat/driver")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(QStringLiteral("/rowmodel"));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
