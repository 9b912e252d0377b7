// A walk-in registration (number drawn under the counter's lock, the
// existence and mode tests, the add procedure) against 500,000 cash
// patients, as a ratio to the same statements sent straight to the driver.
// ORVAN_BENCH_PATIENTS changes the size; PostgreSQL is measured too when
// ORVAN_TEST_PG names a server.
#include "cash/WalkInRegistration.h"
#include "platform/database/Connection.h"
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

using namespace orvan::db;

namespace {
using orvan::bench::Target;

// Targets from openTargets. Each one is filled and then gets the registration run and the driver
// run.
QVector<Target*> g_backends;
// Cash patients fill writes. ORVAN_BENCH_PATIENTS replaces this in main before any fill.
int g_patients = 500000;

// Refills the cash-patient table with g_patients walk-ins, 100 per statement. It then sets the
// walk-in counter past them and refreshes statistics after commit.
void fill(Connection& c) {
    Schema::apply(c);
    Fixture::load(c);
    Transaction tx(c);
    // Cleared inside the same transaction, so the table holds only the rows inserted below.
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbCashPatient"));
    const int per = 100;
    QString sql = QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, Sex) VALUES ");
    // Builds one statement of 100 four-value groups, where only the first group has no leading
    // comma.
    for (int i = 0; i < per; ++i)
        sql += i ? QStringLiteral(",(?,?,?,?)") : QStringLiteral("(?,?,?,?)");
    // Hospital numbers run W1, W2 and so on. Last names repeat every 997 patients, so W998 is
    // WALKIN1 again.
    for (int base = 1; base <= g_patients; base += per) {
        QVariantList v;
        for (int i = base; i < base + per; ++i)
            v << QStringLiteral("W%1").arg(i) << QStringLiteral("WALKIN%1").arg(i % 997) << QStringLiteral("ANA")
              << QStringLiteral("F");
        c.execute(sql, v);
    }
    // Sets the counter to W(g_patients + 100) and its count text, for example W500100 and
    // "500100". Batches never write past g_patients + 99, so the next drawn number is not yet
    // taken.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum SET lastopd = ?, transnum = ?"),
              {QStringLiteral("W%1").arg(g_patients + per), QString::number(g_patients + per)});
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

// The fixed walk-in both runs register. Address code 3000 is the one viaDriver looks up.
orvan::cash::WalkInEntry entry() {
    orvan::cash::WalkInEntry e;
    e.lastName = QStringLiteral("DELA CRUZ");
    e.firstName = QStringLiteral("JUAN");
    e.house = QStringLiteral("12 MABINI ST.");
    e.addressCode = QStringLiteral("3000");
    e.sex = QStringLiteral("M");
    e.birthDate = QDate(1980, 5, 17);
    e.civilStatus = QStringLiteral("1");
    e.age = QStringLiteral("46");
    return e;
}

// Each iteration registers one more walk-in through the program, which draws the next number under
// the counter's lock.
void viaRegistration(benchmark::State& st, Target* b) {
    const orvan::cash::WalkInEntry e = entry();
    for (auto _ : st)
        benchmark::DoNotOptimize(orvan::cash::registerWalkIn(*b->conn, e, QStringLiteral("0001")));
}

// The registration's statements, prepared once, bound and run on the driver.
void viaDriver(benchmark::State& st, Target* b) {
    Connection& c = *b->conn;
    // SQLite opens with BEGIN IMMEDIATE and has no clock query, since its clock is the
    // workstation's.
    const bool lite = c.backend() == Backend::Sqlite;
    auto prep = [&](const QString& sql) {
        QSqlQuery q(c.raw());
        q.setForwardOnly(true);
        q.prepare(c.translate(sql));
        return q;
    };
    // The first write brings the transaction's id back too, for a commit
    // whose answer the connection loses (a server that keeps its outcome).
    QSqlQuery lock = prep(QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum SET lastopd = lastopd") +
                          (c.settlesLostCommits() ? QStringLiteral(" RETURNING pg_current_xact_id()") : QString()));
    QSqlQuery read = prep(QStringLiteral("SELECT lastopd FROM PATIENT_DATA.tbLastWalkInNum"));
    QSqlQuery write = prep(QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum SET lastopd = ?, transnum = ?"));
    // The existence and mode tests on the new number. Their answers are read and dropped.
    QSqlQuery held = prep(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"));
    QSqlQuery mode = prep(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"));
    QSqlQuery place = prep(QStringLiteral("SELECT Town, Province FROM BUILD_FILE.tbCoAddress WHERE AddressCode = ?"));
    QSqlQuery add = prep(QStringLiteral(
        "INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex, "
        "CivilStatusID, Address1, Address2, Address3, ZipCode, AddressCode, DateRegistered, RegisteredBy) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The server's clock that the birth date is checked against (SQLite's is
    // the workstation's, read without a statement).
    QSqlQuery clock = prep(QStringLiteral("SELECT LOCALTIMESTAMP(0)"));
    QSqlQuery plain(c.raw());
    for (auto _ : st) {
        // Clock read before BEGIN, on a server only.
        if (!lite) {
            clock.exec();
            orvan::bench::drainRows(clock);
        }
        // BEGIN IMMEDIATE makes SQLite take its write lock at once, so no other writer can change
        // the counter between the read and the write.
        plain.exec(lite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        // A self-assignment that locks the counter row before it is read. It is drained so its
        // optional RETURNING row is consumed.
        lock.exec();
        orvan::bench::drainRows(lock);
        read.exec();
        read.next();
        // The program's own helper derives the next number and its count text from the stored last
        // number.
        const orvan::cash::WalkInCount next = orvan::cash::nextWalkInCount(read.value(0).toString());
        // finish releases the result set, so the same prepared query can run again on the next
        // iteration.
        read.finish();
        write.bindValue(0, next.number);
        write.bindValue(1, next.countText);
        write.exec();
        held.bindValue(0, next.number);
        held.exec();
        held.next();
        held.finish();
        mode.bindValue(0, next.number);
        mode.exec();
        mode.next();
        mode.finish();
        // Town and province for address code 3000. Both go into the new patient's row.
        place.bindValue(0, QStringLiteral("3000"));
        place.exec();
        place.next();
        const QVariant town = place.value(0);
        const QVariant province = place.value(1);
        place.finish();
        const QVariantList values = {next.number, QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"), QString(),
                                     QDateTime(QDate(1980, 5, 17), QTime(0, 0)), QStringLiteral("46"),
                                     QStringLiteral("M"), QStringLiteral("1"), QStringLiteral("12 MABINI ST."),
                                     QString(), town, province, QStringLiteral("3000"), QDateTime::currentDateTime(),
                                     QStringLiteral("0001")};
        // Bound through bench::bound in the insert's column order. BirthDate carries midnight of
        // 17 May 1980.
        for (int i = 0; i < values.size(); ++i)
            add.bindValue(i, orvan::bench::bound(values[i]));
        add.exec();
        plain.exec(QStringLiteral("COMMIT"));
    }
}

} // namespace

// Reads the size, fills each target, and registers two runs per target. runWithRatios is given
// /registration as the suffix of one side of each pair.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_PATIENTS"))
        g_patients = qEnvironmentVariableIntValue("ORVAN_BENCH_PATIENTS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_walkin"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d cash patients...\n", qPrintable(b->label), g_patients);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        orvan::bench::registerRun(("walkin/" + l + "/registration").c_str(), viaRegistration, b);
        orvan::bench::registerRun(("walkin/" + l + "/driver").c_str(), viaDriver, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/registration"), g_backends);
}
