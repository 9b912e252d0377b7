// The late-charge search by last name on 500,000 patients (the billed-patient
// procedure: two number look-ups and the name statements of admissions and
// visits), against the bare indexed name statement of the admissions sent
// straight to the driver.  ORVAN_BENCH_PATIENTS changes the size; PostgreSQL
// is measured too when ORVAN_TEST_PG names a server.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "platform/database/areas/receivables_shared.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace orvan::db;

namespace {
using orvan::bench::Target;

const char* const kLast[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",
                             "DE LA CRUZ", "VILLANUEVA", "RAMOS", "O'BRIEN", "CASTILLO", "NAVARRO", "FLORES", "DIAZ"};

QVector<Target*> g_backends;
int g_patients = 500000;

// Every patient has a master row, an admission and a visit; every other
// admission and every fourth visit has been billed.
void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    for (const char* t : {"tbOutPatient", "tbPatient", "tbMaster"})
        c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.") + QLatin1String(t));
    const int per = 100;
    QString master = QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ");
    QString adm = QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, BillingDate) VALUES ");
    QString visit = QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, BillingDate) VALUES ");
    for (int i = 0; i < per; ++i) {
        master += (i ? QStringLiteral(",(?,?,?,?)") : QStringLiteral("(?,?,?,?)"));
        adm += (i ? QStringLiteral(",(?,?,?,?)") : QStringLiteral("(?,?,?,?)"));
        visit += (i ? QStringLiteral(",(?,?,?,?)") : QStringLiteral("(?,?,?,?)"));
    }
    const QDateTime now(QDate(2025, 1, 15), QTime(9, 0));
    for (int base = 0; base < g_patients; base += per) {
        QVariantList m, a, v;
        for (int i = base; i < base + per; ++i) {
            const QString hosp = QString::number(100000000 + i);
            m << hosp << QString::fromLatin1(kLast[i % 16]) + QString::number(i % 997) << QStringLiteral("JUAN%1").arg(i % 311)
              << QStringLiteral("M");
            const QDateTime came = now.addSecs(-60 * (i % 5000));
            a << QString::number(200000000 + i) << hosp << came << (i % 2 ? QVariant(came.addDays(5)) : nullDateTime());
            v << QString::number(i) + QLatin1Char('B') << hosp << came
              << (i % 4 == 0 ? QVariant(came.addSecs(3600)) : nullDateTime());
        }
        c.execute(master, m);
        c.execute(adm, a);
        c.execute(visit, v);
    }
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

QString typed(int i) { return QString::fromLatin1(kLast[i % 16]) + QString::number(10 + i % 89); }

void viaProcedure(benchmark::State& st, Target* b) {
    int i = 0;
    for (auto _ : st) {
        const Recordset rs = b->conn->callProcedure(QStringLiteral("RADIOLOGY.spGlobal_BilledPatients"), {typed(i++)});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void viaDriver(benchmark::State& st, Target* b) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(receivables::billedByNameSql(b->conn->backend(), false)));
    int i = 0;
    for (auto _ : st) {
        const QVariantList params = receivables::billedByNameParams(b->conn->backend(), typed(i++));
        for (int p = 0; p < params.size(); ++p)
            q.bindValue(p, params[p]);
        q.exec();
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
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_billed_search"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d patients...\n", qPrintable(b->label), g_patients);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        benchmark::RegisterBenchmark(("billed-lastname/" + l + "/procedure").c_str(), viaProcedure, b);
        benchmark::RegisterBenchmark(("billed-lastname/" + l + "/driver").c_str(), viaDriver, b);
    }
    benchmark::Initialize(&argc, argv);
    orvan::bench::RatioReporter reporter(QStringLiteral("/procedure"));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (Target* b : g_backends)
        delete b;
    return 0;
}
