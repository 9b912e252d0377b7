// The result entry list's last-name search and the result inquiry's patient
// search on 500,000 patients and two million requests (ORVAN_BENCH_PATIENTS
// to change; four requests a patient), through their procedures against
// their statements sent straight to the driver with every column read.  The
// entry list finds registered patients and walk-ins alike, names each
// request's exam and lists them by patient name; the inquiry lists the
// patients by name with the name written out: the twins run those same
// statements (the walk-ins' branch, the exam join, the names and the
// order), so the ratio measures the procedure call and the result's
// reading.  SQLite always; PostgreSQL too when ORVAN_TEST_PG names a server.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "platform/database/areas/result_lists_shared.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

using namespace orvan::db;
using orvan::bench::Target;

namespace {

QVector<Target*> g_backends;
int g_patients = 500000;
const char* const kLast[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",
                             "DELA CRUZ", "VILLANUEVA", "RAMOS", "AQUINO", "CASTILLO", "NAVARRO", "FLORES", "DIAZ"};

QString lastName(int i) { return QString::fromLatin1(kLast[i % 16]) + QString::number(i % 997); }

void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    const int per = 100;
    QString p = QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ");
    QString r = QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, RefNum, "
                               "TransDate, RequestStatus) VALUES ");
    for (int i = 0; i < per; ++i) {
        p += i ? QStringLiteral(",(?,?,?,?)") : QStringLiteral("(?,?,?,?)");
        for (int k = 0; k < 4; ++k) r += i || k ? QStringLiteral(",(?,?,?,?,?,?,?,?)") : QStringLiteral("(?,?,?,?,?,?,?,?)");
    }
    const QDateTime at(QDate(2026, 1, 1), QTime(8, 0));
    for (int base = 0; base < g_patients; base += per) {
        QVariantList pv, rv;
        for (int i = base; i < base + per; ++i) {
            const QString hosp = QString::number(100000000 + i);
            pv << hosp << lastName(i) << QStringLiteral("JUAN%1").arg(i % 311) << QStringLiteral("M");
            for (int k = 0; k < 4; ++k)
                rv << QString::number(1000000 + i * 4 + k) << hosp << QStringLiteral("A%1").arg(i) << QStringLiteral("ABG")
                   << QStringLiteral("ZQ") << QStringLiteral("C%1ZQ").arg(i) << at.addSecs(i * 4 + k)
                   << (k == 3 ? QStringLiteral("X") : QStringLiteral("W"));
        }
        c.execute(p, pv);
        c.execute(r, rv);
    }
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

QString key(int i) { return lastName((i * 7919) % g_patients); }

void entryViaProcedure(benchmark::State& st, Target* b) {
    int i = 0;
    for (auto _ : st)
        benchmark::DoNotOptimize(
            b->conn->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvanGetResultsEntry"), {key(i++)}).recordCount());
}
void inquiryViaProcedure(benchmark::State& st, Target* b) {
    int i = 0;
    for (auto _ : st)
        benchmark::DoNotOptimize(b->conn->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvangetpatient"),
                                                        {QStringLiteral("L"), key(i++), QString(), QString()})
                                     .recordCount());
}

// The procedures' statements, prepared once.
using Make = orvan::db::patients_search::Statement (*)(Backend, const QString&);
orvan::db::patients_search::Statement entryStatement(Backend b, const QString& last) {
    return orvan::db::result_lists::byName(b, false, last, std::nullopt);
}
orvan::db::patients_search::Statement inquiryStatement(Backend b, const QString& last) {
    return orvan::db::result_lists::patientsByName(b, QStringLiteral("PATIENT_DATA.tbMaster"), last, QString());
}

void viaDriver(benchmark::State& st, Target* b, Make make) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(make(b->conn->backend(), key(0)).sql));
    int i = 0;
    for (auto _ : st) {
        const QVariantList values = make(b->conn->backend(), key(i++)).values;
        for (int v = 0; v < values.size(); ++v)
            q.bindValue(v, orvan::bench::bound(values[v]));
        q.exec();
        benchmark::DoNotOptimize(orvan::bench::drainRows(q));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_PATIENTS")) g_patients = qEnvironmentVariableIntValue("ORVAN_BENCH_PATIENTS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_result_lists"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d patients and %d requests...\n", qPrintable(b->label), g_patients, g_patients * 4);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        orvan::bench::registerRun(("entry/" + l + "/procedure").c_str(), entryViaProcedure, b);
        orvan::bench::registerRun(("entry/" + l + "/driver").c_str(), viaDriver, b, entryStatement);
        orvan::bench::registerRun(("inquiry/" + l + "/procedure").c_str(), inquiryViaProcedure, b);
        orvan::bench::registerRun(("inquiry/" + l + "/driver").c_str(), viaDriver, b, inquiryStatement);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/procedure"), g_backends);
}
