#pragma once
// What the patient benchmarks share: the databases they fill (SQLite always,
// PostgreSQL when ORVAN_TEST_PG names a server), a reporter that prints a
// benchmark's time as a ratio to its twin on the bare driver, and the check
// that each twin sends what its program path sends (TwinCheck.h).
#include "platform/database/Connection.h"
#include "TwinCheck.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace orvan::bench {

struct Target {
    QString label;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<db::Connection> conn;
};

// A value as the program's connection binds it: a date and time as the
// text of its reading (Connection's boundValue), never the instant the
// driver would send for a QDateTime; any other value as it is.  Every twin
// binds through it, so the twin check finds each value in the program's form.
inline QVariant bound(const QVariant& v) {
    if (v.typeId() != QMetaType::QDateTime || v.isNull())
        return v;
    const QDateTime* at = static_cast<const QDateTime*>(v.constData());
    return at->isNull() ? v : QVariant(db::wallClockText(*at));
}

// `head` (an INSERT up to its VALUES) followed by `row` `n` times.
inline QString multiRowInsert(const QString& head, const QString& row, int n = 100) {
    return head + QStringList(n, row).join(QLatin1Char(','));
}

// "(?,?,...)" for `columns` values.
inline QString rowMarks(int columns) {
    return QLatin1Char('(') + QStringList(columns, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
}

// `count` rows through multi-row inserts of up to 100 rows a statement, the
// values of row i from `row(i)`.
inline void insertRows(db::Connection& c, const QString& head, const QString& marks, int count,
                       const std::function<QVariantList(int)>& row) {
    const int per = 100;
    for (int base = 0; base < count; base += per) {
        const int n = std::min(per, count - base);
        QVariantList v;
        for (int i = base; i < base + n; ++i)
            v << row(i);
        c.execute(multiRowInsert(head, marks, n), v);
    }
}

// Reads every field of every row of an executed query, as a record set
// does, and frees it; returns the rows read.
inline int drainRows(QSqlQuery& q) {
    int n = 0;
    const int fields = q.record().count();
    while (q.next()) {
        for (int f = 0; f < fields; ++f)
            benchmark::DoNotOptimize(q.value(f));
        ++n;
    }
    q.finish();
    return n;
}

// The patients of the name searches: hospital number 100000000 + i, last
// name a family of sixteen (apostrophe and space included) and i % 997.
inline const char* const kFamilies[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",
                                        "DE LA CRUZ", "VILLANUEVA", "RAMOS", "O'BRIEN", "CASTILLO", "NAVARRO", "FLORES", "DIAZ"};
inline QString patientHospOf(int i) { return QString::number(100000000 + i); }
inline QString patientLastOf(int i, const char* const* families = kFamilies) {
    return QString::fromLatin1(families[i % 16]) + QString::number(i % 997);
}
// A last name's beginning that finds about one patient in a hundred of its family.
inline QString typedLastName(int i) { return QString::fromLatin1(kFamilies[i % 16]) + QString::number(10 + i % 89); }

// `patients` master rows (first name "JUAN" + i % 311, middle "M").  Runs in
// the caller's transaction.
inline void fillPatientNames(db::Connection& c, int patients, const char* const* families = kFamilies) {
    insertRows(c, QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "),
               rowMarks(4), patients, [families](int i) {
                   return QVariantList{patientHospOf(i), patientLastOf(i, families), QStringLiteral("JUAN%1").arg(i % 311),
                                       QStringLiteral("M")};
               });
}

// A section's stored history: `rows` charged exams (request rows and their
// ledger lines, request numbers from 1000000), `perPatient` to an
// admission numbered from 300000 (hospital number "H" + the same index).
// Runs in the caller's transaction.
inline QString benchIdOf(int p) { return QString::number(300000 + p); }
inline QString benchHospOf(int p) { return QStringLiteral("H%1").arg(p); }
inline void fillChargeHistory(db::Connection& c, int rows, int perPatient) {
    const int per = 100;
    QString ledger = QStringLiteral("INSERT INTO BILLING.tbBillPatientLedger (IdNum, HospNum, PatientType, TransDate, RevenueID, "
                                    "RefNum, Debit, Credit, ItemID) VALUES ");
    QString master = QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum, HospNum, IdNum, ItemID, RevenueID, "
                                    "Amount, Quantity, RefNum, TransDate, RequestStatus) VALUES ");
    for (int i = 0; i < per; ++i) {
        ledger += (i ? QStringLiteral(",(?,?,'I',?,'ZQ',?,?,0,'ABG')") : QStringLiteral("(?,?,'I',?,'ZQ',?,?,0,'ABG')"));
        master += (i ? QStringLiteral(",(?,?,?,'ABG','ZQ',1200,1,?,?,'X')") : QStringLiteral("(?,?,?,'ABG','ZQ',1200,1,?,?,'X')"));
    }
    const QDateTime t0(QDate(2025, 1, 1), QTime(8, 0));
    for (int base = 0; base < rows; base += per) {
        QVariantList l, m;
        for (int i = base; i < base + per; ++i) {
            const int p = i / perPatient;
            l << benchIdOf(p) << benchHospOf(p) << t0.addSecs(i) << QStringLiteral("C%1ZQ").arg(i) << 1200;
            m << QString::number(1000000 + i) << benchHospOf(p) << benchIdOf(p) << QStringLiteral("C%1ZQ").arg(i) << t0.addSecs(i);
        }
        c.execute(ledger, l);
        c.execute(master, m);
    }
}

// One SQLite set, and a fresh PostgreSQL database named `pgDatabase` when a
// server is given.
inline QVector<Target*> openTargets(const QString& pgDatabase) {
    QVector<Target*> out;
    auto* lite = new Target{QStringLiteral("sqlite"), std::make_unique<QTemporaryDir>(), nullptr};
    lite->conn = db::Connection::open(db::ConnectionOptions::parse(QStringLiteral("sqlite:") + lite->dir->path()));
    out << lite;
    const QString pg = qEnvironmentVariable("ORVAN_TEST_PG");
    if (!pg.isEmpty()) {
        auto admin = db::Connection::open(db::ConnectionOptions::parse(pg));
        // The name is the benchmark's own constant, never typed.
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + pgDatabase);
        admin->execute(QStringLiteral("CREATE DATABASE ") + pgDatabase);
        db::ConnectionOptions o = db::ConnectionOptions::parse(pg);
        o.database = pgDatabase;
        out << new Target{QStringLiteral("postgres"), nullptr, db::Connection::open(o)};
    }
    if (twinCheck())
        for (Target* t : std::as_const(out))
            if (t->conn->backend() == db::Backend::Postgres)
                StatementLog::instance().attach(*t->conn);
    return out;
}

// Prints "ratio <name> <x>" for every benchmark whose name holds `subject`,
// against the one whose name holds "/driver" in its place.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(QString subject) : m_subject(std::move(subject)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.iterations > 0)
                m_times[QString::fromStdString(r.benchmark_name())] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (auto it = m_times.cbegin(); it != m_times.cend(); ++it) {
            if (!it.key().contains(m_subject))
                continue;
            QString twin = it.key();
            twin.replace(m_subject, QLatin1String("/driver"));
            if (m_times.contains(twin))
                std::printf("ratio %-45s %.2f\n", qPrintable(it.key()), it.value() / m_times[twin]);
        }
    }

private:
    QString m_subject;
    QMap<QString, double> m_times;
};

// Runs the registered benchmarks, prints the ratios of those whose name
// holds `subject` to their "/driver" twins, and frees the targets.  Under
// the twin check it compares the statements of each pair instead, and
// returns 1 when one differs.
inline int runWithRatios(int& argc, char** argv, const QString& subject, QVector<Target*>& targets) {
    benchmark::Initialize(&argc, argv);
    if (twinCheck()) {
        if (std::none_of(targets.cbegin(), targets.cend(),
                         [](const Target* t) { return t->conn->backend() == db::Backend::Postgres; })) {
            std::printf("the twins are compared on PostgreSQL: ORVAN_TEST_PG names no server\n");
            qDeleteAll(targets);
            targets.clear();
            return 77;
        }
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        const bool same = compareTwins(QString::fromLocal8Bit(argv[0]).section(u'/', -1), subject);
        qDeleteAll(targets);
        targets.clear();
        return same ? 0 : 1;
    }
    // The fill's pages go to the disk before anything is timed, so neither
    // the first benchmarks nor their twins share it with that write-back.
    for (Target* t : std::as_const(targets))
        if (t->conn->backend() == db::Backend::Postgres)
            QSqlQuery(t->conn->raw()).exec(QStringLiteral("CHECKPOINT"));   // may be refused: then the server writes later
    ::sync();
    RatioReporter reporter(subject);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    qDeleteAll(targets);
    targets.clear();
    return 0;
}

} // namespace orvan::bench
