// The fund balance of one patient among 2,000,000 ledger lines, and the
// request search by charge slip among 2,000,000 requests, each through the
// program's path against its bare statements sent straight to the driver
// (ORVAN_BENCH_ROWS to change the size).  SQLite always; PostgreSQL too when
// ORVAN_TEST_PG names a server.
#include "core/modCDF.h"
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "requests/ChargeSlipCounter.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

using namespace orvan::db;

namespace {
using orvan::bench::Target;

// Fills each database with made-up ledger lines, requests and fund transactions, then times two
// lookups, a patient's fund balance and a request search by charge slip. Each lookup runs once
// through the program's code and once as hand-prepared statements on the raw driver connection.
// main reads the size, fills every opened backend, then registers four runs on it. Each run's
// iterations walk the data with a prime stride.
QVector<Target*> g_backends;
// Total ledger lines, and separately total requests; ORVAN_BENCH_ROWS replaces it in main before
// any fill.
int g_rows = 2000000;
constexpr int kPerPatient = 20;   // ledger lines and requests per admission

QString idOf(int p) { return orvan::bench::benchIdOf(p); }
QString hospOf(int p) { return orvan::bench::benchHospOf(p); }

void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    // Rows sent per multi-row INSERT: the statement text holds 100 value groups, so each execute
    // binds 800 ledger values and 700 request values.
    const int per = 100;
    QString ledger = QStringLiteral("INSERT INTO BILLING.tbBillPatientLedger (IdNum, HospNum, PatientType, TransDate, RevenueID, "
                                    "RefNum, Debit, Credit, ItemID) VALUES ");
    QString master = QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, "
                                    "Amount, Quantity, RefNum, TransDate, RequestStatus) VALUES ");
    for (int i = 0; i < per; ++i) {
        // Only groups after the first take a leading comma; the placeholder counts (eight and
        // seven) must match the values appended below.
        ledger += (i ? QStringLiteral(",(?,?,'I',?,?,?,?,?,?)") : QStringLiteral("(?,?,'I',?,?,?,?,?,?)"));
        master += (i ? QStringLiteral(",(?,?,?,?,'ZQ',?,1,?,?,'X')") : QStringLiteral("(?,?,?,?,'ZQ',?,1,?,?,'X')"));
    }
    const char* const codes[] = {"ZQ", "RM", "PH", "PY", "CP", "LB"};
    const QDateTime t0(QDate(2025, 1, 1), QTime(8, 0));
    for (int base = 0; base < g_rows; base += per) {
        QVariantList l, m;
        for (int i = base; i < base + per; ++i) {
            // Twenty consecutive rows share an admission, e.g. i = 45 goes to patient 2.
            const int p = i / kPerPatient;
            const char* code = codes[i % 6];
            // Revenue codes cycle through six; positions 3 and 4 (PY, CP) are credits of 50, the
            // rest debits of 100 + i % 900, e.g. i = 7 is an RM debit of 107.
            const bool credit = i % 6 == 3 || i % 6 == 4;
            // The slip C<i>ZQ is unique per row and is the value slipOf later searches for.
            l << idOf(p) << hospOf(p) << t0.addSecs(i) << QString::fromLatin1(code) << QStringLiteral("C%1ZQ").arg(i)
              << (credit ? 0 : 100 + i % 900) << (credit ? 50 : 0) << QStringLiteral("IT%1").arg(i % 50);
            m << QString::number(1000000 + i) << hospOf(p) << idOf(p) << QStringLiteral("ABG") << 1200
              << QStringLiteral("C%1ZQ").arg(i) << t0.addSecs(i);
        }
        c.execute(ledger, l);
        c.execute(master, m);
    }
    // Only every tenth admission gets a fund transaction of 5000, so most balances find none.
    for (int p = 0; p < g_rows / kPerPatient; p += 10)
        c.execute(QStringLiteral("INSERT INTO BILLING.tbDunelCDFTransaction (HospNum, Amount) VALUES (?, 5000)"), {hospOf(p)});
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

// Steps through admissions by 7919, e.g. with 100,000 admissions i = 20 gives 158380 % 100000 =
// 58380.
int patientAt(int i) { return (i * 7919) % (g_rows / kPerPatient); }

void cdfViaProgram(benchmark::State& st, Target* b) {
    int i = 0;
    // One figures object is reused across iterations.
    modCDF::CdfFigures f;
    for (auto _ : st) {
        const int p = patientAt(i++);
        benchmark::DoNotOptimize(modCDF::ComputePatientCDF(*b->conn, idOf(p), hospOf(p), f));
    }
}

// The same three reads, straight to the driver.
void cdfViaDriver(benchmark::State& st, Target* b) {
    // The ledger read binds the admission id; the fund and CP credit reads bind the hospital
    // number.
    const QString sqls[] = {
        QStringLiteral("SELECT RevenueID, COALESCE(Debit, 0) - COALESCE(Credit, 0) AS Amount, ItemID, NULL AS LocationID, "
                       "0 AS hemorequest, CASE WHEN COALESCE(Credit, 0) <> 0 THEN 'C' ELSE 'P' END AS DrCr, "
                       "CASE WHEN COALESCE(Credit, 0) <> 0 THEN 'D' ELSE 'C' END AS LGRP, TransDate, RefNum "
                       "FROM BILLING.tbBillPatientLedger WHERE IdNum = ? ORDER BY TransDate, LedgerLine"),
        QStringLiteral("SELECT COUNT(*) AS n, SUM(Amount) AS amount FROM BILLING.tbDunelCDFTransaction WHERE HospNum = ?"),
        QStringLiteral("SELECT COALESCE(SUM(Credit), 0) AS Amount FROM BILLING.tbBillPatientLedger "
                       "WHERE HospNum = ? AND RevenueID = 'CP'")};
    std::vector<std::unique_ptr<QSqlQuery>> qs;
    for (const QString& s : sqls) {
        qs.push_back(std::make_unique<QSqlQuery>(b->conn->raw()));
        qs.back()->setForwardOnly(true);
        qs.back()->prepare(b->conn->translate(s));
    }
    int i = 0;
    for (auto _ : st) {
        const int p = patientAt(i++);
        for (int k = 0; k < 3; ++k) {
            qs[k]->bindValue(0, k == 0 ? idOf(p) : hospOf(p));
            // Every row is drained so the driver fetches the whole result, as the program's path
            // must.
            qs[k]->exec();
            orvan::bench::drainRows(*qs[k]);
        }
    }
}

// Stride 104729 modulo g_rows keeps each slip among those filled, e.g. i = 3 gives C314187ZQ.
QString slipOf(int i) { return QStringLiteral("C%1ZQ").arg((i * 104729) % g_rows); }

void searchViaProgram(benchmark::State& st, Target* b) {
    orvan::requests::ChargeSlipCounter counter(*b->conn);
    int i = 0;
    for (auto _ : st)
        benchmark::DoNotOptimize(counter.search(QStringLiteral("ZQ"), slipOf(i++)).recordCount());
}

void searchViaDriver(benchmark::State& st, Target* b) {
    const QString cols = QStringLiteral(
        "SELECT m.RequestNum AS \"RequestNum\", m.HospNum AS \"HospNum\", m.IdNum AS \"IdNum\", "
        "TRIM(COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '') || ' ' || COALESCE(p.MiddleName, '')) AS \"PatientName\", "
        "m.ItemID AS \"ItemID\", fn_GetItemName(m.RevenueID, m.ItemID) AS \"Description\", m.RequestStatus AS \"RequestStatus\", "
        "m.RefNum AS \"RefNum\", m.TransDate AS \"TransDate\", m.Amount AS \"Amount\" FROM CLINICAL_AREA.tbOrvanMaster m "
        "LEFT JOIN PATIENT_DATA.vwPatientName p ON p.HospNum = m.HospNum WHERE m.RevenueID = ? AND ");
    // The slip is tried as a RefNum prefix, a hospital number and an admission id. UNION drops
    // duplicates, and results come newest first, capped at 500.
    const QString sql = QStringLiteral("SELECT * FROM (") + cols + QStringLiteral("m.RefNum LIKE ? ESCAPE '\\' UNION ") + cols +
                        QStringLiteral("m.HospNum = ? UNION ") + cols +
                        QStringLiteral("m.IdNum = ?) t ORDER BY t.\"TransDate\" DESC, t.\"RequestNum\" DESC LIMIT 500");
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(sql));
    int i = 0;
    for (auto _ : st) {
        const QString s = slipOf(i++);
        // Bind order follows the three branches: revenue, slip with %, revenue, slip, revenue,
        // slip.
        const QVariantList v{QStringLiteral("ZQ"), s + QLatin1Char('%'), QStringLiteral("ZQ"), s, QStringLiteral("ZQ"), s};
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, orvan::bench::bound(v[k]));
        q.exec();
        orvan::bench::drainRows(q);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_ROWS"))
        g_rows = qEnvironmentVariableIntValue("ORVAN_BENCH_ROWS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_requests"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d ledger lines and %d requests...\n", qPrintable(b->label), g_rows, g_rows);
        // The fill must finish before the runs are registered, since both paths read the same
        // tables.
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        orvan::bench::registerRun(("cdf/" + l + "/program").c_str(), cdfViaProgram, b);
        orvan::bench::registerRun(("cdf/" + l + "/driver").c_str(), cdfViaDriver, b);
        orvan::bench::registerRun(("slipsearch/" + l + "/program").c_str(), searchViaProgram, b);
        orvan::bench::registerRun(("slipsearch/" + l + "/driver").c_str(), searchViaDriver, b);
    }
    // Each driver run is reported against its matching /program run.
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/program"), g_backends);
}
