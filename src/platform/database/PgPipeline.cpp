#include "PgPipeline.h"

#include <QSqlDatabase>
#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QtNumeric>

#include <libpq-fe.h>

#include <optional>
#include <vector>

namespace orvan::db {

namespace {

// The text a value is bound as, or nothing for a kind this does not send
// (the caller then sends the statement through the driver).  NULL is an
// empty optional inside.  A number reads as the driver would write it.
std::optional<std::optional<QByteArray>> boundText(const QSqlDriver& driver, const QVariant& v) {
    using Text = std::optional<QByteArray>;
    if (!v.isValid() || v.isNull())
        return Text();
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString s = v.toString();
        if (s.isNull())
            return Text();
        if (s.contains(QChar(0)))
            return std::nullopt;
        return Text(s.toUtf8());
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Text(v.toString().toLatin1());
    case QMetaType::Double:
    case QMetaType::Float: {
        if (!qIsFinite(v.toDouble()))
            return std::nullopt;
        QSqlField field(QString(), v.metaType());
        field.setValue(v);
        const QString literal = driver.formatValue(field);
        static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
        if (!number.match(literal).hasMatch())
            return std::nullopt;
        return Text(literal.toLatin1());
    }
    default:
        return std::nullopt;
    }
}

QSqlError errorOf(PGconn* conn, const PGresult* res) {
    const bool lost = PQstatus(conn) == CONNECTION_BAD;
    const char* message = res ? PQresultErrorMessage(res) : PQerrorMessage(conn);
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return QSqlError(QStringLiteral("Unable to create query"), QString::fromUtf8(message).trimmed(),
                     lost ? QSqlError::ConnectionError : QSqlError::StatementError,
                     state ? QString::fromLatin1(state) : QString());
}

} // namespace

QString numberedPlaceholders(const QString& sql, int* count) {
    QString out;
    out.reserve(sql.size() + sql.size() / 4);
    int n = 0;
    QChar quote;
    for (const QChar ch : sql) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            out += ch;
        } else if (ch == u'\'' || ch == u'"') {
            quote = ch;
            out += ch;
        } else if (ch == u'?') {
            out += u'$' + QString::number(++n);
        } else {
            out += ch;
        }
    }
    if (count)
        *count = n;
    return out;
}

PipedCommit sendWithCommit(QSqlDatabase& db, const QString& sql, const QVariantList& values,
                           QHash<QString, QByteArray>* prepared) {
    PipedCommit piped;
    QSqlDriver* const driver = db.driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return piped;
    PGconn* const conn = *static_cast<PGconn* const*>(handle.constData());
    if (!conn || PQstatus(conn) != CONNECTION_OK || PQpipelineStatus(conn) != PQ_PIPELINE_OFF)
        return piped;
    // The driver may not yet have read the end of its last statement's
    // answer (it reads it as its next statement starts, waiting for it as
    // this does): read it, so the connection shows what the server said.
    while (PGresult* const rest = PQgetResult(conn))
        PQclear(rest);
    if (PQtransactionStatus(conn) != PQTRANS_INTRANS)
        return piped;
    int marks = 0;
    const QByteArray text = numberedPlaceholders(sql, &marks).toUtf8();
    if (marks != values.size())
        return piped;
    std::vector<std::optional<QByteArray>> bound;
    bound.reserve(size_t(values.size()));
    // The driver writes a floating value into the statement as a number,
    // which the server reads as NUMERIC and converts to the column's type
    // as it assigns it (1e-05 stored in a text column as 0.00001, 2.5 in an
    // integer one as 3): such a value goes declared NUMERIC, so it is read
    // and stored alike.  Every other one goes untyped, as the driver's
    // quoted text does.  The statement prepared so is named by the kinds
    // too.
    constexpr Oid numericType = 1700;
    std::vector<Oid> types;
    types.reserve(size_t(values.size()));
    QString key = sql;
    for (const QVariant& v : values) {
        auto b = boundText(*driver, v);
        if (!b)
            return piped;
        const bool number = *b && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float);
        types.push_back(number ? numericType : Oid(0));
        if (number)
            key += QStringLiteral("\x1fn%1").arg(types.size());
        bound.push_back(std::move(*b));
    }
    std::vector<const char*> params;
    params.reserve(bound.size());
    for (const auto& b : bound)
        params.push_back(b ? b->constData() : nullptr);

    if (!PQenterPipelineMode(conn))
        return piped;
    piped.sent = true;
    // A statement prepared before goes by its name; a new one is prepared
    // first, in the same round trip.  Untyped text values: the server gives
    // each the type its place asks for, as it does a prepared statement's.
    QByteArray name;
    bool preparing = false;
    if (prepared) {
        name = prepared->value(key);
        if (name.isEmpty() && prepared->size() < 200) {
            static QAtomicInt serial;
            name = "orvan_piped_" + QByteArray::number(serial.fetchAndAddRelaxed(1));
            preparing = true;
        }
    }
    bool queued = true;
    if (preparing)
        queued = PQsendPrepare(conn, name.constData(), text.constData(), int(types.size()), types.data());
    if (queued)
        queued = name.isEmpty() ? PQsendQueryParams(conn, text.constData(), int(params.size()), types.data(), params.data(),
                                                    nullptr, nullptr, 0)
                                : PQsendQueryPrepared(conn, name.constData(), int(params.size()), params.data(), nullptr,
                                                      nullptr, 0);
    queued = queued && PQsendQueryParams(conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) && PQpipelineSync(conn);
    // A connection left in the pipeline (libpq refuses to leave it while
    // answers are owed) can take no other statement: it counts as lost, so
    // it is opened again before the next one.
    const auto leave = [&] {
        if (PQexitPipelineMode(conn))
            return;
        const QString why = piped.error.isValid() ? piped.error.databaseText() : QString::fromUtf8(PQerrorMessage(conn));
        piped.error = QSqlError(QStringLiteral("Unable to create query"), why.trimmed(), QSqlError::ConnectionError,
                                piped.error.nativeErrorCode());
    };
    if (!queued) {
        piped.error = errorOf(conn, nullptr);
        leave();
        return piped;
    }
    // Each statement's answer ends with a null; the sync's answer comes last.
    const int statements = preparing ? 3 : 2;
    bool preparedNow = preparing;
    for (int statement = 0; statement < statements && PQstatus(conn) == CONNECTION_OK; ++statement)
        while (PGresult* res = PQgetResult(conn)) {
            if (PQresultStatus(res) == PGRES_FATAL_ERROR) {
                if (statement == 0 && preparing)
                    preparedNow = false;
                if (!piped.error.isValid())
                    piped.error = errorOf(conn, res);
            }
            PQclear(res);
        }
    if (PQstatus(conn) == CONNECTION_OK) {
        if (PGresult* sync = PQgetResult(conn))
            PQclear(sync);
    } else if (!piped.error.isValid()) {
        piped.error = errorOf(conn, nullptr);
    }
    leave();
    if (preparedNow && PQstatus(conn) == CONNECTION_OK)
        prepared->insert(key, name);
    return piped;
}

} // namespace orvan::db
