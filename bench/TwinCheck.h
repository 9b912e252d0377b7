#pragma once
// The twin check: a twin is the bare form of its program path's work, so both
// send the same statements.  With ORVAN_BENCH_TWINS=1 a benchmark program
// runs each benchmark for one, two and three iterations instead of timing
// it, logs what each run sends to PostgreSQL, and compares one iteration of
// each program path (the third run's statements less the second's, so what
// the first iteration reads once and keeps is left out) with one of its
// twin: every statement, and apart the statements a save sends while it
// holds a counter's turn (from the statement that takes it to the end of
// the transaction), which every other workstation's save waits for, so a
// twin that reads after its draw what its program reads before differs.
// It exits non-zero when a pair differs that is not named below as
// differing on purpose, and with 77 (skipped) when no server is given.
// SQLite's pairs are not compared: there the program's transactions take
// the files' write locks and their turn in the save queue, and its searches
// by a name's beginning are index ranges, none of which a bare twin repeats.
#include "platform/database/Connection.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <optional>
#include <utility>

namespace orvan::bench {

// The pairs whose twin sends other statements on purpose: benchmark
// program, pair (the name before its backend), and why.
struct OnPurpose {
    const char* program;
    const char* pair;
    const char* why;
};
inline const OnPurpose kTwinsThatDifferOnPurpose[] = {
    // The ward files' keys: the program compares them trimmed, the twin by
    // plain equality of unpadded keys, the cost of the trim being what is
    // measured (a padded key's rows are found by the program only).
    {"bench_nurse_trim", "prefill", "the twin compares the keys untrimmed"},
    {"bench_nurse_trim", "charge", "the twin compares the keys untrimmed"},
    {"bench_nurse_trim", "result", "the twin compares the keys untrimmed"},
};

// The form of each value an EXECUTE sends, as the driver writes it into the
// statement ("('A', 12, NULL)") and so as the server receives it: "null",
// "number" (12, -3.5), "text" ('A'), "date-time text" (a text reading a
// date and time, '2026-12-16T16:38:23.000', as the program binds one),
// "instant" (TIMESTAMP WITH TIME ZONE '...Z', as the driver sends a bound
// QDateTime, which the server turns into its own zone's clock), "boolean"
// (TRUE, FALSE), "bytes" ('\\x...'::bytea), or the value itself when it is
// none of these.  A value's form, not the value, is compared: a pair whose
// statements match but whose values go in another form (an amount sent as a
// number where the program sends its decimal text, NULL where it sends a
// text) differs.
inline QString valueForm(const QString& v) {
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    static const QRegularExpression text(QStringLiteral("^E?'(?:[^']|'')*'$"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wallClock(QStringLiteral("^'\\d{4}-\\d\\d-\\d\\d[T ]\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?'$"));
    if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("null");
    if (v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || v.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("boolean");
    if (v.startsWith(QLatin1String("TIMESTAMP"), Qt::CaseInsensitive))
        return QStringLiteral("instant");
    if (v.endsWith(QLatin1String("::bytea"), Qt::CaseInsensitive))
        return QStringLiteral("bytes");
    if (number.match(v).hasMatch())
        return QStringLiteral("number");
    if (wallClock.match(v).hasMatch())
        return QStringLiteral("date-time text");
    if (text.match(v).hasMatch())
        return QStringLiteral("text");
    return v;
}

// The forms of the values in an EXECUTE's list, in their order ("text,
// number, null"); empty when it sends none.
inline QString valueForms(QString list) {
    list = list.trimmed();
    if (!list.startsWith(u'(') || !list.endsWith(u')'))
        return {};
    list = list.mid(1, list.size() - 2);
    QStringList values;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar ch = list[i];
        if (ch == u'\'') {
            quoted = !quoted;   // a doubled quote inside a text turns it off and on again
        } else if (ch == u',' && !quoted) {
            values << current.trimmed();
            current.clear();
            continue;
        }
        current += ch;
    }
    values << current.trimmed();
    QStringList forms;
    for (const QString& v : std::as_const(values))
        forms << valueForm(v);
    return forms.join(QStringLiteral(", "));
}

// The forms of the values a Bind message sends, from libpq's trace of it
// (" 0 2 3 'abc' -1 1 0": the formats' count and codes, then the values'
// count and each value's length in bytes and text, a NULL being length -1),
// as valueForms gives them: every value goes as text there, so a number
// sent is "text".  A byte the trace cannot print is written \xNN.
inline QString bindForms(const QString& rest) {
    qsizetype at = 0;
    const auto integer = [&]() -> std::optional<long> {
        while (at < rest.size() && rest[at] == u' ')
            ++at;
        const qsizetype from = at;
        if (at < rest.size() && rest[at] == u'-')
            ++at;
        while (at < rest.size() && rest[at].isDigit())
            ++at;
        bool ok = false;
        const long n = rest.mid(from, at - from).toLong(&ok);
        return ok ? std::optional<long>(n) : std::nullopt;
    };
    const auto formats = integer();
    if (!formats)
        return {};
    for (long i = 0; i < *formats; ++i)
        integer();
    const auto count = integer();
    if (!count)
        return {};
    QStringList forms;
    for (long p = 0; p < *count; ++p) {
        const auto bytes = integer();
        if (!bytes)
            return {};
        if (*bytes < 0) {
            forms << QStringLiteral("null");
            continue;
        }
        at += 2;   // " '"
        QString value;
        for (long b = 0; b < *bytes && at < rest.size(); ++b) {
            if (rest.mid(at, 2) == QLatin1String("\\x") && at + 4 <= rest.size()) {
                value += u'?';
                at += 4;
            } else {
                value += rest[at++];
            }
        }
        ++at;   // "'"
        value.replace(u'\'', QLatin1String("''"));
        forms << valueForm(u'\'' + value + u'\'');
    }
    return forms.join(QStringLiteral(", "));
}

// The statements sent on a PostgreSQL connection, from libpq's trace of the
// protocol (Qt prepares and executes through PREPARE and EXECUTE, so each
// EXECUTE is logged as the statement it prepared, followed by the form of
// each value it sent: valueForms).
class StatementLog {
public:
    static StatementLog& instance() {
        static StatementLog log;
        return log;
    }

    void attach(db::Connection& c) {
        const QVariant h = c.raw().driver()->handle();
        if (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0) {
            // libpq is the one Qt's driver loaded.
            void* pq = dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
            auto trace = pq ? reinterpret_cast<void (*)(void*, FILE*)>(dlsym(pq, "PQtrace")) : nullptr;
            auto flags = pq ? reinterpret_cast<void (*)(void*, int)>(dlsym(pq, "PQsetTraceFlags")) : nullptr;
            if (!trace || !flags) {
                std::fprintf(stderr, "libpq's trace is not at hand: the statements cannot be compared\n");
                std::exit(1);
            }
            if (!m_trace) {
                m_file.open();
                m_trace = std::fopen(QFile::encodeName(m_file.fileName()).constData(), "w");
            }
            void* conn = *static_cast<void* const*>(h.constData());
            trace(conn, m_trace);
            flags(conn, 1);   // PQTRACE_SUPPRESS_TIMESTAMPS
        }
    }

    // What a run sent: every statement, and those sent while a counter's
    // turn was held.
    struct Sent {
        QStringList all;
        QStringList held;
    };

    void start() {
        readTrace(false);
        m_sent = {};
        m_on = true;
    }
    Sent stop() {
        readTrace(true);
        m_on = false;
        return std::exchange(m_sent, {});
    }

private:
    // Reads the trace written since the last read: a message starts a line
    // with its direction and length ("F\t58\tQuery\t ..."); a statement's own
    // line breaks continue it.
    void readTrace(bool record) {
        if (!m_trace)
            return;
        std::fflush(m_trace);
        QFile f(m_file.fileName());
        if (!f.open(QIODevice::ReadOnly) || !f.seek(m_read))
            return;
        const QString text = QString::fromUtf8(f.readAll());
        m_read = f.pos();
        static const QRegularExpression head(QStringLiteral("^[FB]\\t\\d+\\t"), QRegularExpression::MultilineOption);
        QList<qsizetype> starts;
        for (auto it = head.globalMatch(text); it.hasNext();)
            starts << it.next().capturedStart();
        for (qsizetype i = 0; i < starts.size(); ++i) {
            const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : text.size();
            const QString m = text.mid(starts[i], end - starts[i]);
            if (m.startsWith(u'F'))
                message(m.section(u'\t', 2), record);
        }
    }

    void message(const QString& m, bool record) {
        static const QRegularExpression query(QStringLiteral("^Query\\t \"(.*)\"\\s*$"),
                                              QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression prepare(QStringLiteral("^PREPARE (\\S+) AS (.*)$"),
                                                QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression execute(QStringLiteral("^EXECUTE (\\S+)"));
        static const QRegularExpression parse(QStringLiteral("^Parse\\t \"([^\"]*)\" \"(.*)\"( -?\\d+)*\\s*$"),
                                              QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression bind(QStringLiteral("^Bind\\t \"[^\"]*\" \"([^\"]*)\""));
        QString sent;
        if (const auto q = query.match(m); q.hasMatch()) {
            const QString sql = q.captured(1);
            if (const auto p = prepare.match(sql); p.hasMatch())
                m_prepared[p.captured(1)] = p.captured(2).simplified();
            else if (const auto e = execute.match(sql); e.hasMatch()) {
                sent = m_prepared.value(e.captured(1), sql.simplified());
                if (const QString forms = valueForms(sql.mid(e.capturedEnd())); !forms.isEmpty())
                    sent += QStringLiteral("  <- ") + forms;
            }
            else if (!sql.startsWith(QLatin1String("DEALLOCATE")))
                sent = sql.simplified();
        } else if (const auto p = parse.match(m); p.hasMatch()) {
            m_prepared[p.captured(1)] = p.captured(2).simplified();
        } else if (const auto b = bind.match(m); b.hasMatch()) {
            sent = m_prepared.value(b.captured(1));
            if (const QString forms = bindForms(m.mid(b.capturedEnd()).trimmed()); !sent.isEmpty() && !forms.isEmpty())
                sent += QStringLiteral("  <- ") + forms;
        }
        if (sent.isEmpty())
            return;
        // A counter's turn is a transaction's advisory lock: held from the
        // statement that takes it to the commit or rollback.
        const bool ends = sent == QLatin1String("COMMIT") || sent == QLatin1String("ROLLBACK") ||
                          sent == QLatin1String("END");
        if (ends)
            m_holding = false;
        if (record) {
            m_sent.all << sent;
            if (m_holding)
                m_sent.held << sent;
        }
        if (sent.contains(QLatin1String("pg_advisory_xact_lock")))
            m_holding = true;
    }

    bool m_on = false;
    bool m_holding = false;
    Sent m_sent;
    QTemporaryFile m_file;
    FILE* m_trace = nullptr;
    qint64 m_read = 0;
    QHash<QString, QString> m_prepared;
};

inline bool twinCheck() { return qEnvironmentVariableIntValue("ORVAN_BENCH_TWINS") == 1; }

// The statements each benchmark's runs sent, by name and iterations.
inline std::map<std::string, std::map<int, StatementLog::Sent>>& twinRuns() {
    static std::map<std::string, std::map<int, StatementLog::Sent>> runs;
    return runs;
}

// Registers `fn(state, args...)` under `name`: as one benchmark, or under the
// twin check as three runs whose statements are logged.
template <class Fn, class... Args>
void registerRun(const std::string& name, Fn fn, Args... args) {
    if (!twinCheck()) {
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) { fn(st, args...); });
        return;
    }
    for (int n : {1, 2, 3})
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) {
            StatementLog::instance().start();
            fn(st, args...);
            StatementLog::Sent sent = StatementLog::instance().stop();
            if (st.error_occurred())
                sent = {QStringList{QStringLiteral("(the run failed)")}, {}};
            twinRuns()[name][n] = sent;
        })->Iterations(n);
}

// `more` less `fewer`, counted per statement.
inline QMap<QString, int> oneIteration(const QStringList& fewer, const QStringList& more) {
    QMap<QString, int> n;
    for (const QString& s : more)
        ++n[s];
    for (const QString& s : fewer)
        --n[s];
    for (auto it = n.begin(); it != n.end();)
        it = it.value() == 0 ? n.erase(it) : std::next(it);
    return n;
}

// Whether one of a benchmark's runs failed (its statements are then none of
// its work's, and a twin that failed alike would seem the same).
inline bool aRunFailed(const std::map<int, StatementLog::Sent>& byRuns) {
    return std::any_of(byRuns.cbegin(), byRuns.cend(),
                       [](const auto& r) { return r.second.all.contains(QStringLiteral("(the run failed)")); });
}

// Prints the statements whose counts differ between a program path's
// iteration `a` and its twin's `b`.
inline void printDifferences(const QMap<QString, int>& a, const QMap<QString, int>& b) {
    QStringList keys = a.keys() + b.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString& k : std::as_const(keys))
        if (a.value(k) != b.value(k))
            std::printf("    program %3d  twin %3d  %s\n", a.value(k), b.value(k), qPrintable(k));
}

// Compares each pair's iteration; prints the differences; false when a pair
// differs that is not named as differing on purpose, when a side of a pair
// failed or did not run, or when no pair was compared at all.
inline bool compareTwins(const QString& program, const QString& subject) {
    bool ok = true;
    int pairs = 0;
    auto& runs = twinRuns();
    // A twin whose program path did not run (named otherwise, or gone).
    for (const auto& [name, byRuns] : runs) {
        QString own = QString::fromStdString(name);
        if (!own.contains(QLatin1String("/driver")) || !own.contains(QLatin1String("/postgres/")))
            continue;
        own.replace(QLatin1String("/driver"), subject);
        if (runs.find(own.toStdString()) == runs.end()) {
            std::printf("NO PAIR   %-45s (no %s ran beside this twin)\n", name.c_str(), qPrintable(own));
            ok = false;
        }
    }
    for (const auto& [name, byRuns] : runs) {
        const QString own = QString::fromStdString(name);
        if (!own.contains(subject) || !own.contains(QLatin1String("/postgres/")))
            continue;
        QString twinName = own;
        twinName.replace(subject, QLatin1String("/driver"));
        const auto twin = runs.find(twinName.toStdString());
        if (twin == runs.end() || byRuns.size() < 3 || twin->second.size() < 3) {
            std::printf("NO PAIR   %-45s (%s did not run three times beside it)\n", qPrintable(own), qPrintable(twinName));
            ok = false;
            continue;
        }
        ++pairs;
        if (aRunFailed(byRuns) || aRunFailed(twin->second)) {
            std::printf("FAILED    %-45s (a run of the %s failed: see its error above)\n", qPrintable(own),
                        aRunFailed(byRuns) ? "program path" : "twin");
            ok = false;
            continue;
        }
        const QMap<QString, int> a = oneIteration(byRuns.at(2).all, byRuns.at(3).all);
        const QMap<QString, int> b = oneIteration(twin->second.at(2).all, twin->second.at(3).all);
        const QMap<QString, int> heldA = oneIteration(byRuns.at(2).held, byRuns.at(3).held);
        const QMap<QString, int> heldB = oneIteration(twin->second.at(2).held, twin->second.at(3).held);
        int count = 0, held = 0;
        for (int k : a)
            count += k;
        for (int k : heldA)
            held += k;
        if (a == b && heldA == heldB) {
            std::printf("same      %-45s %d statements, %d of them under a counter's turn\n", qPrintable(own), count, held);
            continue;
        }
        const QString pair = own.section(u'/', 0, -3);
        const char* why = nullptr;
        for (const OnPurpose& p : kTwinsThatDifferOnPurpose)
            if (program == QLatin1String(p.program) && pair == QLatin1String(p.pair))
                why = p.why;
        std::printf("%s %-45s\n", why ? "on purpose" : "DIFFERS  ", qPrintable(own));
        if (why)
            std::printf("    (%s)\n", why);
        else
            ok = false;
        printDifferences(a, b);
        if (heldA != heldB) {
            std::printf("  sent while a counter's turn was held (from its draw to the commit):\n");
            printDifferences(heldA, heldB);
        }
    }
    if (pairs == 0) {
        std::printf("no pair of a path holding \"%s\" and its \"/driver\" twin ran on PostgreSQL\n", qPrintable(subject));
        ok = false;
    }
    return ok;
}

} // namespace orvan::bench
