// The late-charge search by last name on 500,000 patients (the billed-patient
// procedure: two number look-ups and the name statements of admissions and
// visits), against the same four statements sent straight to the driver
// with their rows read.  The search takes one text as an admission, visit
// or hospital number and as the start of a last name, and lists billed
// admissions and visits together: the twin runs the two number look-ups and
// the two name statements the procedure runs, so the ratio measures the
// procedure call and the merging of the four results.
// ORVAN_BENCH_PATIENTS changes the size; PostgreSQL is measured too when
// ORVAN_TEST_PG names a server.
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

QVector<Target*> g_backends;
int g_patients = 500000;

// Every patient has a master row, an admission and a visit; every other
// admission and every fourth visit has been billed.
void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    for (const char* t : {"tbOutPatient", "tbPatient", "tbMaster"})
        c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.") + QLatin1String(t));
    orvan::bench::fillPatientNames(c, g_patients);
    const QDateTime now(QDate(2025, 1, 15), QTime(9, 0));
    const auto came = [&](int i) { return now.addSecs(-60 * (i % 5000)); };
    orvan::bench::insertRows(c, QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, BillingDate) VALUES "),
                             orvan::bench::rowMarks(4), g_patients, [&](int i) {
                                 return QVariantList{QString::number(200000000 + i), orvan::bench::patientHospOf(i), came(i),
                                                     i % 2 ? QVariant(came(i).addDays(5)) : nullDateTime()};
                             });
    orvan::bench::insertRows(c, QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, BillingDate) VALUES "),
                             orvan::bench::rowMarks(4), g_patients, [&](int i) {
                                 return QVariantList{QString::number(i) + QLatin1Char('B'), orvan::bench::patientHospOf(i), came(i),
                                                     i % 4 == 0 ? QVariant(came(i).addSecs(3600)) : nullDateTime()};
                             });
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

void viaProcedure(benchmark::State& st, Target* b) {
    int i = 0;
    for (auto _ : st) {
        const Recordset rs = b->conn->callProcedure(QStringLiteral("RADIOLOGY.spGlobal_BilledPatients"), {orvan::bench::typedLastName(i++)});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void viaDriver(benchmark::State& st, Target* b) {
    QSqlQuery inNumber(b->conn->raw()), outNumber(b->conn->raw()), inName(b->conn->raw()), outName(b->conn->raw());
    for (QSqlQuery* q : {&inNumber, &outNumber, &inName, &outName})
        q->setForwardOnly(true);
    inNumber.prepare(b->conn->translate(receivables::billedByNumberSql(false)));
    outNumber.prepare(b->conn->translate(receivables::billedByNumberSql(true)));
    inName.prepare(b->conn->translate(receivables::billedByNameSql(b->conn->backend(), false)));
    outName.prepare(b->conn->translate(receivables::billedByNameSql(b->conn->backend(), true)));
    int i = 0;
    for (auto _ : st) {
        const QString text = orvan::bench::typedLastName(i++);
        for (QSqlQuery* q : {&inNumber, &outNumber}) {
            q->bindValue(0, text);
            q->bindValue(1, text);
            q->exec();
            benchmark::DoNotOptimize(orvan::bench::drainRows(*q));
        }
        const QVariantList params = receivables::billedByNameParams(b->conn->backend(), text);
        for (QSqlQuery* q : {&inName, &outName}) {
            for (int p = 0; p < params.size(); ++p)
                q->bindValue(p, orvan::bench::bound(params[p]));
            q->exec();
            benchmark::DoNotOptimize(orvan::bench::drainRows(*q));
        }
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
        orvan::bench::registerRun(("billed-lastname/" + l + "/procedure").c_str(), viaProcedure, b);
        orvan::bench::registerRun(("billed-lastname/" + l + "/driver").c_str(), viaDriver, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/procedure"), g_backends);
}
