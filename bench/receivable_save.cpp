// Saving the older receivable form's charges, an exam, a doctor's fee and a
// cardiology exam, onto two million requests and ledger lines already on
// file: through the save's path and as the same statements sent bare to the
// driver in one transaction (ORVAN_BENCH_ROWS to change the size).  SQLite
// always; PostgreSQL too when ORVAN_TEST_PG names a server.
#include "core/modGlobals.h"
#include "platform/Money.h"
#include "platform/database/Connection.h"
#include "platform/database/Fixture.h"
#include "platform/database/Schema.h"
#include "receivables/ReceivableEntrySave.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

using namespace orvan::db;
using orvan::receivables::ReceivableEntryRow;

namespace {
using orvan::bench::Target;

// Benchmarks saving three charges (an exam under ZQ, a doctor's fee under MD, a cardiology exam
// under HK) onto g_rows existing requests and ledger lines in two ways. One runs through
// ReceivableEntrySave::save; the other replays its statements on driver queries inside one raw
// transaction per iteration. fill loads the schema, fixture and charge history, plus the single
// patient H100 / 240001 that every save charges. The driver run prepares every statement before
// timing. Each save then reads the clock, draws a charge-slip number and one request number per
// row from tbOrvanCounter, writes each row by its department, and rewrites the patient's total. On
// PostgreSQL, the first draw of each counter in a save also takes an advisory transaction lock.
QVector<Target*> g_backends;
int g_rows = 2000000;
// Passed to fillChargeHistory together with g_rows.
constexpr int kPerPatient = 20;

void fill(Connection& c) {
    Schema::apply(c);
    Fixture::load(c);
    Transaction tx(c);
    orvan::bench::fillChargeHistory(c, g_rows, kPerPatient);
    // Sets the request counter to 1000000 + g_rows. With the default size that is 3,000,000, which
    // the first draw returns, because the counter statement returns the value before its
    // increment.
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanCounter SET CounterValue = ? WHERE CounterName = 'REQUESTNUM'"),
              {qint64(1000000) + g_rows});
    // The patient every save charges; the hospital number, admission and room match threeRows.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H100', 'DELA CRUZ', 'JUAN', 'SANTOS')"));
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, RoomID) VALUES ('240001', 'H100', '301')"));
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

// One charge row: the description is its code, the quantity is "1", and the unit price equals the
// amount parsed by Money::parse.
ReceivableEntryRow charge(const char* dept, const char* code, const char* amount) {
    ReceivableEntryRow r;
    r.dept = QString::fromLatin1(dept);
    r.code = QString::fromLatin1(code);
    r.description = r.code;
    r.type = QStringLiteral("STATION");
    r.quantity = QStringLiteral("1");
    r.amount = orvan::Money::parse(QString::fromLatin1(amount));
    r.unit = r.amount;
    return r;
}

// The three rows take three different routes in the driver run: ZQ writes a request and a ledger
// line, MD writes only a ledger line, and HK writes the two cardiology rows and no ledger line.
orvan::receivables::ReceivableSaveInput threeRows() {
    orvan::receivables::ReceivableSaveInput in;
    in.hospNum = QStringLiteral("H100");
    in.idNum = QStringLiteral("240001");
    in.room = QStringLiteral("301");
    in.doctorId = QStringLiteral("D001");
    in.doctorName = QStringLiteral("SANTOS,RAMON CRUZ");
    in.employee = QStringLiteral("0001");
    in.sectionId = QStringLiteral("ZQ");
    in.rows = {charge("ZQ", "ABG", "1200.00"), charge("MD", "D001", "500.00"), charge("HK", "ECG", "450.00")};
    return in;
}

void saveViaProgram(benchmark::State& st, Target* b) {
    // Points the global clinical connection at this backend before the save object is built.
    modGlobals.gcnClinical = b->conn.get();
    // The input is built once, so every iteration saves identical charges.
    const orvan::receivables::ReceivableSaveInput in = threeRows();
    orvan::receivables::ReceivableEntrySave save(*b->conn);
    for (auto _ : st)
        benchmark::DoNotOptimize(save.save(in).chargeSlipNo);
}

// The same statements, straight to the driver in one transaction.
void saveViaDriver(benchmark::State& st, Target* b) {
    Connection& c = *b->conn;
    // Returns owning pointers, so each prepared query lives for the whole run and is reused by
    // every save.
    auto prepared = [&c](const QString& sql) {
        auto q = std::make_unique<QSqlQuery>(c.raw());
        q->setForwardOnly(true);
        q->prepare(c.translate(sql));
        return q;
    };
    QString failed;
    // Binds by position and executes. It keeps only the first failure's text, so later errors do
    // not overwrite it. It returns the first column of the first row, or a null QVariant when
    // there is no row, and calls finish() so the query can be executed again.
    auto run = [&failed](QSqlQuery& q, const QVariantList& v) {
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, orvan::bench::bound(v[k]));
        if (!q.exec() && failed.isEmpty())
            failed = q.lastError().text();
        QVariant first;
        if (q.next())
            first = q.value(0);
        q.finish();
        return first;
    };
    // The server's clock, read once a save (SQLite's is the workstation's,
    // read without a statement).
    const bool clock = c.backend() == Backend::Postgres;
    // Prepared on every backend, but executed only when clock is true.
    auto now = prepared(QStringLiteral("SELECT LOCALTIMESTAMP(0)"));
    auto formType = prepared(QStringLiteral("SELECT FormType FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ?"));
    // Increments the counter and returns the value before the increment; COALESCE treats a null
    // counter as 0, so the first draw from null returns 0.
    auto counter = prepared(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanCounter SET CounterValue = COALESCE(CounterValue, 0) + 1 "
                                           "WHERE CounterName = ? RETURNING CounterValue - 1 AS CounterValue"));
    // On PostgreSQL each counter's turn, taken once a save by the statement
    // of its first draw.
    const QString turnSql = QStringLiteral(
        "WITH turn AS (SELECT pg_advisory_xact_lock(?)) UPDATE CLINICAL_AREA.tbOrvanCounter SET CounterValue = "
        "COALESCE(CounterValue, 0) + 1 FROM turn WHERE CounterName = ? RETURNING CounterValue - 1 AS CounterValue");
    // The CTE takes pg_advisory_xact_lock, keyed by counterTurnKey, in the same statement as the
    // increment. PostgreSQL holds that lock until the transaction commits or rolls back.
    auto turnAndCounter = prepared(turnSql);
    // A save's first draw brings the transaction's id back too, for a
    // commit whose answer the connection loses (a server that keeps its
    // outcome).
    const bool carries = c.settlesLostCommits();
    // The same statement with a second column added; run returns only the first column, the
    // counter value.
    auto turnCounterAndId = prepared(turnSql + QStringLiteral(", pg_current_xact_id() AS XactId"));
    // Reset at the start of every save, so only the save's first locked draw uses the id-returning
    // form.
    bool idRead = false;
    // On PostgreSQL, a counter's first draw in a save goes through the locking statement, and
    // std::exchange marks it taken. For example, CHARGESLIP uses the id form when carries is set,
    // the first REQUESTNUM uses the plain lock form, and the next two REQUESTNUM draws use the
    // plain counter. On SQLite every draw uses the plain counter.
    auto draw = [&](const QString& name, bool& taken) {
        if (clock && !std::exchange(taken, true))
            return run(carries && !std::exchange(idRead, true) ? *turnCounterAndId : *turnAndCounter,
                       {Connection::counterTurnKey(QStringLiteral("CLINICAL_AREA.tbOrvanCounter"), QStringLiteral("CounterName = ?"),
                                                   {name}),
                        name});
        return run(*counter, {name});
    };
    // Binds 19 values; RequestStatus is the literal 'X'.
    auto request = prepared(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, Amount, DoctorID, PatientType, RefNum, UserID, "
        "NurseRequestNum, Formtype, Quantity, ItemFlag, RevenueID, Stat, Printed, RequestDoctor, RoomID, TransDate, RequestStatus) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X')"));
    // Looks in the in-patient table, then the out-patient table; run keeps only the first row
    // found.
    auto hosp = prepared(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = ? UNION ALL "
                                        "SELECT HospNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ?"));
    // Takes a description from whichever source matches: exam, other revenue, doctor (only when
    // the department is 'MD'), or inventory item. It binds 7 values, and the first row wins.
    auto name = prepared(QStringLiteral(
        "SELECT VekExam FROM BUILD_FILE.tbCoVekExam WHERE VekExamID = ? AND RevenueID = ? UNION ALL "
        "SELECT OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = ? AND RevenueID = ? UNION ALL "
        "SELECT TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '')) FROM BUILD_FILE.tbCoDoctor "
        "WHERE DoctorID = ? AND ? = 'MD' UNION ALL SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = ?"));
    auto ledger = prepared(QStringLiteral(
        "INSERT INTO BILLING.tbBillPatientLedger (IdNum, HospNum, PatientType, TransDate, RevenueID, RefNum, Description, Debit, "
        "Credit, UserID, ItemID, Quantity, ItemClass, RoomID, Markup, DoctorID, DoctorName) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"));
    auto hrtRequest = prepared(QStringLiteral(
        "INSERT INTO CARDIO.tbHrtRequest (RequestNum, HospNum, IdNum, ItemID, Amount, DoctorID, PatientType, RefNum, UserID, "
        "NurseRequestNum, Quantity, ItemFlag, DoctorName, RevenueID, RequestStatus, TransDate) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    auto hrtBill = prepared(QStringLiteral(
        "INSERT INTO CARDIO.tbHrtBill (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID, Quantity, "
        "SourceID, ItemClass, DoctorID, DoctorName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The admission's balance over all its ledger lines, with nulls counted as zero.
    auto sum = prepared(QStringLiteral("SELECT SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0)) FROM BILLING.tbBillPatientLedger "
                                       "WHERE IdNum = ?"));
    // Deletes and then reinserts, so the patient keeps a single current row.
    auto dropInfo = prepared(QStringLiteral("DELETE FROM BILLING.tbReceivableOtherInfo WHERE IdNum = ?"));
    auto addInfo = prepared(QStringLiteral("INSERT INTO BILLING.tbReceivableOtherInfo (IdNum, TotalCharges, OtherInfo, "
                                           "RefreshedAt) VALUES (?, ?, ?, ?)"));
    const orvan::receivables::ReceivableSaveInput in = threeRows();
    const QString emp = in.employee, id = in.idNum, hn = in.hospNum;
    for (auto _ : st) {
        c.raw().transaction();
        // Reset every save, so each save takes its counter locks again after the previous commit
        // has released them.
        bool slipTurn = false, requestTurn = false;
        idRead = false;
        // Uses PostgreSQL's server time, or the workstation's time on SQLite.
        const QDateTime at = clock ? run(*now, {}).toDateTime() : QDateTime::currentDateTime();
        // A drawn value of 57 gives slip "C57ZQ".
        const QString slip = QStringLiteral("C%1ZQ").arg(draw(QStringLiteral("CHARGESLIP"), slipTurn).toLongLong());
        // Null at the start of every save, so the hospital number is read afresh for each save.
        QVariant h;
        for (const ReceivableEntryRow& r : in.rows) {
            // Every row, including the MD and HK rows, draws its own request number.
            const QString num = draw(QStringLiteral("REQUESTNUM"), requestTurn).toString();
            // The amount is bound as the text returned by toPlain(4).
            const QString amount = r.amount->toPlain(4);
            // HK rows are written only to the cardiology tables; continue skips the ledger line.
            if (r.dept == QLatin1String("HK")) {
                run(*hrtRequest, {num, hn, id, r.code, amount, in.doctorId, QStringLiteral("I"), slip, emp, num, 1.0,
                                  QStringLiteral("0"), QString(), r.dept, QStringLiteral("N"), at});
                run(*hrtBill, {QStringLiteral("I"), id, at, slip, r.code, amount, r.dept, emp, 1.0, QStringLiteral("HS"),
                               QStringLiteral("D"), in.doctorId, QString()});
                continue;
            }
            // Only ZQ rows write a tbOrvanMaster request, and only they get ItemClass "D" and the
            // doctor fields on the ledger line.
            const bool exam = r.dept == QLatin1String("ZQ");
            if (exam) {
                // A section exam sent without its form type takes its exam's.
                const QVariant form = run(*formType, {r.code});
                // A missing form type is bound as an empty string rather than null.
                run(*request, {num, hn, id, r.code, amount, in.doctorId, QStringLiteral("O"), slip, emp, num,
                               form.isNull() ? QVariant(QString()) : form, 1.0, QStringLiteral("0"), r.dept, QString(), QVariant(),
                               in.doctorName, QStringLiteral("OPD"), at});
            }
            // The bill lines' hospital number, read once a save.
            if (h.isNull())
                h = run(*hosp, {id, id});
            const QVariant desc = run(*name, {r.code, r.dept, r.code, r.dept, r.code, r.dept, r.code});
            run(*ledger, {id, h, QStringLiteral("O"), at, r.dept, slip, desc, amount, emp, r.code, 1.0,
                          exam ? QStringLiteral("D") : QStringLiteral("P"), in.room, QStringLiteral("0.0000"),
                          exam ? in.doctorId : QString(), exam ? in.doctorName : QString()});
        }
        // The total goes as the exact decimal text of its amount.
        const orvan::Money total = orvan::Money::fromVariant(run(*sum, {id}));
        run(*dropInfo, {id});
        run(*addInfo, {id, total.toVariant(), QStringLiteral("0"), at});
        // Commits each save, so the next iteration starts a new transaction.
        c.raw().commit();
    }
    // After timing, marks the run as failed with the first recorded error.
    if (!failed.isEmpty())
        st.SkipWithError(qPrintable(failed));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_ROWS"))
        g_rows = qEnvironmentVariableIntValue("ORVAN_BENCH_ROWS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_receivable_save"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d requests and ledger lines...\n", qPrintable(b->label), g_rows);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        // Registers the program and driver runs under receivable_save3/<label>; runWithRatios is
        // handed the "/program" suffix.
        orvan::bench::registerRun(("receivable_save3/" + l + "/program").c_str(), saveViaProgram, b);
        orvan::bench::registerRun(("receivable_save3/" + l + "/driver").c_str(), saveViaDriver, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/program"), g_backends);
}
