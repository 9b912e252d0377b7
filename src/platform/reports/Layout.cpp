#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "platform/reports/ValueFormat.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <map>

namespace orvan::reports {

namespace {

constexpr double kMargin = 36;      // half an inch
constexpr double kColumnGap = 4;
constexpr double kIndent = 10;      // per group level

// Text is measured on a device of 72 dpi, so that its metrics are points.
const QPaintDevice* measureDevice() {
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(2835);
        img.setDotsPerMeterY(2835);
        return img;
    }();
    return &image;
}

const QFontMetricsF& metrics(double size, bool bold, bool italic) {
    static std::map<std::tuple<int, bool, bool>, QFontMetricsF> cache;
    const auto key = std::make_tuple(int(size * 10), bold, italic);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, QFontMetricsF(reportFont(size, bold, italic), measureDevice())).first;
    return it->second;
}

double lineHeight(double size, bool bold = false) {
    return std::ceil(metrics(size, bold, false).lineSpacing() * 1.08 * 10) / 10;
}

QSizeF paperSize(const Template& t) {
    QSizeF s(595.28, 841.89);
    if (t.paper == QLatin1String("Letter")) s = QSizeF(612, 792);
    else if (t.paper == QLatin1String("Legal")) s = QSizeF(612, 1008);
    return t.landscape ? s.transposed() : s;
}

Format formatForParam(ParamType t) {
    switch (t) {
    case ParamType::Date: return Format::Date;
    case ParamType::Number: return Format::Number;
    case ParamType::Text: break;
    }
    return Format::Text;
}

// What `{Name}` in a text can see.
struct Scope {
    const Report* report = nullptr;
    const ReportData* data = nullptr;
    int row = -1;                                   // row of the detail query, -1: none
    const QHash<QString, Money>* totals = nullptr;  // lower-case field -> total
    int page = 0, pages = 0;
    QDateTime printed;
};

QString lookup(const QString& name, const QString& fmtName, const Scope& s) {
    bool fmtOk = false;
    const Format fmt = formatFromName(fmtName, &fmtOk);
    const bool hasFmt = !fmtName.isEmpty() && fmtOk;
    const QString lower = name.toLower();

    if (lower == QLatin1String("page")) return QString::number(s.page);
    if (lower == QLatin1String("pages")) return QString::number(s.pages);
    if (lower == QLatin1String("printdate")) return s.printed.date().toString(QStringLiteral("MM/dd/yyyy"));
    if (lower == QLatin1String("printtime")) return s.printed.time().toString(QStringLiteral("hh:mm AP"));
    if (lower == QLatin1String("hospitalname")) return s.report->hospitalName();
    if (lower == QLatin1String("hospitaladdress")) return s.report->hospitalAddress();
    if (lower == QLatin1String("rows")) return QString::number(s.data->rows.recordCount());

    for (const auto& f : s.report->parameterFields()) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return formatValue(f.value, hasFmt ? fmt : formatForParam(f.type));
    }

    // A parameter of another of the template's lists: no value here.
    for (const auto& list : s.report->tmpl().paramLists)
        for (const auto& p : list)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0) return QString();

    const int dot = int(lower.indexOf(QLatin1Char('.')));
    if (dot > 0) {
        const QString prefix = lower.left(dot);
        const QString field = name.mid(dot + 1);
        if (prefix == QLatin1String("total")) {
            if (!s.totals) return QString();
            const auto it = s.totals->constFind(field.toLower());
            if (it == s.totals->constEnd()) return QString();
            return formatValue(QVariant::fromValue(*it), hasFmt ? fmt : Format::Number);
        }
        const auto it = s.data->named.constFind(prefix);
        if (it != s.data->named.constEnd() && it->hasField(field)) {
            if (it->isEmpty()) return QString();
            return formatValue(it->value(0, field), hasFmt ? fmt : Format::Text);
        }
    }

    const auto& rows = s.data->rows;
    if (rows.hasField(name)) {
        if (s.row < 0 || s.row >= rows.recordCount()) return QString();
        return formatValue(rows.value(s.row, name), hasFmt ? fmt : Format::Text);
    }
    // An unknown name stays visible, so a misspelt template shows where.
    return QLatin1Char('{') + name + (fmtName.isEmpty() ? QString() : QLatin1Char(':') + fmtName) + QLatin1Char('}');
}

QString expand(const QString& text, const Scope& s) {
    QString out;
    out.reserve(text.size());
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('{') && i + 1 < n && text[i + 1] == QLatin1Char('{')) { out += c; ++i; continue; }
        if (c == QLatin1Char('}') && i + 1 < n && text[i + 1] == QLatin1Char('}')) { out += c; ++i; continue; }
        if (c == QLatin1Char('{')) {
            const int close = int(text.indexOf(QLatin1Char('}'), i + 1));
            if (close < 0) { out += text.mid(i); break; }
            const QString inner = text.mid(i + 1, close - i - 1).trimmed();
            const int colon = int(inner.indexOf(QLatin1Char(':')));
            out += colon < 0 ? lookup(inner, QString(), s) : lookup(inner.left(colon).trimmed(), inner.mid(colon + 1).trimmed(), s);
            i = close;
            continue;
        }
        out += c;
    }
    return out;
}

// Whether a name in the text gives a value (more than blanks): an `ifvalue`
// segment is printed only then, so a label never stands alone.
bool givesValue(const QString& text, const Scope& s) {
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        if (text[i] != QLatin1Char('{')) continue;
        if (i + 1 < n && text[i + 1] == QLatin1Char('{')) { ++i; continue; }
        const int close = int(text.indexOf(QLatin1Char('}'), i + 1));
        if (close < 0) break;
        if (!expand(text.mid(i, close - i + 1), s).trimmed().isEmpty()) return true;
        i = close;
    }
    return false;
}

// The one text a tab stands for on paper: it is drawn as a blank, so it is
// measured and broken as one.
QString drawnText(QString text) { return text.replace(QLatin1Char('\t'), QLatin1Char(' ')); }

struct Column {
    const ColumnDef* def;
    double x, w;
};

// A piece of the body that a page does not end inside while it fits a page:
// a detail row with all its lines, a group heading, a total, a summary line
// with all its rows.
struct Block {
    enum Role { Other, Heading, Detail, GroupTotal, Closing };
    double height = 0;
    QVector<PageItem> items;        // y relative to the block's top
    bool keepWithNext = false;
    bool summary = false;           // a summary line
    Role role = Other;
    QString groupLabel;
    int groupLevel = 0;
    // Where its lines start after the first: a block taller than a page
    // ends its pages there.
    QVector<double> breaks;
};

// What a width holds: a hair more than the width, so that a text measured
// exactly at it is not shortened.
constexpr double kFitSlack = 0.5;

bool fits(const QString& text, double size, bool bold, bool italic, double w) {
    return textWidth(text, size, bold, italic) <= w + kFitSlack;
}

// A text on one line of width `w`; a text wider than that is shortened ("…")
// and marked cut.  A growing text's lines (wrapText) always fit.
PageItem textItem(double x, double y, double w, double h, const QString& text, double size, bool bold, bool italic, Align a) {
    PageItem it;
    it.kind = PageItem::Text;
    it.rect = QRectF(x, y, w, h);
    it.size = size;
    it.bold = bold;
    it.italic = italic;
    it.align = a;
    it.text = drawnText(text);
    if (!fits(it.text, size, bold, italic, w)) {
        const QFontMetricsF& fm = metrics(size, bold, italic);
        QString shown = fm.elidedText(it.text, Qt::ElideRight, w);
        // The elision's own measure may differ from textWidth: shorten until
        // the shown text fits by the one measure.
        while (shown.size() > 1 && !fits(shown, size, bold, italic, w))
            shown = shown.left(shown.size() - 2) + QChar(0x2026);
        it.text = shown;
        it.cut = true;
    }
    return it;
}

PageItem ruleItem(double x, double y, double w) {
    PageItem it;
    it.kind = PageItem::Rule;
    it.rect = QRectF(x, y, w, 0);
    return it;
}

class Builder {
public:
    Builder(const Report& r, const ReportData& d, const QDateTime& printed) : m_t(r.tmpl()), m_d(d) {
        m_scope.report = &r;
        m_scope.data = &d;
        m_scope.printed = printed;
        m_doc.pageSize = paperSize(m_t);
        m_width = m_doc.pageSize.width() - 2 * kMargin;
        m_body = m_t.fontSize;
        m_lineH = lineHeight(m_body);
        layoutColumns();
    }

    RenderedReport build() {
        buildBlocks();
        paginate();
        return std::move(m_doc);
    }

private:
    void layoutColumns() {
        double sum = 0;
        for (const auto& c : m_t.columns) sum += c.width;
        if (m_t.columns.isEmpty() || sum <= 0) return;
        const double usable = m_width - kColumnGap * (m_t.columns.size() - 1);
        double x = kMargin;
        const double blank = textWidth(QStringLiteral(" "), m_body, false, false);
        for (int i = 0; i < m_t.columns.size(); ++i) {
            const ColumnDef& c = m_t.columns[i];
            m_cols.push_back({&c, x, usable * c.width / sum});
            x += m_cols.back().w + kColumnGap;
            // A number set right before a text set left stands a blank's
            // width further from it, so the two never read as one text: the
            // text gives up the room when it grows (it wraps the sooner),
            // else the number does.
            if (i > 0 && m_cols[i - 1].def->align == Align::Right && c.align == Align::Left) {
                if (c.grow) {
                    m_cols[i].x += blank;
                    m_cols[i].w -= blank;
                } else {
                    m_cols[i - 1].w -= blank;
                }
            }
        }
    }

    int columnOf(const QString& field) const {
        for (int i = 0; i < m_cols.size(); ++i)
            if (m_cols[i].def->field.compare(field, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    double textLineHeight(const TextLine& line) const {
        double h = 0;
        for (const auto& s : line) h = std::max(h, lineHeight(s.size > 0 ? s.size : m_body, s.bold));
        return h > 0 ? h : m_lineH;
    }

    // The printed rows of a line whose texts are expanded, the items' tops
    // relative to the row's: its segments side by side when they fit so, else
    // one under the other, so that two never share space; a segment longer
    // than the line goes on over as many rows as its text needs.
    struct Row {
        double height = 0;
        QVector<PageItem> items;
    };
    QVector<Row> lineRows(const TextLine& line) const {
        const double h = textLineHeight(line);
        const auto sizeOf = [this](const TextSegment& s) { return s.size > 0 ? s.size : m_body; };
        // A text of a line is never cut: one longer than the line wraps.
        const auto partsOf = [&](const TextSegment& s) { return wrapText(s.text, sizeOf(s), s.bold, s.italic, m_width); };
        bool sideBySide = true;
        QVector<std::pair<double, double>> spans;
        for (const auto& seg : line) {
            if (seg.text.isEmpty()) continue;
            const double w = textWidth(seg.text, sizeOf(seg), seg.bold, seg.italic);
            const double x = seg.align == Align::Left ? 0 : seg.align == Align::Right ? m_width - w : (m_width - w) / 2;
            spans.push_back({x, x + w});
        }
        for (int i = 0; i < spans.size() && spans.size() > 1; ++i)
            for (int j = i + 1; j < spans.size(); ++j)
                if (spans[i].first < 0 || spans[i].second > m_width + 0.5 ||
                    (spans[i].first < spans[j].second + 2 * kColumnGap && spans[j].first < spans[i].second + 2 * kColumnGap))
                    sideBySide = false;
        QVector<Row> rows;
        const auto rowAt = [&](int k) -> Row& {
            while (rows.size() <= k) rows.push_back({h, {}});
            return rows[k];
        };
        int next = 0;
        for (const auto& seg : line) {
            if (!sideBySide && seg.text.isEmpty()) continue;
            const QStringList parts = partsOf(seg);
            const int first = sideBySide ? 0 : next;
            // A text over several rows reads from the left margin.
            const Align align = parts.size() > 1 ? Align::Left : seg.align;
            for (int k = 0; k < parts.size(); ++k)
                rowAt(first + k).items.push_back(
                    textItem(kMargin, 0, m_width, h, parts[k], sizeOf(seg), seg.bold, seg.italic, align));
            next = first + int(parts.size());
        }
        // A line whose every text was left out (`ifvalue`) takes no room.
        if (rows.isEmpty() && !line.isEmpty()) rows.push_back({h, {}});
        return rows;
    }

    // Places a line at `y`; returns its height.  `scope` null: the texts are
    // expanded already.
    double placeLine(QVector<PageItem>& items, const TextLine& line, double y, const Scope* scope) const {
        double at = y;
        for (const Row& row : lineRows(scope ? expandLine(line, *scope) : line)) {
            for (PageItem it : row.items) {
                it.rect.translate(0, at);
                items.push_back(it);
            }
            at += row.height;
        }
        return at - y;
    }

    double linesHeight(const QVector<TextLine>& lines, const Scope& scope) const {
        double h = 0;
        for (const auto& l : lines)
            for (const Row& row : lineRows(expandLine(l, scope))) h += row.height;
        return h;
    }

    Scope pageScope(int page, int pages) const {
        Scope s = m_scope;
        s.page = page + 1;
        s.pages = pages;
        return s;
    }

    double headingsHeight() const { return m_cols.isEmpty() ? 0 : lineHeight(m_body, true) + 3; }
    // Before the pages are counted, a page's own number stands for the count.
    double headerHeight(int page, int pages) const {
        const Scope s = pageScope(page, pages);
        const double titles = page == 0 ? linesHeight(m_t.titles, s) : 0;
        const double h = titles + linesHeight(m_t.headers, s);
        return h + (h > 0 ? 4 : 0) + headingsHeight();
    }
    double footerHeight() const {
        const double h = linesHeight(m_t.footers, pageScope(0, 1));
        return h > 0 ? h + 4 : 0;
    }

    // --- blocks of the body ---------------------------------------------------

    QString groupKey(int row, const GroupDef& g) const {
        if (!m_d.rows.hasField(g.field)) return QString();
        return formatValue(m_d.rows.value(row, g.field), g.format);
    }

    // Summed exactly: a binary sum of many amounts can land a hair under a
    // half cent and print a cent short.
    void addTotals(QHash<QString, Money>& into, int row) const {
        for (const auto& t : m_t.totals) {
            Money& v = into[t.field.toLower()];
            if (t.kind == TotalDef::Count) { v += Money::fromInt(1); continue; }
            if (!m_d.rows.hasField(t.field)) continue;
            if (const auto n = toMoneyValue(m_d.rows.value(row, t.field))) v += *n;
        }
    }

    QString totalText(const QHash<QString, Money>& totals, const TotalDef& t, const Column* col) const {
        const QVariant v = QVariant::fromValue(totals.value(t.field.toLower()));
        if (t.kind == TotalDef::Count) return formatValue(v, Format::Integer);
        const Format f = col && isNumericFormat(col->def->format) ? col->def->format : Format::Number;
        return formatValue(v, f);
    }

    // A total line: the label with the totals on its right.  A label too
    // wide for the room left of the totals wraps over the line: a count then
    // stands beside the label's last line (in its column when that lies
    // clear of the label, else right after the label's text), and the sums
    // keep their columns, on the label's line when it is one and leaves
    // them clear, else on a line of their own under it.  A page may end
    // between the lines.
    Block totalsBlock(const QString& label, const QHash<QString, Money>& totals, int level, bool grand) const {
        Block b;
        const double h = lineHeight(m_body, true);
        struct Shown {
            const Column* col;
            const TotalDef* def;
            QString text;
        };
        QVector<Shown> shown;
        double firstTotalX = kMargin + m_width;
        for (const auto& t : m_t.totals) {
            const int c = columnOf(t.field);
            if (c < 0) continue;
            const Column& col = m_cols[c];
            firstTotalX = std::min(firstTotalX, col.x);
            shown.push_back({&col, &t, totalText(totals, t, &col)});
        }
        // A sum is ruled off under its column; a count is no sum of the
        // column's values.
        const auto putTotal = [&](const Shown& s, double x, double w, Align a, double top) {
            if (s.def->kind == TotalDef::Sum) {
                b.items.push_back(ruleItem(s.col->x, top + 1, s.col->w));
                if (grand) b.items.push_back(ruleItem(s.col->x, top + 2.5, s.col->w));
            }
            b.items.push_back(textItem(x, top + 3, w, h, s.text, m_body, true, false, a));
        };
        const double pad = grand ? 2 : 4;
        const double indent = kIndent * level;
        const double labelW = std::max(40.0, firstTotalX - kMargin - indent - kColumnGap);
        if (fits(label, m_body, true, false, labelW)) {
            for (const Shown& s : shown) putTotal(s, s.col->x, s.col->w, s.col->def->align, 0);
            b.items.push_back(textItem(kMargin + indent, 3, labelW, h, label, m_body, true, false, Align::Left));
            b.height = h + 3 + pad;
            return b;
        }
        const double gap = 2 * kColumnGap;
        double countsW = 0;
        for (const Shown& s : shown)
            if (s.def->kind == TotalDef::Count) countsW += gap + textWidth(s.text, m_body, true, false);
        const double lineW = std::max(40.0, m_width - indent - countsW);
        const QStringList parts = wrapText(label, m_body, true, false, lineW);
        const int rows = int(parts.size());
        for (int k = 0; k < rows; ++k) {
            b.items.push_back(textItem(kMargin + indent, 3 + h * k, lineW, h, parts[k], m_body, true, false, Align::Left));
            if (k > 0) b.breaks.push_back(3 + h * k);
        }
        const double lastTop = h * (rows - 1);
        double end = kMargin + indent + textWidth(parts.last(), m_body, true, false);
        for (const Shown& s : shown) {
            if (s.def->kind != TotalDef::Count) continue;
            const double w = textWidth(s.text, m_body, true, false);
            if (s.col->x >= end + gap) {
                putTotal(s, s.col->x, s.col->w, s.col->def->align, lastTop);
                end = s.col->x + s.col->w;
            } else {
                putTotal(s, end + gap, w + kFitSlack, Align::Left, lastTop);
                end += gap + w;
            }
        }
        // A sum's rules lie just above its text: beside a label of one line
        // only, so that they never cross the label's line above.
        bool sumsBeside = rows == 1;
        for (const Shown& s : shown)
            if (s.def->kind == TotalDef::Sum && s.col->x < end + gap) sumsBeside = false;
        const double sumsTop = sumsBeside ? lastTop : 3 + h * rows;
        bool sumsBelow = false;
        for (const Shown& s : shown) {
            if (s.def->kind != TotalDef::Sum) continue;
            putTotal(s, s.col->x, s.col->w, s.col->def->align, sumsTop);
            sumsBelow = !sumsBeside;
        }
        if (sumsBelow) b.breaks.push_back(sumsTop);
        b.height = (sumsBelow ? sumsTop + h + 3 : 3 + h * rows) + pad;
        return b;
    }

    // A detail row: a growing column's long value goes on over the next
    // lines, and the row's lines stay on one page.
    void addDetailBlocks(int row) {
        Block b;
        b.role = Block::Detail;
        int lines = 1;
        for (const auto& col : m_cols) {
            const QString text = m_d.rows.hasField(col.def->field)
                                     ? formatValue(m_d.rows.value(row, col.def->field), shownFormat(*m_scope.report, *col.def))
                                     : lookup(col.def->field, QString(), rowScope(row));
            const QStringList parts = col.def->grow ? wrapText(text, m_body, false, false, col.w) : QStringList{text};
            for (int k = 0; k < parts.size(); ++k)
                b.items.push_back(textItem(col.x, m_lineH * k, col.w, m_lineH, parts[k], m_body, false, false, col.def->align));
            lines = std::max(lines, int(parts.size()));
        }
        b.height = m_lineH * lines;
        for (int k = 1; k < lines; ++k) b.breaks.push_back(m_lineH * k);
        m_blocks.push_back(b);
    }

    // A summary line, its rows on one page.  A line that is only a label
    // ("Interpretation:") stays with the line it introduces.
    void addSummaryBlocks(const TextLine& line, double top) {
        Block b;
        b.role = Block::Closing;
        b.summary = true;
        double y = top;
        for (const Row& row : lineRows(line)) {
            if (y > top) b.breaks.push_back(y);
            for (PageItem it : row.items) {
                it.rect.translate(0, y);
                b.items.push_back(it);
            }
            y += row.height;
        }
        b.height = y;
        bool label = false;
        for (const auto& seg : line) {
            const QString t = seg.text.trimmed();
            if (t.isEmpty()) continue;
            label = t.endsWith(QLatin1Char(':'));
            if (!label) break;
        }
        b.keepWithNext = label;
        m_blocks.push_back(b);
    }

    Scope rowScope(int row, const QHash<QString, Money>* totals = nullptr) const {
        Scope s = m_scope;
        s.row = row;
        s.totals = totals;
        return s;
    }

public:
    // The logical lines: groups opened and closed, totals summed.
    ReportOutline outline() const {
        ReportOutline o;
        Scope first = m_scope;
        first.page = 1;
        first.pages = 1;
        for (const auto& l : m_t.titles)
            if (const TextLine e = expandLine(l, first); !e.isEmpty()) o.titles.push_back(e);
        for (const auto& l : m_t.headers)
            if (const TextLine e = expandLine(l, first); !e.isEmpty()) o.headers.push_back(e);

        const auto& rows = m_d.rows;
        const int n = rows.recordCount();
        const int levels = int(m_t.groups.size());
        QStringList current;
        QVector<int> firstRow(levels, 0);
        QVector<QHash<QString, Money>> groupTotals(levels);
        QHash<QString, Money> grand;

        auto closeGroups = [&](int from) {
            for (int lvl = levels - 1; lvl >= from; --lvl) {
                if (m_t.totals.isEmpty()) continue;
                const GroupDef& g = m_t.groups[lvl];
                const Scope s = rowScope(firstRow[lvl], &groupTotals[lvl]);
                OutlineLine line;
                line.kind = OutlineLine::GroupTotal;
                line.level = lvl;
                line.row = firstRow[lvl];
                line.label = g.totalLabel.isEmpty() ? QStringLiteral("Total ") + current[lvl] : expand(g.totalLabel, s);
                line.totals = groupTotals[lvl];
                o.lines.push_back(line);
            }
        };

        if (n == 0) {
            OutlineLine line;
            line.kind = OutlineLine::NoData;
            line.label = expand(m_t.noData, m_scope);
            o.lines.push_back(line);
        }
        for (int r = 0; r < n; ++r) {
            QStringList keys;
            for (const auto& g : m_t.groups) keys << groupKey(r, g);
            int changed = levels;
            for (int lvl = 0; lvl < levels; ++lvl)
                if (r == 0 || keys[lvl] != current[lvl]) { changed = lvl; break; }
            if (r > 0 && changed < levels) closeGroups(changed);
            current = keys;
            for (int lvl = changed; lvl < levels; ++lvl) {
                firstRow[lvl] = r;
                groupTotals[lvl].clear();
                const GroupDef& g = m_t.groups[lvl];
                OutlineLine line;
                line.kind = OutlineLine::GroupHeading;
                line.level = lvl;
                line.row = r;
                line.label = g.heading.isEmpty() ? keys[lvl] : expand(g.heading, rowScope(r));
                o.lines.push_back(line);
            }
            OutlineLine detail;
            detail.kind = OutlineLine::Detail;
            detail.row = r;
            o.lines.push_back(detail);
            for (int lvl = 0; lvl < levels; ++lvl) addTotals(groupTotals[lvl], r);
            addTotals(grand, r);
        }
        if (n > 0) {
            closeGroups(0);
            if (!m_t.totals.isEmpty()) {
                OutlineLine line;
                line.kind = OutlineLine::GrandTotal;
                line.label = expand(m_t.totalsLabel, rowScope(-1, &grand));
                line.totals = grand;
                o.lines.push_back(line);
            }
        }
        const Scope s = rowScope(-1, &grand);
        for (const auto& l : m_t.summaries) {
            OutlineLine line;
            line.kind = OutlineLine::Summary;
            line.text = expandLine(l, s);
            if (!line.text.isEmpty()) o.lines.push_back(line);
        }
        return o;
    }

private:
    // The line's texts expanded; an `ifvalue` text whose names give no value
    // is left out (a line left with none is no line).
    static TextLine expandLine(const TextLine& l, const Scope& s) {
        TextLine out;
        for (const auto& seg : l) {
            if (seg.ifValue && !givesValue(seg.text, s)) continue;
            out.push_back(seg);
            out.back().text = expand(seg.text, s);
        }
        return out;
    }

    void buildBlocks() {
        const ReportOutline o = outline();
        m_doc.detailLines = m_d.rows.recordCount();
        bool summaryStarted = false;
        for (const auto& line : o.lines) {
            switch (line.kind) {
            case OutlineLine::NoData: {
                Block b;
                b.role = Block::Closing;
                b.height = m_lineH * 2;
                b.items.push_back(textItem(kMargin, m_lineH / 2, m_width, m_lineH, line.label, m_body, false, true, Align::Center));
                m_blocks.push_back(b);
                break;
            }
            case OutlineLine::GroupHeading: {
                Block b;
                const double h = lineHeight(m_body, true);
                const double w = m_width - kIndent * line.level;
                const QStringList parts = wrapText(line.label, m_body, true, false, w);
                for (int k = 0; k < parts.size(); ++k) {
                    b.items.push_back(textItem(kMargin + kIndent * line.level, 3 + h * k, w, h, parts[k], m_body, true,
                                               false, Align::Left));
                    if (k > 0) b.breaks.push_back(3 + h * k);
                }
                b.height = h * double(parts.size()) + 4;
                b.keepWithNext = true;
                b.role = Block::Heading;
                b.groupLabel = line.label;
                b.groupLevel = line.level;
                m_blocks.push_back(b);
                break;
            }
            case OutlineLine::Detail:
                addDetailBlocks(line.row);
                break;
            case OutlineLine::GroupTotal: {
                Block b = totalsBlock(line.label, line.totals, line.level, false);
                b.role = Block::GroupTotal;
                b.groupLevel = line.level;
                m_blocks.push_back(b);
                break;
            }
            case OutlineLine::GrandTotal: {
                Block gap;
                gap.height = 4;
                gap.role = Block::Closing;
                m_blocks.push_back(gap);
                Block b = totalsBlock(line.label, line.totals, 0, true);
                b.role = Block::Closing;
                m_blocks.push_back(b);
                break;
            }
            case OutlineLine::Summary: {
                const double top = summaryStarted ? 0 : m_lineH / 2;
                summaryStarted = true;
                addSummaryBlocks(line.text, top);
                break;
            }
            }
        }
        keepClosingWithLastRow();
    }

    // The totals and the first summary line ("Requests: 60") never open a
    // page of their own: the last detail row goes on with them, and the
    // group totals and grand total between.
    void keepClosingWithLastRow() {
        int last = -1;
        for (int i = 0; i < m_blocks.size(); ++i)
            if (m_blocks[i].role == Block::Detail) last = i;
        if (last < 0) return;
        for (int i = last; i + 1 < m_blocks.size(); ++i) {
            m_blocks[i].keepWithNext = true;
            if (m_blocks[i + 1].summary) break;
        }
    }

    // --- pages ----------------------------------------------------------------

    // Where a run of blocks kept together that no page holds whole parts.
    struct Hinge {
        int block = -1;         // -1: the run fits a page
        bool inside = false;    // between its first lines and the rest, else before it
    };

    // The hinge of the run of blocks kept together from `start`, with
    // `room` the room of a page after the first and `here` the room of the
    // page it starts on (less at the top of the first page).  A heading no taller than
    // a page goes whole with its first row: a run that no page holds parts
    // after them, inside the first total or summary line that may end a
    // page between its lines (its first line stays with the row, its last
    // lines with what follows), else before the first block after the row.
    // A block taller than a page parts itself.  Deciding it once for the
    // run keeps the heading's tail and the last row's chain to the totals
    // the same.
    Hinge hingeOf(int start, double room, double here) const {
        double total = 0;
        int end = start;
        for (; end < m_blocks.size(); ++end) {
            total += m_blocks[end].height;
            if (!m_blocks[end].keepWithNext || end + 1 == m_blocks.size()) break;
        }
        if (total <= room) return {};
        int row = -1;
        double before = 0;      // the blocks of the run before `j`
        for (int j = start; j <= end && j < m_blocks.size(); ++j) {
            const Block& b = m_blocks[j];
            const bool mayPart = !b.breaks.isEmpty() && (b.height > room || (row >= 0 && b.role != Block::Heading &&
                                                                            b.role != Block::Detail));
            // Its first line stays with the row only where the heading,
            // the row and that line share a page; where the heading and
            // the row alone fit, the run parts before it.
            if (mayPart) return {j, row < 0 || before > here || before + b.breaks.front() <= here};
            if (row < 0 && b.role == Block::Detail) row = j;
            before += b.height;
        }
        if (row >= 0 && row < end) return {row + 1, false};
        return {};
    }

    // The height a block needs at the foot of a page: the block, and after a
    // heading or a label the blocks it is kept with, up to the hinge of
    // their run (only the first line of one taller than `room`, the room of
    // a page after the first).
    double needed(int i, double room, Hinge hinge) const {
        double h = 0;
        for (int j = i; j < m_blocks.size(); ++j) {
            const Block& b = m_blocks[j];
            if (j == hinge.block && (hinge.inside || j > i)) return hinge.inside ? h + b.breaks.front() : h;
            const bool last = !b.keepWithNext || j + 1 == m_blocks.size();
            if (b.height > room && !b.breaks.isEmpty()) return h + b.breaks.front();
            h += b.height;
            if (last) break;
        }
        return h;
    }

    // How many of the open groups' headings (outermost first) a page that
    // goes on from block `i` repeats: of the `count` asked, those whose
    // groups still have rows there.  A group going on with its total only
    // is named by its total; its heading would read as the total's lines.
    int withRowsLeft(const QVector<int>& open, int count, int i) const {
        for (int k = 0; k < count; ++k) {
            const int level = m_blocks[open[k]].groupLevel;
            bool rows = false;
            for (int j = i; j < m_blocks.size() && !rows; ++j) {
                const Block& b = m_blocks[j];
                if (b.role == Block::Closing || ((b.role == Block::Heading || b.role == Block::GroupTotal) && b.groupLevel <= level)) break;
                rows = b.role == Block::Detail;
            }
            if (!rows) return k;
        }
        return count;
    }

    // A heading a later page repeats: the lines shown, and the room taken.
    struct Repeat {
        double shown = 0;
        double taken = 0;
    };

    // How much of each open group's heading a later page repeats: the whole
    // heading, but the headings repeated take no more than a tenth of a
    // page, so a heading of many lines repeats its first lines (at least
    // its first), and a blank line sets them apart from what follows, so
    // that nothing reads as the heading's next line.
    QVector<Repeat> repeatedParts(const QVector<int>& open, int count, double pageRoom) const {
        QVector<Repeat> parts;
        double budget = pageRoom / 10;
        for (int k = 0; k < count; ++k) {
            const Block& h = m_blocks[open[k]];
            Repeat part{h.height, h.height};
            if (h.height > budget && !h.breaks.isEmpty()) {
                part.shown = h.breaks.front();
                for (double br : h.breaks)
                    if (br <= budget) part.shown = br;
                part.taken = part.shown + lineHeight(m_body, true);
            }
            parts.push_back(part);
            budget = std::max(0.0, budget - part.taken);
        }
        return parts;
    }

    void paginate() {
        const double pageH = m_doc.pageSize.height();
        const double bottom = pageH - kMargin - footerHeight();
        const double laterTop = kMargin + headerHeight(1, 2);
        const double pageRoom = bottom - laterTop;
        QVector<int> open;      // the headings of the groups open, outermost first
        double y = 0, top = 0;
        // A page after the first repeats the headings of the groups that go
        // on there, so that its rows say whose they are.
        const auto newPage = [&](int repeat) {
            m_doc.pages.push_back({});
            const int p = int(m_doc.pages.size()) - 1;
            y = kMargin + headerHeight(p, p + 1);
            if (p > 0) {
                const QVector<Repeat> parts = repeatedParts(open, repeat, pageRoom);
                for (int k = 0; k < repeat; ++k) {
                    place(m_blocks[open[k]].items, 0, parts[k].shown, y);
                    y += parts[k].taken;
                }
            }
            top = y;
        };
        newPage(0);
        Hinge hinge;            // of the run of blocks kept together being placed
        for (int i = 0; i < m_blocks.size(); ++i) {
            const Block& b = m_blocks[i];
            if (b.role == Block::Closing) open.clear();
            const int around = b.role == Block::Heading ? std::min(b.groupLevel, int(open.size())) : int(open.size());
            const int repeat = withRowsLeft(open, around, i);
            double repeated = 0;
            for (const Repeat& part : repeatedParts(open, repeat, pageRoom)) repeated += part.taken;
            const double room = pageRoom - repeated;
            // A run is judged where it starts; past its hinge, what is left
            // of it is a run of its own.
            const bool inRun = i > 0 && m_blocks[i - 1].keepWithNext;
            if (!inRun || i > hinge.block || (i == hinge.block && !hinge.inside)) hinge = hingeOf(i, room, y > top ? room : std::min(room, bottom - y));
            if (y + needed(i, room, hinge) > bottom && y > top) newPage(repeat);
            if (b.role == Block::Heading) {
                open.resize(std::min(b.groupLevel, int(open.size())));
                open.push_back(i);
                m_doc.groups.push_back({b.groupLabel, b.groupLevel, int(m_doc.pages.size()) - 1, y});
            }
            // What must follow this block on its page: a heading's first
            // row, the totals after the last row, up to the hinge of their
            // run (nothing where the run parts before the next block).
            double tail = 0;
            if (b.keepWithNext && i + 1 < m_blocks.size()) {
                if (i + 1 < hinge.block || (i + 1 == hinge.block && hinge.inside)) tail = needed(i + 1, room, hinge);
                else if (i + 1 != hinge.block) tail = needed(i + 1, room, hingeOf(i + 1, room, room));
            }
            // A block taller than the room a page has ends its pages
            // between its lines; its last page keeps what must follow it.
            const int again = withRowsLeft(open, b.role == Block::Heading ? int(open.size()) - 1 : int(open.size()), i);
            for (double from = 0;;) {
                double to = b.height;
                const bool restFits = y + (b.height - from) <= bottom;
                // A row keeps its lines together when it can; a heading or
                // a total that cannot share a page with what follows it
                // parts from its last lines.
                const bool parted = from > 0 || b.height > room || (i == hinge.block && hinge.inside) ||
                                    (b.role != Block::Detail && b.height + tail > room);
                if (!restFits) {
                    to = from;
                    for (double br : b.breaks)
                        if (br > from && y + (br - from) <= bottom) to = br;
                    if (to == from) {
                        if (y > top) {
                            newPage(again);
                            continue;
                        }
                        // A line taller than a page: it goes on its own.
                        to = b.height;
                        for (double br : b.breaks)
                            if (br > from) { to = br; break; }
                    }
                } else if (parted && tail > 0 && y + (b.height - from) + tail > bottom) {
                    // The rest fits, what follows does not: the last lines
                    // go on to the next page with it.
                    for (double br : b.breaks)
                        if (br > from && b.height - br + tail <= room) to = br;
                }
                place(b.items, from, to, y);
                y += to - from;
                from = to;
                if (from >= b.height) break;
                newPage(again);
            }
            if (b.role == Block::GroupTotal) open.resize(std::min(b.groupLevel, int(open.size())));
        }
        const int pages = int(m_doc.pages.size());
        for (int p = 0; p < pages; ++p) decorate(p, pages);
    }

    // Puts the items of a block between `from` and `to` (offsets in the
    // block) at `y` of the last page.
    void place(const QVector<PageItem>& items, double from, double to, double y) {
        auto& page = m_doc.pages.back().items;
        for (PageItem it : items) {
            const double at = it.rect.top() + 0.01;
            if (at < from || at >= to) continue;
            it.rect.translate(0, y - from);
            page.push_back(it);
        }
    }

    void decorate(int p, int pages) {
        Scope s = m_scope;
        s.page = p + 1;
        s.pages = pages;
        QVector<PageItem> items;
        double y = kMargin;
        if (p == 0)
            for (const auto& l : m_t.titles) y += placeLine(items, l, y, &s);
        for (const auto& l : m_t.headers) y += placeLine(items, l, y, &s);
        if (y > kMargin) y += 4;
        if (!m_cols.isEmpty()) {
            const double h = lineHeight(m_body, true);
            for (const auto& c : m_cols)
                items.push_back(textItem(c.x, y, c.w, h, c.def->heading, m_body, true, false, c.def->align));
            items.push_back(ruleItem(kMargin, y + h + 1, m_width));
        }
        double fy = m_doc.pageSize.height() - kMargin - footerHeight();
        if (!m_t.footers.isEmpty()) {
            items.push_back(ruleItem(kMargin, fy + 1, m_width));
            fy += 4;
            for (const auto& l : m_t.footers) fy += placeLine(items, l, fy, &s);
        }
        auto& page = m_doc.pages[p].items;
        page = items + page;
    }

    const Template& m_t;
    const ReportData& m_d;
    Scope m_scope;
    RenderedReport m_doc;
    double m_width = 0, m_body = 9, m_lineH = 12;
    QVector<Column> m_cols;
    QVector<Block> m_blocks;
};

} // namespace

QFont reportFont(double size, bool bold, bool italic, double dpi) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(size * 72.0 / dpi);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

double textWidth(const QString& text, double size, bool bold, bool italic) {
    return metrics(size, bold, italic).horizontalAdvance(drawnText(text));
}

Format shownFormat(const Report& report, const ColumnDef& column) {
    if (!column.dated) return column.format;
    QDate first, last;
    for (const auto& f : report.parameterFields()) {
        if (f.type != ParamType::Date || !f.value.toDate().isValid()) continue;
        const QDate d = f.value.toDate();
        if (!first.isValid() || d < first) first = d;
        if (!last.isValid() || d > last) last = d;
    }
    return first.isValid() && first != last ? Format::DateTime : column.format;
}

QStringList wrapText(const QString& text, double size, bool bold, bool italic, double w) {
    QStringList out;
    QString plain = drawnText(text);
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const auto fit = [&](const QString& s) { return fits(s, size, bold, italic, w); };
    const auto chopBlanks = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
        return s;
    };
    for (const QString& para : plain.split(QLatin1Char('\n'))) {
        if (para.trimmed().isEmpty()) {
            out << QString();
            continue;
        }
        // Pieces that a line may end after: a word with the blanks after it,
        // or a word's part up to and with a hyphen.
        QStringList pieces;
        QString piece;
        for (int i = 0; i < para.size(); ++i) {
            const QChar c = para[i];
            piece += c;
            const bool next = i + 1 < para.size();
            const bool endsBlank = c.isSpace() && (!next || !para[i + 1].isSpace());
            const bool endsHyphen = c == QLatin1Char('-') && next && !para[i + 1].isSpace() && piece.size() > 1;
            if (endsBlank || endsHyphen) {
                pieces << piece;
                piece.clear();
            }
        }
        if (!piece.isEmpty()) pieces << piece;

        QString line;
        for (QString p : pieces) {
            if (fit(chopBlanks(line + p))) {
                line += p;
                continue;
            }
            if (!chopBlanks(line).isEmpty()) out << chopBlanks(line);
            line.clear();
            // A piece wider than the line is broken between its characters,
            // each whole as a reader sees it (a character outside the basic
            // plane, an accent with its letter): at least one on every line.
            while (!fit(chopBlanks(p))) {
                QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, p);
                int n = int(chars.toNextBoundary());
                for (int next = int(chars.toNextBoundary()); next > 0 && next < p.size() && fit(p.left(next));
                     next = int(chars.toNextBoundary()))
                    n = next;
                out << p.left(n);
                p = p.mid(n);
            }
            line = p;
        }
        if (!chopBlanks(line).isEmpty()) out << chopBlanks(line);
    }
    while (out.size() > 1 && out.back().isEmpty()) out.removeLast();
    return out;
}

RenderedReport layoutReport(const Report& report, const ReportData& data, const QDateTime& printedAt) {
    return Builder(report, data, printedAt).build();
}

ReportOutline outlineReport(const Report& report, const ReportData& data, const QDateTime& printedAt) {
    return Builder(report, data, printedAt).outline();
}

void paintPage(QPainter& painter, const RenderedPage& page, double scale) {
    painter.save();
    painter.scale(scale, scale);
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    painter.setPen(QPen(Qt::black, 0.6));
    // A font made once per style: building a QFont per text is most of the
    // cost of painting a long report.
    QHash<int, QFont> fonts;
    for (const auto& it : page.items) {
        if (it.kind == PageItem::Rule) {
            painter.drawLine(QPointF(it.rect.left(), it.rect.top()), QPointF(it.rect.right(), it.rect.top()));
            continue;
        }
        if (it.text.isEmpty()) continue;
        const int key = int(it.size * 10) * 4 + (it.bold ? 2 : 0) + (it.italic ? 1 : 0);
        auto f = fonts.constFind(key);
        if (f == fonts.constEnd()) f = fonts.insert(key, reportFont(it.size, it.bold, it.italic, dpi));
        if (painter.font() != *f) painter.setFont(*f);
        int a = Qt::AlignVCenter | Qt::TextSingleLine;
        a |= it.align == Align::Right ? Qt::AlignRight : it.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
        painter.drawText(it.rect, a, it.text);
    }
    painter.restore();
}

QString RenderedReport::pageText(int page) const {
    if (page < 0 || page >= pages.size()) return {};
    QVector<const PageItem*> texts;
    for (const auto& it : pages[page].items)
        if (it.kind == PageItem::Text && !it.text.isEmpty()) texts.push_back(&it);
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 1) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList lines;
    QString line;
    double lineTop = -1e9;
    for (const PageItem* it : texts) {
        if (std::abs(it->rect.top() - lineTop) > 1) {
            if (lineTop > -1e9) lines << line;
            line.clear();
            lineTop = it->rect.top();
        }
        if (!line.isEmpty()) line += QLatin1Char(' ');
        line += it->text;
    }
    if (lineTop > -1e9) lines << line;
    return lines.join(QLatin1Char('\n'));
}

QString RenderedReport::allText() const {
    QStringList all;
    for (int p = 0; p < pages.size(); ++p) all << pageText(p);
    return all.join(QLatin1Char('\n'));
}

} // namespace orvan::reports
