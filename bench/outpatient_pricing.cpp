// The out-patient item-code look-up pricing one exam among 500,000 visits:
// every statement of the rate rule (the socialized-pricing switch read again
// included), through the program's path and as the same statements sent
// bare to the driver (ORVAN_BENCH_ROWS to change the size).  SQLite always;
// PostgreSQL too when ORVAN_TEST_PG names a server.
#include "core/modGlobals.h"
#include "outpatient/OutPatientPricing.h"
#include "platform/database/Connection.h"
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"
#include "platform/suite/Fennix.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

using namespace orvan::db;

namespace {
using orvan::bench::Target;

// Benchmarks the out-patient item-code look-up against a table of g_rows visits in two ways:
// through OutPatientPricing, and as prepared statements sent straight to the Qt SQL driver. main
// opens each target backend, fills it with fill(), and registers both runs for it. Each run picks
// visits through visitAt, so successive iterations land on scattered rows. The program run uses
// process-wide state in modGlobals, which it points at the backend under test and sets through
// setSwitches before timing. The driver run prepares every statement once, then binds and drains
// each one per iteration; it adds the server-clock read only on PostgreSQL.
QVector<Target*> g_backends;
// Default table size; ORVAN_BENCH_ROWS replaces it in main before any fill. It is also the divisor
// in visitAt, so it must stay positive.
int g_rows = 500000;

// Visit and hospital numbers derived from one index, so fill and the timed runs agree on them:
// index 3 gives visit "700003B" and hospital "H3".
QString visitOf(int i) { return QStringLiteral("%1B").arg(700000 + i); }
QString hospOf(int i) { return QStringLiteral("H%1").arg(i); }
// Steps through the table by 7919 rather than by one, so consecutive iterations do not read
// neighbouring rows: iteration 1 picks visit 7919 and iteration 2 picks visit 15838, both reduced
// modulo g_rows.
int visitAt(int i) { return (i * 7919) % g_rows; }

// Loads the schema and fixture, then writes g_rows visits and patients in one transaction as
// multi-row inserts of 100 rows each.
void fill(Connection& c) {
    Schema::apply(c);
    Fixture::load(c);
    Transaction tx(c);
    const int per = 100;
    QString opd = QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AccountNum, ERNum, Tolvane, HosPlan) VALUES ");
    QString pat = QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AccountNum1) VALUES ");
    // Builds the placeholder lists once, with exactly 100 tuples, so every batch must bind 100
    // rows: six values per visit and three per patient.
    for (int i = 0; i < per; ++i) {
        opd += (i ? QStringLiteral(",(?,?,?,?,?,?)") : QStringLiteral("(?,?,?,?,?,?)"));
        pat += (i ? QStringLiteral(",(?,?,?)") : QStringLiteral("(?,?,?)"));
    }
    for (int base = 0; base < g_rows; base += per) {
        QVariantList o, p;
        for (int i = base; i < base + per; ++i) {
            // Every fifth visit bills account C001, and the rest bill their own hospital number:
            // index 10 gets "C001", index 11 gets "H11".
            const QString account = i % 5 == 0 ? QStringLiteral("C001") : hospOf(i);
            // Only every eighth visit has an ER number, and the others get a typed null string.
            // Every 25th visit is flagged Tolvane. HosPlan is "C" on every tenth visit and "P"
            // otherwise.
            o << visitOf(i) << hospOf(i) << account << (i % 8 == 0 ? QVariant(QStringLiteral("ER%1").arg(i)) : QVariant(QMetaType(QMetaType::QString)))
              << (i % 25 == 0 ? 1 : 0) << (i % 10 == 0 ? QStringLiteral("C") : QStringLiteral("P"));
            // The patient rows take IdNum 300000 + i, so index 5 becomes "300005", beside visit
            // "700005B".
            p << QString::number(300000 + i) << hospOf(i) << account;
        }
        c.execute(opd, o);
        c.execute(pat, p);
    }
    tx.commit();
    // Runs after the commit, so the planner statistics cover the full tables.
    c.execute(QStringLiteral("ANALYZE"));
}

// Fixes the global switches to the same values before every program run.
void setSwitches() {
    modGlobals.gstrRevenueID = QStringLiteral("ZQ");
    modGlobals.gblnIsTolvane = true;
    modGlobals.gblnIsInterNationalRate = true;
    modGlobals.gblnIsAllowERRate = true;
}

// Times OutPatientPricing::LookupItemCode on exam "ABG" for one visit per iteration.
void viaProgram(benchmark::State& st, Target* b) {
    // Points the global clinical connection at this backend before building the pricing object,
    // because each backend's run shares the same modGlobals.
    modGlobals.gcnClinical = b->conn.get();
    setSwitches();
    Fennix::clsCodeSearch search;
    search.Connection = b->conn.get();
    orvan::outpatient::OutPatientPricing pricing(*b->conn, search);
    orvan::requests::ChargeGrid grid(orvan::requests::outPatientGridForm());
    // Grid row 1 carries department ZQ, and that same row is reused by every iteration.
    grid.updateRow(1, [](orvan::requests::ChargeRow& r) { r.dept = QStringLiteral("ZQ"); });
    int i = 0;
    for (auto _ : st) {
        const int v = visitAt(i++);
        // Sets the visit with an empty third argument, then sets the current cell to row 1's Code
        // column, before the look-up.
        pricing.setVisit(visitOf(v), hospOf(v), QString());
        grid.setCurrentCell(1, orvan::requests::col::Code);
        pricing.LookupItemCode(grid, QStringLiteral("ABG"));
        // Reads the priced amount so the look-up's result is consumed.
        benchmark::DoNotOptimize(grid.row(1).amount);
    }
}

// The same statements, straight to the driver.
void viaDriver(benchmark::State& st, Target* b) {
    // Prepares these statements once, outside the timed loop.
    const QString sqls[] = {
        QStringLiteral("SELECT VekExamID, VekExam, Outpatient, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate "
                       "FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ? AND RevenueID = ?"),
        QStringLiteral("SELECT Unrestricted FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"),
        QStringLiteral("SELECT * FROM CLINICAL_AREA.tbHospitalInfo"),
        QStringLiteral("SELECT fn_IsHMO(?) AS IsHmo"),
        QStringLiteral("SELECT CASE WHEN COALESCE(ERNum, '') <> '' THEN 'Y' ELSE 'N' END AS ERNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
        QStringLiteral("SELECT HosPlan FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
        QStringLiteral("SELECT COALESCE(Tolvane, 0) AS Tolvane FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"),
        QStringLiteral("SELECT COALESCE(y.InterNational, '') AS InterNational FROM PATIENT_DATA.tbPatient z "
                       "LEFT JOIN BUILD_FILE.tbCoCompany y ON z.AccountNum1 = y.AccountNum WHERE z.IdNum = ?"),
        QStringLiteral("SELECT HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, HMORateI, HMORateJ, "
                       "HMOICURate, ICURate, RateI FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"),
        QStringLiteral("SELECT m.RefNum, m.TransDate, fn_GetItemName(m.RevenueID, m.ItemID) AS Description "
                       "FROM CLINICAL_AREA.tbOrvanMaster m WHERE m.HospNum = ? AND m.ItemID = ? AND m.TransDate >= ? "
                       "AND m.TransDate < ? AND COALESCE(m.RequestStatus, '') <> 'R' AND COALESCE(m.RevenueID, 'ZQ') = ? "
                       "ORDER BY m.TransDate DESC, m.RequestNum DESC"),
        // The server's clock that dates the same-day check (PostgreSQL's;
        // SQLite's is the workstation's, read without a statement).
        QStringLiteral("SELECT LOCALTIMESTAMP(0)"),
    };
    // Only PostgreSQL reads the clock with a statement.
    const bool clock = b->conn->backend() == Backend::Postgres;
    std::vector<std::unique_ptr<QSqlQuery>> qs;
    for (const QString& s : sqls) {
        // Compares addresses to recognise the last element, the clock query, and stops before
        // preparing it when the backend is not PostgreSQL. That leaves 10 queries on SQLite and 11
        // on PostgreSQL.
        if (&s == &sqls[std::size(sqls) - 1] && !clock)
            break;
        qs.push_back(std::make_unique<QSqlQuery>(b->conn->raw()));
        qs.back()->setForwardOnly(true);
        // Each statement goes through the connection's translate() before prepare, the same as the
        // program's own statements.
        qs.back()->prepare(b->conn->translate(s));
    }
    const QString exam = QStringLiteral("ABG"), zq = QStringLiteral("ZQ");
    // The same-day window is computed once from the workstation's date: it runs from today's
    // midnight up to tomorrow's midnight (day.addDays(1)), and the upper bound is exclusive.
    const QDateTime day(QDate::currentDate(), QTime(0, 0));
    int i = 0;
    for (auto _ : st) {
        const int v = visitAt(i++);
        const QString visit = visitOf(v);
        // values[k] is bound to qs[k] by position. For example, k = 0 binds the exam and "ZQ", and
        // k = 9 binds the hospital number, the exam, the two day bounds and "ZQ". The final empty
        // list matches the clock query, so on SQLite it is never reached.
        const std::vector<QVariantList> values{{exam, zq}, {exam}, {}, {visit}, {visit}, {visit}, {visit}, {visit}, {exam},
                                               {hospOf(v), exam, day, day.addDays(1), zq}, {}};
        for (size_t k = 0; k < qs.size(); ++k) {
            for (int n = 0; n < values[k].size(); ++n)
                qs[k]->bindValue(n, orvan::bench::bound(values[k][n]));
            qs[k]->exec();
            // Reads every returned row, so the time includes fetching as well as executing.
            orvan::bench::drainRows(*qs[k]);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Read before any fill, so the tables, visitAt and the progress message all use the same size.
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_ROWS"))
        g_rows = qEnvironmentVariableIntValue("ORVAN_BENCH_ROWS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_outpatient_pricing"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d visits...\n", qPrintable(b->label), g_rows);
        // Fills before registering, so each backend's timed runs see the complete tables.
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        // The two runs share the name lookupitemcode/<label> and differ only in their /program or
        // /driver suffix. runWithRatios is handed the "/program" suffix.
        orvan::bench::registerRun(("lookupitemcode/" + l + "/program").c_str(), viaProgram, b);
        orvan::bench::registerRun(("lookupitemcode/" + l + "/driver").c_str(), viaDriver, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/program"), g_backends);
}
