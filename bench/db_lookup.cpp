// Patient look-ups through the connection against the same statements sent
// straight to the driver, on 500,000 patients (ORVAN_BENCH_PATIENTS to change),
// and a page of 200 rows of three money columns: the connection reads them
// exactly (PostgreSQL's NUMERIC as decimal text), the driver as doubles.
// SQLite always; PostgreSQL too when ORVAN_TEST_PG names a server.
#include "platform/database/Connection.h"
#include "platform/Money.h"
#include "platform/database/Schema.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>

using namespace orvan::db;

namespace {
using orvan::bench::Target;
// Point look-up by hospital number: both loops bind one text key, 100000000 plus (i * 7919) modulo
// the patient count, so i = 3 with 500,000 patients asks for 100023757.
const char* const kPoint = "SELECT HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA.tbMaster WHERE HospNum = ?";
// Prefix search: the key ends in '%', for example i = 17 gives kLast[1] + "17%" = "REYES17%", and
// at most 50 rows come back in name order.
const char* const kPrefix =
    "SELECT HospNum, LastName, FirstName FROM PATIENT_DATA.tbMaster WHERE LastName LIKE ? ORDER BY LastName, FirstName LIMIT 50";
// Sixteen last names, handed to the fill and indexed with i % 16 in both look-up loops; changing
// the count means changing that 16 too.
const char* const kLast[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",
                             "DELA CRUZ", "VILLANUEVA", "RAMOS", "AQUINO", "CASTILLO", "NAVARRO", "FLORES", "DIAZ"};

QVector<Target*> g_backends;
int g_patients = 500000;

const char* const kMoneyPage =
    "SELECT Line, Amount, Markup, Total FROM CLINICAL_AREA.tbBenchMoney WHERE Line >= ? ORDER BY Line LIMIT 200";
const int kMoneyLines = 20000;

void fill(Connection& c) {
    Schema::apply(c);
    // The money table is created only if missing, so a rerun reuses it and the DELETE below
    // empties it before the refill.
    Schema::runDdl(c, QStringLiteral("CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbBenchMoney "
                                     "(Line INTEGER PRIMARY KEY, Amount TYPE_MONEY, Markup TYPE_MONEY, Total TYPE_MONEY);"));
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbMaster"));
    orvan::bench::fillPatientNames(c, g_patients, kLast);
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbBenchMoney"));
    orvan::bench::insertRows(c, QStringLiteral("INSERT INTO CLINICAL_AREA.tbBenchMoney (Line, Amount, Markup, Total) VALUES "),
                             orvan::bench::rowMarks(4), kMoneyLines, [](int i) {
                                 // Every value is whole units: Markup is a third of Amount by
                                 // integer division and Total is their exact sum, e.g. i = 1 gives
                                 // 20264, 6754 and 27018.
                                 const qint64 units = 12345 + qint64(i) * 7919;
                                 return QVariantList{i, orvan::Money::fromUnits(units).toVariant(),
                                                     orvan::Money::fromUnits(units / 3).toVariant(),
                                                     orvan::Money::fromUnits(units + units / 3).toVariant()};
                             });
    tx.commit();
    // Statistics are refreshed after the commit, so the planner knows the new rows before any
    // timing starts.
    c.execute(QStringLiteral("ANALYZE"));
}

// prefix picks the key's shape and, through the registration, the statement; the record count is
// kept so the call is not optimised away.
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
    // Translated for the backend and prepared once, outside the timed loop, so each iteration only
    // binds, executes and reads.
    q.prepare(b->conn->translate(QString::fromLatin1(sql)));
    int i = 0;
    for (auto _ : st) {
        const QString key = prefix ? QString::fromLatin1(kLast[i % 16]) + QString::number(i % 97) + QLatin1Char('%')
                                   : QString::number(100000000 + (i * 7919) % g_patients);
        q.bindValue(0, key);
        q.exec();
        // Rows are read to the end, so the driver run is timed with its results fetched, not just
        // executed.
        benchmark::DoNotOptimize(orvan::bench::drainRows(q));
        ++i;
    }
}

void moneyViaConnection(benchmark::State& st, Target* b) {
    int i = 0;
    for (auto _ : st) {
        const Recordset rs = b->conn->query(QString::fromLatin1(kMoneyPage), {(i * 331) % (kMoneyLines - 200)});
        benchmark::DoNotOptimize(rs.recordCount());
        ++i;
    }
}

// The driver as the connection read money before: doubles.
void moneyViaDriver(benchmark::State& st, Target* b) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    // The policy is set before prepare, which is when a QSqlQuery takes it up for the executions
    // that follow.
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    q.prepare(b->conn->translate(QString::fromLatin1(kMoneyPage)));
    int i = 0;
    for (auto _ : st) {
        q.bindValue(0, (i * 331) % (kMoneyLines - 200));
        q.exec();
        benchmark::DoNotOptimize(orvan::bench::drainRows(q));
        ++i;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The override is read before any target is filled, so the fill and both look-up keys use the
    // same count.
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_PATIENTS"))
        g_patients = qEnvironmentVariableIntValue("ORVAN_BENCH_PATIENTS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_lookup"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d patients...\n", qPrintable(b->label), g_patients);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        // Each case is registered under one name with a /connection and a /driver end; the
        // /connection end is the one passed to runWithRatios below.
        orvan::bench::registerRun(("point/" + l + "/connection").c_str(), viaConnection, b, kPoint, false);
        orvan::bench::registerRun(("point/" + l + "/driver").c_str(), viaDriver, b, kPoint, false);
        orvan::bench::registerRun(("prefix/" + l + "/connection").c_str(), viaConnection, b, kPrefix, true);
        orvan::bench::registerRun(("prefix/" + l + "/driver").c_str(), viaDriver, b, kPrefix, true);
        orvan::bench::registerRun(("money/" + l + "/connection").c_str(), moneyViaConnection, b);
        orvan::bench::registerRun(("money/" + l + "/driver").c_str(), moneyViaDriver, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/connection"), g_backends);
}
