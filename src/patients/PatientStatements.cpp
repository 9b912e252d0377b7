/*
 * Decides whether a statement text is a stored-procedure call or a plain query, runs it through
 * the connection the matching way, and turns a result into rows and grid columns for the code
 * picker. run first checks that the count of `?` outside quotes equals the bound values, then
 * parseCall splits a procedure text into a qualified name and argument texts with splitArgs; any
 * text parseCall rejects goes to the connection as a query with its values. pickRows and
 * pickColumns share the PickRow layout, so their column positions must agree.
 */
#include "PatientStatements.h"

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

#include <QRegularExpression>

namespace orvan::patients {

namespace {

// A parsed procedure call: the schema-qualified name and its arguments still as written, quotes
// included.
struct ProcCall {
    QString name;
    QStringList args;   // raw argument texts
};

// Splits "a, 'b,c', ?" at the commas that stand outside quotes.
QStringList splitArgs(const QString& s) {
    QStringList out;
    QString cur;
    bool inQuote = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        if (ch == QLatin1Char('\'')) {
            inQuote = !inQuote;   // a doubled quote toggles twice and stays literal
            cur += ch;
        } else if (ch == QLatin1Char(',') && !inQuote) {
            out << cur.trimmed();
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // A quote left open means the list cannot be split; the error carries the whole argument text.
    if (inQuote)
        throw db::DbError(QStringLiteral("Unclosed quotation mark in the argument list."), s);
    // A blank list gives no arguments, but an empty piece after a trailing comma is kept, so "a,"
    // yields "a" and "", and the empty one later fails the argument pattern.
    if (!cur.trimmed().isEmpty() || !out.isEmpty())
        out << cur.trimmed();
    return out;
}

// Accepts an optional EXEC or EXECUTE, a name with at most one schema part joined by one or two
// dots, and the rest up to an optional semicolon; `call` may be null when only the yes/no answer
// is wanted.
bool parseCall(const QString& text, ProcCall* call) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:EXEC(?:UTE)?\\s+)?([A-Za-z_]\\w*(?:\\.\\.?[A-Za-z_]\\w*)?)\\s*(.*?)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const QString name = m.captured(1);
    static const QStringList sqlWords = {
        QStringLiteral("SELECT"), QStringLiteral("WITH"), QStringLiteral("INSERT"),
        QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("VALUES"),
        QStringLiteral("CREATE"), QStringLiteral("DROP"), QStringLiteral("ALTER")};
    // A leading SQL keyword would otherwise match as a procedure name, as in SELECT * FROM t.
    if (sqlWords.contains(name, Qt::CaseInsensitive))
        return false;
    QString rest = m.captured(2);
    // Parentheses are dropped only when they wrap the whole rest.
    if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')')))
        rest = rest.mid(1, rest.size() - 2);
    // A procedure's argument list holds nothing but literals and placeholders;
    // anything else is a query.
    const QStringList args = splitArgs(rest);
    static const QRegularExpression argRe(
        QStringLiteral("^(\\?|'(?:[^']|'')*'|[-+]?\\d+(?:\\.\\d+)?|NULL)$"), QRegularExpression::CaseInsensitiveOption);
    // Example: for "tbOutPatient WHERE IdNum = ?" the name is tbOutPatient and the single argument
    // "WHERE IdNum = ?" fails this pattern, so the text runs as a query.
    for (const QString& a : args)
        if (!argRe.match(a).hasMatch())
            return false;
    if (call) {
        QString n = name;
        n.replace(QStringLiteral(".."), QStringLiteral("."));
        // Example: "spX ?" becomes CLINICAL_AREA.spX, and "A..spX" becomes A.spX.
        if (!n.contains(QLatin1Char('.')))
            n = QStringLiteral("CLINICAL_AREA.") + n;
        call->name = n;
        call->args = args;
    }
    return true;
}

} // namespace

bool isProcedureCall(const QString& text) {
    try {
        // Only the unclosed-quote error from splitArgs is caught here; it counts as not a call.
        return parseCall(text, nullptr);
    } catch (const db::DbError&) {
        return false;
    }
}

// Each quote toggles the state, so a doubled quote inside a literal leaves it unchanged; "'a?', ?"
// counts 1.
int placeholderCount(const QString& text) {
    int n = 0;
    bool inQuote = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\''))
            inQuote = !inQuote;
        else if (ch == QLatin1Char('?') && !inQuote)
            ++n;
    }
    return n;
}

db::Recordset run(db::Connection& c, const Statement& s) {
    const int needed = placeholderCount(s.text);
    // Checked before parsing, for queries and calls alike, so params.value below never runs past
    // the end.
    if (needed != s.params.size())
        throw db::DbError(QStringLiteral("The statement takes %1 value(s), %2 given.").arg(needed).arg(s.params.size()),
                          s.text);
    ProcCall call;
    // An unclosed quote in a call-shaped text throws db::DbError from parseCall here.
    if (!parseCall(s.text, &call))
        return c.query(s.text, s.params);
    QVariantList args;
    int next = 0;
    for (const QString& a : std::as_const(call.args)) {
        if (a == QLatin1String("?")) {
            // Placeholders take the bound values in the order they appear.
            args << s.params.value(next++);
        } else if (a.startsWith(QLatin1Char('\''))) {
            // Example: 'O''Neil' becomes O'Neil.
            QString v = a.mid(1, a.size() - 2);
            v.replace(QStringLiteral("''"), QStringLiteral("'"));
            args << v;
        } else if (a.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
            args << QVariant();
        } else {
            // A number is passed as its text.
            args << a;
        }
    }
    return c.callProcedure(call.name, args);
}

std::vector<PickRow> pickRows(const db::Recordset& rs) {
    std::vector<PickRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        // A result with fewer than two fields gives empty text or code rather than failing.
        PickRow p{rs.fieldCount() > 0 ? rs.at(r, 0).toString() : QString(),
                  rs.fieldCount() > 1 ? rs.at(r, 1).toString() : QString(), {}};
        for (int c = 2; c < rs.fieldCount(); ++c)
            p.further << (rs.at(r, c).isNull() ? QVariant() : rs.at(r, c));
        rows.push_back(std::move(p));
    }
    return rows;
}

std::vector<grid::Field<PickRow>> pickColumns(const QStringList& headings) {
    using grid::Column;
    constexpr int plain = 1500;
    std::vector<grid::Field<PickRow>> f = {
        grid::field<PickRow>(Column(QString(), QString(), plain), [](const PickRow&) { return QVariant(); }),
        grid::field(Column(QStringLiteral("text"), headings.value(0), plain), &PickRow::text),
        grid::field(Column(QStringLiteral("code"), headings.value(1), plain), &PickRow::code),
    };
    // Headings from index 2 read further[c - 2]; a row with fewer further values shows an invalid
    // QVariant there.
    for (int c = 2; c < headings.size(); ++c)
        f.push_back(grid::field<PickRow>(Column(headings[c], headings[c], plain).as(grid::Format::Auto),
                                         [i = c - 2](const PickRow& r) { return r.further.value(i); }));
    return f;
}

} // namespace orvan::patients
