// The main window's three polls (pending nurse requests, unprinted package
// requests, uncleared discharge notices) and the nurse inbox's list, on ward tables of 10,000, 100,000 and
// 1,000,000 rows each.  A few rows are live (waiting, unprinted, uncleared);
// everything else is the years of processed, printed and cleared rows that
// pile up.  The cost of a tick must not grow with them: the report ends with
// each poll's time at the largest size as a ratio to the smallest.
// SQLite always; PostgreSQL too when ORVAN_TEST_PG names a server.
// ORVAN_BENCH_POLL_ROWS="10000,100000,1000000" changes the sizes.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "shell/ShellPolls.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

using namespace orvan::db;

namespace {

struct Target {
    QString label;
    int rows = 0;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Connection> conn;
};
QVector<Target*> g_targets;

constexpr int kWaiting = 5;      // requests waiting for the section
constexpr int kUnprinted = 3;    // package rows not printed yet
constexpr int kUncleared = 2;    // notices not cleared yet

// Inserts `rows` rows, `perStatement` at a time, each row's values made by `row`.
void insertMany(Connection& c, const QString& table, const QStringList& cols, int rows,
                const std::function<QVariantList(int)>& row) {
    const int per = 100;
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    const QString one = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    for (int base = 0; base < rows; base += per) {
        const int n = std::min(per, rows - base);
        QStringList all;
        QVariantList values;
        for (int i = 0; i < n; ++i) {
            all << one;
            values += row(base + i);
        }
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, cols.join(QLatin1Char(',')), all.join(QLatin1Char(','))),
                  values);
    }
}

void fill(Connection& c, int rows) {
    Schema::apply(c);
    Transaction tx(c);
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    const char* const done[] = {"X", "W", "R"};
    const char* const depts[] = {"ZQ", "ZQ", "ZQ", "LB", "RA"};
    // Communication file: processed requests of several departments, then the
    // few that wait.
    insertMany(c, QStringLiteral("STATION.tbNurseCommunicationFile"),
               {QStringLiteral("IdNum"), QStringLiteral("HospNum"), QStringLiteral("PatientType"), QStringLiteral("RevenueID"),
                QStringLiteral("ItemID"), QStringLiteral("RequestNum"), QStringLiteral("RequestDate"),
                QStringLiteral("RecordStatus")},
               rows, [&](int i) -> QVariantList {
                   const bool waiting = i >= rows - kWaiting;
                   return {QString::number(1000000 + i % 50000), QString::number(500000 + i % 40000), QStringLiteral("I"),
                           waiting ? QStringLiteral("ZQ") : QString::fromLatin1(depts[i % 5]), QStringLiteral("ZQ001"),
                           QString::number(i), start.addSecs(i * 60),
                           waiting ? nullText() : QVariant(QString::fromLatin1(done[i % 3]))};
               });
    // Log book: charged and resulted requests, a share of them packages that
    // were printed long ago, then the few unprinted package rows.
    insertMany(c, QStringLiteral("STATION.tbNurseLogBook"),
               {QStringLiteral("IdNum"), QStringLiteral("RevenueID"), QStringLiteral("RequestNum"), QStringLiteral("Packageid"),
                QStringLiteral("RecordStatus"), QStringLiteral("RequestPrintDate"), QStringLiteral("RequestPrintedBy")},
               rows, [&](int i) -> QVariantList {
                   const bool unprinted = i >= rows - kUnprinted;
                   const bool package = unprinted || i % 10 == 0;
                   const bool printed = package && !unprinted;
                   return {QString::number(1000000 + i % 50000),
                           unprinted ? QStringLiteral("ZQ") : QString::fromLatin1(depts[i % 5]), QString::number(i),
                           package ? QVariant(QStringLiteral("PKG%1").arg(i % 300)) : nullText(),
                           unprinted ? QStringLiteral("X") : QString::fromLatin1(done[i % 2]),
                           printed ? QVariant(start.addSecs(i * 60 + 600)) : nullDateTime(),
                           printed ? QVariant(QStringLiteral("1001")) : nullText()};
               });
    // Discharge notices: cleared ones, then the few still to clear.
    insertMany(c, QStringLiteral("STATION.tbNurseDischargeNotice"),
               {QStringLiteral("IdNum"), QStringLiteral("NoticeDate"), QStringLiteral("ZQClearDate"), QStringLiteral("ZQClearedBy")},
               rows, [&](int i) -> QVariantList {
                   const bool open = i >= rows - kUncleared;
                   return {QString::number(1000000 + i), start.addSecs(i * 60),
                           open ? nullDateTime() : QVariant(start.addSecs(i * 60 + 3600)),
                           open ? nullText() : QVariant(QStringLiteral("1002"))};
               });
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
    // The counts the polls must find, whatever the size.
    if (orvan::shell::pendingRequestCount(c) != kWaiting || orvan::shell::packageRequestCount(c) != kUnprinted ||
        orvan::shell::dischargeNoticeCount(c) != kUncleared)
        std::fprintf(stderr, "warning: the polls do not count the live rows\n");
}

// The nurse inbox's list beside the polls: it reads the same waiting rows.
qint64 inboxList(Connection& c) {
    return c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanCommunication")).recordCount();
}

void poll(benchmark::State& st, Target* t, qint64 (*count)(Connection&)) {
    for (auto _ : st) benchmark::DoNotOptimize(count(*t->conn));
}

// One tick of each timer: what the window pays every few seconds.
void tick(benchmark::State& st, Target* t) {
    for (auto _ : st) {
        benchmark::DoNotOptimize(orvan::shell::pendingRequestCount(*t->conn));
        benchmark::DoNotOptimize(orvan::shell::packageRequestCount(*t->conn));
        benchmark::DoNotOptimize(orvan::shell::dischargeNoticeCount(*t->conn));
    }
}

// Prints, for each poll and backend, the time at the largest size as a ratio
// to the smallest.
class FlatnessReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.iterations > 0) times[QString::fromStdString(r.benchmark_name())] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        QMap<QString, QPair<QPair<int, double>, QPair<int, double>>> span;   // poll/backend -> (min size, max size)
        for (auto it = times.cbegin(); it != times.cend(); ++it) {
            const QStringList parts = it.key().split(QLatin1Char('/'));   // poll/backend/rows
            if (parts.size() < 3) continue;
            const QString key = parts[0] + QLatin1Char('/') + parts[1];
            const int rows = parts[2].toInt();
            auto& s = span[key];
            if (s.first.first == 0 || rows < s.first.first) s.first = {rows, it.value()};
            if (rows > s.second.first) s.second = {rows, it.value()};
        }
        for (auto it = span.cbegin(); it != span.cend(); ++it)
            std::printf("flatness %-24s %8d -> %8d rows: x%.2f\n", qPrintable(it.key()), it.value().first.first,
                        it.value().second.first, it.value().second.second / it.value().first.second);
    }
    QMap<QString, double> times;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> sizes = {10000, 100000, 1000000};
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_POLL_ROWS")) {
        sizes.clear();
        for (const QString& s : qEnvironmentVariable("ORVAN_BENCH_POLL_ROWS").split(QLatin1Char(',')))
            if (s.toInt() > kWaiting) sizes << s.toInt();
    }
    const QString pg = qEnvironmentVariable("ORVAN_TEST_PG");
    for (int rows : sizes) {
        auto* lite = new Target{QStringLiteral("sqlite"), rows, std::make_unique<QTemporaryDir>(), nullptr};
        lite->conn = Connection::open(ConnectionOptions::parse(QStringLiteral("sqlite:") + lite->dir->path()));
        g_targets << lite;
        if (!pg.isEmpty()) {
            const QString name = QStringLiteral("orvan_bench_polls_%1").arg(rows);
            auto admin = Connection::open(ConnectionOptions::parse(pg));
            admin->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            admin->execute(QStringLiteral("CREATE DATABASE ") + name);
            ConnectionOptions o = ConnectionOptions::parse(pg);
            o.database = name;
            g_targets << new Target{QStringLiteral("postgres"), rows, nullptr, Connection::open(o)};
        }
    }
    for (Target* t : g_targets) {
        std::fprintf(stderr, "Filling %s with %d rows a table...\n", qPrintable(t->label), t->rows);
        fill(*t->conn, t->rows);
        const std::string suffix = "/" + t->label.toStdString() + "/" + std::to_string(t->rows);
        benchmark::RegisterBenchmark(("pending" + suffix).c_str(), poll, t, &orvan::shell::pendingRequestCount);
        benchmark::RegisterBenchmark(("package" + suffix).c_str(), poll, t, &orvan::shell::packageRequestCount);
        benchmark::RegisterBenchmark(("discharge" + suffix).c_str(), poll, t, &orvan::shell::dischargeNoticeCount);
        benchmark::RegisterBenchmark(("tick" + suffix).c_str(), tick, t);
        benchmark::RegisterBenchmark(("inbox" + suffix).c_str(), poll, t, &inboxList);
    }
    benchmark::Initialize(&argc, argv);
    FlatnessReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (Target* t : g_targets) delete t;
    return 0;
}
