// The two return request lists over a large log book: each list's search
// by admission number and by last name, as the lists read them (the
// procedure and the line filling), against the lists' statement sent
// straight to the driver with its rows read.  The list takes one text as an
// admission number and as the start of a last name, and shows the patient's
// name, age, sex and room, the item's name and the doctor, newest first: the
// twin runs that same statement (both searches, the four joins and the
// order), so the ratio measures the procedure call and the line filling.
// ORVAN_BENCH_LOGBOOK (default 1,000,000 log-book rows, 50 to an admission)
// changes the size; PostgreSQL is measured too when ORVAN_TEST_PG names a
// server.
#include "platform/database/Connection.h"
#include "platform/database/Schema.h"
#include "platform/database/areas/patients_search_shared.h"
#include "platform/database/areas/supplies_shared.h"
#include "supplies/ReturnRequestList.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace orvan::db;

namespace {
using orvan::bench::Target;
using orvan::supplies::ReturnListKind;

QVector<Target*> g_backends;
int g_rows = 1000000;
constexpr int kPerAdmission = 50;

int admissions() { return std::max(1, g_rows / kPerAdmission); }
QString admission(int p) { return QString::number(300000 + p); }
QString lastName(int p) { return QStringLiteral("PATIENT%1").arg(p, 7, 10, QLatin1Char('0')); }

void fill(Connection& c) {
    Schema::apply(c);
    Transaction tx(c);
    for (const char* t : {"STATION.tbNurseLogBook", "PATIENT_DATA.tbMaster", "PATIENT_DATA.tbPatient"})
        c.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    orvan::bench::insertRows(c, QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, Sex) VALUES "), orvan::bench::rowMarks(4), admissions(),
               [](int p) { return QVariantList{QStringLiteral("H%1").arg(p), lastName(p), QStringLiteral("JUAN"), QStringLiteral("M")}; });
    orvan::bench::insertRows(c, QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, Age, RoomID) VALUES "), orvan::bench::rowMarks(4), admissions(),
               [](int p) { return QVariantList{admission(p), QStringLiteral("H%1").arg(p), QStringLiteral("45"), QStringLiteral("301")}; });
    const QDateTime t0(QDate(2025, 1, 1), QTime(8, 0));
    orvan::bench::insertRows(c, QStringLiteral("INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, RequestingDept, ItemID, "
                                 "Quantity, Amount, RequestDate, RequestNum, RecordStatus, DoctorID) VALUES "),
               orvan::bench::rowMarks(12), g_rows, [&](int i) {
                   const int p = i / kPerAdmission;
                   return QVariantList{QStringLiteral("H%1").arg(p), admission(p), QStringLiteral("I"),
                                       i % 2 ? QStringLiteral("CS") : QStringLiteral("PH"), QStringLiteral("ZQ"),
                                       i % 2 ? QStringLiteral("CS0001") : QStringLiteral("PH0001"), 2.0, 25.0, t0.addSecs(i),
                                       QString::number(1000000 + i), QStringLiteral("X"), QStringLiteral("D001")};
               });
    tx.commit();
    c.execute(QStringLiteral("ANALYZE"));
}

int g_next = 0;
int somePatient() { return (g_next++ * 7919) % admissions(); }

void list(benchmark::State& st, Target* b, const ReturnListKind* kind, bool byName) {
    for (auto _ : st) {
        const int p = somePatient();
        benchmark::DoNotOptimize(kind->load(*b->conn, byName ? lastName(p) : admission(p)).size());
    }
}

// The lists' statement for the admission, or for the patients whose last
// name starts with the text, prepared once.
void bare(benchmark::State& st, Target* b, const QString& kind, const QString& room, bool byName) {
    QSqlQuery q(b->conn->raw());
    q.setForwardOnly(true);
    q.prepare(b->conn->translate(orvan::db::supplies_lists::statusList(*b->conn, kind, room, lastName(0)).sql));
    for (auto _ : st) {
        const int p = somePatient();
        const QString text = byName ? lastName(p) : admission(p);
        const QVariantList values =
            QVariantList{text, kind, kind} + orvan::db::patients_search::beginsWith(b->conn->backend(), QStringLiteral("m.LastName"), text).values;
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, orvan::bench::bound(values[i]));
        q.exec();
        orvan::bench::drainRows(q);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ORVAN_BENCH_LOGBOOK"))
        g_rows = qEnvironmentVariableIntValue("ORVAN_BENCH_LOGBOOK");
    g_backends = orvan::bench::openTargets(QStringLiteral("orvan_bench_return_request_lists"));
    for (Target* b : g_backends) {
        std::fprintf(stderr, "Filling %s with %d log-book rows...\n", qPrintable(b->label), g_rows);
        fill(*b->conn);
        const std::string l = b->label.toStdString();
        struct List { const char* name; const ReturnListKind* kind; const char* log; const char* room; };
        for (const List& k : {List{"medicines", &ReturnListKind::pharmacy(), "PH", "RoomNumber"},
                              List{"supplies", &ReturnListKind::supplies(), "CS", "RoomID"}}) {
            for (bool byName : {false, true}) {
                const std::string what = std::string(k.name) + (byName ? "-by-last-name/" : "-by-admission/") + l;
                const QString log = QString::fromLatin1(k.log), room = QString::fromLatin1(k.room);
                orvan::bench::registerRun((what + "/component").c_str(),
                                             [b, kind = k.kind, byName](benchmark::State& st) { list(st, b, kind, byName); });
                orvan::bench::registerRun((what + "/driver").c_str(),
                                             [b, log, room, byName](benchmark::State& st) { bare(st, b, log, room, byName); });
            }
        }
    }
    return orvan::bench::runWithRatios(argc, argv, QStringLiteral("/component"), g_backends);
}
