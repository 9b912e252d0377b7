#include "DbTest.h"
#include "platform/database/Schema.h"

#include <QFile>
#include <QMap>

using namespace orvan::db;
using orvan::test::DbTest;

namespace {

QString fixtureText(const QString& name) {
    QFile f(QStringLiteral(ORVAN_SOURCE_DIR "/tests/platform/database/fixtures/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Every table, column (with its declared type) and index of a set of
// databases, one line each, sorted: two sets with the same shape give the
// same list.
QStringList shape(Connection& c) {
    QStringList out;
    if (c.backend() == Backend::Sqlite) {
        const Recordset dbs = c.query(QStringLiteral("SELECT name FROM pragma_database_list"));
        for (int d = 0; d < dbs.recordCount(); ++d) {
            const QString db = dbs.text(d, QStringLiteral("name"));
            if (db == QLatin1String("temp"))
                continue;
            // A name of the database list, never typed: safe in the text.
            const Recordset rs = c.query(QStringLiteral("SELECT m.type AS kind, m.name AS tbl, p.name AS col, p.type AS coltype "
                                                        "FROM %1.sqlite_master m LEFT JOIN pragma_table_info(m.name, '%1') p "
                                                        "ON m.type = 'table' WHERE m.type IN ('table', 'index') "
                                                        "AND m.name NOT LIKE 'sqlite_%'")
                                             .arg(db));
            for (int i = 0; i < rs.recordCount(); ++i)
                out << QStringList{db, rs.text(i, QStringLiteral("kind")), rs.text(i, QStringLiteral("tbl")),
                                   rs.text(i, QStringLiteral("col")), rs.text(i, QStringLiteral("coltype"))}
                           .join(QLatin1Char(' '))
                           .toLower();
        }
    } else {
        const Recordset rs = c.query(QStringLiteral(
            "SELECT table_schema, table_name, column_name, data_type, COALESCE(character_maximum_length, 0) AS len, "
            "COALESCE(numeric_precision, 0) AS prec, COALESCE(numeric_scale, 0) AS scale FROM information_schema.columns "
            "WHERE table_schema NOT IN ('pg_catalog', 'information_schema')"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList line;
            // A null reads empty whatever its column's type (a step may change the type).
            for (int k = 0; k < rs.fieldCount(); ++k)
                line << (rs.at(i, k).isNull() ? QString() : rs.at(i, k).toString());
            out << line.join(QLatin1Char(' ')).toLower();
        }
        const Recordset ix = c.query(QStringLiteral("SELECT schemaname, indexname, indexdef FROM pg_indexes "
                                                    "WHERE schemaname NOT IN ('pg_catalog', 'information_schema')"));
        for (int i = 0; i < ix.recordCount(); ++i)
            out << QStringLiteral("index %1 %2").arg(ix.text(i, QStringLiteral("schemaname")), ix.text(i, QStringLiteral("indexdef"))).toLower();
    }
    out.sort();
    return out;
}

// Columns of the release that a later step moved elsewhere: compared where
// they went (the result date: in the request's header).
bool movedLater(const QString& table, const QString& column) {
    return table == QLatin1String("CLINICAL_AREA.tbOrvanResult") && column.compare(QLatin1String("ResultDate"), Qt::CaseInsensitive) == 0;
}

// The rows of the fixture's tables, as texts: every column the release had
// (`columns` empty: every column there is, noted into `columns`) but the
// moved ones.  Columns that later steps add are left out, so the texts of
// kept rows compare equal.
QStringList rows(Connection& c, QMap<QString, QString>& columns) {
    QStringList out;
    for (const char* t : {"PATIENT_DATA.tbPatient", "PATIENT_DATA.tbCashPatient", "CLINICAL_AREA.tbOrvanMaster",
                          "CLINICAL_AREA.tbOrvanResult", "BILLING.tbCashAssessment", "INVENTORY.tbInvStockCard",
                          "CLINICAL_AREA.tbOrvanNebulization", "CLINICAL_AREA.tbOrvanNebulizationCounter"}) {
        const QString table = QLatin1String(t);
        // Names read from the release's own tables, never typed: safe in the text.
        if (!columns.contains(table)) {
            QStringList kept;
            const Recordset all = c.query(QStringLiteral("SELECT * FROM %1").arg(table));
            for (const QString& f : all.fieldNames())
                if (!movedLater(table, f))
                    kept << f;
            columns.insert(table, kept.join(QStringLiteral(", ")));
        }
        const Recordset rs = c.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(columns.value(table), table));
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList line{QLatin1String(t)};
            // A null reads empty whatever its column's type (a step may change the type).
            for (int k = 0; k < rs.fieldCount(); ++k)
                line << (rs.at(i, k).isNull() ? QString() : rs.at(i, k).toString());
            out << line.join(QLatin1Char('|'));
        }
    }
    return out;
}

class SchemaUpgrade : public DbTest {
protected:
    bool startsEmpty() const override { return true; }
};

} // namespace

TEST_P(SchemaUpgrade, ThePreviousReleaseUpgradesWithEveryRowKept) {
    const QString ddl = fixtureText(QStringLiteral("release-1.0-schema.sql"));
    const QString data = fixtureText(QStringLiteral("release-1.0-rows.sql"));
    ASSERT_FALSE(ddl.isEmpty());
    ASSERT_FALSE(data.isEmpty());
    Schema::runDdl(db(), ddl);
    Schema::runDdl(db(), data);
    QMap<QString, QString> released;
    const QStringList before = rows(db(), released);
    ASSERT_EQ(before.size(), 9);

    const QStringList applied = Schema::upgrade(db());
    EXPECT_FALSE(applied.isEmpty());
    EXPECT_EQ(rows(db(), released), before);
    // The stored result's date now stands in a header made from its request.
    const Recordset header = db().query(QStringLiteral("SELECT RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, RT, "
                                                       "Interpretation FROM CLINICAL_AREA.tbOrvanLogBook"));
    ASSERT_EQ(header.recordCount(), 1);
    EXPECT_EQ(header.text(0, QStringLiteral("RequestNum")), QStringLiteral("500001"));
    EXPECT_EQ(header.text(0, QStringLiteral("HospNum")), QStringLiteral("2001234"));
    EXPECT_EQ(header.text(0, QStringLiteral("IdNum")), QStringLiteral("0012345"));
    EXPECT_EQ(header.text(0, QStringLiteral("ItemID")), QStringLiteral("ABG01"));
    EXPECT_EQ(header.dateTime(0, QStringLiteral("TransDate")), QDateTime(QDate(2026, 11, 3), QTime(9, 30)));
    EXPECT_EQ(header.dateTime(0, QStringLiteral("ResultDate")), QDateTime(QDate(2026, 11, 3), QTime(10, 30)));
    EXPECT_EQ(header.text(0, QStringLiteral("Interpretation")), QStringLiteral("NORMAL ACID-BASE BALANCE"));
    EXPECT_THROW(db().query(QStringLiteral("SELECT ResultDate FROM CLINICAL_AREA.tbOrvanResult")), DbError);
    // The kept result's free-text places take a remark longer than a value.
    const QString remark = QStringLiteral("ON ROOM AIR, ").leftJustified(100, QLatin1Char('.'));
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Result9 = ?, Result15 = ? WHERE RequestNum = '500001'"),
                 {remark, remark});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Result15 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '500001'")).toString(),
              remark);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Result10 FROM CLINICAL_AREA.tbOrvanResult WHERE RequestNum = '500001'")).toString(),
              QStringLiteral("7.40"));
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Result9 = NULL, Result15 = NULL WHERE RequestNum = '500001'"));
    const QMap<QString, int> versions = SchemaSet::installed(db());
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        EXPECT_EQ(it.value(), Schema::registered().latest(it.key())) << it.key().toStdString();

    // The same shape as databases made new by this build.
    auto fresh = openScratch();
    Schema::upgrade(*fresh);
    EXPECT_EQ(shape(db()), shape(*fresh));

    // A second upgrade finds nothing to do.
    EXPECT_TRUE(Schema::upgrade(db()).isEmpty());
    EXPECT_EQ(SchemaSet::installed(db()), versions);
    EXPECT_EQ(rows(db(), released), before);
}

// The release kept a ward request's type (ROUTINE or STAT) in its order
// code; the upgrade gives each such row that type in the type column and
// leaves every order code as it was.
TEST_P(SchemaUpgrade, ARequestTypeHeldAsTheOrderCodeBecomesTheRowsType) {
    const QString ddl = fixtureText(QStringLiteral("release-1.0-schema.sql"));
    ASSERT_FALSE(ddl.isEmpty());
    Schema::runDdl(db(), ddl);
    struct Case {
        const char* orderCode;   // nullptr: none
        const char* type;        // the row's type after the upgrade ("": none)
    };
    const Case cases[] = {{"STAT", "STAT"}, {"ROUTINE", "ROUTINE"}, {" stat ", "STAT"}, {"Routine", "ROUTINE"},
                          {"00", ""},       {"ABG", ""},            {"", ""},           {nullptr, ""}};
    int n = 0;
    for (const Case& c : cases)
        db().execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, RevenueID, ItemID, RequestNum, OrderCode) "
                                    "VALUES ('240001', 'ZQ', 'ABG', ?, ?)"),
                     {QStringLiteral("NR%1").arg(++n), c.orderCode ? QVariant(QString::fromLatin1(c.orderCode)) : nullText()});
    Schema::upgrade(db());
    const Recordset rs = db().query(QStringLiteral("SELECT RequestNum, OrderCode, COALESCE(RequestType, '') AS RequestType "
                                                   "FROM STATION.tbNurseCommunicationFile ORDER BY CommID"));
    ASSERT_EQ(rs.recordCount(), int(std::size(cases)));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.orderCode ? c.orderCode : "(none)");
        EXPECT_EQ(rs.text(i, QStringLiteral("RequestType")), QString::fromLatin1(c.type));
        EXPECT_EQ(rs.value(i, QStringLiteral("OrderCode")).isNull(), c.orderCode == nullptr);
        if (c.orderCode) {
            EXPECT_EQ(rs.value(i, QStringLiteral("OrderCode")).toString(), QString::fromLatin1(c.orderCode)) << "the order code is kept";
        }
    }
}

// Another program's views over the results, one reading another: the
// upgrade that widens the results' free-text columns keeps them, and they
// read the widened rows.
TEST_P(SchemaUpgrade, ViewsOverTheResultsDoNotStopTheUpgrade) {
    Schema::runDdl(db(), fixtureText(QStringLiteral("release-1.0-schema.sql")));
    Schema::runDdl(db(), fixtureText(QStringLiteral("release-1.0-rows.sql")));
    // SQLite's view names its own database's tables bare.
    const QString results = db().backend() == Backend::Sqlite ? QStringLiteral("tbOrvanResult")
                                                              : QStringLiteral("CLINICAL_AREA.tbOrvanResult");
    const QString remarks = db().backend() == Backend::Sqlite ? QStringLiteral("vwOrvanRemarks")
                                                              : QStringLiteral("CLINICAL_AREA.vwOrvanRemarks");
    db().execute(QStringLiteral("CREATE VIEW CLINICAL_AREA.vwOrvanRemarks AS SELECT RequestNum, Result9, Result15 FROM ") + results);
    db().execute(QStringLiteral("CREATE VIEW CLINICAL_AREA.vwOrvanRemarksLong AS SELECT RequestNum, Result15 FROM ") + remarks +
                 QStringLiteral(" WHERE Result15 IS NOT NULL"));

    Schema::upgrade(db());
    EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("results")), Schema::registered().latest(QStringLiteral("results")));
    const QString remark = QStringLiteral("ON ROOM AIR, ").leftJustified(100, QLatin1Char('.'));
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Result15 = ? WHERE RequestNum = '500001'"), {remark});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Result15 FROM CLINICAL_AREA.vwOrvanRemarks WHERE RequestNum = '500001'")).toString(),
              remark);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Result15 FROM CLINICAL_AREA.vwOrvanRemarksLong WHERE RequestNum = '500001'")).toString(),
              remark);
    // Without the views, the same shape as databases made new by this build.
    db().execute(QStringLiteral("DROP VIEW CLINICAL_AREA.vwOrvanRemarksLong"));
    db().execute(QStringLiteral("DROP VIEW CLINICAL_AREA.vwOrvanRemarks"));
    auto fresh = openScratch();
    Schema::upgrade(*fresh);
    EXPECT_EQ(shape(db()), shape(*fresh));
}

TEST_P(SchemaUpgrade, AFailingStepLeavesTheVersionBeforeItWhole) {
    SchemaSet set;
    set.add({QStringLiteral("probe"), 1, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbUpgradeProbe (Id INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(20));
)"), {}});
    EXPECT_EQ(set.upgrade(db()), QStringList{QStringLiteral("probe 1")});
    db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbUpgradeProbe (Id, Name) VALUES (?, ?)"), {1, QStringLiteral("KEPT")});

    // Step 2 adds a column and a table, fills the column and then fails.
    set.addStep({QStringLiteral("probe"), 2, QStringLiteral(R"(
ALTER TABLE CLINICAL_AREA.tbUpgradeProbe ADD COLUMN Note VARCHAR(20);
CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbUpgradeProbeMore (Id INTEGER);
UPDATE CLINICAL_AREA.tbUpgradeProbe SET Note = 'HALF';
INSERT INTO CLINICAL_AREA.tbNoSuchTable (Id) VALUES (1);
)")});
    try {
        set.upgrade(db());
        FAIL() << "the step did not fail";
    } catch (const SchemaError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Upgrading the databases failed at step 2 of probe, which was undone: ")))
            << e.message().toStdString();
        EXPECT_FALSE(e.statement().isEmpty());
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("probe")), 1);
    EXPECT_THROW(db().query(QStringLiteral("SELECT Note FROM CLINICAL_AREA.tbUpgradeProbe")), DbError);
    EXPECT_THROW(db().query(QStringLiteral("SELECT Id FROM CLINICAL_AREA.tbUpgradeProbeMore")), DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Name FROM CLINICAL_AREA.tbUpgradeProbe WHERE Id = 1")).toString(), QStringLiteral("KEPT"));

    // A step whose row-moving code fails is undone the same way.
    SchemaSet other;
    other.add({QStringLiteral("probe"), 1, QString(), {}});
    other.addStep({QStringLiteral("probe"), 2, QStringLiteral("ALTER TABLE CLINICAL_AREA.tbUpgradeProbe ADD COLUMN Note VARCHAR(20);"),
                   {}, [](Connection&) { throw std::runtime_error("no rows to move"); }});
    EXPECT_THROW(other.upgrade(db()), SchemaError);
    EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("probe")), 1);
    EXPECT_THROW(db().query(QStringLiteral("SELECT Note FROM CLINICAL_AREA.tbUpgradeProbe")), DbError);
}

TEST_P(SchemaUpgrade, ANewerDatabaseIsRefusedBeforeAnyStepRuns) {
    SchemaSet set;
    set.add({QStringLiteral("probe"), 1, QStringLiteral("CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbUpgradeProbe (Id INTEGER);"), {}});
    set.add({QStringLiteral("later"), 2, QStringLiteral("CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbUpgradeLater (Id INTEGER);"), {}});
    set.upgrade(db());
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanSchemaVersion SET Version = 3 WHERE Area = ?"), {QStringLiteral("later")});
    set.addStep({QStringLiteral("probe"), 2, QStringLiteral("ALTER TABLE CLINICAL_AREA.tbUpgradeProbe ADD COLUMN Note VARCHAR(20);")});
    try {
        set.upgrade(db());
        FAIL() << "a newer database was upgraded";
    } catch (const SchemaError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The databases were upgraded by a newer version of Orvan (later is at version 3; this "
                                              "program knows version 1). Please use the newer program."));
    }
    EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("probe")), 1);
}

TEST_P(SchemaUpgrade, StepsMustBeNumberedWithoutGapsOrTwins) {
    SchemaSet gap;
    gap.add({QStringLiteral("probe"), 1, QString(), {}});
    gap.addStep({QStringLiteral("probe"), 3, QString()});
    EXPECT_THROW(gap.upgrade(db()), SchemaError);
    SchemaSet twin;
    twin.add({QStringLiteral("probe"), 1, QString(), {}});
    twin.addStep({QStringLiteral("probe"), 2, QString()});
    twin.addStep({QStringLiteral("probe"), 2, QString()});
    EXPECT_THROW(twin.upgrade(db()), SchemaError);
    SchemaSet stray;
    stray.addStep({QStringLiteral("nowhere"), 2, QString()});
    EXPECT_THROW(stray.upgrade(db()), SchemaError);
    // The program's own set is well formed.
    EXPECT_NO_THROW(Schema::fingerprint());
}

ORVAN_BOTH_BACKENDS(SchemaUpgrade);
