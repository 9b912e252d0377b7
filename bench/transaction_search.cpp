// The transaction list's search by last name on 500,000 patients (the
// request-transaction procedure: paid cash assessments and out-patient
// requests, each by hospital number, name and last name), against the
// list's statement sent straight to the driver with its rows read.  The list
// takes one text as a last name, a hospital number and the name a cashier
// typed, and shows one row per receipt or charge slip in date order: the
// twin runs that same statement (the cash and request branches, their
// grouping and the order; its values come from the list's own statement
// builder), so the ratio measures the procedure call and the result's
// reading.  ORVAN_BENCH_PATIENTS changes the size; PostgreSQL is measured
// too when ORVAN_TEST_PG names a server.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "platform/database/areas/request_transactions_shared.h"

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

// Every patient has a master row and one out-patient request of the
// section; every fourth also a paid cash assessment.
void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbMaster"));
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOrvanMaster"));
    c.execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
    orvan::bench::fillPatientNames(c, g_patients);
    const QString cash = QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, "
                                        "Quantity, Amount, TransDate, ORNumber, Status) VALUES (?, ?, ?, 'ABG', 'ZQ', 1, 1200, ?, ?, 'P')");
    const QDateTime now(QDate(2025, 1, 15), QTime(9, 0));
    orvan::bench::insertRows(c, QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, "
                                               "RevenueID, Amount, RefNum, PatientType, TransDate, RequestStatus) VALUES "),
                             QStringLiteral("(?,?,?,'ABG','ZQ',1200,?,'O',?,'X')"), g_patients, [&](int i) {
                                 const QString hosp = orvan::bench::patientHospOf(i);
                                 const QDateTime at = now.addSecs(-60 * (i % 50000));
                                 if (i % 4 == 0)
                                     c.execute(cash, {QStringLiteral("A%1").arg(i), hosp,
                                                      orvan::bench::patientLastOf(i) + QStringLiteral(", JUAN"), at,
                                                      QStringLiteral("OR%1").arg(i)});
                                 return QVariantList{QString::number(300000000 + i), hosp, QString::number(i) + QLatin1Char('B'),
                                                     QStringLiteral("C%1ZQ").arg(i), at};
                             });
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

void viaProcedure(benchmark::State& st, Target* b) {
    int i = 0;
    for (auto _ : st) {
        const Recordset rs = b->conn->callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_RequestTransaction"),
                                                    {QStringLiteral("ZQ"), orvan::bench::typedLastName(i++)});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void viaDriver(benchmark::State& st, Target* b) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(request_transactions::search(*b->conn, QStringLiteral("ZQ"), orvan::bench::typedLastName(0)).sql));
    int i = 0;
    for (auto _ : st) {
        const QVariantList values = request_transactions::search(*b->conn, QStringLiteral("ZQ"), orvan::bench::typedLastName(i++)).values;
        for (int v = 0; v < values.size(); ++v)
            q.bindValue(v, orvan::bench::bound(values[v]));
        q.exec();
        benchmark::DoNotOptimize(orvan::bench::drainRows(q));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_PATIENTS"))
        g_patients = qEnvironmentVariableIntValue("ORVAN_BENCH_PATIENTS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_transaction_search"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d patients...\n", qPrintable(b->label), g_patients);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        orvan::bench::registerRun(("transactions-lastname/" + l + "/procedure").c_str(), viaProcedure, b);
        orvan::bench::registerRun(("transactions-lastname/" + l + "/driver").c_str(), viaDriver, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/procedure"), g_backends);
}
