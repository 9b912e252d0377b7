#include "DbTest.h"
#include "HostileText.h"
#include "support/Workstations.h"
#include "support/ZonesApart.h"
#include "platform/Money.h"
#include "platform/database/ProcedureRegistry.h"
#include "platform/database/Values.h"
#include "platform/database/Schema.h"
#include "platform/database/areas/patients_search_shared.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <atomic>
#include <optional>
#include <chrono>
#include <sqlite3.h>
#include <libpq-fe.h>
#include <QSqlDriver>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace orvan::db;
using orvan::Money;
using orvan::test::DbTest;

namespace {
const bool schemaRegistered = Schema::add({QStringLiteral("zz_connection_test"), 9000, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbProbe (Id KEY_AUTOID, Name VARCHAR(400), Note TEXT, Amount TYPE_MONEY, Stamp TIMESTAMP);
CREATE TABLE IF NOT EXISTS BILLING.tbProbe (Id KEY_AUTOID, Name VARCHAR(400));
CREATE TABLE IF NOT EXISTS CARDIO.tbProbe (Id KEY_AUTOID, Name VARCHAR(400));
CREATE INDEX IF NOT EXISTS ixProbeName ON CLINICAL_AREA.tbProbe (Name PATTERN_OPS);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbProbeCounter (Kind VARCHAR(10), NextValue INTEGER);
)"), {}});

// A procedure that writes, so a test can see it share the caller's transaction.
const bool procRegistered = ProcedureRegistry::add({QStringLiteral("CLINICAL_AREA.spProbe_Add"),
    {{QStringLiteral("@Name"), QMetaType::QString, 10}},
    [](Connection& c, const QVariantList& a) {
        const QString name = textArg(a, 0, QStringLiteral("spProbe_Add"), 10);
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES (?)"), {name});
        return c.query(QStringLiteral("SELECT COUNT(*) AS Total FROM CLINICAL_AREA.tbProbe"));
    }});

int count(Connection& c, const QString& table) {
    return int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong());
}
} // namespace

class ConnectionTest : public DbTest {};

TEST_P(ConnectionTest, HostileTextIsStoredAndFoundExactly) {
    const QStringList texts = orvan::test::hostileTexts();
    ASSERT_GT(texts.size(), 20);
    for (const QString& t : texts)
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Note) VALUES (?, ?)"), {t, t});
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        const Recordset rs = db().query(
            QStringLiteral("SELECT Name, Note FROM CLINICAL_AREA.tbProbe WHERE Name = ?"), {t});
        ASSERT_GE(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(0, QStringLiteral("name")), t);
        EXPECT_EQ(rs.text(0, QStringLiteral("NOTE")), t);
    }
    EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), texts.size());
}

TEST_P(ConnectionTest, FieldsByAnyCaseNullApartFromEmptyAndExactCount) {
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Note, Amount) VALUES (?, ?, ?)"),
                 {QString(""), nullText(), 1250.5});
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Note) VALUES (?, ?)"),
                 {QStringLiteral("B"), QStringLiteral("x")});
    Recordset rs = db().query(QStringLiteral("SELECT Name AS PatientName, Note, Amount FROM CLINICAL_AREA.tbProbe ORDER BY Id"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_FALSE(rs.isNull(QStringLiteral("patientNAME")));
    EXPECT_EQ(rs.text(QStringLiteral("PatientName")), QString());
    EXPECT_TRUE(rs.isNull(QStringLiteral("note")));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("AMOUNT")), 1250.5);
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("patientname")), QStringLiteral("B"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value(0, QStringLiteral("NoSuchField")), DbError);
}

TEST_P(ConnectionTest, DateTimesRoundTripAndCompareAsBound) {
    const QDateTime a(QDate(2026, 12, 1), QTime(8, 30, 0));
    const QDateTime b(QDate(2026, 12, 2), QTime(17, 5, 9));
    for (const QDateTime& d : {a, b})
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Stamp) VALUES ('d', ?)"), {d});
    const Recordset rs = db().query(
        QStringLiteral("SELECT Stamp FROM CLINICAL_AREA.tbProbe WHERE Stamp >= ? AND Stamp < ?"),
        {QDateTime(QDate(2026, 12, 2), QTime(0, 0)), QDateTime(QDate(2026, 12, 3), QTime(0, 0))});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.dateTime(0, QStringLiteral("Stamp")), b);
    EXPECT_TRUE(db().serverNow().isValid());
}

// Whatever the workstation's and the server's time zones, a bound date and
// time is stored as the wall-clock text it reads and read back as itself, a
// period bound by that clock finds it, and the server's clock is the
// server's as it reads, stored as it reads too.
// A reading in the hour New York's clocks skip is stored, read and listed as
// it reads; a local date-time that reads nothing is refused, never NULL.
TEST_P(ConnectionTest, DateTimesAreStoredAsTheyReadWhateverTheTwoZones) {
    for (const orvan::test::ZonePair& zones : orvan::test::zonePairs()) {
        SCOPED_TRACE(zones.workstation);
        orvan::test::ZonesApart apart(db(), zones);
        const QVector<QDateTime> times = {QDateTime(QDate(2026, 12, 16), QTime(0, 0)),
                                          QDateTime(QDate(2026, 12, 16), QTime(16, 38, 23)),
                                          QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 250)),
                                          QDateTime(QDate(2026, 7, 1), QTime(9, 5)),
                                          orvan::db::wallClock(QDate(2027, 3, 14), QTime(2, 30, 15))};
        const QDateTime noLocalTime(QDate(2027, 3, 14), QTime(2, 30, 15));
        if (!noLocalTime.isValid()) {
            try {
                db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Stamp) VALUES ('none', ?)"), {noLocalTime});
                ADD_FAILURE() << "a date-time that reads nothing was stored";
            } catch (const orvan::db::DbError& e) {
                EXPECT_EQ(e.message(), "A date and time to be stored is not one the workstation's clock can read.");
            }
        }
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbProbe"));
        for (int i = 0; i < times.size(); ++i)
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Stamp) VALUES (?, ?)"),
                         {QString::number(i), times[i]});
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Stamp) VALUES ('null', ?)"), {nullDateTime()});
        for (int i = 0; i < times.size(); ++i) {
            SCOPED_TRACE(i);
            const QString where = QStringLiteral("CLINICAL_AREA.tbProbe WHERE Name = ?");
            EXPECT_EQ(apart.storedText(QStringLiteral("Stamp"), where, {QString::number(i)}),
                      times[i].toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            const QVariant read = db().scalar(QStringLiteral("SELECT Stamp FROM ") + where, {QString::number(i)});
            EXPECT_EQ(read.toDateTime().toString(Qt::ISODateWithMs), times[i].toString(Qt::ISODateWithMs));
            EXPECT_EQ(orvan::db::textOf(read), times[i].toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
            db().forEachRow(QStringLiteral("SELECT Stamp FROM ") + where, {QString::number(i)}, [](const QStringList&) {},
                            [&](const orvan::db::StreamedRow& row) {
                                EXPECT_EQ(row.value(0).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
                                          times[i].toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
                            });
            const QDate day = times[i].date();
            const Recordset found = db().query(
                QStringLiteral("SELECT Name FROM CLINICAL_AREA.tbProbe WHERE Stamp >= ? AND Stamp < ?"),
                {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
            QStringList names;
            for (int r = 0; r < found.recordCount(); ++r)
                names << found.text(r, QStringLiteral("Name"));
            names.sort();
            const QStringList sameDay = day == QDate(2026, 12, 16) ? QStringList{"0", "1"} : QStringList{QString::number(i)};
            EXPECT_EQ(names, sameDay);
        }
        EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Stamp FROM CLINICAL_AREA.tbProbe WHERE Name = 'null'")).isNull());

        const QString before = apart.serverClock();
        const QDateTime now = db().serverNow();
        const QString after = apart.serverClock();
        const QString read = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        EXPECT_LE(before, read);
        EXPECT_LE(read, after);
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Stamp) VALUES ('now', ?)"), {now});
        EXPECT_EQ(apart.storedText(QStringLiteral("Stamp"), QStringLiteral("CLINICAL_AREA.tbProbe WHERE Name = 'now'")), read);
    }
}

// A stored date and time reads back as one on either backend, so every list
// and report formats it; a text of nearly that shape stays text.
TEST_P(ConnectionTest, DateTimesReadBackAsDateTimesAndTextsAsTexts) {
    const QDateTime at(QDate(2026, 12, 14), QTime(8, 0, 0, 250));
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Stamp) VALUES ('d', ?)"), {at});
    const QVariant stamp = db().scalar(QStringLiteral("SELECT Stamp FROM CLINICAL_AREA.tbProbe WHERE Name = 'd'"));
    EXPECT_EQ(stamp.typeId(), QMetaType::QDateTime);
    EXPECT_EQ(stamp.toDateTime(), at);
    const QStringList texts = {QStringLiteral("2026-12-14T08:00:00.000x"), QStringLiteral("2026-12-14 08:00:00"),
                               QStringLiteral("2026-02-30T08:00:00.000"), QStringLiteral("ABCD-12-14T08:00:00"),
                               QStringLiteral("2026-12-14"), QStringLiteral("2026-13-14T08:00:00"),
                               QStringLiteral("2026-12-14T24:00:00"), QStringLiteral("2026-12-14T08:0-:00")};
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbProbe WHERE Name = 't'"));
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Note) VALUES ('t', ?)"), {t});
        const QVariant v = db().scalar(QStringLiteral("SELECT Note FROM CLINICAL_AREA.tbProbe WHERE Name = 't'"));
        EXPECT_EQ(v.typeId(), QMetaType::QString);
        EXPECT_EQ(v.toString(), t);
    }
}

// A row that forEachRow streams gives each value as query() gives the same
// row (stored date-times as date-times, a text of nearly that shape as text,
// nulls as nulls, amounts as numbers), its amount as the exact Money, also
// one a double cannot hold, and its date as the date-time's day.
TEST_P(ConnectionTest, AStreamedRowReadsAsTheQueryReads) {
    const Money big = *Money::parse(QStringLiteral("987654321098.7652"));
    struct Line { const char* name; QVariant note, amount, stamp; };
    const QVector<Line> lines = {
        {"stamped", QStringLiteral("x"), Money::fromCents(125050).toVariant(), QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0, 250))},
        {"nulls", nullText(), nullNumber(), nullDateTime()},
        {"stamp-like note", QStringLiteral("2026-12-14T08:00:00.000"), QStringLiteral("-0.0700"), QDateTime(QDate(2026, 1, 1), QTime(0, 0))},
        {"no such day", QStringLiteral("2026-02-30T08:00:00.000"), 12, QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))},
        {"empty note", QString(""), QStringLiteral("0.0001"), QDateTime(QDate(2026, 6, 30), QTime(12, 0))},
        // REAL money columns on SQLite: past 550 billion only NUMERIC is exact.
        {"past 550 billion", QStringLiteral("y"), isPostgres() ? big.toVariant() : QVariant(QStringLiteral("424331722963.1232")),
         QDateTime(QDate(2026, 12, 15), QTime(9, 30))},
    };
    for (const Line& l : lines)
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Note, Amount, Stamp) VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(l.name), l.note, l.amount, l.stamp});
    const QString sql = QStringLiteral("SELECT Name, Note, Amount, Stamp FROM CLINICAL_AREA.tbProbe ORDER BY Id");
    const Recordset rs = db().query(sql);
    ASSERT_EQ(rs.recordCount(), lines.size());
    QStringList names;
    int n = 0;
    db().forEachRow(sql, {}, [&](const QStringList& heads) { names = heads; }, [&](const StreamedRow& r) {
        SCOPED_TRACE(lines.value(n).name);
        for (int col = 0; col < rs.fieldCount(); ++col) {
            const QVariant want = rs.at(n, col);
            EXPECT_EQ(r.value(col).typeId(), want.typeId()) << "column " << col;
            EXPECT_EQ(r.value(col).isNull(), want.isNull()) << "column " << col;
            EXPECT_EQ(r.value(col), want) << "column " << col;
            EXPECT_EQ(r.text(col), textOf(want)) << "column " << col;
            EXPECT_EQ(r.date(col), Recordset::toDateTime(want).date()) << "column " << col;
        }
        EXPECT_EQ(r.money(2), Money::fromVariant(rs.at(n, 2)));
        ++n;
    });
    EXPECT_EQ(n, rs.recordCount());
    EXPECT_EQ(names, rs.fieldNames());
    // The amounts exactly as stored, not as a double holds them.
    QVector<Money> amounts;
    db().forEachRow(sql, {}, [](const QStringList&) {}, [&](const StreamedRow& r) { amounts << r.money(2); });
    ASSERT_EQ(amounts.size(), lines.size());
    EXPECT_EQ(amounts[0], Money::fromCents(125050));
    EXPECT_EQ(amounts[1], Money());
    EXPECT_EQ(amounts[2], -Money::fromCents(7));
    EXPECT_EQ(amounts[4], Money::fromUnits(1));
    EXPECT_EQ(amounts[5], isPostgres() ? big : *Money::parse(QStringLiteral("424331722963.1232")));
    if (isPostgres()) {
        EXPECT_NE(Money::fromDouble(big.toDouble()), big);   // a double cannot hold it
    }
}

TEST_P(ConnectionTest, RollbackUndoesWritesInTwoDatabases) {
    {
        Transaction tx(db());
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES (?)"), {QStringLiteral("a")});
        db().execute(QStringLiteral("INSERT INTO BILLING.tbProbe (Name) VALUES (?)"), {QStringLiteral("b")});
        db().execute(QStringLiteral("INSERT INTO CARDIO.tbProbe (Name) VALUES (?)"), {QStringLiteral("c")});
    }   // no commit
    EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("BILLING.tbProbe")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("CARDIO.tbProbe")), 0);
    {
        Transaction tx(db());
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES (?)"), {QStringLiteral("a")});
        db().execute(QStringLiteral("INSERT INTO BILLING.tbProbe (Name) VALUES (?)"), {QStringLiteral("b")});
        tx.commit();
    }
    EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), 1);
    EXPECT_EQ(count(db(), QStringLiteral("BILLING.tbProbe")), 1);
}

TEST_P(ConnectionTest, ProcedureRunsInsideTheCallersTransaction) {
    {
        Transaction tx(db());
        const Recordset rs = db().callProcedure(QStringLiteral("clinical_area.SPPROBE_ADD"), {QStringLiteral("inside")});
        EXPECT_EQ(rs.integer(0, QStringLiteral("Total")), 1);
    }
    EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), 0);
    EXPECT_THROW(db().callProcedure(QStringLiteral("CLINICAL_AREA.spProbe_Add"), {QStringLiteral("far too long a name")}), DbError);
    EXPECT_THROW(db().callProcedure(QStringLiteral("CLINICAL_AREA.spNoSuchThing")), DbError);
}

TEST_P(ConnectionTest, InjectedFaultLeavesNothingBehind) {
    db().failNthStatement(3);
    auto save = [&] {
        Transaction tx(db());
        for (int i = 0; i < 4; ++i)
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES (?)"), {QString::number(i)});
        tx.commit();
    };
    EXPECT_THROW(save(), DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), 0);
    save();   // the hook fires once
    EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), 4);
}

// Also when the inner rows are kept for one round trip (a WriteBatch): the
// failing row is then found as the savepoint ends, which still undoes the
// savepoint's rows alone.
TEST_P(ConnectionTest, NestedTransactionRollsBackToItsSavepoint) {
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "rows kept for one round trip" : "rows sent one by one");
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbProbe"));
        Transaction outer(db());
        std::optional<WriteBatch> batch;
        if (batched)
            batch.emplace(db());
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES ('kept')"));
        try {
            Transaction inner(db());
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES ('dropped')"));
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbNoSuchTable (Name) VALUES ('x')"));
            inner.commit();
        } catch (const DbError&) {
        }
        EXPECT_TRUE(db().inTransaction()) << "the savepoint's failure ended the save around it";
        try {
            outer.commit();
        } catch (const DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        batch.reset();
        const Recordset rs = db().query(QStringLiteral("SELECT Name FROM CLINICAL_AREA.tbProbe"));
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(0, QStringLiteral("Name")), QStringLiteral("kept"));
    }
}

// A save's rows kept for one round trip are stored as if sent one by one:
// in the order written (a table's serial numbers too), seen by the save's
// next read, gone with its rollback (a row that would fail too), and a
// failing row fails it whole.
TEST_P(ConnectionTest, ABatchsRowsAreStoredAsIfSentOneByOne) {
    const QString probe = QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Amount) VALUES (?, ?)");
    const QString other = QStringLiteral("INSERT INTO BILLING.tbProbe (Id, Name) VALUES (?, ?)");
    const auto names = [&](const QString& table) {
        QStringList n;
        const Recordset rs = db().query(QStringLiteral("SELECT Name FROM %1 ORDER BY Id").arg(table));
        for (int i = 0; i < rs.recordCount(); ++i)
            n << rs.text(i, QStringLiteral("Name"));
        return n.join(u' ');
    };
    {
        Transaction tx(db());
        WriteBatch batch(db());
        db().execute(probe, {QStringLiteral("a"), Money::fromInt(12).toVariant()});
        db().execute(other, {1, QStringLiteral("b")});
        db().execute(probe, {QStringLiteral("c"), QVariant()});
        EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), 2) << "the save's read missed its own rows";
        db().execute(probe, {QStringLiteral("d"), QVariant()});
        db().execute(probe, {QStringLiteral("e"), QVariant()});
        db().execute(other, {2, QStringLiteral("f")});
        // A row whose values read what the save wrote just before.
        db().execute(QStringLiteral("INSERT INTO CARDIO.tbProbe (Name) VALUES ((SELECT Name FROM CLINICAL_AREA.tbProbe "
                                    "WHERE Name = ?))"),
                     {QStringLiteral("e")});
        tx.commit();
    }
    EXPECT_EQ(names(QStringLiteral("CLINICAL_AREA.tbProbe")), QStringLiteral("a c d e"));
    EXPECT_EQ(names(QStringLiteral("BILLING.tbProbe")), QStringLiteral("b f"));
    EXPECT_EQ(names(QStringLiteral("CARDIO.tbProbe")), QStringLiteral("e")) << "a row's values missed the save's own row";
    EXPECT_EQ(Money::fromVariant(db().scalar(QStringLiteral("SELECT Amount FROM CLINICAL_AREA.tbProbe WHERE Name = 'a'"))),
              Money::fromInt(12));
    if (isPostgres()) {
        EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE "
                                             "'PREPARE % AS WITH orvan_w1 AS (INSERT INTO CLINICAL_AREA.tbProbe %' AND statement NOT LIKE '%COUNT%'"))
                      .toInt(),
                  0)
            << "the rows went one statement each";
    }
    try {
        Transaction tx(db());
        WriteBatch batch(db());
        db().execute(probe, {QStringLiteral("undone"), QVariant()});
        db().execute(other, {1, QStringLiteral("undone, and would fail")});   // fails here where it is sent at once
    } catch (const DbError&) {
    }   // no commit
    EXPECT_FALSE(db().inTransaction());
    const auto failing = [&] {
        Transaction tx(db());
        WriteBatch batch(db());
        db().execute(probe, {QStringLiteral("failed"), QVariant()});
        db().execute(other, {1, QStringLiteral("taken key")});
        tx.commit();
    };
    EXPECT_THROW(failing(), DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(names(QStringLiteral("CLINICAL_AREA.tbProbe")), QStringLiteral("a c d e"));
    EXPECT_EQ(names(QStringLiteral("BILLING.tbProbe")), QStringLiteral("b f"));
}

// The rows a save keeps go to the server with its commit: on PostgreSQL in
// one round trip, each value bound as before (a quote or a question mark in
// a text, a text's own question mark in the statement, an empty text beside
// a NULL, numbers, a date and time), and stored as if sent one by one.
TEST_P(ConnectionTest, KeptRowsGoWithTheCommitInOneRoundTrip) {
    const QString text = QStringLiteral("O'Brien? \"x\" \\n -- ñ 日本 $1");
    const QDateTime stamp(QDate(2026, 12, 16), QTime(8, 30, 5));
    FILE* trace = nullptr;
    QTemporaryFile traceFile;
    PGconn* conn = nullptr;
    {
        Transaction tx(db());
        // A save reads before it writes.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbProbe")).toInt(), 0);
        WriteBatch batch(db());
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Note, Amount, Stamp) VALUES (?, ?, ?, ?)"),
                     {text, QString(), Money::fromCents(123456).toVariant(), stamp});
        db().execute(QStringLiteral("INSERT INTO BILLING.tbProbe (Id, Name) VALUES (?, ?)"), {qint64(41), 1234567.25});
        db().execute(QStringLiteral("INSERT INTO CARDIO.tbProbe (Name) VALUES ('why? ' || ?)"), {QStringLiteral("")});
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbeCounter (Kind, NextValue) VALUES (?, ?)"),
                     {QStringLiteral("k"), 7});
        if (isPostgres()) {
            const QVariant h = db().raw().driver()->handle();
            conn = *static_cast<PGconn* const*>(h.constData());
            ASSERT_TRUE(traceFile.open());
            trace = std::fopen(QFile::encodeName(traceFile.fileName()).constData(), "w");
            PQtrace(conn, trace);
            PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
        }
        tx.commit();
    }
    if (conn) {
        PQuntrace(conn);
        std::fclose(trace);
        // Each wait for the server is where the trace turns from what the
        // workstation sent to what the server answered.
        QFile f(traceFile.fileName());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        int waits = 0;
        char last = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (!line.startsWith("F\t") && !line.startsWith("B\t"))
                continue;
            const char dir = line.at(0);
            if (dir == 'B' && last == 'F')
                ++waits;
            last = dir;
        }
        EXPECT_EQ(waits, 1) << "the kept rows and the commit went in more than one round trip";
    }
    EXPECT_FALSE(db().inTransaction());
    const Recordset rs = db().query(QStringLiteral("SELECT Name, Note, Amount, Stamp FROM CLINICAL_AREA.tbProbe"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("Name")), text);
    EXPECT_TRUE(rs.at(0, 1).isNull());
    EXPECT_EQ(Money::fromVariant(rs.at(0, 2)), Money::fromCents(123456));
    EXPECT_EQ(rs.at(0, 3).toDateTime(), stamp);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Name FROM BILLING.tbProbe WHERE Id = 41")).toString(),
              QStringLiteral("1234567.25"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Name FROM CARDIO.tbProbe")).toString(), QStringLiteral("why? "));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NextValue FROM CLINICAL_AREA.tbProbeCounter WHERE Kind = 'k'")).toInt(), 7);
}

// A floating value the driver writes into its statement as a number, which
// the server converts to the column's type: kept for the commit, it is stored
// as it is sent alone, in a text column (0.00001, not 1e-05) and in an integer
// one (2.5 as 3) alike, after a NULL in its place as well.
TEST_P(ConnectionTest, KeptFloatingValuesAreStoredAsSentAlone) {
    const QVariantList values = {QVariant(), 1e-05, 1e+20, 0.1, 1234567.25, -0.5, 2.5, 7.0, -1.5, 1e-300};
    const QString text = QStringLiteral("INSERT INTO BILLING.tbProbe (Id, Name) VALUES (?, ?)");
    const QString number = QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbeCounter (Kind, NextValue) VALUES (?, ?)");
    for (int i = 0; i < values.size(); ++i) {
        const QVariant v = values[i];
        const bool fits = std::abs(v.toDouble()) < 1e9;
        db().execute(text, {qint64(i + 1), v});
        if (fits)
            db().execute(number, {QStringLiteral("a%1").arg(i), v});
        Transaction tx(db());
        WriteBatch batch(db());
        db().execute(text, {qint64(i + 101), v});
        if (fits)
            db().execute(number, {QStringLiteral("k%1").arg(i), v});
        tx.commit();
    }
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].toString().toStdString());
        const QString alone = db().scalar(QStringLiteral("SELECT Name FROM BILLING.tbProbe WHERE Id = ?"), {qint64(i + 1)}).toString();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Name FROM BILLING.tbProbe WHERE Id = ?"), {qint64(i + 101)}).toString(), alone);
        if (std::abs(values[i].toDouble()) < 1e9) {
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT NextValue FROM CLINICAL_AREA.tbProbeCounter WHERE Kind = ?"),
                                  {QStringLiteral("k%1").arg(i)}).toString(),
                      db().scalar(QStringLiteral("SELECT NextValue FROM CLINICAL_AREA.tbProbeCounter WHERE Kind = ?"),
                                  {QStringLiteral("a%1").arg(i)}).toString());
        }
    }
}

// The session ended by the server while a save's rows wait for its commit:
// the commit fails as a lost connection (no warning from the statement that
// can no longer roll it back), stores nothing, and the next save, on a new
// session, prepares its statement there again.  The save draws its number
// before it keeps its rows, as the program's saves do: the draw brings the
// transaction's id back, by which the server says it did not commit (a save
// whose only writes go with its COMMIT could only be told it may have been
// stored).
TEST_P(ConnectionTest, ASessionEndedUnderKeptRowsLosesThemAndTheNextSaveStores) {
    if (!isPostgres())
        GTEST_SKIP() << "a server's session";
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbeCounter (Kind, NextValue) VALUES ('kept', 1)"));
    const QString insert = QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES (?)");
    const auto save = [&](const QString& name, const std::function<void()>& beforeCommit) {
        Transaction tx(db());
        const qint64 pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        db().drawCounter(QStringLiteral("CLINICAL_AREA.tbProbeCounter"), QStringLiteral("NextValue"), QStringLiteral("Kind = ?"),
                         {QStringLiteral("kept")});
        WriteBatch batch(db());
        db().execute(insert, {name});
        if (beforeCommit) {
            ASSERT_TRUE(openAnother()->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 10000)"), {pid}).toBool());
        }
        tx.commit();
    };
    save(QStringLiteral("first"), {});
    try {
        save(QStringLiteral("lost"), [] {});
        ADD_FAILURE() << "the commit on the ended session succeeded";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbFailure::Lost) << e.what();
    }
    EXPECT_FALSE(db().inTransaction());
    save(QStringLiteral("next"), {});
    const Recordset rs = db().query(QStringLiteral("SELECT Name FROM CLINICAL_AREA.tbProbe ORDER BY Id"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(0, QStringLiteral("Name")), QStringLiteral("first"));
    EXPECT_EQ(rs.text(1, QStringLiteral("Name")), QStringLiteral("next"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NextValue FROM CLINICAL_AREA.tbProbeCounter WHERE Kind = 'kept'")).toInt(), 3)
        << "the lost save's number is drawn again";
}

// A kept row whose date and time the workstation's clock cannot read fails
// its save at the commit and goes with it: the next save stores its own rows
// alone.
TEST_P(ConnectionTest, AKeptRowRefusedAtTheCommitIsNotStoredByTheNextSave) {
    int refused = 0;
    for (const orvan::test::ZonePair& zones : orvan::test::zonePairs()) {
        SCOPED_TRACE(zones.workstation);
        orvan::test::ZonesApart apart(db(), zones);
        const QDateTime noLocalTime(QDate(2027, 3, 14), QTime(2, 30, 15));
        if (noLocalTime.isValid())
            continue;
        ++refused;
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbProbe"));
        db().execute(QStringLiteral("DELETE FROM BILLING.tbProbe"));
        try {
            Transaction tx(db());
            WriteBatch batch(db());
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Stamp) VALUES (?, ?)"),
                         {QStringLiteral("refused"), noLocalTime});
            tx.commit();
            ADD_FAILURE() << "a date-time that reads nothing was stored";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), "A date and time to be stored is not one the workstation's clock can read.");
        }
        EXPECT_FALSE(db().inTransaction());
        {
            Transaction tx(db());
            WriteBatch batch(db());
            db().execute(QStringLiteral("INSERT INTO BILLING.tbProbe (Name) VALUES (?)"), {QStringLiteral("next")});
            tx.commit();
        }
        EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), 0) << "the refused save's row was stored by the next";
        EXPECT_EQ(count(db(), QStringLiteral("BILLING.tbProbe")), 1);
    }
    EXPECT_GT(refused, 0) << "no workstation zone skips that hour";
}

TEST_P(ConnectionTest, CounterDrawnByEightConnectionsNeverRepeats) {
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbeCounter (Kind, NextValue) VALUES ('slip', 1)"));
    constexpr int threads = 8;
    constexpr int draws = 40;
    QVector<QVector<qint64>> got(threads);
    std::vector<std::thread> pool;
    std::atomic<int> failures{0};
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            try {
                auto c = openAnother();
                for (int i = 0; i < draws; ++i) {
                    Transaction tx(*c);
                    got[t] << c->drawCounter(QStringLiteral("CLINICAL_AREA.tbProbeCounter"), QStringLiteral("NextValue"),
                                             QStringLiteral("Kind = ?"), {QStringLiteral("slip")});
                    tx.commit();
                }
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
        });
    }
    for (auto& th : pool)
        th.join();
    ASSERT_EQ(failures.load(), 0);
    QSet<qint64> seen;
    for (const auto& v : got)
        for (qint64 n : v) {
            EXPECT_FALSE(seen.contains(n)) << n;
            seen.insert(n);
        }
    EXPECT_EQ(seen.size(), threads * draws);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NextValue FROM CLINICAL_AREA.tbProbeCounter")).toLongLong(),
              1 + threads * draws);
}

// Two counters drawn together, by half the workstations, while the others
// draw them one after the other in the same order: each counter's numbers
// never repeat, and each save gets them in the order it named them.
TEST_P(ConnectionTest, CountersDrawnTogetherNeverRepeatEither) {
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbeCounter (Kind, NextValue) VALUES ('slip', 1), ('request', 500)"));
    const QString table = QStringLiteral("CLINICAL_AREA.tbProbeCounter"), column = QStringLiteral("NextValue");
    const QString slip = QStringLiteral("slip"), request = QStringLiteral("request");
    constexpr int threads = 8;
    constexpr int draws = 10;
    QVector<QVector<QPair<qint64, qint64>>> got(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            try {
                auto c = openAnother();
                for (int i = 0; i < draws; ++i) {
                    Transaction tx(*c);
                    if (t % 2 == 0) {
                        const QList<qint64> n = c->drawCounters(table, column, QStringLiteral("Kind"), {slip, request});
                        got[t] << qMakePair(n.value(0), n.value(1));
                    } else {
                        const qint64 s = c->drawCounter(table, column, QStringLiteral("Kind = ?"), {slip});
                        got[t] << qMakePair(s, c->drawCounter(table, column, QStringLiteral("Kind = ?"), {request}));
                    }
                    tx.commit();
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
    }
    for (auto& th : pool)
        th.join();
    QSet<qint64> slips, requests;
    for (const auto& v : got)
        for (const auto& [s, r] : v) {
            EXPECT_TRUE(s >= 1 && s < 500 && r >= 500) << s << " " << r << ": the numbers came back in another order";
            EXPECT_FALSE(slips.contains(s)) << s;
            EXPECT_FALSE(requests.contains(r)) << r;
            slips.insert(s);
            requests.insert(r);
        }
    EXPECT_EQ(slips.size(), threads * draws);
    EXPECT_EQ(requests.size(), threads * draws);
    {
        Transaction tx(db());
        EXPECT_EQ(db().drawCounters(table, column, QStringLiteral("Kind"), {request, slip}),
                  (QList<qint64>{500 + threads * draws, 1 + threads * draws}));
    }
    Transaction tx(db());
    EXPECT_THROW(db().drawCounters(table, column, QStringLiteral("Kind"), {slip, QStringLiteral("none")}), DbError);
}

// A save that names the databases it writes locks those files alone as it
// begins: another workstation's save that reads before it writes waits for
// it instead of failing, and a write elsewhere goes on meanwhile.
TEST_P(ConnectionTest, ANamedSaveLocksItsOwnDatabasesFirstAndNoOthers) {
    const QStringList clinical = {QStringLiteral("CLINICAL_AREA")};
    constexpr int stations = 6;
    constexpr int saves = 15;
    orvan::test::atOnce(stations, [this] { return openAnother(); }, [&](Connection& c, int) {
        for (int i = 0; i < saves; ++i) {
            Transaction tx(c, clinical);
            const int before = count(c, QStringLiteral("CLINICAL_AREA.tbProbe"));
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES (?)"), {QString::number(before)});
            tx.commit();
        }
        return QStringList();
    });
    EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), stations * saves);

    Transaction tx(db(), clinical);
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES ('held')"));
    auto other = openAnother();
    other->setBusyTimeout(50);
    EXPECT_NO_THROW(other->execute(QStringLiteral("INSERT INTO BILLING.tbProbe (Name) VALUES ('free')")));
    EXPECT_NO_THROW(other->execute(QStringLiteral("INSERT INTO CARDIO.tbProbe (Name) VALUES ('free')")));
    if (db().backend() == Backend::Sqlite) {
        try {
            other->execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES ('waits')"));
            ADD_FAILURE() << "the named database was not locked";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), Connection::lockedText());
        }
    }
    tx.commit();
    EXPECT_EQ(count(*other, QStringLiteral("BILLING.tbProbe")), 1);
}

namespace {
// SQLite's file layer as it is, but for the sleeps a connection opened
// through it asks for between its tries at a busy file: each is logged (in
// microseconds, in order) before it is slept.
struct SleepLog {
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs logged{};
    static inline std::mutex guard;
    static inline std::vector<int> naps;
    static int sleep(sqlite3_vfs*, int microseconds) {
        {
            const std::lock_guard<std::mutex> held(guard);
            naps.push_back(microseconds);
        }
        return real->xSleep(real, microseconds);
    }
    static std::vector<int> taken() {
        const std::lock_guard<std::mutex> held(guard);
        return naps;
    }
    // Made the file layer of the connections opened from now on.
    static bool install() {
        real = sqlite3_vfs_find(nullptr);
        logged = *real;
        logged.zName = "orvan-test-sleep-log";
        logged.xSleep = &SleepLog::sleep;
        naps.clear();
        return sqlite3_vfs_register(&logged, 1) == SQLITE_OK;
    }
    static void remove() { sqlite3_vfs_unregister(&logged); }
};
} // namespace

// SQLite: a statement that finds its file held by another program's
// connection (outside the saves' queue) waits for it and goes on soon after
// it is let go, however long it has waited already.  Judged by the waits
// its busy handler asks for, never by the clock: once the statement has
// waited a quarter of a second (SQLite's own wait would sleep a tenth of a
// second at each try by then), the wait under way when the file is let go
// and any after it ask for a millisecond at most, and once the file is free
// at most one more wait begins.
TEST_P(ConnectionTest, AStatementGoesOnSoonAfterTheFileItWaitedForIsLetGo) {
    if (isPostgres())
        GTEST_SKIP() << "the server wakes a session waiting for a lock itself";
    ASSERT_TRUE(SleepLog::install());
    const auto removed = qScopeGuard([] { SleepLog::remove(); });
    auto waiter = openAnother();
    sqlite3* other = nullptr;
    const QString file = QDir(db().options().sqliteFolder).filePath(QStringLiteral("CLINICAL_AREA.db"));
    const auto closed = qScopeGuard([&other] { sqlite3_close_v2(other); });
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &other, SQLITE_OPEN_READWRITE, SleepLog::real->zName), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<bool> finished{false};
    size_t beforeLetGo = 0, afterLetGo = 0;
    std::thread holder([&] {
        const auto asked = [] {
            long long all = 0;
            for (int nap : SleepLog::taken())
                all += nap;
            return all;
        };
        while (!finished && asked() < 250000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        beforeLetGo = SleepLog::taken().size();
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        afterLetGo = SleepLog::taken().size();
    });
    int rows = -1;
    try {
        rows = count(*waiter, QStringLiteral("CLINICAL_AREA.tbProbe"));
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    finished = true;
    holder.join();
    EXPECT_EQ(rows, 0);
    const std::vector<int> naps = SleepLog::taken();
    ASSERT_GT(beforeLetGo, 0u) << "the statement did not wait for the file";
    for (size_t i = beforeLetGo - 1; i < naps.size(); ++i)
        EXPECT_LE(naps[i], 1000) << "wait " << i + 1 << " of " << naps.size() << ", under way when the file was let go or after, asked for "
                                 << naps[i] << " microseconds";
    EXPECT_LE(naps.size() - afterLetGo, 1u) << "the statement tried " << naps.size() - afterLetGo << " times more once the file was free";
}

// Writing a database the transaction did not name is a fault the connection
// refuses on both backends, and the save's earlier writes go with it.
TEST_P(ConnectionTest, AWriteToADatabaseTheSaveDidNotNameIsRefused) {
    const QString refused = QStringLiteral("This save writes %1, which its transaction did not name.");
    struct Case {
        const char* statement;
        const char* database;
    };
    for (const Case& k : {Case{"INSERT INTO BILLING.tbProbe (Name) VALUES ('x')", "BILLING"},
                          Case{"  update billing.tbProbe SET Name = 'y'", "billing"},
                          Case{"DELETE FROM CARDIO.tbProbe", "CARDIO"},
                          Case{"INSERT INTO CLINICAL_AREA.tbProbe (Name) SELECT Name FROM BILLING.tbProbe", nullptr}}) {
        SCOPED_TRACE(k.statement);
        try {
            Transaction tx(db(), {QStringLiteral("CLINICAL_AREA")});
            db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES ('first')"));
            db().execute(QString::fromLatin1(k.statement));
            tx.commit();
            EXPECT_EQ(k.database, nullptr) << "not refused";
        } catch (const DbError& e) {
            ASSERT_NE(k.database, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), refused.arg(QString::fromLatin1(k.database)));
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), k.database ? 0 : 1);
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbProbe"));
    }
    {
        Transaction outer(db(), {QStringLiteral("CLINICAL_AREA")});
        try {
            Transaction inner(db(), {QStringLiteral("BILLING")});
            ADD_FAILURE() << "an inner save named a database its outer save did not";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), refused.arg(QStringLiteral("BILLING")));
        }
    }
    try {
        Transaction tx(db(), {QStringLiteral("NOSUCH")});
        ADD_FAILURE() << "an unknown database was named";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("There is no database NOSUCH."));
    }
    EXPECT_FALSE(db().inTransaction());
    // The overflow databases live in the main file on SQLite.
    Transaction tx(db(), {QStringLiteral("CARDIO")});
    db().execute(QStringLiteral("INSERT INTO CARDIO.tbProbe (Name) VALUES ('c')"));
    tx.commit();
    EXPECT_EQ(count(db(), QStringLiteral("CARDIO.tbProbe")), 1);
}

// What the connection reads of a statement's text (the database it writes,
// the table of a row a write batch keeps) is kept by the text; what the
// moment decides with it is asked anew each time.  The same insert is
// refused in a save that named another database and stored in one that
// named its own, either way round; it is kept for the commit only while a
// batch is open, so a row that fails fails there at once outside one; and
// an insert whose values read a table is sent at once, after the rows kept
// before it, whatever insert into its own table went before.
TEST_P(ConnectionTest, AStatementsTextIsReadOnceAndTheMomentEachTime) {
    const QString probe = QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES (?)");
    struct Save {
        const char* names;
        bool stored;
    };
    for (const Save& k : {Save{"BILLING", false}, Save{"CLINICAL_AREA", true}, Save{"BILLING", false}}) {
        SCOPED_TRACE(k.names);
        try {
            Transaction tx(db(), {QString::fromLatin1(k.names)});
            db().execute(probe, {QStringLiteral("named")});
            tx.commit();
            EXPECT_TRUE(k.stored) << "a write to a database the save did not name was stored";
        } catch (const DbError& e) {
            EXPECT_FALSE(k.stored) << e.message().toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("This save writes CLINICAL_AREA, which its transaction did not name."));
        }
        EXPECT_FALSE(db().inTransaction());
    }
    EXPECT_EQ(count(db(), QStringLiteral("CLINICAL_AREA.tbProbe")), 1);

    const QString taken = QStringLiteral("INSERT INTO BILLING.tbProbe (Id, Name) VALUES (?, ?)");
    db().execute(taken, {1, QStringLiteral("first")});
    for (const bool batched : {false, true, false}) {
        SCOPED_TRACE(batched ? "in a batch" : "alone");
        bool failedAtOnce = false;
        try {
            Transaction tx(db());
            std::optional<WriteBatch> batch;
            if (batched)
                batch.emplace(db());
            try {
                db().execute(taken, {1, QStringLiteral("taken key")});
            } catch (const DbError&) {
                failedAtOnce = true;
                throw;
            }
            tx.commit();
            ADD_FAILURE() << "a row with a taken key was stored";
        } catch (const DbError&) {
        }
        EXPECT_EQ(failedAtOnce, !(batched && isPostgres()));
        EXPECT_FALSE(db().inTransaction());
    }

    const QString reads = QStringLiteral("INSERT INTO CARDIO.tbProbe (Name) VALUES ((SELECT Name || '+' FROM BILLING.tbProbe "
                                         "WHERE Id = ?))");
    for (const QString& first : {QStringLiteral("INSERT INTO CARDIO.tbProbe (Name) VALUES (?)"), reads}) {
        Transaction tx(db());
        WriteBatch batch(db());
        db().execute(taken, {2, QStringLiteral("kept")});
        db().execute(first, first == reads ? QVariantList{2} : QVariantList{QStringLiteral("plain")});
        if (first != reads)
            db().execute(reads, {2});
        db().execute(QStringLiteral("DELETE FROM BILLING.tbProbe WHERE Id = 2"));
        tx.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CARDIO.tbProbe WHERE Name = 'kept+'")).toInt(), 2)
        << "a row whose values read a table missed the row kept before it";
}

// A read a transaction keeps is kept by its statement and its values: each
// other statement or value is read from the database, the same one again is
// not, and the next transaction reads anew.
TEST_P(ConnectionTest, AKeptReadIsKeptByItsStatementAndValues) {
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name, Note) VALUES ('a', 'note a'), ('b', 'note b')"));
    const QString note = QStringLiteral("SELECT Note FROM CLINICAL_AREA.tbProbe WHERE Name = ?");
    const QString upper = QStringLiteral("SELECT UPPER(Note) FROM CLINICAL_AREA.tbProbe WHERE Name = ?");
    struct Read {
        QString sql;
        const char* name;
        const char* answer;
        bool sent;
    };
    const Read reads[] = {{note, "a", "note a", true},  {note, "b", "note b", true},  {upper, "a", "NOTE A", true},
                          {note, "a", "note a", false}, {upper, "b", "NOTE B", true}, {note, "b", "note b", false}};
    for (int transaction = 0; transaction < 2; ++transaction) {
        Transaction tx(db());
        for (const Read& r : reads) {
            SCOPED_TRACE(r.sql.toStdString() + " " + r.name);
            const int before = db().statementCount();
            EXPECT_EQ(db().keptScalar(r.sql, {QString::fromLatin1(r.name)}).toString(), QString::fromLatin1(r.answer));
            EXPECT_EQ(db().statementCount() - before, r.sent ? 1 : 0);
        }
        tx.commit();
    }
}

// Each counter's row has a turn of its own: a save that draws several
// counters one after the other holds each row's turn (its key as
// counterTurnKey gives it), in its next save as in its first.
TEST_P(ConnectionTest, EachCountersRowHasATurnOfItsOwn) {
    if (!isPostgres())
        GTEST_SKIP() << "SQLite's saves wait in the save queue, one turn a file";
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbeCounter (Kind, NextValue) VALUES ('slip', 1), ('request', 1)"));
    const QString table = QStringLiteral("CLINICAL_AREA.tbProbeCounter");
    struct Draw {
        const char* where;
        const char* kind;
    };
    const Draw draws[] = {{"Kind = ?", "slip"}, {"Kind = ?", "request"}, {"Kind = ? AND NextValue > 0", "slip"}};
    QSet<qint64> turns;
    for (const Draw& d : draws)
        turns << Connection::counterTurnKey(table, QString::fromLatin1(d.where), {QString::fromLatin1(d.kind)});
    ASSERT_EQ(turns.size(), 3);
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        Transaction tx(db());
        for (const Draw& d : draws)
            db().drawCounter(table, QStringLiteral("NextValue"), QString::fromLatin1(d.where), {QString::fromLatin1(d.kind)});
        // A key of 64 bits is held as its two halves.
        const Recordset rs = db().query(QStringLiteral(
            "SELECT (CAST(classid AS BIGINT) << 32) | CAST(objid AS BIGINT) AS TurnKey FROM pg_locks "
            "WHERE locktype = 'advisory' AND objsubid = 1 AND pid = pg_backend_pid()"));
        QSet<qint64> held;
        for (int i = 0; i < rs.recordCount(); ++i)
            held << rs.at(i, 0).toLongLong();
        EXPECT_EQ(held, turns);
        tx.commit();
    }
}

// On PostgreSQL a counter's draws are served in the order they came: each
// first waits for the counter's turn (an advisory lock the server grants in
// queue order), where the row's own lock may let a late comer pass.  Here
// a third session holds the turn while two draws come one after the other.
TEST_P(ConnectionTest, DrawsOfOneCounterAreServedInTheOrderTheyCame) {
    if (!isPostgres())
        GTEST_SKIP() << "SQLite's saves wait in the save queue, in the order they came";
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbeCounter (Kind, NextValue) VALUES ('slip', 1), ('request', 1)"));
    const QString table = QStringLiteral("CLINICAL_AREA.tbProbeCounter");
    const QString where = QStringLiteral("Kind = ?");
    const QVariantList slip = {QStringLiteral("slip")};
    auto holder = openAnother();
    holder->begin();
    holder->takeCounterTurn(table, where, slip);
    // The sessions of this database waiting for an advisory lock (other
    // tests on the server wait for theirs), seen from the test's own.
    const auto waiting = [this] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND database = "
                                  "(SELECT oid FROM pg_database WHERE datname = current_database())")).toInt();
    };
    const auto waitFor = [&](int n) {
        for (int i = 0; i < 400 && waiting() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return waiting();
    };
    qint64 got[2] = {0, 0};
    std::vector<std::thread> draws;
    const auto draw = [&](int k) {
        draws.emplace_back([&, k] {
            try {
                auto c = openAnother();
                Transaction tx(*c);
                // The second draws another counter with it, as a charge draws its slip and request number.
                got[k] = k == 0 ? c->drawCounter(table, QStringLiteral("NextValue"), where, slip)
                                : c->drawCounters(table, QStringLiteral("NextValue"), QStringLiteral("Kind"),
                                                  {QStringLiteral("slip"), QStringLiteral("request")})
                                      .value(0);
                tx.commit();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
    };
    draw(0);
    const int first = waitFor(1);
    draw(1);
    const int both = waitFor(2);
    holder->commit();
    for (auto& t : draws)
        t.join();
    EXPECT_EQ(first, 1) << "the first draw did not wait for the counter's turn";
    EXPECT_EQ(both, 2) << "the second draw did not wait behind the first";
    EXPECT_EQ(got[0], 1) << "the draw that came first was passed";
    EXPECT_EQ(got[1], 2);
}

// A counter's turn ends with the transaction that took it: once one draw of
// a workstation has committed, another session takes the turn at once, and
// the workstation's next draw on the same connection waits for that session
// like any other instead of counting on the turn it had.
TEST_P(ConnectionTest, ACountersTurnEndsWithItsTransaction) {
    if (!isPostgres())
        GTEST_SKIP() << "SQLite's saves wait in the save queue, whose turn ends with the transaction";
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbeCounter (Kind, NextValue) VALUES ('slip', 1)"));
    const QString table = QStringLiteral("CLINICAL_AREA.tbProbeCounter");
    const QString where = QStringLiteral("Kind = ?");
    const QVariantList slip = {QStringLiteral("slip")};
    auto station = openAnother();
    const auto drawOnce = [&] {
        Transaction tx(*station);
        const qint64 n = station->drawCounter(table, QStringLiteral("NextValue"), where, slip);
        tx.commit();
        return n;
    };
    EXPECT_EQ(drawOnce(), 1);

    auto holder = openAnother();
    holder->setBusyTimeout(2000);
    holder->begin();
    try {
        holder->takeCounterTurn(table, where, slip);
    } catch (const DbError& e) {
        holder->rollback();
        FAIL() << "the first draw's turn outlasted its transaction: " << e.message().toStdString();
    }
    std::atomic<qint64> second{0};
    std::thread draw([&] {
        try {
            second = drawOnce();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    });
    int waiting = 0;
    for (int i = 0; i < 40 && waiting == 0 && second == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        waiting = db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND database = "
                                  "(SELECT oid FROM pg_database WHERE datname = current_database())")).toInt();
    }
    const qint64 drawnMeanwhile = second;
    holder->commit();
    draw.join();
    EXPECT_EQ(drawnMeanwhile, 0) << "the second draw went on while another session held the counter's turn";
    EXPECT_EQ(waiting, 1) << "the second draw did not wait for the counter's turn";
    EXPECT_EQ(second.load(), 2);
}

TEST_P(ConnectionTest, CounterWithoutRowFails) {
    EXPECT_THROW(db().drawCounter(QStringLiteral("CLINICAL_AREA.tbProbeCounter"), QStringLiteral("NextValue")), DbError);
}

TEST_P(ConnectionTest, PrefixSearchUsesAnIndex) {
    if (isPostgres())
        GTEST_SKIP() << "the plan is checked on SQLite; PostgreSQL's is covered by the benchmark";
    const Recordset plan = db().query(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT Name FROM CLINICAL_AREA.tbProbe WHERE Name LIKE ?"), {QStringLiteral("DELA%")});
    QString text;
    for (int r = 0; r < plan.recordCount(); ++r)
        text += plan.text(r, QStringLiteral("detail"));
    EXPECT_TRUE(text.contains(QStringLiteral("ixProbeName"))) << text.toStdString();
}

// The lists' "begins with" finds exactly the names a plain prefix test
// finds, whatever the text: wildcards, the escape character, quotes,
// blanks, characters beyond the 16-bit range, nothing at all.  On SQLite it
// is an index range.
TEST_P(ConnectionTest, BeginsWithFindsExactlyThePrefixedNames) {
    QStringList names = orvan::test::hostileTexts();
    const QString beyond = QString::fromUcs4(U"\U0001F600");
    names << QStringLiteral("DELA CRUZ") << QStringLiteral("DELACRUZ") << QStringLiteral("DEL%A") << QStringLiteral("DEL_A")
          << QStringLiteral("DEL\\A") << QStringLiteral("O'BRIEN") << QStringLiteral("dela cruz") << QStringLiteral("DELB")
          << QStringLiteral("B") << beyond
          << beyond + QStringLiteral("X") << QStringLiteral("A") + beyond;
    for (const QString& n : names)
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbProbe (Name) VALUES (?)"), {n});
    const QStringList prefixes = QStringList{QString(), QStringLiteral("DELA"), QStringLiteral("DEL%"), QStringLiteral("DEL_"),
                                             QStringLiteral("DEL\\"), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("O'"),
                                             QStringLiteral("DELA "), QStringLiteral("dela"), beyond, QStringLiteral("A") + beyond, QStringLiteral("NOBODY")} +
                                 names.mid(0, 12);
    for (const QString& p : prefixes) {
        SCOPED_TRACE(p.toStdString());
        const patients_search::Statement s = patients_search::beginsWith(db().backend(), QStringLiteral("Name"), p);
        const Recordset rs = db().query(QStringLiteral("SELECT Name FROM CLINICAL_AREA.tbProbe WHERE ") + s.sql, s.values);
        QStringList found, expected;
        for (int r = 0; r < rs.recordCount(); ++r)
            found << rs.text(r, QStringLiteral("Name"));
        for (const QString& n : names)
            if (n.startsWith(p))
                expected << n;
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected);
    }
    if (!isPostgres()) {
        const patients_search::Statement s = patients_search::beginsWith(db().backend(), QStringLiteral("Name"), QStringLiteral("DELA"));
        const Recordset plan = db().query(QStringLiteral("EXPLAIN QUERY PLAN SELECT Name FROM CLINICAL_AREA.tbProbe WHERE ") + s.sql, s.values);
        QString text;
        for (int r = 0; r < plan.recordCount(); ++r)
            text += plan.text(r, QStringLiteral("detail"));
        EXPECT_TRUE(text.contains(QStringLiteral("ixProbeName"))) << text.toStdString();
    }
}

ORVAN_BOTH_BACKENDS(ConnectionTest);

TEST(ConnectionOptions, ParsesBothBackendsAndRefusesAPassword) {
    const auto pg = ConnectionOptions::parse(QStringLiteral("postgresql://orvan@db.example:6543/hospital"));
    EXPECT_EQ(pg.backend, Backend::Postgres);
    EXPECT_EQ(pg.host, QStringLiteral("db.example"));
    EXPECT_EQ(pg.port, 6543);
    EXPECT_EQ(pg.database, QStringLiteral("hospital"));
    EXPECT_EQ(pg.toString(), QStringLiteral("postgresql://orvan@db.example:6543/hospital"));
    const auto lite = ConnectionOptions::parse(QStringLiteral("sqlite:/tmp/orvan-x"));
    EXPECT_EQ(lite.backend, Backend::Sqlite);
    EXPECT_EQ(lite.sqliteFolder, QStringLiteral("/tmp/orvan-x"));
    EXPECT_THROW(ConnectionOptions::parse(QStringLiteral("postgresql://u:secret@h/db")), DbError);
}
