// Patient look-ups through the connection against the same statements sent
// straight to the driver, on 500,000 patients (ORVAN_BENCH_PATIENTS to change).
// SQLite always; PostgreSQL too when ORVAN_TEST_PG names a server.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

using namespace orvan::db;

namespace {
using orvan::bench::Target;
const char* const kPoint = "SELECT HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA.tbMaster WHERE HospNum = ?";
const char* const kPrefix =
    "SELECT HospNum, LastName, FirstName FROM PATIENT_DATA.tbMaster WHERE LastName LIKE ? ORDER BY LastName, FirstName LIMIT 50";
const char* const kLast[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",
                             "DELA CRUZ", "VILLANUEVA", "RAMOS", "AQUINO", "CASTILLO", "NAVARRO", "FLORES", "DIAZ"};

QVector<Target*> g_backends;
int g_patients = 500000;

void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbMaster"));
    orvan::bench::fillPatientNames(c, g_patients, kLast);
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

void viaConnection(benchmark::State& st, Target* b, const char* sql, bool prefix) {
    int i = 0;
    for (auto _ : st) {
        const QString key = prefix ? QString::fromLatin1(kLast[i % 16]) + QString::number(i % 97) + QLatin1Char('%')
                                   : QString::number(100000000 + (i * 7919) % g_patients);
        const Recordset rs = b->conn->query(QString::fromLatin1(sql), {key});
        benchmark::DoNotOptimize(rs.recordCount());
        ++i;
    }
}

void viaDriver(benchmark::State& st, Target* b, const char* sql, bool prefix) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(QString::fromLatin1(sql)));
    int i = 0;
    for (auto _ : st) {
        const QString key = prefix ? QString::fromLatin1(kLast[i % 16]) + QString::number(i % 97) + QLatin1Char('%')
                                   : QString::number(100000000 + (i * 7919) % g_patients);
        q.bindValue(0, key);
        q.exec();
        int n = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(0));
            ++n;
        }
        q.finish();
        benchmark::DoNotOptimize(n);
        ++i;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_PATIENTS"))
        g_patients = qEnvironmentVariableIntValue("ORVAN_BENCH_PATIENTS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_lookup"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d patients...\n", qPrintable(b->label), g_patients);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        benchmark::RegisterBenchmark(("point/" + l + "/connection").c_str(), viaConnection, b, kPoint, false);
        benchmark::RegisterBenchmark(("point/" + l + "/driver").c_str(), viaDriver, b, kPoint, false);
        benchmark::RegisterBenchmark(("prefix/" + l + "/connection").c_str(), viaConnection, b, kPrefix, true);
        benchmark::RegisterBenchmark(("prefix/" + l + "/driver").c_str(), viaDriver, b, kPrefix, true);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/connection"), g_backends);
}
