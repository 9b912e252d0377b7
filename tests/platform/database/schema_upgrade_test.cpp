#include "DbTest.h"
#include "platform/database/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QScopeGuard>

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

// Rows stored before the entry row recorded its shape take the shape of the
// site's own form; where the standard form follows the site's form, a row
// holding the flag string that only the standard form writes is the
// standard form's.  TARIV's form, which sends the standard form's call, has
// a shape of its own.
TEST_P(SchemaUpgrade, AStoredResultIsGivenTheShapeOfTheFormThatStoredIt) {
    const struct {
        const char* site;
        const char* withFlags;     // the shape of the row holding a flag string
        const char* withoutFlags;  // of the row without one
    } cases[] = {{"PYRT", "FlagString", "OlderBare"}, {"TARIV", "Tariv", "Tariv"}, {"KWE", "FlagString", "FlagString"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site);
        const std::unique_ptr<Connection> site = openScratch();
        Connection& d = *site;
        Schema::runDdl(d, fixtureText(QStringLiteral("release-1.0-schema.sql")));
        d.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbHospitalInfo"));
        d.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (ClientName) VALUES (?)"), {QLatin1String(c.site)});
        d.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanResult (RequestNum, Result1, Interpret) VALUES "
                                 "('1', '7.40', '1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|'), ('2', '7.40', NULL)"));
        Schema::upgrade(d);
        const Recordset rs = d.query(QStringLiteral("SELECT EntryShape FROM CLINICAL_AREA.tbOrvanResult ORDER BY RequestNum"));
        ASSERT_EQ(rs.recordCount(), 2);
        EXPECT_EQ(rs.text(0, QStringLiteral("EntryShape")), QLatin1String(c.withFlags));
        EXPECT_EQ(rs.text(1, QStringLiteral("EntryShape")), QLatin1String(c.withoutFlags));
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

namespace {

// PostgreSQL: a log-in of the test's own, dropped with what it owns at the
// end of the test (the server's roles outlive the test's database).
class OwnRole {
public:
    OwnRole(Connection& admin, const char* stem) : m_admin(admin) {
        static int serial = 0;
        m_name = QStringLiteral("orvan_%1_%2_%3").arg(QLatin1String(stem)).arg(QCoreApplication::applicationPid()).arg(++serial);
        // A name made here, never typed: safe in the text.
        m_admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(m_name));
    }
    ~OwnRole() {
        try {
            m_admin.execute(QStringLiteral("DROP OWNED BY %1").arg(m_name));
            m_admin.execute(QStringLiteral("DROP ROLE %1").arg(m_name));
        } catch (const DbError&) {
        }
    }
    const QString& name() const { return m_name; }

private:
    Connection& m_admin;
    QString m_name;
};

// What PostgreSQL keeps of a relation beside its rows and text: owner,
// rights, comments (its own and its columns') and indexes.
QStringList kept(Connection& c, const QString& relation) {
    const Recordset rs = c.query(QStringLiteral(R"(
SELECT 'owner ' || pg_get_userbyid(c.relowner) FROM pg_class c WHERE c.oid = to_regclass(CAST(? AS TEXT))
UNION ALL SELECT 'rights ' || COALESCE(CAST(c.relacl AS TEXT), '-') FROM pg_class c WHERE c.oid = to_regclass(CAST(? AS TEXT))
UNION ALL SELECT 'comment ' || obj_description(to_regclass(CAST(? AS TEXT)), 'pg_class')
UNION ALL SELECT 'column ' || a.attname || ' ' || COALESCE(col_description(a.attrelid, a.attnum), '-') || ' '
                 || COALESCE(CAST(a.attacl AS TEXT), '-')
  FROM pg_attribute a WHERE a.attrelid = to_regclass(CAST(? AS TEXT)) AND a.attnum > 0
UNION ALL SELECT 'index ' || pg_get_indexdef(x.indexrelid) || ' ' || COALESCE(obj_description(x.indexrelid, 'pg_class'), '-')
  FROM pg_index x WHERE x.indrelid = to_regclass(CAST(? AS TEXT)))"),
                                 QVariantList(5, relation));
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i) out << rs.at(i, 0).toString();
    out.sort();
    return out;
}

} // namespace

// What other programs put on the results table stays through the upgrade
// that copies (SQLite) or alters (PostgreSQL) it.  SQLite: a trigger on the
// table and one of another table that reads it.  PostgreSQL: a view granted
// to another program's log-in (owned by another role, with comments, column
// rights and a grant that log-in made on) and a materialized view with an
// index and comments: each keeps its owner, rights, comments and indexes,
// and the other log-in reads the view.
TEST_P(SchemaUpgrade, WhatOtherProgramsPutOnTheResultsTableIsKept) {
    Schema::runDdl(db(), fixtureText(QStringLiteral("release-1.0-schema.sql")));
    Schema::runDdl(db(), fixtureText(QStringLiteral("release-1.0-rows.sql")));
    const QString remark = QStringLiteral("ON ROOM AIR, ").leftJustified(100, QLatin1Char('.'));
    if (!isPostgres()) {
        db().execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tbOtherAudit (RequestNum VARCHAR(20), Note VARCHAR(300))"));
        db().execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tbOtherProbe (RequestNum VARCHAR(20))"));
        db().execute(QStringLiteral("CREATE TRIGGER CLINICAL_AREA.trOtherResult AFTER UPDATE ON tbOrvanResult BEGIN "
                                    "INSERT INTO tbOtherAudit (RequestNum, Note) VALUES (new.RequestNum, new.Result15); END"));
        db().execute(QStringLiteral("CREATE TRIGGER CLINICAL_AREA.trOtherProbe AFTER INSERT ON tbOtherProbe BEGIN "
                                    "INSERT INTO tbOtherAudit (RequestNum, Note) SELECT RequestNum, 'SEEN' FROM tbOrvanResult "
                                    "WHERE RequestNum = new.RequestNum; END"));
        Schema::upgrade(db());
        EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("results")), Schema::registered().latest(QStringLiteral("results")));
        // The upgrade gives each stored row the shape it was saved in: an
        // update the trigger records like any other.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbOtherAudit")).toInt(), 1);
        db().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbOtherAudit"));
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Result15 = ? WHERE RequestNum = '500001'"), {remark});
        db().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbOtherProbe (RequestNum) VALUES ('500001')"));
        const Recordset audit = db().query(QStringLiteral("SELECT Note FROM CLINICAL_AREA.tbOtherAudit ORDER BY rowid"));
        ASSERT_EQ(audit.recordCount(), 2);
        EXPECT_EQ(audit.text(0, QStringLiteral("Note")), remark);
        EXPECT_EQ(audit.text(1, QStringLiteral("Note")), QStringLiteral("SEEN"));
        return;
    }
    OwnRole reader(db(), "reader");
    OwnRole keeper(db(), "keeper");
    // Names made by the test: safe in the text.
    for (const QString& sql : {
             QStringLiteral("GRANT USAGE ON SCHEMA CLINICAL_AREA TO %1, %2"),
             QStringLiteral("GRANT SELECT ON CLINICAL_AREA.tbOrvanResult TO %2"),
             QStringLiteral("CREATE VIEW CLINICAL_AREA.vwOther AS SELECT RequestNum, Result9, Result15 FROM CLINICAL_AREA.tbOrvanResult"),
             QStringLiteral("ALTER VIEW CLINICAL_AREA.vwOther OWNER TO %2"),
             QStringLiteral("GRANT SELECT ON CLINICAL_AREA.vwOther TO %1 WITH GRANT OPTION"),
             QStringLiteral("GRANT SELECT (RequestNum) ON CLINICAL_AREA.vwOther TO PUBLIC"),
             QStringLiteral("COMMENT ON VIEW CLINICAL_AREA.vwOther IS 'The ward''s remarks'"),
             QStringLiteral("COMMENT ON COLUMN CLINICAL_AREA.vwOther.Result15 IS 'Remark'"),
             QStringLiteral("CREATE MATERIALIZED VIEW CLINICAL_AREA.mvOther AS SELECT RequestNum, Result9 FROM CLINICAL_AREA.tbOrvanResult"),
             QStringLiteral("CREATE UNIQUE INDEX ixOtherRequest ON CLINICAL_AREA.mvOther (RequestNum)"),
             QStringLiteral("COMMENT ON INDEX CLINICAL_AREA.ixOtherRequest IS 'One row a request'"),
             QStringLiteral("COMMENT ON MATERIALIZED VIEW CLINICAL_AREA.mvOther IS 'Sites'"),
             QStringLiteral("GRANT SELECT ON CLINICAL_AREA.mvOther TO %1")})
        db().execute(QString(sql).replace(QLatin1String("%1"), reader.name()).replace(QLatin1String("%2"), keeper.name()));
    {
        // A grant the reader made on, with the option it was given.
        ConnectionOptions o = options();
        o.user = reader.name();
        Connection::open(o)->execute(QStringLiteral("GRANT SELECT ON CLINICAL_AREA.vwOther TO %1").arg(keeper.name()));
    }
    const QStringList relations = {QStringLiteral("clinical_area.vwother"), QStringLiteral("clinical_area.mvother")};
    QStringList before;
    for (const QString& r : relations) before << kept(db(), r);
    ASSERT_TRUE(before.join(QLatin1Char('\n')).contains(QStringLiteral("ixotherrequest"))) << before.join(QLatin1Char('\n')).toStdString();

    Schema::upgrade(db());
    EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("results")), Schema::registered().latest(QStringLiteral("results")));
    QStringList after;
    for (const QString& r : relations) after << kept(db(), r);
    EXPECT_EQ(after, before);
    db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Result15 = ? WHERE RequestNum = '500001'"), {remark});
    ConnectionOptions o = options();
    o.user = reader.name();
    auto other = Connection::open(o);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT Result15 FROM CLINICAL_AREA.vwOther WHERE RequestNum = '500001'")).toString(), remark);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.mvOther")).toInt(), 1);
    other.reset();
}

// PostgreSQL: a view over the widened columns that the upgrade could not
// give back as it was stops the upgrade before anything changes, with a
// sentence that names it and says what to do: one another log-in owns, and
// one a function of another program is made of; so does any view over the
// result date the upgrade moves away.
TEST_P(SchemaUpgrade, AViewTheUpgradeCannotKeepStopsItBeforeAnyChange) {
    if (!isPostgres())
        GTEST_SKIP() << "SQLite's views have no owner, and nothing but views is made of them";
    struct Case {
        std::vector<const char*> made;   // %1: the other log-in, %2: the program's
        const char* sentence;
    };
    const Case cases[] = {
        {{"ALTER VIEW CLINICAL_AREA.vwOther OWNER TO %1"},
         "The view CLINICAL_AREA.vwother over the results table is owned by another log-in; ask its owner to drop it, then upgrade "
         "again."},
        {{"CREATE FUNCTION CLINICAL_AREA.fnOther() RETURNS SETOF CLINICAL_AREA.vwOther LANGUAGE sql AS "
          "'SELECT * FROM CLINICAL_AREA.vwOther'"},
         "The view CLINICAL_AREA.vwother over the results table is used by function clinical_area.fnother(), which the upgrade "
         "cannot keep; drop that, upgrade again, then make it again."},
        // The entry row's result date, which the upgrade takes away: no view
        // over it is kept, whoever owns it.
        {{"CREATE VIEW CLINICAL_AREA.vwDate AS SELECT RequestNum, ResultDate FROM CLINICAL_AREA.tbOrvanResult",
          "ALTER VIEW CLINICAL_AREA.vwDate OWNER TO %1"},
         "The view CLINICAL_AREA.vwdate over the results table is owned by another log-in; ask its owner to drop it, then upgrade "
         "again."},
        {{"CREATE MATERIALIZED VIEW CLINICAL_AREA.mvDate AS SELECT RequestNum, ResultDate FROM CLINICAL_AREA.tbOrvanResult",
          "ALTER MATERIALIZED VIEW CLINICAL_AREA.mvDate OWNER TO %2"},
         "The materialized view CLINICAL_AREA.mvdate over the results table reads ResultDate, which the upgrade moves to "
         "CLINICAL_AREA.tbOrvanLogBook; drop it, upgrade again, then make it again."},
    };
    OwnRole upgrader(db(), "upgrader");
    OwnRole other(db(), "other");
    // The program's log-in owns the databases and their tables, but is no
    // superuser: it can act only as itself.
    const QString database = options().database;
    db().execute(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(database, upgrader.name()));
    const auto ownBack = qScopeGuard([&] {
        try {
            db().execute(QStringLiteral("ALTER DATABASE %1 OWNER TO CURRENT_USER").arg(database));
        } catch (const DbError&) {
        }
    });
    ConnectionOptions o = options();
    o.user = upgrader.name();
    auto program = Connection::open(o);
    Schema::runDdl(*program, fixtureText(QStringLiteral("release-1.0-schema.sql")));
    Schema::runDdl(*program, fixtureText(QStringLiteral("release-1.0-rows.sql")));
    program->execute(QStringLiteral("CREATE VIEW CLINICAL_AREA.vwOther AS SELECT RequestNum, Result15 FROM CLINICAL_AREA.tbOrvanResult"));
    const QMap<QString, int> versions = SchemaSet::installed(*program);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made.back());
        for (const char* sql : c.made)
            db().execute(QString::fromLatin1(sql).replace(QLatin1String("%1"), other.name()).replace(QLatin1String("%2"), upgrader.name()));
        try {
            Schema::upgrade(*program);
            ADD_FAILURE() << "upgraded";
        } catch (const SchemaError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.sentence));
        }
        EXPECT_EQ(SchemaSet::installed(*program), versions) << "no step ran";
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns WHERE "
                                             "table_schema = 'clinical_area' AND table_name = 'tborvanresult' AND "
                                             "column_name = 'result15'")).toInt(), 30);
        EXPECT_FALSE(db().scalar(QStringLiteral("SELECT to_regclass('clinical_area.vwother')")).isNull()) << "the view stands";
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = 'clinical_area' "
                                             "AND table_name = 'tborvanresult' AND column_name = 'resultdate'")).toInt(), 1);
        db().execute(QStringLiteral("ALTER VIEW CLINICAL_AREA.vwOther OWNER TO %1").arg(upgrader.name()));
        db().execute(QStringLiteral("DROP FUNCTION IF EXISTS CLINICAL_AREA.fnOther()"));
        db().execute(QStringLiteral("DROP VIEW IF EXISTS CLINICAL_AREA.vwDate"));
        db().execute(QStringLiteral("DROP MATERIALIZED VIEW IF EXISTS CLINICAL_AREA.mvDate"));
    }
    program.reset();
}

// What reads the entry row's result date, which the upgrade moves to the
// header, stops it before any step runs, on either backend, with a sentence
// that names it: a view, and on SQLite (which reads every statement of the
// database again when a column goes) another program's trigger or index
// too.  The databases stay as they were,
// and once it is dropped the upgrade goes through.
TEST_P(SchemaUpgrade, AReaderOfTheResultDateStopsTheUpgradeBeforeAnyStep) {
    Schema::runDdl(db(), fixtureText(QStringLiteral("release-1.0-schema.sql")));
    Schema::runDdl(db(), fixtureText(QStringLiteral("release-1.0-rows.sql")));
    const bool lite = db().backend() == Backend::Sqlite;
    // SQLite's views and triggers name their own database's tables bare.
    const QString results = lite ? QStringLiteral("tbOrvanResult") : QStringLiteral("CLINICAL_AREA.tbOrvanResult");
    const QString tail = QStringLiteral(" reads ResultDate, which the upgrade moves to CLINICAL_AREA.tbOrvanLogBook; drop it, "
                                        "upgrade again, then make it again.");
    struct Case {
        QString made, dropped, sentence;
    };
    QVector<Case> cases = {
        {QStringLiteral("CREATE VIEW CLINICAL_AREA.vwDate AS SELECT RequestNum, ResultDate FROM ") + results,
         QStringLiteral("DROP VIEW CLINICAL_AREA.vwDate"),
         QStringLiteral("The view CLINICAL_AREA.%1 over the results table").arg(lite ? "vwDate" : "vwdate") + tail},
    };
    if (lite) {
        cases.append({QStringLiteral("CREATE TRIGGER CLINICAL_AREA.trDate AFTER INSERT ON tbOrvanResult WHEN NEW.ResultDate IS NULL "
                                     "BEGIN UPDATE tbOrvanResult SET Result1 = Result1 WHERE RequestNum = NEW.RequestNum; END"),
                      QStringLiteral("DROP TRIGGER CLINICAL_AREA.trDate"),
                      QStringLiteral("The trigger CLINICAL_AREA.trDate") + tail});
        cases.append({QStringLiteral("CREATE INDEX CLINICAL_AREA.ixOtherDate ON tbOrvanResult (ResultDate, RequestNum)"),
                      QStringLiteral("DROP INDEX CLINICAL_AREA.ixOtherDate"), QStringLiteral("The index CLINICAL_AREA.ixOtherDate") + tail});
    }
    const QMap<QString, int> before = SchemaSet::installed(db());
    const auto dateColumns = [&] {
        return lite ? db().scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('tbOrvanResult', 'CLINICAL_AREA') "
                                                 "WHERE name = 'ResultDate'")).toInt()
                    : db().scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                                                 "'clinical_area' AND table_name = 'tborvanresult' AND column_name = 'resultdate'"))
                          .toInt();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made.toStdString());
        db().execute(c.made);
        try {
            Schema::upgrade(db());
            ADD_FAILURE() << "upgraded";
        } catch (const SchemaError& e) {
            EXPECT_EQ(e.message().toStdString(), c.sentence.toStdString());
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(SchemaSet::installed(db()), before) << "no step ran";
        EXPECT_EQ(dateColumns(), 1);
        db().execute(c.dropped);
    }
    Schema::upgrade(db());
    EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("results")), Schema::registered().latest(QStringLiteral("results")));
    EXPECT_EQ(dateColumns(), 0);
}

// Another program's trigger or row policy over a column the upgrade widens
// (or, for the result date, moves away): PostgreSQL changes no column one of
// them reads, so each stops the upgrade before any step of any area runs,
// with a sentence that names it and says what to do; once it is dropped the
// upgrade goes through.  SQLite ties nothing to a column's type: there the
// trigger is made again as it was and still fires.
TEST_P(SchemaUpgrade, ATriggerOrPolicyOverAWidenedResultColumnIsKeptOrStopsTheUpgradeBeforeAnyStep) {
    Schema::runDdl(db(), fixtureText(QStringLiteral("release-1.0-schema.sql")));
    Schema::runDdl(db(), fixtureText(QStringLiteral("release-1.0-rows.sql")));
    db().execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tbOtherAudit (RequestNum VARCHAR(20), Note VARCHAR(300))"));
    const QString remark = QStringLiteral("ON ROOM AIR, ").leftJustified(100, QLatin1Char('.'));
    if (!isPostgres()) {
        db().execute(QStringLiteral("CREATE TRIGGER CLINICAL_AREA.trOtherRemark AFTER UPDATE OF Result15 ON tbOrvanResult "
                                    "WHEN new.Result15 LIKE 'ON ROOM AIR%' BEGIN "
                                    "INSERT INTO tbOtherAudit (RequestNum, Note) VALUES (new.RequestNum, new.Result15); END"));
        Schema::upgrade(db());
        EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("results")), Schema::registered().latest(QStringLiteral("results")));
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Result9 = 'X' WHERE RequestNum = '500001'"));
        db().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbOrvanResult SET Result15 = ? WHERE RequestNum = '500001'"), {remark});
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(Note) FROM CLINICAL_AREA.tbOtherAudit")).toString(), remark);
        return;
    }
    db().execute(QStringLiteral("CREATE FUNCTION CLINICAL_AREA.fnOtherAudit() RETURNS trigger LANGUAGE plpgsql AS "
                                "'BEGIN INSERT INTO CLINICAL_AREA.tbOtherAudit VALUES (NEW.RequestNum, NEW.Result15); RETURN NEW; END'"));
    const QString widened = QStringLiteral(" of the results table, whose width the upgrade changes; drop it, upgrade again, "
                                           "then make it again.");
    struct Case {
        const char* made;
        const char* dropped;
        QString sentence;
    };
    const Case cases[] = {
        {"CREATE TRIGGER trOtherRemark AFTER UPDATE OF Result15 ON CLINICAL_AREA.tbOrvanResult "
         "FOR EACH ROW EXECUTE FUNCTION CLINICAL_AREA.fnOtherAudit()",
         "DROP TRIGGER trOtherRemark ON CLINICAL_AREA.tbOrvanResult",
         QStringLiteral("The trigger trotherremark on CLINICAL_AREA.tborvanresult reads Result15") + widened},
        {"CREATE TRIGGER trOtherSite AFTER UPDATE ON CLINICAL_AREA.tbOrvanResult FOR EACH ROW "
         "WHEN (NEW.Result9 IS DISTINCT FROM OLD.Result9) EXECUTE FUNCTION CLINICAL_AREA.fnOtherAudit()",
         "DROP TRIGGER trOtherSite ON CLINICAL_AREA.tbOrvanResult",
         QStringLiteral("The trigger trothersite on CLINICAL_AREA.tborvanresult reads Result9") + widened},
        {"CREATE POLICY poOtherRemark ON CLINICAL_AREA.tbOrvanResult USING (Result15 IS DISTINCT FROM 'HIDDEN')",
         "DROP POLICY poOtherRemark ON CLINICAL_AREA.tbOrvanResult",
         QStringLiteral("The row policy pootherremark on CLINICAL_AREA.tborvanresult reads Result15") + widened},
        // A policy of another table that reads the results through a query.
        {"CREATE POLICY poOtherAudit ON CLINICAL_AREA.tbOtherAudit USING (EXISTS (SELECT 1 FROM CLINICAL_AREA.tbOrvanResult r "
         "WHERE r.RequestNum = tbOtherAudit.RequestNum AND r.Result11 IS NULL))",
         "DROP POLICY poOtherAudit ON CLINICAL_AREA.tbOtherAudit",
         QStringLiteral("The row policy pootheraudit on CLINICAL_AREA.tbotheraudit reads Result11") + widened},
        // The entry row's result date, which an earlier step moves away.
        {"CREATE TRIGGER trOtherDate AFTER UPDATE OF ResultDate ON CLINICAL_AREA.tbOrvanResult "
         "FOR EACH ROW EXECUTE FUNCTION CLINICAL_AREA.fnOtherAudit()",
         "DROP TRIGGER trOtherDate ON CLINICAL_AREA.tbOrvanResult",
         QStringLiteral("The trigger trotherdate on CLINICAL_AREA.tborvanresult reads ResultDate of the results table, which the "
                        "upgrade moves to CLINICAL_AREA.tbOrvanLogBook; drop it, upgrade again, then make it again.")},
    };
    const QMap<QString, int> before = SchemaSet::installed(db());
    const auto width = [&] {
        return db().scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns WHERE table_schema = "
                                          "'clinical_area' AND table_name = 'tborvanresult' AND column_name = 'result15'")).toInt();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        db().execute(QString::fromLatin1(c.made));
        try {
            Schema::upgrade(db());
            ADD_FAILURE() << "upgraded";
        } catch (const SchemaError& e) {
            EXPECT_EQ(e.message().toStdString(), c.sentence.toStdString());
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(SchemaSet::installed(db()), before) << "no step of any area ran";
        EXPECT_EQ(width(), 30);
        db().execute(QString::fromLatin1(c.dropped));
    }
    Schema::upgrade(db());
    EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("results")), Schema::registered().latest(QStringLiteral("results")));
    EXPECT_EQ(width(), 255);
}

// The assessment's patient name widens to three whole names of the masters
// (183 characters) with every row kept: what other programs put on the
// column stays (a view over it, on SQLite a trigger of the table, and the
// counter of its lines, so a deleted line's number is not drawn again), and
// on PostgreSQL what the change could not keep (a trigger or a policy bound
// to the column) stops the upgrade before any step, named.
TEST_P(SchemaUpgrade, TheAssessmentNameWidensKeepingWhatReadsIt) {
    Schema::runDdl(db(), fixtureText(QStringLiteral("release-1.0-schema.sql")));
    Schema::runDdl(db(), fixtureText(QStringLiteral("release-1.0-rows.sql")));
    const bool lite = !isPostgres();
    const QString table = lite ? QStringLiteral("tbCashAssessment") : QStringLiteral("BILLING.tbCashAssessment");
    const QString name = QStringLiteral("MONTENEGRO-VILLANUEVA DE LOS REYES Y CASTELLANOS").leftJustified(60, QLatin1Char('X')) +
                         QStringLiteral(", ") + QString(60, QLatin1Char('F')) + QLatin1Char(' ') + QString(60, QLatin1Char('M'));
    ASSERT_EQ(name.size(), 183);
    // A second line, deleted: its number stays used.
    db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, PatientName) VALUES ('A7002', 'GONE')"));
    const int deleted = db().scalar(QStringLiteral("SELECT MAX(AssessLine) FROM BILLING.tbCashAssessment")).toInt();
    db().execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment WHERE RefNum = 'A7002'"));
    db().execute(QStringLiteral("CREATE VIEW BILLING.vwOtherNames AS SELECT RefNum, PatientName FROM ") + table);
    if (lite) {
        db().execute(QStringLiteral("CREATE TABLE BILLING.tbOtherNames (Name VARCHAR(300))"));
        db().execute(QStringLiteral("CREATE TRIGGER BILLING.trOtherNames AFTER INSERT ON tbCashAssessment BEGIN "
                                    "INSERT INTO tbOtherNames (Name) VALUES (new.PatientName); END"));
    } else {
        struct Case { const char* made; const char* dropped; const char* sentence; };
        const Case refused[] = {
            {"CREATE TRIGGER trOtherNames BEFORE UPDATE OF PatientName ON BILLING.tbCashAssessment "
             "FOR EACH ROW EXECUTE FUNCTION suppress_redundant_updates_trigger()",
             "DROP TRIGGER trOtherNames ON BILLING.tbCashAssessment",
             "The trigger trothernames on BILLING.tbcashassessment reads PatientName of the cash assessments table, which the upgrade "
             "widens; drop it, upgrade again, then make it again."},
            {"CREATE POLICY poOtherNames ON BILLING.tbCashAssessment USING (PatientName <> 'HIDDEN')",
             "DROP POLICY poOtherNames ON BILLING.tbCashAssessment",
             "The row policy poothernames on BILLING.tbcashassessment reads PatientName of the cash assessments table, which the "
             "upgrade widens; drop it, upgrade again, then make it again."},
        };
        const QMap<QString, int> before = SchemaSet::installed(db());
        for (const Case& c : refused) {
            SCOPED_TRACE(c.made);
            db().execute(QString::fromLatin1(c.made));
            try {
                Schema::upgrade(db());
                ADD_FAILURE() << "upgraded";
            } catch (const SchemaError& e) {
                EXPECT_EQ(e.message(), QString::fromLatin1(c.sentence));
            }
            EXPECT_EQ(SchemaSet::installed(db()), before) << "no step ran";
            db().execute(QString::fromLatin1(c.dropped));
        }
    }
    Schema::upgrade(db());
    EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("cash")), Schema::registered().latest(QStringLiteral("cash")));
    const QString declared =
        lite ? db().scalar(QStringLiteral("SELECT type FROM pragma_table_info('tbCashAssessment', 'BILLING') WHERE name = 'PatientName'"))
                   .toString()
             : QStringLiteral("VARCHAR(%1)").arg(db().scalar(QStringLiteral(
                   "SELECT character_maximum_length FROM information_schema.columns WHERE table_schema = 'billing' "
                   "AND table_name = 'tbcashassessment' AND column_name = 'patientname'")).toInt());
    EXPECT_EQ(declared.toUpper(), "VARCHAR(183)");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PatientName FROM BILLING.vwOtherNames WHERE RefNum = 'A7001'")).toString(),
              "DELA CRUZ, JUAN") << "the row kept, read through the view";
    db().execute(QStringLiteral("INSERT INTO BILLING.tbCashAssessment (RefNum, PatientName) VALUES ('A7003', ?)"), {name});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PatientName FROM BILLING.vwOtherNames WHERE RefNum = 'A7003'")).toString(), name);
    EXPECT_GT(db().scalar(QStringLiteral("SELECT AssessLine FROM BILLING.tbCashAssessment WHERE RefNum = 'A7003'")).toInt(), deleted);
    if (lite) {
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Name FROM BILLING.tbOtherNames")).toString(), name) << "the trigger kept";
    }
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

// Databases already up to date are only read at start: a database that
// takes no changes, and on PostgreSQL a log-in without the right to create
// in it, start as well as the owner's; a step still to come on them fails
// with a sentence, and nothing is half made.
TEST_P(SchemaUpgrade, UpToDateDatabasesStartReadOnlyOrWithoutTheRightToCreate) {
    SchemaSet set;
    set.add({QStringLiteral("probe"), 1, QStringLiteral("CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbUpgradeProbe (Id INTEGER);"), {}});
    ASSERT_EQ(set.upgrade(db()), QStringList{QStringLiteral("probe 1")});
    const QString readOnly = isPostgres() ? Connection::serverReadOnlyText() : Connection::readOnlyText();
    struct Start {
        const char* name;
        std::function<std::unique_ptr<Connection>()> open;
        QString refusal;   // what a step to come meets
    };
    std::vector<Start> starts;
    starts.push_back({"read-only", [&] {
                          auto c = openAnother();
                          c->execute(isPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                                                  : QStringLiteral("PRAGMA query_only = ON"));
                          return c;
                      },
                      readOnly});
    const QString reader = QStringLiteral("orvan_t_reader_%1").arg(QCoreApplication::applicationPid());
    const auto dropReader = [&] {
        auto a = openAnother();
        if (a->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {reader}).toInt() == 0)
            return;
        a->execute(QStringLiteral("DROP OWNED BY ") + reader);
        a->execute(QStringLiteral("DROP ROLE ") + reader);
    };
    const auto dropped = qScopeGuard([&] {
        if (isPostgres())
            dropReader();
    });
    if (isPostgres()) {
        // A log-in that may read and write the tables but create nothing.
        dropReader();
        db().execute(QStringLiteral("CREATE ROLE ") + reader + QStringLiteral(" LOGIN"));
        db().execute(QStringLiteral("GRANT USAGE ON SCHEMA CLINICAL_AREA TO ") + reader);
        db().execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA CLINICAL_AREA TO ") + reader);
        starts.push_back({"without the right to create", [&] {
                              ConnectionOptions o = options();
                              o.user = reader;
                              return Connection::open(o);
                          },
                          Connection::noRightText()});
    }
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        auto c = start.open();
        EXPECT_EQ(set.upgrade(*c), QStringList{});
        EXPECT_EQ(SchemaSet::installed(*c).value(QStringLiteral("probe")), 1);
        // A step to come is refused with a sentence and undone.
        SchemaSet later = set;
        later.addStep({QStringLiteral("probe"), 2, QStringLiteral("CREATE INDEX ixUpgradeProbe ON CLINICAL_AREA.tbUpgradeProbe (Id);")});
        try {
            later.upgrade(*c);
            ADD_FAILURE() << "a step ran";
        } catch (const SchemaError& e) {
            EXPECT_EQ(e.message().toStdString(),
                      (QStringLiteral("Upgrading the databases failed at step 2 of probe, which was undone: ") + start.refusal).toStdString());
        }
        EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("probe")), 1);
    }
}

// A step behind another workstation's lock on its table (a save that hung,
// a report's long read) waits the busy timeout, then stops with the busy
// sentence and is undone; it runs once the lock is gone.
TEST_P(SchemaUpgrade, AStepBehindAnotherSessionsLockGivesUpAfterTheBusyTimeout) {
    SchemaSet set;
    set.add({QStringLiteral("probe"), 1, QStringLiteral("CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbUpgradeProbe (Id INTEGER);"), {}});
    ASSERT_EQ(set.upgrade(db()), QStringList{QStringLiteral("probe 1")});
    set.addStep({QStringLiteral("probe"), 2, QStringLiteral("ALTER TABLE CLINICAL_AREA.tbUpgradeProbe ADD COLUMN Note VARCHAR(20);")});
    auto other = openAnother();
    other->begin();
    other->query(QStringLiteral("SELECT Id FROM CLINICAL_AREA.tbUpgradeProbe"));
    const int wait = db().setBusyTimeout(500);
    QElapsedTimer clock;
    clock.start();
    try {
        set.upgrade(db());
        ADD_FAILURE() << "the step ran under another session's lock";
    } catch (const SchemaError& e) {
        EXPECT_EQ(e.message().toStdString(), (QStringLiteral("Upgrading the databases failed at step 2 of probe, which was undone: ") +
                                              Connection::lockedText()).toStdString());
    }
    EXPECT_LT(clock.elapsed(), 5000);
    other->rollback();
    EXPECT_EQ(SchemaSet::installed(db()).value(QStringLiteral("probe")), 1);
    EXPECT_EQ(set.upgrade(db()), QStringList{QStringLiteral("probe 2")});
    db().setBusyTimeout(wait);
}

// Only databases without the log-in table hold no schema.  A busy table or
// a log-in that may not read it is no empty database: its failure is thrown
// with its kind and sentence, so no one offers to make the schema over a
// hospital's own.
TEST_P(SchemaUpgrade, OnlyAMissingTableIsNoSchemaAndEveryOtherFailureIsSaid) {
    EXPECT_FALSE(Schema::present(db()));
    Schema::runDdl(db(), QStringLiteral("CREATE TABLE PASSWORD.tbPasswordMaster (EmployeeID VARCHAR(10));"));
    EXPECT_TRUE(Schema::present(db()));

    const auto failureOf = [](Connection& c) {
        try {
            Schema::present(c);
        } catch (const DbError& e) {
            return std::make_pair(e.kind(), e.message().toStdString());
        }
        return std::make_pair(DbFailure::Statement, std::string("no failure"));
    };
    // Another program holds the table (SQLite: its file) past the busy timeout.
    {
        SCOPED_TRACE("busy");
        std::unique_ptr<Connection> other;
        QSqlDatabase holder;
        const QString holderName = QStringLiteral("schema-present-holder");
        if (isPostgres()) {
            other = openAnother();
            other->begin();
            // Sent as it is: a lock statement cannot be prepared.
            ASSERT_TRUE(QSqlQuery(other->raw()).exec(
                QStringLiteral("LOCK TABLE PASSWORD.tbPasswordMaster IN ACCESS EXCLUSIVE MODE")));
        } else {
            holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
            holder.setDatabaseName(QDir(options().sqliteFolder).filePath(QStringLiteral("PASSWORD.db")));
            ASSERT_TRUE(holder.open());
            ASSERT_TRUE(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        const int wait = db().setBusyTimeout(300);
        EXPECT_EQ(failureOf(db()), std::make_pair(DbFailure::Busy, Connection::lockedText().toStdString()));
        db().setBusyTimeout(wait);
        if (other)
            other->rollback();
        if (holder.isOpen()) {
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
            holder.close();
        }
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(holderName);
        EXPECT_TRUE(Schema::present(db()));
    }
    if (!isPostgres())
        return;
    // Log-ins without the right to the log-in table's schema, or to the table.
    const QString role = QStringLiteral("orvan_t_noright_%1").arg(QCoreApplication::applicationPid());
    const auto dropRole = [&] {
        auto a = openAnother();
        if (a->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {role}).toInt() == 0)
            return;
        a->execute(QStringLiteral("DROP OWNED BY ") + role);
        a->execute(QStringLiteral("DROP ROLE ") + role);
    };
    dropRole();
    const auto dropped = qScopeGuard(dropRole);
    db().execute(QStringLiteral("CREATE ROLE ") + role + QStringLiteral(" LOGIN"));
    ConnectionOptions o = options();
    o.user = role;
    {
        SCOPED_TRACE("no right to the schema");
        auto c = Connection::open(o);
        EXPECT_EQ(failureOf(*c), std::make_pair(DbFailure::NoRight, Connection::noRightText().toStdString()));
    }
    db().execute(QStringLiteral("GRANT USAGE ON SCHEMA PASSWORD TO ") + role);
    {
        SCOPED_TRACE("no right to the table");
        auto c = Connection::open(o);
        EXPECT_EQ(failureOf(*c), std::make_pair(DbFailure::NoRight, Connection::noRightText().toStdString()));
    }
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
