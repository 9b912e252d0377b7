// The cash link's list of open paid items among 1,000,000 assessment rows,
// nearly all of them linked long ago (the procedure, which also formats each
// row), against its bare statement sent straight to the driver, whose rows
// are kept as the list's texts as the procedure keeps them.
// ORVAN_BENCH_ROWS changes the size; PostgreSQL is measured too when
// ORVAN_TEST_PG names a server.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "platform/database/areas/cash_shared.h"
#include "platform/Money.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

using namespace orvan::db;

namespace {
using orvan::bench::Target;

QVector<Target*> g_backends;
int g_rows = 1000000;

// One row in 5,000 is paid and still open; the others are linked or used.
void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment"));
    const QDateTime day(QDate(2025, 1, 15), QTime(9, 0));
    orvan::bench::insertRows(c, QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, HospNum, PatientName, ItemID, RevenueID, "
                                               "Quantity, Amount, TransDate, ORNumber, Status, OrvanUsed) VALUES "),
                             orvan::bench::rowMarks(11), g_rows, [&](int i) {
                                 return QVariantList{QStringLiteral("ZQ%1").arg(i / 3), QStringLiteral("W%1").arg(i % 90000),
                                                     QStringLiteral("PATIENT %1, ANA").arg(i % 90000), QStringLiteral("NEB"),
                                                     QStringLiteral("ZQ"), 1, QStringLiteral("350.0000"), day.addSecs(-30 * i),
                                                     QStringLiteral("OR%1").arg(i / 3), QStringLiteral("P"),
                                                     i % 5000 == 0 ? nullText() : QVariant(QStringLiteral("LINKED"))};
                             });
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

void viaProcedure(benchmark::State& st, Target* b) {
    for (auto _ : st) {
        const Recordset rs = b->conn->callProcedure(QStringLiteral("CLINICAL_AREA.spOrvan_CashLink"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

// The list's row as the procedure hands it on: its texts, the amount to two
// decimals.
struct Item {
    QString receipt, name, code, description, amount;
    QVariant quantity;
    QString hosp;
};

// Every column of the statement read once a row, and the rows kept as the
// list's rows, as the procedure keeps them for the window.
std::vector<Item> keepRows(QSqlQuery& q) {
    enum { Receipt, Name, Code, Description, Quantity, Amount, Hosp };
    std::vector<Item> out;
    while (q.next())
        out.push_back({q.value(Receipt).toString(), q.value(Name).toString(), q.value(Code).toString(),
                       q.value(Description).toString(), orvan::Money::fromVariant(q.value(Amount)).toPlain(2),
                       q.value(Quantity), q.value(Hosp).toString()});
    q.finish();
    return out;
}

void viaDriver(benchmark::State& st, Target* b) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(cash_items::openItemsSql()));
    for (auto _ : st) {
        q.exec();
        benchmark::DoNotOptimize(keepRows(q).size());
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_ROWS"))
        g_rows = qEnvironmentVariableIntValue("ORVAN_BENCH_ROWS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_cash_link"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d assessment rows...\n", qPrintable(b->label), g_rows);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        orvan::bench::registerRun(("cash-link/" + l + "/procedure").c_str(), viaProcedure, b);
        orvan::bench::registerRun(("cash-link/" + l + "/driver").c_str(), viaDriver, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/procedure"), g_backends);
}
