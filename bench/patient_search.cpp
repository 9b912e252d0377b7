// The pickers' last-name prefix search (the registered out-patient listing
// procedure) on 500,000 patients, against the bare indexed statement that the
// procedure runs, sent straight to the driver.  ORVAN_BENCH_PATIENTS changes
// the size; PostgreSQL is measured too when ORVAN_TEST_PG names a server.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "platform/database/areas/patients_search_shared.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace orvan::db;

namespace {
using orvan::bench::Target;

const char* const kLast[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",
                             "DE LA CRUZ", "VILLANUEVA", "RAMOS", "O'BRIEN", "CASTILLO", "NAVARRO", "FLORES", "DIAZ"};

QVector<Target*> g_backends;
int g_patients = 500000;

// Every patient has a master row and one visit; every other visit is over.
void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbOutPatient"));
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbMaster"));
    const int per = 100;
    QString master = QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ");
    QString visit = QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES ");
    for (int i = 0; i < per; ++i) {
        master += (i ? QStringLiteral(",(?,?,?,?)") : QStringLiteral("(?,?,?,?)"));
        visit += (i ? QStringLiteral(",(?,?,?,?,?)") : QStringLiteral("(?,?,?,?,?)"));
    }
    const QDateTime now(QDate(2025, 1, 15), QTime(9, 0));
    for (int base = 0; base < g_patients; base += per) {
        QVariantList m, v;
        for (int i = base; i < base + per; ++i) {
            const QString hosp = QString::number(100000000 + i);
            m << hosp << QString::fromLatin1(kLast[i % 16]) + QString::number(i % 997) << QStringLiteral("JUAN%1").arg(i % 311)
              << QStringLiteral("M");
            const QDateTime came = now.addSecs(-60 * (i % 5000));
            v << QString::number(i) + QLatin1Char('B') << hosp << came
              << (i % 2 ? QVariant(came.addSecs(3600)) : nullDateTime()) << hosp;
        }
        c.execute(master, m);
        c.execute(visit, v);
    }
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

QString typed(int i) { return QString::fromLatin1(kLast[i % 16]) + QString::number(10 + i % 89); }

void viaProcedure(benchmark::State& st, Target* b, bool currentOnly) {
    const QString current = currentOnly ? QStringLiteral("0") : QStringLiteral("1");
    int i = 0;
    for (auto _ : st) {
        const Recordset rs = b->conn->callProcedure(QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"),
                                                    {current, QStringLiteral("0"), typed(i++)});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void viaDriver(benchmark::State& st, Target* b, bool currentOnly) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(patients_search::registeredOpdByNameSql(currentOnly)));
    int i = 0;
    for (auto _ : st) {
        q.bindValue(0, patients_search::likePrefix(typed(i++)));
        q.exec();
        // Every field of every row, as a caller of the listing reads them.
        int n = 0;
        const int fields = q.record().count();
        while (q.next()) {
            for (int f = 0; f < fields; ++f)
                benchmark::DoNotOptimize(q.value(f));
            ++n;
        }
        q.finish();
        benchmark::DoNotOptimize(n);
    }
}


} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_PATIENTS"))
        g_patients = qEnvironmentVariableIntValue("ORVAN_BENCH_PATIENTS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_patient_search"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d patients...\n", qPrintable(b->label), g_patients);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        benchmark::RegisterBenchmark(("lastname/" + l + "/procedure").c_str(), viaProcedure, b, false);
        benchmark::RegisterBenchmark(("lastname/" + l + "/driver").c_str(), viaDriver, b, false);
        benchmark::RegisterBenchmark(("lastname-current/" + l + "/procedure").c_str(), viaProcedure, b, true);
        benchmark::RegisterBenchmark(("lastname-current/" + l + "/driver").c_str(), viaDriver, b, true);
    }
    benchmark::Initialize(&argc, argv);
    orvan::bench::RatioReporter reporter(QStringLiteral("/procedure"));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (Target* b : g_backends)
        delete b;
    return 0;
}
