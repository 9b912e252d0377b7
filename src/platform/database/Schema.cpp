#include "Schema.h"
#include "Fixture.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

namespace orvan::db {

namespace {
template <typename T>
QVector<T>& areas() {
    static QVector<T> v;
    return v;
}
template <typename T>
QVector<T> sortedAreas() {
    QVector<T> v = areas<T>();
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return v;
}

QString translateDdl(const QString& ddl, Backend b) {
    QString s = ddl;
    const bool lite = b == Backend::Sqlite;
    s.replace(QRegularExpression(QStringLiteral("\\bKEY_AUTOID\\b")),
              lite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("BIGSERIAL PRIMARY KEY"));
    s.replace(QRegularExpression(QStringLiteral("\\bTYPE_MONEY\\b")),
              lite ? QStringLiteral("REAL") : QStringLiteral("NUMERIC(14,2)"));
    s.replace(QRegularExpression(QStringLiteral("\\s+PATTERN_OPS\\b")),
              lite ? QString() : QStringLiteral(" text_pattern_ops"));
    return s;
}

QStringList splitStatements(const QString& ddl) {
    QStringList out;
    QString cur;
    const QStringList lines = ddl.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("--")))
            continue;
        cur += line + QLatin1Char('\n');
        if (t.endsWith(QLatin1Char(';'))) {
            cur = cur.trimmed();
            cur.chop(1);
            if (!cur.trimmed().isEmpty())
                out << cur;
            cur.clear();
        }
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}
} // namespace

bool Schema::add(SchemaArea area) {
    areas<SchemaArea>().push_back(std::move(area));
    return true;
}

void Schema::apply(Connection& c) {
    Transaction tx(c);
    if (c.backend() == Backend::Postgres) {
        for (const QString& db : suiteDatabases())
            c.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + db);
    }
    for (const SchemaArea& a : sortedAreas<SchemaArea>()) {
        for (const QString& st : splitStatements(translateDdl(a.ddl, c.backend()))) {
            try {
                c.execute(st);
            } catch (const DbError& e) {
                throw DbError(QStringLiteral("Schema area %1: %2").arg(a.name, e.message()), st);
            }
        }
        if (c.backend() == Backend::Postgres)
            for (const QString& st : a.postgresOnly)
                c.execute(st);
    }
    tx.commit();
}

QString Schema::fingerprint() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const SchemaArea& a : sortedAreas<SchemaArea>()) {
        h.addData(a.name.toUtf8());
        h.addData(a.ddl.toUtf8());
        for (const QString& s : a.postgresOnly)
            h.addData(s.toUtf8());
    }
    return QString::fromLatin1(h.result().toHex().left(12));
}

// --- SQLite functions ---------------------------------------------------------
namespace {
QVector<SqlFunction>& functions() {
    static QVector<SqlFunction> v;
    return v;
}

QVariant fromSqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
    }
}

void toSqlite(sqlite3_context* ctx, const QVariant& v) {
    if (v.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        sqlite3_result_int64(ctx, v.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_result_double(ctx, v.toDouble());
        return;
    default: {
        const QByteArray b = v.toString().toUtf8();
        sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    }
}

void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* f = static_cast<const SqlFunction*>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i)
        args << fromSqlite(argv[i]);
    try {
        SqliteContext sc{sqlite3_context_db_handle(ctx)};
        toSqlite(ctx, f->sqlite(sc, args));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}
} // namespace

QVariant SqliteContext::scalar(const QString& sql, const QVariantList& params) const {
    auto* h = static_cast<sqlite3*>(db);
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), sql);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.isNull())
            sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i + 1, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else {
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
    QVariant out;
    if (sqlite3_step(st) == SQLITE_ROW)
        out = fromSqlite(sqlite3_column_value(st, 0));
    sqlite3_finalize(st);
    return out;
}

bool SqlFunctions::add(SqlFunction f) {
    functions().push_back(std::move(f));
    return true;
}

void SqlFunctions::installSqlite(void* handle, const Connection&) {
    auto* h = static_cast<sqlite3*>(handle);
    for (const SqlFunction& f : functions()) {
        const QByteArray name = f.name.toUtf8();
        sqlite3_create_function_v2(h, name.constData(), f.argCount, SQLITE_UTF8,
                                   const_cast<SqlFunction*>(&f), callFunction, nullptr, nullptr, nullptr);
    }
}

// --- demo and fixture ------------------------------------------------------------
bool Demo::add(DemoArea area) {
    areas<DemoArea>().push_back(std::move(area));
    return true;
}

void Demo::load(Connection& c, const DemoOptions& options) {
    for (const DemoArea& a : sortedAreas<DemoArea>()) {
        Transaction tx(c);
        a.load(c, options);
        tx.commit();
    }
}

bool Fixture::add(FixtureArea area) {
    areas<FixtureArea>().push_back(std::move(area));
    return true;
}

void Fixture::load(Connection& c) {
    Transaction tx(c);
    for (const FixtureArea& a : sortedAreas<FixtureArea>())
        a.load(c);
    tx.commit();
}

} // namespace orvan::db
