/*
 * Parses the line-based template language into a Template. Each line's first word is a keyword,
 * and the rest of the line is split into tokens, quoted texts and bare words. A query block
 * collects raw SQL lines up to a line reading "end". Helpers report problems as LineError with
 * only a message, and parse rethrows them as ReportError with the file name and line number. After
 * the last line, parse checks that a title and a detail query exist and adds the list built by
 * single param lines to the other parameter lists.
 */
#include "platform/reports/Template.h"
#include "platform/reports/ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

namespace orvan::reports {

namespace {

// quoted keeps "left" as text apart from the bare word left, which is a keyword.
struct Token {
    QString text;
    bool quoted = false;
};

// Carries only a message; parse adds the file and line number when it converts it.
class LineError {
public:
    explicit LineError(QString m) : message(std::move(m)) {}
    QString message;
};

// A backslash in a quoted text keeps the next character as it is, so "a\"b" gives a"b. A bare word
// ends at a space or a quote, so abc"x" gives two tokens. A backslash that ends the line is kept,
// and the text then fails as unclosed.
QVector<Token> tokenize(const QString& s) {
    QVector<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        if (s[i].isSpace()) { ++i; continue; }
        if (s[i] == QLatin1Char('"')) {
            Token t{QString(), true};
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = s[i];
                if (c == QLatin1Char('\\') && i + 1 < n) {
                    t.text += s[i + 1];
                    i += 2;
                    continue;
                }
                if (c == QLatin1Char('"')) { closed = true; ++i; break; }
                t.text += c;
                ++i;
            }
            if (!closed) throw LineError(QStringLiteral("a text has no closing quote"));
            out.push_back(t);
            continue;
        }
        Token t;
        while (i < n && !s[i].isSpace() && s[i] != QLatin1Char('"')) t.text += s[i++];
        out.push_back(t);
    }
    return out;
}

// A quoted token never matches a keyword.
bool is(const Token& t, const char* word) {
    return !t.quoted && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

ParamType paramTypeFromName(const QString& name) {
    const QString n = name.toLower();
    // An empty type name, as in a spec without a colon, means text.
    if (n.isEmpty() || n == QLatin1String("text")) return ParamType::Text;
    if (n == QLatin1String("date")) return ParamType::Date;
    if (n == QLatin1String("number")) return ParamType::Number;
    throw LineError(QStringLiteral("unknown parameter type \"%1\"").arg(name));
}

bool isIdentifier(const QString& s) {
    // The first character must be a letter or underscore, and the rest letters, digits or
    // underscores, so "2nd" and "a-b" are rejected.
    if (s.isEmpty() || !(s[0].isLetter() || s[0] == QLatin1Char('_'))) return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
    return true;
}

// "date", "date=today" or "text=user".
void applyType(ParamDef& p, const QString& typeSpec) {
    QString t = typeSpec.trimmed();
    // Without '=' the flags keep what an earlier call set. "param d:date=today text" therefore
    // fails, since the flag from the first spec survives and text cannot default to today.
    const int eq = int(t.indexOf(QLatin1Char('=')));
    if (eq >= 0) {
        const QString def = t.mid(eq + 1).trimmed();
        t = t.left(eq).trimmed();
        p.defaultToday = def.compare(QLatin1String("today"), Qt::CaseInsensitive) == 0;
        p.defaultUser = def.compare(QLatin1String("user"), Qt::CaseInsensitive) == 0;
        // Example: "date=today" sets defaultToday and the type date, and "date=now" throws.
        if (!p.defaultToday && !p.defaultUser)
            throw LineError(QStringLiteral("a parameter's default can only be today or user"));
    }
    p.type = paramTypeFromName(t);
    if (p.defaultToday && p.type != ParamType::Date) throw LineError(QStringLiteral("only a date defaults to today"));
    if (p.defaultUser && p.type != ParamType::Text) throw LineError(QStringLiteral("only a text defaults to the user"));
}

ParamDef paramFromSpec(const QString& text) {
    const QString s = text.trimmed();
    // The spec is "name" or "name:type". The type is applied before the name is checked, so a bad
    // type is reported even when the name is bad too.
    const int colon = int(s.indexOf(QLatin1Char(':')));
    ParamDef p;
    p.name = colon < 0 ? s : s.left(colon).trimmed();
    applyType(p, colon < 0 ? QString() : s.mid(colon + 1));
    if (!isIdentifier(p.name)) throw LineError(QStringLiteral("\"%1\" is no parameter name").arg(p.name));
    return p;
}

TextLine parseSegments(const QVector<Token>& toks) {
    TextLine line;
    // Style words pile onto cur until a quoted text takes them as one segment, after which cur
    // starts over. Words after the last quoted text never reach a segment.
    TextSegment cur;
    for (int i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (t.quoted) {
            cur.text = t.text;
            line.push_back(cur);
            cur = TextSegment{};
        } else if (is(t, "left")) cur.align = Align::Left;
        else if (is(t, "center") || is(t, "centre")) cur.align = Align::Center;
        else if (is(t, "right")) cur.align = Align::Right;
        else if (is(t, "bold")) cur.bold = true;
        else if (is(t, "italic")) cur.italic = true;
        else if (is(t, "grow")) cur.grow = true;
        else if (is(t, "ifvalue")) cur.ifValue = true;
        else if (is(t, "size")) {
            bool ok = false;
            // size consumes the following token as its number, which must lie in (0, 72]: "size 12
            // bold "x"" makes x 12-point and bold.
            cur.size = i + 1 < toks.size() ? toks[i + 1].text.toDouble(&ok) : 0;
            if (!ok || cur.size <= 0 || cur.size > 72) throw LineError(QStringLiteral("size needs a number of points"));
            ++i;
        } else
            throw LineError(QStringLiteral("unexpected \"%1\"").arg(t.text));
    }
    return line;
}

Align alignFrom(const Token& t, bool* ok) {
    *ok = true;
    if (is(t, "left")) return Align::Left;
    if (is(t, "center") || is(t, "centre")) return Align::Center;
    if (is(t, "right")) return Align::Right;
    *ok = false;
    return Align::Left;
}

} // namespace

Format formatFromName(const QString& name, bool* ok) {
    const QString n = name.toLower();
    // ok may be null; an unknown name returns Text with ok set false.
    if (ok) *ok = true;
    if (n == QLatin1String("text")) return Format::Text;
    if (n == QLatin1String("integer")) return Format::Integer;
    if (n == QLatin1String("number")) return Format::Number;
    if (n == QLatin1String("money")) return Format::Money;
    if (n == QLatin1String("date")) return Format::Date;
    if (n == QLatin1String("datetime")) return Format::DateTime;
    if (n == QLatin1String("time")) return Format::Time;
    if (ok) *ok = false;
    return Format::Text;
}

bool isNumericFormat(Format f) {
    return f == Format::Integer || f == Format::Number || f == Format::Money;
}

Template Template::parse(const QString& text, const QString& fileName) {
    Template t;
    t.fileName = fileName;
    QVector<ParamDef> single;       // the list built by `param` lines
    bool sawReport = false;
    bool sawDetail = false;

    const QStringList lines = text.split(QLatin1Char('\n'));
    int i = 0;
    // The error names the template only as "report template" when no file name was given.
    auto fail = [&](int lineNo, const QString& why) -> ReportError {
        return ReportError(QStringLiteral("%1, line %2: %3")
                               .arg(fileName.isEmpty() ? QStringLiteral("report template") : fileName)
                               .arg(lineNo)
                               .arg(why));
    };

    while (i < lines.size()) {
        const int lineNo = i + 1;
        QString raw = lines[i++];
        // Files with CRLF line ends lose the trailing carriage return, here and inside query
        // blocks.
        if (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;

        // The keyword is the first word, lower-cased, so "Report" and "REPORT" are the same; rest
        // is everything after the first whitespace, trimmed.
        const int sp = int(trimmed.indexOf(QRegularExpression(QStringLiteral("\\s"))));
        const QString keyword = (sp < 0 ? trimmed : trimmed.left(sp)).toLower();
        const QString rest = sp < 0 ? QString() : trimmed.mid(sp + 1).trimmed();

        try {
            if (keyword == QLatin1String("query")) {
                QueryDef q;
                // A query with no name is the detail query; a named one must be an identifier.
                q.name = rest;
                q.line = lineNo;
                if (!q.name.isEmpty() && !isIdentifier(q.name))
                    throw LineError(QStringLiteral("\"%1\" is no query name").arg(q.name));
                QStringList sql;
                bool ended = false;
                // SQL lines are kept raw, indentation and comments included; the block ends at the
                // first line that trims to "end", so such a line can never be part of the SQL.
                while (i < lines.size()) {
                    QString l = lines[i++];
                    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
                    if (l.trimmed().compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) { ended = true; break; }
                    sql << l;
                }
                if (!ended) throw LineError(QStringLiteral("the query has no line \"end\""));
                q.sql = sql.join(QLatin1Char('\n')).trimmed();
                if (q.sql.isEmpty()) throw LineError(QStringLiteral("the query is empty"));
                if (q.name.isEmpty()) {
                    if (sawDetail) throw LineError(QStringLiteral("a second detail query"));
                    sawDetail = true;
                    t.detail = q;
                } else {
                    // Named queries must differ ignoring case, since data() stores results under
                    // lower-case names.
                    for (const auto& other : t.named)
                        if (other.name.compare(q.name, Qt::CaseInsensitive) == 0)
                            throw LineError(QStringLiteral("a second query \"%1\"").arg(q.name));
                    t.named.push_back(q);
                }
                continue;
            }

            // Tokenizing happens inside the try, so an unclosed quote is reported with this line's
            // number.
            const QVector<Token> toks = tokenize(rest);
            if (keyword == QLatin1String("report")) {
                if (toks.size() != 1 || !toks[0].quoted) throw LineError(QStringLiteral("report needs one quoted title"));
                t.title = toks[0].text;
                sawReport = true;
            } else if (keyword == QLatin1String("page")) {
                for (const Token& tok : toks) {
                    if (is(tok, "portrait")) t.landscape = false;
                    else if (is(tok, "landscape")) t.landscape = true;
                    else if (is(tok, "a4")) t.paper = QStringLiteral("A4");
                    else if (is(tok, "letter")) t.paper = QStringLiteral("Letter");
                    else if (is(tok, "legal")) t.paper = QStringLiteral("Legal");
                    else throw LineError(QStringLiteral("unknown page setting \"%1\"").arg(tok.text));
                }
            } else if (keyword == QLatin1String("font")) {
                bool ok = false;
                // Exactly one token between 4 and 36 points; "font 10 bold" fails.
                const double size = toks.size() == 1 ? toks[0].text.toDouble(&ok) : 0;
                if (!ok || size < 4 || size > 36) throw LineError(QStringLiteral("font needs a size in points"));
                t.fontSize = size;
            } else if (keyword == QLatin1String("param")) {
                if (toks.isEmpty() || toks.size() > 2) throw LineError(QStringLiteral("param needs a name and an optional type"));
                ParamDef p = paramFromSpec(toks[0].text);
                // Both "param d:date" and "param d date" set a type; with both given, the second
                // type is applied last.
                if (toks.size() == 2) applyType(p, toks[1].text);
                single.push_back(p);
            } else if (keyword == QLatin1String("params")) {
                QVector<ParamDef> list;
                // params splits on commas and does not tokenize, so "params from:date, to:date"
                // gives two specs and quotes are not understood.
                for (const QString& paramText : rest.split(QLatin1Char(','), Qt::SkipEmptyParts))
                    list.push_back(paramFromSpec(paramText));
                if (list.isEmpty()) throw LineError(QStringLiteral("params needs at least one name"));
                // Lists must differ in length because paramsFor picks a list by the count of
                // values bound.
                for (const auto& other : t.paramLists)
                    if (other.size() == list.size())
                        throw LineError(QStringLiteral("two parameter lists of %1 values").arg(list.size()));
                t.paramLists.push_back(list);
            } else if (keyword == QLatin1String("table")) {
                // The alias must be an identifier so that {alias} can find it; the location is any
                // single token.
                if (toks.size() != 2 || !isIdentifier(toks[0].text)) throw LineError(QStringLiteral("table needs an alias and a location"));
                t.tables.push_back({toks[0].text, toks[1].text});
            } else if (keyword == QLatin1String("title")) {
                t.titles.push_back(parseSegments(toks));
            } else if (keyword == QLatin1String("header")) {
                t.headers.push_back(parseSegments(toks));
            } else if (keyword == QLatin1String("footer")) {
                t.footers.push_back(parseSegments(toks));
            } else if (keyword == QLatin1String("summary")) {
                t.summaries.push_back(parseSegments(toks));
            } else if (keyword == QLatin1String("column")) {
                if (toks.size() < 3 || toks[0].quoted || !toks[1].quoted)
                    throw LineError(QStringLiteral("column needs a field, a quoted heading and a width"));
                ColumnDef c;
                c.field = toks[0].text;
                c.heading = toks[1].text;
                bool ok = false;
                // The width is a positive number, for example column name "Name" 40.
                c.width = toks[2].text.toDouble(&ok);
                if (!ok || c.width <= 0) throw LineError(QStringLiteral("column width must be a positive number"));
                bool alignGiven = false;
                for (int k = 3; k < toks.size(); ++k) {
                    bool isFmt = false, isAlign = false;
                    const Format f = formatFromName(toks[k].text, &isFmt);
                    const Align a = alignFrom(toks[k], &isAlign);
                    // A format word counts only when unquoted; a quoted "money" fails every test
                    // and throws.
                    if (isFmt && !toks[k].quoted) c.format = f;
                    else if (isAlign) { c.align = a; alignGiven = true; }
                    else if (is(toks[k], "grow") && !toks[k].quoted) c.grow = true;
                    else if (is(toks[k], "dated") && !toks[k].quoted) c.dated = true;
                    else throw LineError(QStringLiteral("unexpected \"%1\"").arg(toks[k].text));
                }
                // This runs after all the options are read, so numeric columns align right unless
                // an alignment appears anywhere on the line.
                if (!alignGiven && isNumericFormat(c.format)) c.align = Align::Right;
                // dated is accepted only with the time format, whichever order the words come in.
                if (c.dated && c.format != Format::Time) throw LineError(QStringLiteral("only a time column is dated"));
                t.columns.push_back(c);
            } else if (keyword == QLatin1String("group")) {
                if (toks.isEmpty() || toks[0].quoted) throw LineError(QStringLiteral("group needs a field"));
                GroupDef g;
                g.field = toks[0].text;
                int k = 1;
                bool isFmt = false;
                // A bare second token is always read as a format, so "group ward Ward" throws
                // unknown format, while "group ward "Ward"" takes Ward as the heading.
                if (k < toks.size() && !toks[k].quoted) {
                    g.format = formatFromName(toks[k].text, &isFmt);
                    if (!isFmt) throw LineError(QStringLiteral("unknown format \"%1\"").arg(toks[k].text));
                    ++k;
                }
                // The heading and the total label may be quoted or bare, and a fourth token is an
                // error.
                if (k < toks.size()) g.heading = toks[k++].text;
                if (k < toks.size()) g.totalLabel = toks[k++].text;
                if (k < toks.size()) throw LineError(QStringLiteral("unexpected \"%1\"").arg(toks[k].text));
                t.groups.push_back(g);
            } else if (keyword == QLatin1String("total")) {
                if (toks.isEmpty() || toks.size() > 2 || toks[0].quoted) throw LineError(QStringLiteral("total needs a field"));
                TotalDef d;
                d.field = toks[0].text;
                // With only a field, the kind keeps TotalDef's default.
                if (toks.size() == 2) {
                    if (is(toks[1], "sum")) d.kind = TotalDef::Sum;
                    else if (is(toks[1], "count")) d.kind = TotalDef::Count;
                    else throw LineError(QStringLiteral("a total is sum or count"));
                }
                t.totals.push_back(d);
            } else if (keyword == QLatin1String("totals")) {
                if (toks.size() != 1 || !toks[0].quoted) throw LineError(QStringLiteral("totals needs one quoted label"));
                t.totalsLabel = toks[0].text;
            } else if (keyword == QLatin1String("nodata")) {
                if (toks.size() != 1 || !toks[0].quoted) throw LineError(QStringLiteral("nodata needs one quoted text"));
                t.noData = toks[0].text;
            } else {
                throw LineError(QStringLiteral("unknown keyword \"%1\"").arg(keyword));
            }
        } catch (const LineError& e) {
            throw fail(lineNo, e.message);
        }
    }

    if (!sawReport) throw fail(1, QStringLiteral("the template has no line \"report\""));
    if (!sawDetail) throw fail(1, QStringLiteral("the template has no detail query"));
    // The list from param lines joins the others only at the end, after its size has been checked
    // against the params lists.
    if (!single.isEmpty()) {
        for (const auto& other : t.paramLists)
            if (other.size() == single.size())
                throw fail(1, QStringLiteral("two parameter lists of %1 values").arg(single.size()));
        t.paramLists.push_back(single);
    }
    return t;
}

Template Template::load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot read the report file %1: %2").arg(path, f.errorString()));
    QTextStream in(&f);
    // The file is read as UTF-8; errors name only the file name, not the full path.
    in.setEncoding(QStringConverter::Utf8);
    return parse(in.readAll(), QFileInfo(path).fileName());
}

const QVector<ParamDef>& Template::longestParams() const {
    // With no lists, a reference to this static empty list is returned, so callers always get a
    // valid list.
    static const QVector<ParamDef> none;
    const QVector<ParamDef>* best = &none;
    for (const auto& l : paramLists)
        if (l.size() > best->size()) best = &l;
    return *best;
}

const QVector<ParamDef>& Template::paramsFor(int count) const {
    // Exact length first, for example 3 values pick the 3-entry list; with none that long, the
    // longest list answers.
    for (const auto& l : paramLists)
        if (l.size() == count) return l;
    return longestParams();
}

} // namespace orvan::reports
