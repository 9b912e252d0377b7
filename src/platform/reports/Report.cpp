/*
 * Binds a parsed template to its tables, its parameter values and a database connection, turns its
 * queries into SQL with positional values, and caches both the query results and the laid-out
 * pages. The constructor copies the template's tables and its longest parameter list. logOnTable,
 * relocateTable, bindPositional and the setters change that state and call invalidate, so the next
 * data() or render() runs the queries again. data() fills the date and user defaults and then runs
 * the detail query and each named query through prepare(). prepare() rewrites {alias} references,
 * :name placeholders and TRIM(text, :blanks) calls. render() gets the data first and lays the
 * pages out once for each cached result.
 */
#include "platform/reports/Report.h"
#include "platform/database/BlankText.h"
#include "platform/database/Connection.h"
#include "platform/database/ProgramViews.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportFiles.h"
#include "platform/reports/ValueFormat.h"

#include <QTime>

#include <optional>

namespace orvan::reports {

void ParameterField::setCurrentValue(const QVariant& v) {
    // coerceParameter may throw ReportError; in that case neither value nor hasCurrentValue is
    // touched, so a rejected value leaves the field as it was.
    value = coerceParameter(v, type, name);
    hasCurrentValue = true;
}

QString ReportTable::sqlName() const {
    // Examples: "HIS.dbo.Patients" gives "HIS.Patients", and "HIS..Patients" splits into three
    // parts and gives "HIS.Patients". A bare "Patients" gives "HIS.Patients" once logged on to
    // HIS, and stays "Patients" while logOnDatabase is empty.
    const QStringList parts = location.split(QLatin1Char('.'));
    if (parts.size() == 1) return logOnDatabase.isEmpty() ? location : logOnDatabase + QLatin1Char('.') + location;
    // DATABASE.owner.table and DATABASE..table: the owner does not name a
    // schema of ours, only the database does.
    return parts.first() + QLatin1Char('.') + parts.last();
}

Report::Report(Template t, QString filePath) : m_template(std::move(t)), m_filePath(std::move(filePath)) {
    // The log-on database starts empty, so sqlName() uses the bare location until logOnTable sets
    // one.
    for (const auto& td : m_template.tables) m_tables.push_back({td.alias, td.location, QString()});
    // Fields start from the longest list with no values; bindPositional may later swap in the list
    // that matches its count of values.
    for (const auto& p : m_template.longestParams()) m_fields.push_back({p.name, p.type, p.defaultToday, p.defaultUser, QVariant(), false});
}

std::shared_ptr<Report> Report::open(const QString& path) {
    // The path found, which may differ in case or folder from the one asked for, becomes
    // filePath(); Template::load throws ReportError for a file it cannot read or parse.
    const QString found = findReportFile(path);
    if (found.isEmpty())
        throw ReportError(QStringLiteral("The report file %1 was not found.").arg(path));
    return std::make_shared<Report>(Template::load(found), found);
}

// Returns the first alias that matches, ignoring case. The pointer points into m_tables, so it
// stays valid only while that vector keeps its elements in place.
ReportTable* Report::table(const QString& alias) {
    for (auto& t : m_tables)
        if (t.alias.compare(alias, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

void Report::logOnTable(int index, db::Connection* connection, const QString& database) {
    // An index out of range is ignored without an error.
    if (index < 0 || index >= m_tables.size()) return;
    m_tables[index].logOnDatabase = database;
    // The report has a single connection, so whichever table is logged on last sets the connection
    // that every query uses.
    m_connection = connection;
    invalidate();
}

QString Report::relocated(const QString& location, const QString& database) {
    const int dot = int(location.indexOf(QLatin1Char('.')));
    // Example: relocated("OLD.dbo.T", "NEW") gives "NEW.dbo.T", and ".T" gives "NEW.T"; "T" has no
    // point and comes back unchanged.
    if (dot < 0) return location;
    return database + location.mid(dot);
}

void Report::relocateTable(int index, const QString& database) {
    if (index < 0 || index >= m_tables.size()) return;
    m_tables[index].location = relocated(m_tables[index].location, database);
    invalidate();
}

ParameterField* Report::parameterByName(const QString& name) {
    for (auto& f : m_fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

void Report::bindPositional(const QVariantList& values) {
    // paramsFor picks the list with exactly this many entries, else the longest. With lists of 2
    // and 3, two values take the 2-list, and four values take the 3-list with the fourth value
    // unused.
    const auto& defs = m_template.paramsFor(int(values.size()));
    QVector<ParameterField> fields;
    for (const auto& p : defs) fields.push_back({p.name, p.type, p.defaultToday, p.defaultUser, QVariant(), false});
    // setCurrentValue may throw partway through the loop; because the list is built locally,
    // m_fields is left untouched when that happens.
    for (int i = 0; i < fields.size() && i < values.size(); ++i) fields[i].setCurrentValue(values[i]);
    // This replaces the whole list, so any values set earlier through parameterByName are dropped.
    m_fields = fields;
    invalidate();
}

QVariant Report::parameterValue(const QString& name, bool* found) const {
    // The first field that matches, ignoring case, answers. After data() has run, fields that
    // defaulted to today or the user report the value filled in then.
    for (const auto& f : m_fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
            if (found) *found = true;
            return f.value;
        }
    }
    if (found) *found = false;
    return {};
}

// Copies the SQL one character at a time into st.sql, substituting as it goes. Each value is
// appended to st.params at the moment its ? is written, so the values stay in the order of the
// placeholders. Errors are ReportError messages naming the template file and the query's line.
Report::Statement Report::prepare(const QueryDef& q) const {
    Statement st;
    const QString& s = q.sql;
    const int n = int(s.size());
    auto isIdentStart = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    auto fail = [&](const QString& why) {
        return ReportError(QStringLiteral("%1, query at line %2: %3").arg(m_template.fileName).arg(q.line).arg(why));
    };

    // Computed only on the first :blanks, then reused for every later one in the same statement.
    std::optional<db::BlankTrim> trim;
    // For each parenthesis open, where the name of its call stands in the
    // statement when the call is TRIM (else -1).
    QVector<int> calls;
    // Looks back through the output written so far, skipping spaces, for a whole word TRIM. "TRIM
    // (" yields the position of TRIM in st.sql, while "LTRIM(" yields -1 because the letter before
    // it is part of the name.
    const auto trimCallAt = [&]() {
        int k = int(st.sql.size());
        while (k > 0 && st.sql[k - 1].isSpace()) --k;
        const int at = k - 4;
        if (at < 0 || st.sql.mid(at, 4).compare(QLatin1String("TRIM"), Qt::CaseInsensitive) != 0) return -1;
        return at > 0 && isIdent(st.sql[at - 1]) ? -1 : at;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        // The stack holds one entry for each parenthesis still open. Parentheses inside literals
        // never reach this point because literals are consumed whole below, and a stray ')' with
        // the stack empty is ignored.
        if (c == QLatin1Char('(')) calls << trimCallAt();
        if (c == QLatin1Char(')') && !calls.isEmpty()) calls.removeLast();
        if (c == QLatin1Char('\'')) {
            // A literal in the template's own SQL is copied as it stands.
            const int start = i;
            ++i;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    // A doubled quote is an escaped quote inside the literal. An unterminated
                    // literal runs to the end of the SQL and is copied up to there.
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) { i += 2; continue; }
                    break;
                }
                ++i;
            }
            st.sql += s.mid(start, i - start + 1);
            continue;
        }
        if (c == QLatin1Char('{')) {
            // The alias runs to the next '}' and is trimmed, so "{ pat }" names the table pat;
            // braces do not nest.
            const int close = int(s.indexOf(QLatin1Char('}'), i));
            if (close < 0) throw fail(QStringLiteral("a table alias has no closing brace"));
            const QString alias = s.mid(i + 1, close - i - 1).trimmed();
            const ReportTable* t = nullptr;
            // No early exit, so when aliases repeat the last table with the alias is the one used.
            for (const auto& tt : m_tables)
                if (tt.alias.compare(alias, Qt::CaseInsensitive) == 0) t = &tt;
            if (!t) throw fail(QStringLiteral("unknown table \"%1\"").arg(alias));
            // The view's parameters are appended at this point, which puts them ahead of any
            // placeholder that follows. This keeps them in line with the ? marks inside the
            // inlined subquery.
            if (const db::ProgramView* view = db::ProgramViews::find(t->sqlName())) {
                // A view the program builds: its query in its place, its values bound.
                const db::ProgramViewQuery q = view->query();
                st.sql += QLatin1Char('(') + q.sql + QLatin1Char(')');
                st.params << q.params;
            } else {
                st.sql += t->sqlName();
            }
            i = close;
            continue;
        }
        // The check on the previous character keeps "::" out of this branch, so a cast such as
        // x::int is copied as it stands.
        if (c == QLatin1Char(':') && i + 1 < n && isIdentStart(s[i + 1]) && (i == 0 || s[i - 1] != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < n && isIdent(s[j])) ++j;
            const QString name = s.mid(i + 1, j - i - 1);
            bool next = false;
            // ".next" counts only as a whole word, so ":d.nextday" is read as :d followed by the
            // text ".nextday".
            if (s.mid(j, 5).compare(QLatin1String(".next"), Qt::CaseInsensitive) == 0 && (j + 5 >= n || !isIdent(s[j + 5]))) {
                next = true;
                j += 5;
            }
            QVariant v;
            QString after;      // the call's arguments after the value
            if (name.compare(QLatin1String("session"), Qt::CaseInsensitive) == 0) {
                // Without a connection the session placeholder binds an empty string.
                v = m_connection ? m_connection->sessionKey() : QString();
            } else if (name.compare(QLatin1String("blanks"), Qt::CaseInsensitive) == 0) {
                // TRIM(text, :blanks) takes the blanks off a text the way the
                // connection's databases do (db::blankTrim): the call is
                // theirs, and :blanks its last value.
                int k = j;
                while (k < n && s[k].isSpace()) ++k;
                // The innermost open parenthesis must belong to TRIM, and only spaces may stand
                // between :blanks and its ')'. "TRIM(x, :blanks)" passes, while "TRIM(:blanks, x)"
                // and "UPPER(x, :blanks)" throw.
                if (calls.isEmpty() || calls.last() < 0 || k == n || s[k] != QLatin1Char(')'))
                    throw fail(QStringLiteral(":blanks goes only last in TRIM(text, :blanks)"));
                if (!trim) trim = m_connection ? db::blankTrim(*m_connection) : db::BlankTrim();
                // The enclosing calls recorded on the stack all start before this TRIM, so
                // replacing its four letters with the function name leaves their positions valid.
                st.sql.replace(calls.last(), 4, trim->function);
                v = trim->value;
                after = trim->after;
            } else if (name.compare(QLatin1String("today"), Qt::CaseInsensitive) == 0) {
                // The day comes from the server clock when a connection is set, else from the
                // local clock. The value is that day at 00:00, or the next day at 00:00 with
                // .next.
                const QDate d = (m_connection ? m_connection->serverNow() : QDateTime::currentDateTime()).date();
                v = QDateTime(next ? d.addDays(1) : d, QTime(0, 0));
            } else {
                // As with tables, the last field whose name matches wins.
                const ParameterField* f = nullptr;
                for (const auto& ff : m_fields)
                    if (ff.name.compare(name, Qt::CaseInsensitive) == 0) f = &ff;
                if (!f) throw fail(QStringLiteral("unknown parameter \":%1\"").arg(name));
                if (next && f->type != ParamType::Date) throw fail(QStringLiteral(":%1.next needs a date parameter").arg(name));
                switch (f->type) {
                case ParamType::Text:
                    // An unset text binds as db::nullText() instead of an untyped null; numbers
                    // and dates below work the same way with their own null.
                    v = f->value.isNull() ? db::nullText() : f->value;
                    break;
                case ParamType::Number:
                    v = f->value.isNull() ? db::nullNumber() : f->value;
                    break;
                case ParamType::Date:
                    v = f->value.isNull() ? db::nullDateTime()
                                          : QVariant(QDateTime(f->value.toDate().addDays(next ? 1 : 0), QTime(0, 0)));
                    break;
                }
            }
            // Each placeholder becomes exactly one ?. For :blanks, after supplies the rest of the
            // rewritten call's arguments.
            st.sql += QLatin1Char('?') + after;
            st.params << v;
            // The for loop adds one, which lands the scan on the character after the name or the
            // .next suffix.
            i = j - 1;
            continue;
        }
        st.sql += c;
    }
    return st;
}

const ReportData& Report::data() {
    // Cached until invalidate() runs; if a query throws, m_data stays empty and the next call
    // tries again.
    if (m_data) return *m_data;
    if (!m_connection)
        throw ReportError(QStringLiteral("The report %1 is not logged on to a database.").arg(m_template.fileName));
    // Dates left without a value that default to today take the server's today.
    for (auto& f : m_fields)
        if (f.defaultToday && f.value.isNull()) f.value = m_connection->serverNow().date();
    // Texts left without a value that default to the user take the logged-in one.
    for (auto& f : m_fields)
        if (f.defaultUser && f.value.isNull()) f.value = m_userName;
    ReportData d;
    const Statement detail = prepare(m_template.detail);
    // The detail query runs first, then the named queries in template order. Each named result is
    // stored under its lower-cased name so lookups ignore case.
    d.rows = m_connection->query(detail.sql, detail.params);
    for (const auto& q : m_template.named) {
        const Statement st = prepare(q);
        d.named.insert(q.name.toLower(), m_connection->query(st.sql, st.params));
    }
    m_data = std::move(d);
    return *m_data;
}

const RenderedReport& Report::render() {
    // Cached until invalidate(); a layout already built is returned without running the queries
    // again.
    if (m_rendered) return *m_rendered;
    const ReportData& d = data();
    // The printed time comes from the server clock when a connection is set, matching the :today
    // placeholder.
    const QDateTime printed = m_connection ? m_connection->serverNow() : QDateTime::currentDateTime();
    // layoutReport receives the whole report, not only its data, so the titles, fields and header
    // texts are read from this object.
    m_rendered = layoutReport(*this, d, printed);
    return *m_rendered;
}

} // namespace orvan::reports
