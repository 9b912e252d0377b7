#pragma once
// The longest value each field of a template's query can take: read from the
// query's select lists, each expression measured by the columns it reads (the
// widths the database declares), the texts it writes, the concatenations it
// makes and the choices (COALESCE, CASE) it takes the longest of.
#include "platform/database/Connection.h"
#include "platform/reports/Report.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>

namespace orvan::test {

struct FieldWidth {
    enum Kind { Text, Integer, Decimal, Date };
    Kind kind = Text;
    int chars = 0;              // a text's length
    bool known = true;          // every column it reads was found
};

// The columns of the template's tables: lower-case name -> width.
inline QHash<QString, FieldWidth> declaredColumns(db::Connection& c, const QString& sqlName) {
    QHash<QString, FieldWidth> out;
    const QString database = sqlName.section(QLatin1Char('.'), 0, 0);
    const QString table = sqlName.section(QLatin1Char('.'), -1);
    const auto kindOf = [](QString type, int length) {
        type = type.toLower();
        FieldWidth w;
        if (type.contains(QLatin1String("char")) || type.contains(QLatin1String("text"))) {
            w.chars = length > 0 ? length : 255;
        } else if (type.contains(QLatin1String("time")) || type.contains(QLatin1String("date"))) {
            w.kind = FieldWidth::Date;
        } else if (type.contains(QLatin1String("int")) || type.contains(QLatin1String("serial"))) {
            w.kind = FieldWidth::Integer;
        } else {
            w.kind = FieldWidth::Decimal;
        }
        return w;
    };
    if (c.backend() == db::Backend::Sqlite) {
        const db::Recordset rs = c.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"), {table, database});
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString type = rs.text(i, QStringLiteral("type"));
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\((\\d+)")).match(type);
            out.insert(rs.text(i, QStringLiteral("name")).toLower(), kindOf(type, m.hasMatch() ? m.captured(1).toInt() : 0));
        }
    } else {
        const db::Recordset rs = c.query(QStringLiteral("SELECT column_name, data_type, COALESCE(character_maximum_length, 0) AS len "
                                                        "FROM information_schema.columns WHERE table_schema = lower(?) "
                                                        "AND table_name = lower(?)"),
                                         {database, table});
        for (int i = 0; i < rs.recordCount(); ++i)
            out.insert(rs.text(i, QStringLiteral("column_name")).toLower(),
                       kindOf(rs.text(i, QStringLiteral("data_type")), int(rs.integer(i, QStringLiteral("len")))));
    }
    return out;
}

// The suite's functions a template's query may call (the relocated income
// reports name their items so), each measured as the expression it stands
// for over the masters it reads; its last argument, given back when nothing
// is found, counts too.  Keep each beside its definition in
// src/platform/database/areas/reports_catalogue.cpp.
struct SuiteFunction {
    QString name;         // lower case
    QString expression;   // over the columns of `tables`
    QStringList tables;
};
inline const QVector<SuiteFunction>& suiteFunctions() {
    static const QVector<SuiteFunction> all = {
        {QStringLiteral("fn_getitemname"),
         QStringLiteral("COALESCE(VekExam, ItemName, OtherRevenue, 'DR. ' || LastName || ', ' || COALESCE(FirstName, ''))"),
         {QStringLiteral("BUILD_FILE.tbCoVekExam"), QStringLiteral("INVENTORY.tbInvMaster"),
          QStringLiteral("BUILD_FILE.tbCoOtherRevenue"), QStringLiteral("BUILD_FILE.tbCoDoctor")}},
    };
    return all;
}

class LongestValues {
public:
    // `columns`: every column of the template's tables (the widest where two
    // tables share a name).
    LongestValues(const QString& sql, QHash<QString, FieldWidth> columns) : m_columns(std::move(columns)) {
        tokenize(sql);
        // Every select list at any depth; a name an outer list reads from an
        // inner one ("x.Result1", "Value") takes the inner one's width.
        for (int pass = 0; pass < 3; ++pass) {
            QHash<QString, FieldWidth> found;
            QHash<int, QStringList> heads;   // depth -> the names of a union's first list
            for (int i = 0; i < m_tok.size(); ++i) {
                if (!isWord(i, "select")) continue;
                const bool unionBranch = isWord(i - 1, "union") || (isWord(i - 1, "all") && isWord(i - 2, "union"));
                QStringList names = unionBranch ? heads.value(m_tok[i].depth) : QStringList();
                selectList(i + 1, found, &names);
                if (!unionBranch) heads.insert(m_tok[i].depth, names);
            }
            m_outputs = found;
        }
    }

    // The field's width; unknown when the select lists do not name it.
    FieldWidth field(const QString& name) const {
        const auto it = m_outputs.constFind(name.toLower());
        if (it == m_outputs.constEnd()) return {FieldWidth::Text, 0, false};
        return *it;
    }

private:
    struct Tok {
        enum Kind { Word, Str, Num, Punct } kind;
        QString text;
        int depth;
    };

    void tokenize(const QString& s) {
        int depth = 0;
        for (int i = 0; i < s.size();) {
            const QChar c = s[i];
            if (c.isSpace()) { ++i; continue; }
            if (c == QLatin1Char('\'')) {
                QString v;
                ++i;
                while (i < s.size()) {
                    if (s[i] == QLatin1Char('\'') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) { v += s[i]; i += 2; continue; }
                    if (s[i] == QLatin1Char('\'')) { ++i; break; }
                    v += s[i++];
                }
                m_tok.push_back({Tok::Str, v, depth});
                continue;
            }
            if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('{') || c == QLatin1Char(':')) {
                QString v;
                while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('.') ||
                                        s[i] == QLatin1Char('{') || s[i] == QLatin1Char('}') || s[i] == QLatin1Char(':')))
                    v += s[i++];
                m_tok.push_back({Tok::Word, v, depth});
                continue;
            }
            if (c.isDigit()) {
                QString v;
                while (i < s.size() && (s[i].isDigit() || s[i] == QLatin1Char('.'))) v += s[i++];
                m_tok.push_back({Tok::Num, v, depth});
                continue;
            }
            if (c == QLatin1Char('|') && i + 1 < s.size() && s[i + 1] == QLatin1Char('|')) {
                m_tok.push_back({Tok::Punct, QStringLiteral("||"), depth});
                i += 2;
                continue;
            }
            if (c == QLatin1Char('(')) { m_tok.push_back({Tok::Punct, QStringLiteral("("), depth}); ++depth; ++i; continue; }
            if (c == QLatin1Char(')')) { --depth; m_tok.push_back({Tok::Punct, QStringLiteral(")"), depth}); ++i; continue; }
            m_tok.push_back({Tok::Punct, QString(c), depth});
            ++i;
        }
    }

    bool isWord(int i, const char* w) const {
        return i >= 0 && i < m_tok.size() && m_tok[i].kind == Tok::Word && m_tok[i].text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isPunct(int i, const char* p) const {
        return i >= 0 && i < m_tok.size() && m_tok[i].kind == Tok::Punct && m_tok[i].text == QLatin1String(p);
    }

    // The items of the select list starting at `from`, up to its FROM.
    // `names`: given, the names of the items by position (a union's later
    // branch); else filled with the names found.
    void selectList(int from, QHash<QString, FieldWidth>& found, QStringList* names = nullptr) const {
        if (from >= m_tok.size()) return;
        const bool given = names && !names->isEmpty();
        int position = 0;
        const int depth = m_tok[from].depth;
        if (isWord(from, "distinct")) ++from;
        int start = from;
        for (int i = from; i <= m_tok.size(); ++i) {
            const bool end = i == m_tok.size() || m_tok[i].depth < depth ||
                             (m_tok[i].depth == depth && (isWord(i, "from") || isWord(i, "union") || isWord(i, "order") ||
                                                          isWord(i, "where") || isPunct(i, ";")));
            if (end || (m_tok[i].depth == depth && isPunct(i, ","))) {
                const QString name = item(start, i, found, given ? names->value(position) : QString());
                if (names && !given) names->push_back(name);
                ++position;
                start = i + 1;
            }
            if (end) return;
        }
    }

    // Adds the item of tokens [a, b) to `found`; returns its name.  `named`:
    // the name a union's first list gave its position.
    QString item(int a, int b, QHash<QString, FieldWidth>& found, const QString& named) const {
        if (a >= b) return {};
        QString name;
        int exprEnd = b;
        if (!named.isEmpty()) {
            name = named;
            if (b - a >= 2 && m_tok[b - 1].kind == Tok::Word && isWord(b - 2, "as")) exprEnd = b - 2;
        } else if (b - a >= 2 && m_tok[b - 1].kind == Tok::Word && isWord(b - 2, "as")) {
            name = m_tok[b - 1].text;
            exprEnd = b - 2;
        } else if (b - a >= 2 && m_tok[b - 1].kind == Tok::Word && m_tok[b - 2].kind == Tok::Word &&
                   !isWord(b - 2, "end") && !isWord(b - 1, "end")) {
            name = m_tok[b - 1].text;
            exprEnd = b - 1;
        } else if (b - a == 1 && m_tok[a].kind == Tok::Word) {
            name = m_tok[a].text.section(QLatin1Char('.'), -1);
        } else {
            return {};
        }
        const QString key = name.toLower();
        const FieldWidth w = expr(a, exprEnd, key);
        const auto it = found.constFind(key);
        // An item whose width is not known yet (it reads a list not yet
        // measured) leaves a known width of the name as it is.
        if (it == found.constEnd() || (w.known && !it->known)) found.insert(key, w);
        else if (w.known || !it->known) found.insert(key, merge(*it, w));
        return name;
    }

    static FieldWidth merge(FieldWidth a, const FieldWidth& b) {
        if (a.chars == 0 && a.kind == FieldWidth::Text && a.known) return b;
        if (b.chars == 0 && b.kind == FieldWidth::Text && b.known) return a;
        FieldWidth out;
        out.known = a.known && b.known;
        if (a.kind == b.kind) {
            out.kind = a.kind;
        } else if (a.kind == FieldWidth::Text || b.kind == FieldWidth::Text) {
            out.kind = FieldWidth::Text;
        } else {
            out.kind = a.kind == FieldWidth::Date || b.kind == FieldWidth::Date ? FieldWidth::Date : FieldWidth::Decimal;
        }
        out.chars = std::max(charsOf(a), charsOf(b));
        return out;
    }
    static int charsOf(const FieldWidth& w) {
        switch (w.kind) {
        case FieldWidth::Integer: return 6;
        case FieldWidth::Decimal: return 10;
        case FieldWidth::Date: return 19;
        case FieldWidth::Text: break;
        }
        return w.chars;
    }

    // The width of the expression of tokens [a, b): its parts joined by `||`
    // add up (a `||` inside a CASE joins the parts of one of its choices).
    FieldWidth expr(int a, int b, const QString& self) const {
        QVector<std::pair<int, int>> parts;
        const int depth = a < b ? m_tok[a].depth : 0;
        int start = a, cases = 0;
        for (int i = a; i <= b; ++i) {
            if (i < b && m_tok[i].depth == depth && isWord(i, "case")) ++cases;
            if (i < b && m_tok[i].depth == depth && isWord(i, "end") && cases > 0) --cases;
            if (i == b || (cases == 0 && m_tok[i].depth == depth && isPunct(i, "||"))) {
                parts.push_back({start, i});
                start = i + 1;
            }
        }
        if (parts.size() == 1) return term(a, b, self);
        FieldWidth sum;
        for (const auto& p : parts) {
            const FieldWidth w = term(p.first, p.second, self);
            sum.chars += charsOf(w);
            sum.known = sum.known && w.known;
        }
        return sum;
    }

    // The expressions between top-level commas of [a, b).
    QVector<std::pair<int, int>> arguments(int a, int b) const {
        QVector<std::pair<int, int>> out;
        if (a >= b) return out;
        const int depth = m_tok[a].depth;
        int start = a;
        for (int i = a; i <= b; ++i)
            if (i == b || (m_tok[i].depth == depth && isPunct(i, ","))) {
                out.push_back({start, i});
                start = i + 1;
            }
        return out;
    }

    FieldWidth term(int a, int b, const QString& self) const {
        if (a >= b) return {};
        const Tok& t = m_tok[a];
        // Arithmetic of numbers.
        for (int i = a; i < b; ++i)
            if (m_tok[i].depth == t.depth && m_tok[i].kind == Tok::Punct &&
                (m_tok[i].text == QLatin1String("+") || m_tok[i].text == QLatin1String("*") ||
                 m_tok[i].text == QLatin1String("/") || (m_tok[i].text == QLatin1String("-") && i > a)))
                return {FieldWidth::Decimal, 0, true};
        if (t.kind == Tok::Str) return {FieldWidth::Text, int(t.text.size()), true};
        if (t.kind == Tok::Num) return {t.text.contains(QLatin1Char('.')) ? FieldWidth::Decimal : FieldWidth::Integer, 0, true};
        if (isPunct(a, "-")) return term(a + 1, b, self);
        if (isPunct(a, "(")) {
            const int close = b - 1;
            if (isWord(a + 1, "select")) {
                QHash<QString, FieldWidth> inner;
                selectList(a + 2, inner);
                FieldWidth w;
                for (const auto& v : inner) w = merge(w, v);
                return w;
            }
            return expr(a + 1, close, self);
        }
        if (isWord(a, "case")) {
            // The longest of what it can give: after THEN and ELSE.
            FieldWidth w;
            int from = -1;
            for (int i = a + 1; i < b; ++i) {
                if (m_tok[i].depth != t.depth) continue;
                const bool stop = isWord(i, "when") || isWord(i, "else") || isWord(i, "end") || isWord(i, "then");
                if (stop && from >= 0) {
                    w = merge(w, expr(from, i, self));
                    from = -1;
                }
                if (isWord(i, "then") || isWord(i, "else")) from = i + 1;
            }
            return w;
        }
        if (isWord(a, "null")) return {};
        if (t.kind == Tok::Word && isPunct(a + 1, "(")) {
            const QString fn = t.text.toLower();
            const QVector<std::pair<int, int>> args = arguments(a + 2, b - 1);
            if (fn == QLatin1String("count") || fn == QLatin1String("length") || fn == QLatin1String("strftime_number"))
                return {FieldWidth::Integer, 0, true};
            if (fn == QLatin1String("sum") || fn == QLatin1String("avg") || fn == QLatin1String("total") ||
                fn == QLatin1String("round") || fn == QLatin1String("abs"))
                return {FieldWidth::Decimal, 0, true};
            if (fn == QLatin1String("date") || fn == QLatin1String("datetime") || fn == QLatin1String("date_trunc"))
                return {FieldWidth::Date, 0, true};
            if (fn == QLatin1String("cast")) {
                int as = -1;
                for (int i = a + 2; i < b - 1; ++i)
                    if (m_tok[i].depth == t.depth + 1 && isWord(i, "as")) as = i;
                if (as < 0) return expr(a + 2, b - 1, self);
                const QString type = m_tok[as + 1].text.toLower();
                if (type.contains(QLatin1String("char")) || type == QLatin1String("text")) {
                    if (isPunct(as + 2, "(") && as + 3 < b && m_tok[as + 3].kind == Tok::Num)
                        return {FieldWidth::Text, m_tok[as + 3].text.toInt(), true};
                    FieldWidth w = expr(a + 2, as, self);
                    w.chars = charsOf(w);
                    w.kind = FieldWidth::Text;
                    return w;
                }
                if (type.contains(QLatin1String("int"))) return {FieldWidth::Integer, 0, true};
                if (type.contains(QLatin1String("date")) || type.contains(QLatin1String("time"))) return {FieldWidth::Date, 0, true};
                return {FieldWidth::Decimal, 0, true};
            }
            if ((fn == QLatin1String("substr") || fn == QLatin1String("substring")) && args.size() == 3 &&
                m_tok[args[2].first].kind == Tok::Num) {
                FieldWidth w = expr(args[0].first, args[0].second, self);
                w.chars = std::min(charsOf(w), m_tok[args[2].first].text.toInt());
                w.kind = FieldWidth::Text;
                return w;
            }
            for (const SuiteFunction& f : suiteFunctions())
                if (fn == f.name) {
                    FieldWidth w = LongestValues(QStringLiteral("SELECT %1 AS Measured").arg(f.expression), m_columns).field(QStringLiteral("Measured"));
                    if (!args.isEmpty()) w = merge(w, expr(args.back().first, args.back().second, self));
                    return w;
                }
            // TRIM(text, characters): the text.
            if (fn == QLatin1String("trim") && !args.isEmpty()) return expr(args[0].first, args[0].second, self);
            // COALESCE, MAX, MIN, UPPER ...: the longest argument.
            FieldWidth w;
            for (const auto& arg : args) w = merge(w, expr(arg.first, arg.second, self));
            return w;
        }
        if (t.kind == Tok::Word && b - a == 1) {
            if (t.text.startsWith(QLatin1Char(':')))
                return {FieldWidth::Text, 40, true};
            const QString col = t.text.section(QLatin1Char('.'), -1).toLower();
            const auto out = m_outputs.constFind(col);
            const auto it = m_columns.constFind(col);
            // A name another select list gives (a derived table's, a WITH
            // list's) before a column of that name; an item that names itself
            // reads the column, else the inner list of the same name.
            if (out != m_outputs.constEnd() && col != self) return *out;
            if (it != m_columns.constEnd()) return *it;
            if (out != m_outputs.constEnd()) return *out;
            return {FieldWidth::Text, 0, false};
        }
        return {FieldWidth::Text, 0, false};
    }

    QHash<QString, FieldWidth> m_columns;
    QHash<QString, FieldWidth> m_outputs;
    QVector<Tok> m_tok;
};

} // namespace orvan::test
