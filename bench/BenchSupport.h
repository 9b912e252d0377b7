#pragma once
// What the patient benchmarks share: the databases they fill (SQLite always,
// PostgreSQL when ORVAN_TEST_PG names a server) and a reporter that prints a
// benchmark's time as a ratio to its twin on the bare driver.
#include "platform/database/Connection.h"

#include <benchmark/benchmark.h>

#include <QMap>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace orvan::bench {

struct Target {
    QString label;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<db::Connection> conn;
};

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

} // namespace orvan::bench
