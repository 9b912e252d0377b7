// The section's reads and marks on the ward stations' files at a hospital's
// volumes: 1,000,000 log-book rows and 300,000 communication-file rows
// (ORVAN_BENCH_ROWS for the log book, the communication file 3/10 of it),
// a few of them with padded keys.  Each goes through the program's path
// (keys compared trimmed) against its bare twin on plain equality of
// unpadded keys, straight to the driver: the nurse-request prefill, the
// charge's marks and the result's marks (each in its transaction, rolled
// back) and the inbox's list.  ORVAN_BENCH_NO_TRIM_INDEX=1 drops the
// trimmed-key indexes after the fill, to measure the statements without
// them.  SQLite always; PostgreSQL too when ORVAN_TEST_PG names a server.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "requests/NurseStationMarks.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

using namespace orvan::db;

namespace {
using orvan::bench::Target;

QVector<Target*> g_backends;
int g_log = 1000000;
// Integer division comes first: the default 1,000,000 log rows give 300,000 communication rows,
// and 1,000,005 would give the same.
int commRows() { return g_log / 10 * 3; }
// Three rows (items) a request, one request a patient; every hundredth
// patient's request still waits, the others were charged long ago.
int patients() { return commRows() / 3; }
// With the defaults, 300,000 communication rows make 100,000 patients, and a hundredth of them,
// 1,000, are waiting.
int pendingPatients() { return patients() / 100; }
// One patient in 1,000 is padded; waiting patients are multiples of 100, so p % 1000 == 100 picks
// one waiting patient in ten (100, 1100, 2100...).
bool padded(int p) { return p % 1000 == 100; }

QString idOf(int p) { return orvan::bench::benchIdOf(p); }
QString requestOf(int p) { return QString::number(5000000 + p); }
QString refOf(int p) { return QStringLiteral("RF%1").arg(p); }
// Rows 3p, 3p + 1 and 3p + 2 get EX0, EX1 and EX2, so each request holds each item once.
QString itemOf(int i) { return QStringLiteral("EX%1").arg(i % 3); }

void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    // RequestDate moves a minute a row from this base, keeping the rows' dates in fill order.
    const QDateTime t0(QDate(2022, 1, 1), QTime(8, 0));
    // A few wards pad their keys: trailing blanks in the communication file,
    // blanks either side in the log book.
    orvan::bench::insertRows(
        c, QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, HospNum, PatientType, RevenueID, ItemID, "
                          "Description, OrderCode, RequestNum, RefNum, RequestDate, Quantity, RecordStatus, RequestType) VALUES "),
        orvan::bench::rowMarks(13), commRows(), [&](int i) {
            // Three consecutive rows share a patient, so row i belongs to patient i / 3.
            const int p = i / 3;
            const bool pad = padded(p);
            // Padded keys get trailing blanks: three on IdNum, two on RequestNum; RefNum is never
            // padded.
            return QVariantList{pad ? idOf(p) + QStringLiteral("   ") : idOf(p), orvan::bench::benchHospOf(p), QStringLiteral("I"),
                                QStringLiteral("ZQ"), itemOf(i), QStringLiteral("ARTERIAL BLOOD GAS"), QStringLiteral("01"),
                                pad ? requestOf(p) + QStringLiteral("  ") : requestOf(p), refOf(p), t0.addSecs(i * 60), 1,
                                p % 100 == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("X")),
                                QStringLiteral("ROUTINE")};
        });
    // The log book: the communication file's rows, then the other
    // departments' history of other patients, seven rows a request.
    orvan::bench::insertRows(
        c, QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, ItemID, "
                          "Description, Amount, Quantity, RequestDate, DoctorID, RequestNum, RecordStatus) VALUES "),
        orvan::bench::rowMarks(13), g_log, [&](int j) {
            // The first commRows() log rows mirror the communication file row for row (same p,
            // same item); the rest go seven a request to patients numbered from patients() up,
            // e.g. j = 300,007 gives patient 100,001.
            const bool ours = j < commRows();
            const int p = ours ? j / 3 : patients() + (j - commRows()) / 7;
            const bool pad = ours && padded(p);
            // In the log book a padded IdNum has one blank each side and a padded RequestNum one
            // leading blank, unlike the communication file's trailing blanks.
            const QString id = pad ? QStringLiteral(" ") + idOf(p) + QLatin1Char(' ') : idOf(p);
            // The other departments' request numbers start at 7000000, above every 5000000 + p of
            // the communication file at the default size, so their rows never share a request
            // number.
            const QString req = ours ? (pad ? QStringLiteral(" ") + requestOf(p) : requestOf(p))
                                     : QString::number(7000000 + (j - commRows()) / 7);
            // The mirrored rows carry revenue ZQ and a null status for waiting patients, the
            // others LB and "W", so only the mirrored waiting rows match the marks' ZQ keys.
            return QVariantList{orvan::bench::benchHospOf(p), id, QStringLiteral("I"), ours ? QStringLiteral("ZQ") : QStringLiteral("LB"),
                                ours ? QStringLiteral("ZQ") : QStringLiteral("LB"), ours ? itemOf(j) : QStringLiteral("LB%1").arg(j % 40),
                                QStringLiteral("EXAM"), 1200, 1, t0.addSecs(j * 60), QStringLiteral("D%1").arg(j % 50),
                                req, ours && p % 100 == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("W"))};
        });
    tx.commit();
    // The drops come after the commit and before ANALYZE, so the statistics describe the tables
    // without the trimmed-key indexes; IF EXISTS keeps a rerun from failing once they are gone.
    if (qEnvironmentVariableIntValue("ORVAN_BENCH_NO_TRIM_INDEX") == 1) {
        c.execute(QStringLiteral("DROP INDEX IF EXISTS STATION.ixNurseCommTrimRequest"));
        c.execute(QStringLiteral("DROP INDEX IF EXISTS STATION.ixNurseLogTrimRequest"));
    }
    c.execute(QStringLiteral("ANALYZE"));
}

// A waiting patient, spread over the files; one in ten is a padded one.
int patientAt(int i) { return 100 * ((i * 7919) % pendingPatients()); }

// Every driver twin prepares here once, outside its timed loop, forward-only and translated for
// the backend.
QSqlQuery prepared(Target* b, const QString& sql) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(sql));
    return q;
}

// Values are bound by position in list order and every row is read, so the same helper serves the
// SELECTs and the UPDATEs.
void run(QSqlQuery& q, const QVariantList& v) {
    for (int k = 0; k < v.size(); ++k)
        q.bindValue(k, orvan::bench::bound(v[k]));
    q.exec();
    orvan::bench::drainRows(q);
}

void prefillViaProgram(benchmark::State& st, Target* b) {
    int i = 0;
    for (auto _ : st) {
        const int p = patientAt(i++);
        benchmark::DoNotOptimize(
            b->conn->callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvancommsearchexam"), {idOf(p), refOf(p)}).recordCount());
    }
}

void prefillViaDriver(benchmark::State& st, Target* b) {
    // Waiting means a null or empty status, the COALESCE treating both alike; each item's log row
    // is joined on request, patient and item, and a missing doctor, amount or type falls back to
    // an empty text, 0 or ROUTINE.
    QSqlQuery q = prepared(b, QStringLiteral(
        "SELECT COALESCE(l.DoctorID, '') AS DoctorID, "
        "COALESCE(TRIM(d.LastName || ', ' || d.FirstName), '') AS DoctorName, n.RevenueID, n.ItemID, "
        "COALESCE(x.VekExam, n.Description) AS Exam, COALESCE(NULLIF(TRIM(n.RequestType), ''), 'ROUTINE') AS Type, "
        "COALESCE(n.Quantity, 1) AS Quantity, COALESCE(l.Amount, 0) AS Amount, n.RequestNum AS Requestnum "
        "FROM STATION.tbNurseCommunicationFile n "
        "LEFT JOIN STATION.tbNurseLogBook l ON l.RequestNum = n.RequestNum AND l.IdNum = n.IdNum AND l.ItemID = n.ItemID "
        "LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = l.DoctorID "
        "LEFT JOIN BUILD_FILE.tbCoVekExam x ON x.VekExamID = n.ItemID "
        "WHERE n.IdNum = ? AND n.RefNum = ? AND COALESCE(n.RecordStatus, '') = '' ORDER BY n.CommID"));
    int i = 0;
    for (auto _ : st) {
        const int p = patientAt(i++);
        run(q, {idOf(p), refOf(p)});
    }
}

// The charge of the request's first item: both rows marked, then undone.
void chargeViaProgram(benchmark::State& st, Target* b) {
    orvan::requests::NurseStationMarks marks(*b->conn, QStringLiteral("ZQ"));
    const QDateTime now = QDateTime::currentDateTime();
    int i = 0;
    for (auto _ : st) {
        const int p = patientAt(i++);
        // Each iteration runs in its own transaction and rolls back, because patientAt repeats its
        // patients and a kept mark would leave nothing open the next time.
        Transaction tx(*b->conn);
        marks.markCharged({idOf(p), requestOf(p), QStringLiteral("ZQ"), itemOf(0)}, QStringLiteral("C1ZQ"),
                          QStringLiteral("BENCH"), now);
        tx.rollback();
    }
}

void chargeViaDriver(benchmark::State& st, Target* b) {
    // The MIN subquery limits each UPDATE to the item's lowest-numbered open row, and the status
    // test is repeated outside so a marked row is not marked again.
    QSqlQuery comm = prepared(b, QStringLiteral(
        "UPDATE STATION.tbNurseCommunicationFile SET ReferenceNum = ?, RecordStatus = 'X' WHERE COALESCE(RecordStatus, '') = '' "
        "AND CommID = (SELECT MIN(CommID) FROM STATION.tbNurseCommunicationFile WHERE IdNum = ? AND RequestNum = ? "
        "AND RevenueID = ? AND ItemID = ? AND COALESCE(RecordStatus, '') = '')"));
    QSqlQuery log = prepared(b, QStringLiteral(
        "UPDATE STATION.tbNurseLogBook SET ReferenceNum = ?, RecordStatus = 'X', ProcessBy = ?, ProcessDate = ? "
        "WHERE COALESCE(RecordStatus, '') = '' AND LogBookID = (SELECT MIN(LogBookID) FROM STATION.tbNurseLogBook "
        "WHERE IdNum = ? AND RequestNum = ? AND ItemID = ? AND COALESCE(RecordStatus, '') = '')"));
    const QDateTime now = QDateTime::currentDateTime();
    int i = 0;
    for (auto _ : st) {
        const int p = patientAt(i++);
        Transaction tx(*b->conn);
        // The bound values follow the placeholders: reference number first, then the key; the log
        // UPDATE adds the processor and the time before its key.
        run(comm, {QStringLiteral("C1ZQ"), idOf(p), requestOf(p), QStringLiteral("ZQ"), itemOf(0)});
        run(log, {QStringLiteral("C1ZQ"), QStringLiteral("BENCH"), now, idOf(p), requestOf(p), itemOf(0)});
        tx.rollback();
    }
}

// The result's marks: each file's row found by the check procedures, then
// marked by its key, then undone.
void resultViaProgram(benchmark::State& st, Target* b) {
    orvan::requests::NurseStationMarks marks(*b->conn, QStringLiteral("ZQ"));
    const QDateTime now = QDateTime::currentDateTime();
    int i = 0;
    for (auto _ : st) {
        const int p = patientAt(i++);
        Transaction tx(*b->conn);
        // Item EX1 is used, and the request number goes in twice.
        marks.markResulted({QStringLiteral("I"), idOf(p), itemOf(1), QStringLiteral("ZQ"), requestOf(p), requestOf(p)}, now,
                           QStringLiteral("BENCH"));
        tx.rollback();
    }
}

void resultViaDriver(benchmark::State& st, Target* b) {
    QSqlQuery findComm = prepared(b, QStringLiteral(
        "SELECT CommID, IdNum, ItemID, RequestNum, RecordStatus, ReferenceNum FROM STATION.tbNurseCommunicationFile "
        "WHERE IdNum = ? AND RequestNum = ? AND ItemID = ? ORDER BY CASE WHEN RecordStatus = 'X' THEN 0 ELSE 1 END, CommID"));
    QSqlQuery findLog = prepared(b, QStringLiteral(
        "SELECT LogBookID, IdNum, ItemID, RequestNum, RecordStatus, ReferenceNum, ProcessBy, ProcessDate, ResultDate, ResultBy "
        "FROM STATION.tbNurseLogBook WHERE IdNum = ? AND RequestNum = ? AND ItemID = ? "
        "ORDER BY CASE WHEN RecordStatus = 'X' THEN 0 ELSE 1 END, LogBookID"));
    QSqlQuery markComm = prepared(b, QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'W' WHERE CommID = ?"));
    QSqlQuery markLog = prepared(b, QStringLiteral(
        "UPDATE STATION.tbNurseLogBook SET RecordStatus = 'W', ResultDate = ?, ResultBy = ? WHERE LogBookID = ?"));
    const QDateTime now = QDateTime::currentDateTime();
    int i = 0;
    for (auto _ : st) {
        const int p = patientAt(i++);
        Transaction tx(*b->conn);
        const QVariantList key{idOf(p), requestOf(p), itemOf(1)};
        // The find is bound and stepped by hand rather than through run, because its first row's
        // id is needed; finish() releases the result before the UPDATE.
        for (int k = 0; k < 3; ++k)
            findComm.bindValue(k, key[k]);
        findComm.exec();
        const QVariant commId = findComm.next() ? findComm.value(0) : QVariant();
        findComm.finish();
        // The UPDATE runs only when a row was found; an invalid QVariant means none was.
        if (commId.isValid())
            run(markComm, {commId});
        for (int k = 0; k < 3; ++k)
            findLog.bindValue(k, key[k]);
        findLog.exec();
        const QVariant logId = findLog.next() ? findLog.value(0) : QVariant();
        findLog.finish();
        if (logId.isValid())
            run(markLog, {now, QStringLiteral("BENCH"), logId});
        tx.rollback();
    }
}

// The shared head of the inbox's two branches ends in "AND " so each branch adds its own status
// test, one IS NULL and one = ''; each branch has its own RevenueID placeholder, hence the two
// "ZQ" bound in the loop.
const QString kInboxWaiting = QStringLiteral(
    "SELECT CommID, IdNum, HospNum, RoomID, Description, RequestDate, Remarks, RequestingNurse, PatientType, OrderCode, "
    "RequestNum, RefNum, PrintStatus, Highlight FROM STATION.tbNurseCommunicationFile WHERE RevenueID = ? AND ");

void inboxViaProgram(benchmark::State& st, Target* b) {
    for (auto _ : st)
        benchmark::DoNotOptimize(b->conn->callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanCommunication")).recordCount());
}

void inboxViaDriver(benchmark::State& st, Target* b) {
    // The waiting rows are grouped one per patient and order code, with the name from the master
    // file by hospital number; the quoted aliases keep the columns' case on PostgreSQL.
    QSqlQuery q = prepared(b, QStringLiteral(
        "SELECT w.IdNum AS \"IdNum\", MIN(TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
        "COALESCE(m.MiddleName, ''))) AS \"PatientName\", MIN(w.HospNum) AS \"HospNum\", MIN(w.RoomID) AS \"RoomID\", "
        "MIN(w.Description) AS \"Description\", MIN(w.RequestDate) AS \"RequestDate\", MAX(w.Remarks) AS \"Remarks\", "
        "MIN(w.RequestingNurse) AS \"RequestingNurse\", MIN(w.PatientType) AS \"PatientType\", w.OrderCode AS \"OrderCode\", "
        "MIN(w.RefNum) AS \"RefNum\", MIN(w.RefNum) AS \"KweRefNum\", MAX(w.PrintStatus) AS \"PrintStatus\", "
        "MAX(w.Highlight) AS \"Highlight\" FROM (") + kInboxWaiting + QStringLiteral("RecordStatus IS NULL UNION ALL ") +
        kInboxWaiting + QStringLiteral("RecordStatus = '') w LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = w.HospNum "
        "GROUP BY w.IdNum, w.OrderCode ORDER BY MIN(w.RequestDate), MIN(w.CommID)"));
    for (auto _ : st)
        run(q, {QStringLiteral("ZQ"), QStringLiteral("ZQ")});
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_ROWS"))
        g_log = qEnvironmentVariableIntValue("ORVAN_BENCH_ROWS");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_nurse_trim"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d log-book and %d communication-file rows...\n", qPrintable(b->label), g_log,
                     commRows());
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        // Each case is registered under one name with a /program and a /driver end; the /program
        // end is the one passed to runWithRatios below.
        orvan::bench::registerRun(("prefill/" + l + "/program").c_str(), prefillViaProgram, b);
        orvan::bench::registerRun(("prefill/" + l + "/driver").c_str(), prefillViaDriver, b);
        orvan::bench::registerRun(("charge/" + l + "/program").c_str(), chargeViaProgram, b);
        orvan::bench::registerRun(("charge/" + l + "/driver").c_str(), chargeViaDriver, b);
        orvan::bench::registerRun(("result/" + l + "/program").c_str(), resultViaProgram, b);
        orvan::bench::registerRun(("result/" + l + "/driver").c_str(), resultViaDriver, b);
        orvan::bench::registerRun(("inbox/" + l + "/program").c_str(), inboxViaProgram, b);
        orvan::bench::registerRun(("inbox/" + l + "/driver").c_str(), inboxViaDriver, b);
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/program"), g_backends);
}
