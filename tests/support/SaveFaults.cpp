/*
 * Runs a save again and again with one more of its statements made to fail each time, and compares
 * a sorted snapshot of every suite table's rows from before and after each failed run. suiteTables
 * lists the tables from the backend's own catalogue, everyRow reads them all into sorted lines,
 * and failEachStatement drives the save through the connection's statement counter and its failing
 * switch. The loop ends at the first run that finishes short of the statement set to fail.
 */
#include "SaveFaults.h"

#include <gtest/gtest.h>

namespace orvan::test {

QStringList suiteTables(db::Connection& c) {
    QStringList out;
    // On SQLite each suite database is an attached schema listed from its own sqlite_master;
    // CARDIO and LABORATORY are dropped from that list and "main" is added.
    if (c.backend() == db::Backend::Sqlite) {
        QStringList attached = db::suiteDatabases();
        attached.removeAll(QStringLiteral("CARDIO"));
        attached.removeAll(QStringLiteral("LABORATORY"));
        attached << QStringLiteral("main");
        for (const QString& d : attached) {
            const db::Recordset rs = c.query(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                                            "AND name NOT LIKE 'sqlite_%' ORDER BY name").arg(d));
            for (int r = 0; r < rs.recordCount(); ++r)
                out << d + QLatin1Char('.') + rs.text(r, QStringLiteral("name"));
        }
        return out;
    }
    // Elsewhere the suite databases are matched as lower-cased, quoted schema names, so
    // CLINICAL_AREA enters the IN list as 'clinical_area'.
    QStringList schemas;
    for (const QString& d : db::suiteDatabases())
        schemas << QLatin1Char('\'') + d.toLower() + QLatin1Char('\'');
    const db::Recordset rs = c.query(QStringLiteral("SELECT table_schema, table_name FROM information_schema.tables "
                                                    "WHERE table_type = 'BASE TABLE' AND table_schema IN (%1) "
                                                    "ORDER BY 1, 2").arg(schemas.join(QLatin1Char(','))));
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.text(r, QStringLiteral("table_schema")) + QLatin1Char('.') + rs.text(r, QStringLiteral("table_name"));
    return out;
}

QStringList everyRow(db::Connection& c) {
    QStringList rows;
    // The names come from the database's own catalogue, never from input.
    for (const QString& t : suiteTables(c)) {
        const db::Recordset rs = c.query(QStringLiteral("SELECT * FROM ") + t);
        for (int r = 0; r < rs.recordCount(); ++r) {
            QString line = t;
            for (int f = 0; f < rs.fieldCount(); ++f)
                line += QLatin1Char('|') + rs.at(r, f).toString();
            rows << line;
        }
    }
    // Sorting makes two snapshots equal whenever the tables hold the same rows, whatever order the
    // queries return them in.
    rows.sort();
    return rows;
}

int failEachStatement(db::Connection& c, const std::function<void()>& save) {
    // Run 1 fails the first statement, run 2 the second, and so on, for at most 499 runs.
    for (int n = 1; n < 500; ++n) {
        SCOPED_TRACE(testing::Message() << "statement " << n << " fails");
        const QStringList before = everyRow(c);
        const int start = c.statementCount();
        c.failNthStatement(n);
        bool threw = false;
        try {
            save();
        } catch (const std::exception&) {
            threw = true;
        }
        // Zero is set before the snapshot below, so only the save runs under the failing
        // statement.
        c.failNthStatement(0);
        const int ran = c.statementCount() - start;
        // A save of 7 statements fails at n = 1 to 7; at n = 8 it runs 7 statements, 7 < 8, and 7
        // is returned.
        if (ran < n) {
            // The save ran whole before the n-th statement: it succeeded.
            EXPECT_FALSE(threw) << "a save that ran whole reported a failure";
            return ran;
        }
        EXPECT_TRUE(threw) << "the failed statement was reported as success";
        EXPECT_EQ(everyRow(c), before) << "a failed save left changes behind";
        // The first run that breaks a rule ends the loop with -1, so one fault is reported once
        // and not for every later n.
        if (testing::Test::HasFailure())
            return -1;
    }
    ADD_FAILURE() << "the save never ran whole";
    return -1;
}

} // namespace orvan::test
