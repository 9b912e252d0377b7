#pragma once
#include "ScriptedUi.h"
#include "platform/database/Connection.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace orvan::test {

// Each test gets a fresh set of the suite's databases, with every area's
// schema and the base fixture rows (Fixture::add), on the backend it was
// instantiated for: a temporary SQLite folder, or a database of its own on the
// PostgreSQL server named by ORVAN_TEST_PG ("postgresql://user@127.0.0.1:port/postgres").
// Without ORVAN_TEST_PG the PostgreSQL instances are skipped, except under CI
// (CI=true), where they fail.
class DbTest : public ::testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& db() { return *m_conn; }
    // Another workstation on the same databases (its own connection).
    std::unique_ptr<db::Connection> openAnother() const;
    // A second set of databases with no tables, on the same backend, dropped
    // with the test; on PostgreSQL of the encoding given (LC_COLLATE and
    // LC_CTYPE "C"), else of the server's.
    std::unique_ptr<db::Connection> openScratch(const QString& pgEncoding = {});
    const db::ConnectionOptions& options() const { return m_options; }
    bool isPostgres() const { return GetParam() == db::Backend::Postgres; }

    ScriptedUi ui;   // installed for the whole test

    // A fixture that starts from databases with no tables at all (upgrade
    // tests) returns true.
    virtual bool startsEmpty() const { return false; }

private:
    db::ConnectionOptions m_options;
    std::unique_ptr<db::Connection> m_conn;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pgDatabase;
    QStringList m_scratchDatabases;
    std::vector<std::unique_ptr<QTemporaryDir>> m_scratchDirs;
};

std::string backendName(const ::testing::TestParamInfo<db::Backend>& info);

} // namespace orvan::test

// Runs every TEST_P of the suite on SQLite and on PostgreSQL.
#define ORVAN_BOTH_BACKENDS(Suite)                                                        \
    INSTANTIATE_TEST_SUITE_P(Db, Suite,                                                   \
                             ::testing::Values(orvan::db::Backend::Sqlite,                \
                                               orvan::db::Backend::Postgres),             \
                             orvan::test::backendName)
