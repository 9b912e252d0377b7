// Keeping what other programs put on a table over a change of its columns:
// the views that read them, found and made again as they were, and the
// refusals, before any step runs, of what could not be kept.
#include "kept_readers.h"

#include "platform/database/Schema.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace orvan::db {

namespace {

// PostgreSQL: the views (materialized ones too) whose rules read the named
// columns of a table or its whole row, and the views that read those, each
// with the depth it stands at.  Binds the table's qualified name and the
// columns, lower case, joined by commas.  Views that read other columns
// only are left as they are: the change does not touch them.
constexpr char kReaders[] = R"(
WITH RECURSIVE deps (oid, depth) AS (
  SELECT r.ev_class, 1 FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid
  WHERE d.classid = CAST('pg_rewrite' AS regclass) AND d.refclassid = CAST('pg_class' AS regclass)
    AND d.refobjid = to_regclass(CAST(? AS TEXT)) AND r.ev_class <> d.refobjid
    AND (d.refobjsubid = 0 OR d.refobjsubid IN (SELECT a.attnum FROM pg_attribute a WHERE a.attrelid = d.refobjid
                                                AND a.attname = ANY (string_to_array(CAST(? AS TEXT), ','))))
  UNION
  SELECT r.ev_class, deps.depth + 1 FROM deps JOIN pg_depend d ON d.refobjid = deps.oid JOIN pg_rewrite r ON r.oid = d.objid
  WHERE d.classid = CAST('pg_rewrite' AS regclass) AND d.refclassid = CAST('pg_class' AS regclass) AND r.ev_class <> d.refobjid
))";

QVariantList readersArgs(const ReadTable& t, const QStringList& columns) {
    return {t.database.toLower() + QLatin1Char('.') + t.name.toLower(), columns.join(QLatin1Char(',')).toLower()};
}

} // namespace

// PostgreSQL: refuses, before the upgrade changes anything, a view over the
// columns it could not give back as it was: one another log-in owns (this
// one can neither drop it nor hand it back to its owner), and one that
// something else uses (a function of its row type, a trigger or a rule on
// it, its statistics), which dropping it would take along.  A change that
// takes the columns away keeps no view over them: `gone` then says what
// becomes of them, and every such view is refused.
void refuseViewsNotKept(Connection& c, const ReadTable& t, const QStringList& columns, const QString& gone) {
    if (c.backend() != Backend::Postgres) return;
    const Recordset rs = c.query(QString::fromLatin1(kReaders) + QStringLiteral(R"(
SELECT n.nspname AS nsp, v.relname AS rel, v.relkind AS kind,
  pg_has_role(v.relowner, 'USAGE') AND (me.rolsuper OR v.relowner = me.oid
    OR (pg_has_role(v.relowner, 'MEMBER') AND has_schema_privilege(v.relowner, v.relnamespace, 'CREATE'))) AS ours,
  (SELECT MIN(pg_describe_object(d.classid, d.objid, d.objsubid)) FROM pg_depend d
   WHERE ((d.refclassid = CAST('pg_class' AS regclass) AND d.refobjid = v.oid)
          OR (d.refclassid = CAST('pg_type' AS regclass) AND d.refobjid = v.reltype))
     AND d.deptype IN ('n', 'a')
     AND NOT (d.classid = CAST('pg_rewrite' AS regclass)
              AND EXISTS (SELECT 1 FROM pg_rewrite r JOIN deps k ON k.oid = r.ev_class WHERE r.oid = d.objid))
     AND NOT (d.classid = CAST('pg_class' AS regclass)
              AND EXISTS (SELECT 1 FROM pg_index x WHERE x.indexrelid = d.objid AND x.indrelid = v.oid))) AS usedby
FROM (SELECT DISTINCT oid FROM deps) k JOIN pg_class v ON v.oid = k.oid JOIN pg_namespace n ON n.oid = v.relnamespace
CROSS JOIN (SELECT oid, rolsuper FROM pg_roles WHERE rolname = current_user) me
ORDER BY n.nspname, v.relname)"),
                                 readersArgs(t, columns));
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Named as the program names its databases.
        const QString nsp = rs.text(i, QStringLiteral("nsp"));
        const QString view = QStringLiteral("%1 %2.%3")
                                 .arg(rs.text(i, QStringLiteral("kind")) == QLatin1String("m") ? QStringLiteral("materialized view")
                                                                                               : QStringLiteral("view"),
                                      suiteDatabases().contains(nsp, Qt::CaseInsensitive) ? nsp.toUpper() : nsp,
                                      rs.text(i, QStringLiteral("rel")));
        if (!rs.value(i, QStringLiteral("ours")).toBool())
            throw SchemaError(QStringLiteral("The %1 over %2 is owned by another log-in; ask its owner to drop it, "
                                             "then upgrade again.").arg(view, t.called));
        if (!gone.isEmpty())
            throw SchemaError(QStringLiteral("The %1 over %2 reads %3; drop it, upgrade again, then make it again.")
                                  .arg(view, t.called, gone));
        if (const QString user = rs.text(i, QStringLiteral("usedby")); !user.isEmpty())
            throw SchemaError(QStringLiteral("The %1 over %2 is used by %3, which the upgrade cannot keep; "
                                             "drop that, upgrade again, then make it again.").arg(view, t.called, user));
    }
}

// SQLite: reads every view, trigger and index of the database again when a
// column of a table goes, and fails the drop at the first that still reads
// it, after the steps before it ran, with its own text.  So, when one of
// their statements names the column at all, the drop is tried first (after
// `dropsFirst`, what the step drops before it) in a transaction that is
// undone, and the reader it names stops the upgrade before it begins.  The
// names are the program's own, never typed.
void refuseSqliteReaders(Connection& c, const ReadTable& t, const QString& column, const QStringList& dropsFirst,
                         const QString& gone) {
    if (c.backend() != Backend::Sqlite) return;
    if (c.query(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('view', 'trigger', 'index') "
                               "AND sql LIKE ?").arg(t.database),
                {QLatin1Char('%') + column + QLatin1Char('%')})
            .isEmpty())
        return;
    QString failure;
    {
        Transaction tryIt(c);
        try {
            for (const QString& sql : dropsFirst) c.execute(sql);
            c.execute(QStringLiteral("ALTER TABLE %1.%2 DROP COLUMN %3").arg(t.database, t.name, column));
        } catch (const DbError& e) {
            failure = e.message();
        }
    }
    static const QRegularExpression reader(QStringLiteral("error in (view|trigger|index) (\\S+) after drop column"));
    const QRegularExpressionMatch m = reader.match(failure);
    if (!m.hasMatch()) return;   // the step itself says what else stops it
    const QString kind = m.captured(1);
    throw SchemaError(QStringLiteral("The %1 %2.%3%4 reads %5; drop it, upgrade again, then make it again.")
                          .arg(kind, t.database, m.captured(2),
                               kind == QLatin1String("view") ? QStringLiteral(" over ") + t.called : QString(), gone));
}

// The views that read the named columns of the table (another
// program's among them), in an order they can be made in, so that a change
// that needs the columns out of their way drops them and makes them again
// as they were.
QVector<KeptView> viewsReading(Connection& c, const ReadTable& t, const QStringList& columns) {
    QVector<KeptView> out;
    if (c.backend() == Backend::Postgres) {
        // The definitions read with every name qualified.
        const QString path = c.scalar(QStringLiteral("SELECT current_setting('search_path')")).toString();
        c.query(QStringLiteral("SELECT set_config('search_path', ?, true)"), {QStringLiteral("pg_catalog")});
        const Recordset rs = c.query(QString::fromLatin1(kReaders) + QStringLiteral(R"(
SELECT quote_ident(n.nspname) || '.' || quote_ident(v.relname) AS name, v.relkind AS kind,
       COALESCE(' WITH (' || array_to_string(v.reloptions, ', ') || ')', '') AS options,
       COALESCE(' TABLESPACE ' || quote_ident(t.spcname), '') AS space,
       CASE WHEN v.relkind = 'm' AND NOT v.relispopulated THEN ' WITH NO DATA' ELSE '' END AS data,
       pg_get_viewdef(v.oid) AS def, MAX(deps.depth) AS depth
FROM deps JOIN pg_class v ON v.oid = deps.oid JOIN pg_namespace n ON n.oid = v.relnamespace
LEFT JOIN pg_tablespace t ON t.oid = v.reltablespace
GROUP BY n.nspname, v.relname, v.relkind, v.reloptions, t.spcname, v.relispopulated, v.oid ORDER BY MAX(deps.depth), v.oid)"),
                                     readersArgs(t, columns));
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString kind = rs.text(i, QStringLiteral("kind")) == QLatin1String("m") ? QStringLiteral("MATERIALIZED VIEW")
                                                                                          : QStringLiteral("VIEW");
            QString def = rs.text(i, QStringLiteral("def")).trimmed();
            if (def.endsWith(QLatin1Char(';'))) def.chop(1);
            const QString name = rs.text(i, QStringLiteral("name"));
            KeptView v{name, kind,
                       QStringLiteral("CREATE %1 %2%3%4 AS %5%6")
                           .arg(kind, name, rs.text(i, QStringLiteral("options")), rs.text(i, QStringLiteral("space")), def,
                                rs.text(i, QStringLiteral("data"))),
                       {}};
            // Its indexes (with their place, clustering and comments), its
            // owner when another, its rights as granted (every grant by whom
            // made it, the owner's own among them) and its comments.
            const Recordset after = c.query(QStringLiteral(R"(
WITH v AS (
  SELECT c.oid, c.relowner, c.relacl, format('%I.%I', n.nspname, c.relname) AS name, pg_get_userbyid(c.relowner) AS owner,
         CASE c.relkind WHEN 'm' THEN 'MATERIALIZED VIEW' ELSE 'VIEW' END AS kind
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = to_regclass(CAST(? AS TEXT))),
ix AS (
  SELECT CAST(x.indexrelid AS BIGINT) AS id, x.indexrelid, x.indisclustered, i.relname, i.reltablespace, n.nspname
  FROM v JOIN pg_index x ON x.indrelid = v.oid JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_namespace n ON n.oid = i.relnamespace),
acl AS (
  SELECT a.grantor, a.grantee, a.privilege_type, a.is_grantable, a.ord, 0 AS attnum, CAST(NULL AS TEXT) AS col
  FROM v, aclexplode(v.relacl) WITH ORDINALITY a (grantor, grantee, privilege_type, is_grantable, ord)
  UNION ALL
  SELECT a.grantor, a.grantee, a.privilege_type, a.is_grantable, a.ord, t.attnum, CAST(t.attname AS TEXT)
  FROM v JOIN pg_attribute t ON t.attrelid = v.oid AND t.attnum > 0 AND t.attacl IS NOT NULL,
       aclexplode(t.attacl) WITH ORDINALITY a (grantor, grantee, privilege_type, is_grantable, ord)),
g AS (
  SELECT acl.attnum, acl.ord, acl.grantor <> v.relowner AS byother, pg_get_userbyid(acl.grantor) AS grantor,
         format('GRANT %s%s ON TABLE %s TO %s%s', acl.privilege_type, COALESCE(' (' || quote_ident(acl.col) || ')', ''), v.name,
                CASE acl.grantee WHEN 0 THEN 'PUBLIC' ELSE quote_ident(pg_get_userbyid(acl.grantee)) END,
                CASE WHEN acl.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END) AS stmt
  FROM acl, v)
SELECT stmt FROM (
  SELECT 1 AS step, ix.id AS k, 0 AS sub, pg_get_indexdef(ix.indexrelid) AS stmt FROM ix
  UNION ALL SELECT 1, ix.id, 1, format('ALTER INDEX %I.%I SET TABLESPACE %I', ix.nspname, ix.relname, t.spcname)
    FROM ix JOIN pg_tablespace t ON t.oid = ix.reltablespace
  UNION ALL SELECT 1, ix.id, 2, format('ALTER MATERIALIZED VIEW %s CLUSTER ON %I', v.name, ix.relname) FROM ix, v WHERE ix.indisclustered
  UNION ALL SELECT 1, ix.id, 3, format('COMMENT ON INDEX %I.%I IS %L', ix.nspname, ix.relname, obj_description(ix.indexrelid, 'pg_class'))
    FROM ix WHERE obj_description(ix.indexrelid, 'pg_class') IS NOT NULL
  UNION ALL SELECT 2, 0, 0, format('ALTER %s %s OWNER TO %I', v.kind, v.name, v.owner) FROM v WHERE v.owner <> current_user
  UNION ALL SELECT 3, 0, 0, format('REVOKE ALL ON TABLE %s FROM PUBLIC', v.name) FROM v WHERE v.relacl IS NOT NULL
  UNION ALL SELECT 3, 0, 1, format('REVOKE ALL ON TABLE %s FROM %I', v.name, v.owner) FROM v WHERE v.relacl IS NOT NULL
  UNION ALL SELECT 4, g.attnum, g.ord * 3, format('SET ROLE %I', g.grantor) FROM g WHERE g.byother
  UNION ALL SELECT 4, g.attnum, g.ord * 3 + 1, g.stmt FROM g
  UNION ALL SELECT 4, g.attnum, g.ord * 3 + 2, 'SET ROLE NONE' FROM g WHERE g.byother
  UNION ALL SELECT 5, 0, 0, format('COMMENT ON %s %s IS %L', v.kind, v.name, obj_description(v.oid, 'pg_class'))
    FROM v WHERE obj_description(v.oid, 'pg_class') IS NOT NULL
  UNION ALL SELECT 5, t.attnum, 0, format('COMMENT ON COLUMN %s.%I IS %L', v.name, t.attname, col_description(v.oid, t.attnum))
    FROM v JOIN pg_attribute t ON t.attrelid = v.oid AND t.attnum > 0 WHERE col_description(v.oid, t.attnum) IS NOT NULL
) s ORDER BY step, k, sub)"),
                                            {name});
            for (int k = 0; k < after.recordCount(); ++k) v.after << after.text(k, QStringLiteral("stmt"));
            out.append(v);
        }
        c.query(QStringLiteral("SELECT set_config('search_path', ?, true)"), {path});
        return out;
    }
    // SQLite keeps a view's statement as it was typed; a view reads only
    // its own database's tables.  Made in the order they were.
    const Recordset rs = c.query(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'view' "
                                                "AND sql IS NOT NULL ORDER BY rowid").arg(t.database));
    QStringList read = {t.name};
    QVector<bool> taken(rs.recordCount(), false);
    for (bool grew = true; grew;) {
        grew = false;
        for (int i = 0; i < rs.recordCount(); ++i) {
            if (taken[i]) continue;
            const QString sql = rs.text(i, QStringLiteral("sql"));
            for (const QString& name : std::as_const(read)) {
                if (!sql.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name)),
                                                     QRegularExpression::CaseInsensitiveOption)))
                    continue;
                taken[i] = grew = true;
                read << rs.text(i, QStringLiteral("name"));
                break;
            }
        }
    }
    static const QRegularExpression createView(QStringLiteral("^CREATE\\s+VIEW\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < rs.recordCount(); ++i) {
        if (!taken[i]) continue;
        const QString sql = rs.text(i, QStringLiteral("sql"));
        const QRegularExpressionMatch m = createView.match(sql);
        if (!m.hasMatch()) continue;
        QString name = rs.text(i, QStringLiteral("name"));
        name = QStringLiteral("%1.\"%2\"").arg(t.database, name.replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        out.append({name, QStringLiteral("VIEW"), m.captured(0) + t.database + QLatin1Char('.') + sql.mid(m.capturedEnd()), {}});
    }
    return out;
}

// PostgreSQL: a trigger whose column list or condition names one of the
// columns, or a row-security policy whose expressions read one, stops a
// change of the column's type; the upgrade cannot make them again as they
// were, so it refuses them before it begins.  (A trigger whose function
// reads the row keeps working: its function is not bound to the type.)
void refuseTriggersAndPolicies(Connection& c, const ReadTable& t, const QStringList& columns, const QString& change) {
    if (c.backend() != Backend::Postgres) return;
    // A trigger bound to a column ("UPDATE OF" it, or a WHEN on it), a
    // policy whose expressions read it, on this table or on another.
    const Recordset rs = c.query(QStringLiteral(R"(
SELECT 't' AS kind, t.tgname AS name, n.nspname AS nsp, o.relname AS rel, a.attname AS col
FROM pg_depend d JOIN pg_trigger t ON t.oid = d.objid JOIN pg_class o ON o.oid = t.tgrelid
JOIN pg_namespace n ON n.oid = o.relnamespace JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
WHERE d.classid = CAST('pg_trigger' AS regclass) AND d.refclassid = CAST('pg_class' AS regclass)
  AND d.refobjid = to_regclass(CAST(? AS TEXT)) AND a.attname = ANY (string_to_array(CAST(? AS TEXT), ','))
UNION
SELECT 'p', p.polname, n.nspname, o.relname, a.attname
FROM pg_depend d JOIN pg_policy p ON p.oid = d.objid JOIN pg_class o ON o.oid = p.polrelid
JOIN pg_namespace n ON n.oid = o.relnamespace JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
WHERE d.classid = CAST('pg_policy' AS regclass) AND d.refclassid = CAST('pg_class' AS regclass)
  AND d.refobjid = to_regclass(CAST(? AS TEXT)) AND a.attname = ANY (string_to_array(CAST(? AS TEXT), ','))
ORDER BY 1 DESC, 3, 4, 2, 5)"),
                                 readersArgs(t, columns) + readersArgs(t, columns));
    if (rs.isEmpty()) return;
    // Named as the program names its databases and columns.
    const QString nsp = rs.text(0, QStringLiteral("nsp"));
    const QString on = QStringLiteral("%1.%2").arg(suiteDatabases().contains(nsp, Qt::CaseInsensitive) ? nsp.toUpper() : nsp,
                                                   rs.text(0, QStringLiteral("rel")));
    QString column = rs.text(0, QStringLiteral("col"));
    for (const QString& known : columns)
        if (known.compare(column, Qt::CaseInsensitive) == 0) column = known;
    const bool trigger = rs.text(0, QStringLiteral("kind")) == QLatin1String("t");
    throw SchemaError(QStringLiteral("The %1 %2 on %3 reads %4 of %5, %6; drop it, upgrade again, then make it again.")
                          .arg(trigger ? QStringLiteral("trigger") : QStringLiteral("row policy"), rs.text(0, QStringLiteral("name")),
                               on, column, t.called, change));
}

void widenColumns(Connection& c, const ReadTable& t, const QList<QPair<QString, int>>& widths) {
    QStringList wide;
    for (const auto& [col, width] : widths) wide << col;
    const QVector<KeptView> views = viewsReading(c, t, wide);
    // SQLite: the triggers the drops take along (those on the table and on
    // its views), made again once their table or view is back.
    const Recordset triggers = c.backend() == Backend::Sqlite
        ? c.query(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'trigger' AND sql IS NOT NULL "
                                 "ORDER BY rowid").arg(t.database))
        : Recordset();
    for (auto v = views.crbegin(); v != views.crend(); ++v) c.execute(QStringLiteral("DROP %1 %2").arg(v->drop, v->name));
    if (c.backend() == Backend::Postgres) {
        QStringList alters;
        for (const auto& [col, width] : widths)
            alters << QStringLiteral("ALTER COLUMN %1 TYPE VARCHAR(%2)").arg(col).arg(width);
        c.execute(QStringLiteral("ALTER TABLE %1.%2 %3").arg(t.database, t.name, alters.join(QStringLiteral(", "))));
    } else {
        QString table = c.scalar(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(t.database),
                                 {t.name}).toString();
        const Recordset ix = c.query(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'index' "
                                                    "AND tbl_name = ? AND sql IS NOT NULL").arg(t.database),
                                     {t.name});
        // An AUTOINCREMENT key's counter, which the copy would set back to
        // the highest key left: numbers of deleted rows stay used.
        const bool counted = !c.query(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'")
                                          .arg(t.database)).isEmpty();
        const QVariant sequence = counted ? c.scalar(QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = ?").arg(t.database),
                                                     {t.name})
                                          : QVariant();
        for (const auto& [col, width] : widths)
            table.replace(QRegularExpression(QStringLiteral("\\b%1\\s+VARCHAR\\(\\d+\\)").arg(col),
                                             QRegularExpression::CaseInsensitiveOption),
                          QStringLiteral("%1 VARCHAR(%2)").arg(col).arg(width));
        // The table's own text from the sqlite catalogue: its column list follows
        // the first parenthesis.
        const QString wideName = t.name + QStringLiteral("Wide");
        c.execute(QStringLiteral("CREATE TABLE %1.%2 ").arg(t.database, wideName) + table.mid(table.indexOf(QLatin1Char('('))));
        c.execute(QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %1.%3").arg(t.database, wideName, t.name));
        c.execute(QStringLiteral("DROP TABLE %1.%2").arg(t.database, t.name));
        // Renamed as SQLite did before it learnt to follow a rename into
        // other tables' triggers: it would refuse while a trigger of another
        // table reads the table, gone until this rename.
        c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
        const auto legacyOff = qScopeGuard([&c] {
            try {
                c.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
            } catch (const DbError&) {
            }
        });
        c.execute(QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(t.database, wideName, t.name));
        if (!sequence.isNull())
            c.execute(QStringLiteral("UPDATE %1.sqlite_sequence SET seq = ? WHERE name = ?").arg(t.database), {sequence, t.name});
        static const QRegularExpression createIndex(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"),
                                                    QRegularExpression::CaseInsensitiveOption);
        for (int i = 0; i < ix.recordCount(); ++i) {
            const QString sql = ix.text(i, QStringLiteral("sql"));
            const QRegularExpressionMatch m = createIndex.match(sql);
            if (m.hasMatch()) c.execute(m.captured(0) + t.database + QLatin1Char('.') + sql.mid(m.capturedEnd()));
        }
    }
    for (const KeptView& v : views) c.execute(v.create);
    for (const KeptView& v : views)
        for (const QString& sql : v.after) c.execute(sql);
    static const QRegularExpression createTrigger(QStringLiteral("^CREATE\\s+TRIGGER\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"),
                                                  QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < triggers.recordCount(); ++i) {
        const QString sql = triggers.text(i, QStringLiteral("sql"));
        const QRegularExpressionMatch m = createTrigger.match(sql);
        if (!m.hasMatch() || !c.query(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'trigger' AND name = ?").arg(t.database),
                                      {triggers.value(i, QStringLiteral("name"))}).isEmpty())
            continue;
        c.execute(m.captured(0) + t.database + QLatin1Char('.') + sql.mid(m.capturedEnd()));
    }
}

} // namespace orvan::db
