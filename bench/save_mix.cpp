// Every kind of save the section makes (charge, out-patient, cash, supply,
// return, late charge, result, two-stage result), one after another from one
// workstation and by turns from eight at once on the same databases.  Each
// save is timed from its call to its return, waiting included; the
// two-stage result's two saves (the result, then its interpretation, which
// its form saves apart) are timed each on its own.  After the runs, each
// backend's line gives the one workstation's mean save beside the eight's
// mean, 95th percentile and slowest wait, and what eight saves one after
// another take (no save should wait longer than the saves ahead of it).
// SQLite always; PostgreSQL too when ORVAN_TEST_PG names a server.
#include "platform/database/Connection.h"
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"
#include "support/SaveMix.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <tuple>
#include <mutex>
#include <vector>

using namespace orvan::db;
using orvan::bench::Target;
namespace mix = orvan::test::mix;

namespace {

QVector<Target*> g_backends;
// Every save's round is its own, across the library's repeated runs.
std::atomic<int> g_round{0};
std::mutex g_lock;
// Per target, number of workstations and kind (-1: every kind), every
// save's time in milliseconds.
std::map<std::tuple<QString, int, int>, std::vector<double>> g_waits;

// One save of the next kind after another, by workstation `station`.
void saveInTurn(benchmark::State& st, Connection& c, int station, const QString& label, int stations) {
    std::vector<std::pair<int, double>> waits;
    int k = station;
    for (auto _ : st) {
        const int kindAt = k++ % int(mix::kKinds.size());
        const mix::Kind kind = mix::kKinds[size_t(kindAt)];
        auto start = std::chrono::steady_clock::now();
        // The two-stage result's two saves are timed each on its own.
        const auto firstStage = [&] {
            const auto now = std::chrono::steady_clock::now();
            waits.emplace_back(kindAt, std::chrono::duration<double, std::milli>(now - start).count());
            start = now;
        };
        try {
            mix::save(c, kind, station, g_round++, firstStage);
        } catch (const std::exception& e) {
            st.SkipWithError((std::string(mix::nameOf(kind)) + ": " + e.what()).c_str());
            break;
        }
        waits.emplace_back(kindAt, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const std::lock_guard<std::mutex> hold(g_lock);
    for (const auto& [kindAt, ms] : waits) {
        g_waits[{label, stations, -1}].push_back(ms);
        g_waits[{label, stations, kindAt}].push_back(ms);
    }
}

void alone(benchmark::State& st, Target* t) { saveInTurn(st, *t->conn, 100, t->label, 1); }

// Each of the library's threads is a workstation with a connection of its
// own, opened once, as a workstation logs in once and then saves: the
// library runs the benchmark several times over, and the one workstation's
// saves go on its one connection throughout too.
void together(benchmark::State& st, Target* t) {
    static std::mutex opening;
    static std::map<std::pair<Target*, int>, std::unique_ptr<Connection>> stations;
    Connection* c = nullptr;
    {
        const std::lock_guard<std::mutex> hold(opening);
        std::unique_ptr<Connection>& open = stations[{t, st.thread_index()}];
        if (!open)
            open = Connection::open(t->conn->options());
        c = open.get();
    }
    saveInTurn(st, *c, st.thread_index(), t->label, st.threads());
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (const double x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_save_mix"));
    for (Target* b : g_backends) {
        Schema::apply(*b->conn);
        Fixture::load(*b->conn);
        mix::prepare(*b->conn);
        const std::string l = b->label.toStdString();
        benchmark::RegisterBenchmark(("mix/" + l + "/1").c_str(), alone, b)->UseRealTime();
        benchmark::RegisterBenchmark(("mix/" + l + "/8").c_str(), together, b)->Threads(8)->UseRealTime();
    }
    QStringList labels;
    for (const Target* b : std::as_const(g_backends)) labels << b->label;
    const int rc = orvan::bench::runWithRatios(argc, argv, QStringLiteral("/8"), g_backends);
    // Per backend and kind: one workstation's mean save beside the eight's
    // mean, 95th percentile and slowest wait; the last column is what the
    // eight saves ahead would take at most (eight of the slowest kind).
    std::printf("\n%-10s %-17s %10s %10s %10s %10s %12s\n", "backend", "save", "one (ms)", "8: mean", "8: p95", "8: slowest",
                "8 ahead (ms)");
    for (const QString& label : std::as_const(labels)) {
        double slowestKind = 0;
        for (int k = 0; k < int(mix::kKinds.size()); ++k) slowestKind = std::max(slowestKind, mean(g_waits[{label, 1, k}]));
        for (int k = -1; k < int(mix::kKinds.size()); ++k) {
            const std::vector<double>& one = g_waits[{label, 1, k}];
            const std::vector<double>& eight = g_waits[{label, 8, k}];
            if (one.empty() || eight.empty()) continue;
            std::printf("%-10s %-17s %10.2f %10.2f %10.2f %10.2f %12.2f\n", qPrintable(label),
                        k < 0 ? "every kind" : mix::nameOf(mix::kKinds[size_t(k)]), mean(one), mean(eight), percentile(eight, 0.95),
                        percentile(eight, 1.0), 8 * slowestKind);
        }
    }
    return rc;
}
