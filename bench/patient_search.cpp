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
#include <QSqlQuery>

using namespace orvan::db;

namespace {
using orvan::bench::Target;

// Benchmarks the registered out-patient last-name search on g_patients patients in two ways:
// through the CLINICAL_AREA.spGlobal_RegisteredOPD procedure via callProcedure, and through the
// statement from registeredOpdByNameSql, prepared once on the raw driver connection. main fills
// each backend, then registers four runs for it: every visit or current ones only, each measured
// both ways. Every iteration searches for typedLastName(i), where i advances per iteration, so
// both paths see the same sequence of names.
QVector<Target*> g_backends;
int g_patients = 500000;

// Every patient has a master row and one visit; every other visit is over.
void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    // Empties both tables inside the transaction before filling, so they hold only this fill's
    // rows.
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbOutPatient"));
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbMaster"));
    orvan::bench::fillPatientNames(c, g_patients);
    // A fixed reference time keeps the generated dates the same on every run.
    const QDateTime now(QDate(2025, 1, 15), QTime(9, 0));
    orvan::bench::insertRows(c, QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES "),
                             orvan::bench::rowMarks(5), g_patients, [&](int i) {
                                 const QString hosp = orvan::bench::patientHospOf(i);
                                 // Arrivals step back one minute per patient and repeat every 5000
                                 // patients: index 0 arrives at 09:00, index 4999 arrives 299,940
                                 // seconds earlier, and index 5000 arrives at 09:00 again.
                                 const QDateTime came = now.addSecs(-60 * (i % 5000));
                                 // Index 42 gets IdNum "42B" and a null discharge date. Index 43
                                 // is discharged an hour after its arrival.
                                 return QVariantList{QString::number(i) + QLatin1Char('B'), hosp, came,
                                                     i % 2 ? QVariant(came.addSecs(3600)) : nullDateTime(), hosp};
                             });
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

void viaProcedure(benchmark::State& st, Target* b, bool currentOnly) {
    // currentOnly true passes "0" as the procedure's first argument, and false passes "1"; the
    // second argument is always "0".
    const QString current = currentOnly ? QStringLiteral("0") : QStringLiteral("1");
    int i = 0;
    for (auto _ : st) {
        const Recordset rs = b->conn->callProcedure(QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"),
                                                    {current, QStringLiteral("0"), orvan::bench::typedLastName(i++)});
        // The record count is consumed so the call's result is used.
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void viaDriver(benchmark::State& st, Target* b, bool currentOnly) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    // Prepared once, outside the timed loop, with the same currentOnly choice that the matching
    // procedure run uses.
    q.prepare(b->conn->translate(patients_search::registeredOpdByNameSql(currentOnly)));
    int i = 0;
    for (auto _ : st) {
        // The typed name is bound at position 0 after going through likePrefix.
        q.bindValue(0, patients_search::likePrefix(orvan::bench::typedLastName(i++)));
        q.exec();
        // Every field of every row, as a caller of the listing reads them.
        benchmark::DoNotOptimize(orvan::bench::drainRows(q));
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
        // Registers runs named lastname and lastname-current, each ending in /procedure or
        // /driver; runWithRatios is handed the "/procedure" suffix.
        orvan::bench::registerRun(("lastname/" + l + "/procedure").c_str(), viaProcedure, b, false);
        orvan::bench::registerRun(("lastname/" + l + "/driver").c_str(), viaDriver, b, false);
        orvan::bench::registerRun(("lastname-current/" + l + "/procedure").c_str(), viaProcedure, b, true);
        orvan::bench::registerRun(("lastname-current/" + l + "/driver").c_str(), viaDriver, b, true);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/procedure"), g_backends);
}
