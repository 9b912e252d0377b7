#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "platform/reports/ValueFormat.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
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

struct Column {
    const ColumnDef* def;
    double x, w;
};

struct Block {
    double height = 0;
    QVector<PageItem> items;        // y relative to the block's top
    bool keepWithNext = false;
    bool isGroup = false;
    QString groupLabel;
    int groupLevel = 0;
};

PageItem textItem(double x, double y, double w, double h, const QString& text, double size, bool bold, bool italic, Align a) {
    PageItem it;
    it.kind = PageItem::Text;
    it.rect = QRectF(x, y, w, h);
    it.size = size;
    it.bold = bold;
    it.italic = italic;
    it.align = a;
    it.text = metrics(size, bold, italic).elidedText(text, Qt::ElideRight, w + 0.5);
    return it;
}

// A growing text's lines at width `w`: broken between words (inside a word
// only when it is wider than the line) and at each line break of the text.
QStringList wrapLines(const QString& text, double size, bool bold, bool italic, double w) {
    QStringList out;
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFont font = reportFont(size, bold, italic);
    for (const QString& para : plain.split(QLatin1Char('\n'))) {
        if (para.trimmed().isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(para, font, const_cast<QPaintDevice*>(measureDevice()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(w);
            QString part = para.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
            out << part;
        }
        layout.endLayout();
    }
    while (out.size() > 1 && out.back().isEmpty()) out.removeLast();
    return out;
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
        for (const auto& c : m_t.columns) {
            const double w = usable * c.width / sum;
            m_cols.push_back({&c, x, w});
            x += w + kColumnGap;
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

    // `scope` null: the texts are expanded already.
    void addTextLine(QVector<PageItem>& items, const TextLine& line, double y, const Scope* scope) const {
        const double h = textLineHeight(line);
        for (const auto& s : line) {
            const double size = s.size > 0 ? s.size : m_body;
            items.push_back(textItem(kMargin, y, m_width, h, scope ? expand(s.text, *scope) : s.text, size, s.bold, s.italic,
                                     s.align));
        }
    }

    double linesHeight(const QVector<TextLine>& lines) const {
        double h = 0;
        for (const auto& l : lines) h += textLineHeight(l);
        return h;
    }

    double headingsHeight() const { return m_cols.isEmpty() ? 0 : lineHeight(m_body, true) + 3; }
    double headerHeight(int page) const {
        const double titles = page == 0 ? linesHeight(m_t.titles) : 0;
        const double h = titles + linesHeight(m_t.headers);
        return h + (h > 0 ? 4 : 0) + headingsHeight();
    }
    double footerHeight() const {
        const double h = linesHeight(m_t.footers);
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

    Block totalsBlock(const QString& label, const QHash<QString, Money>& totals, int level, bool grand) const {
        Block b;
        const double h = lineHeight(m_body, true);
        double firstTotalX = kMargin + m_width;
        for (const auto& t : m_t.totals) {
            const int c = columnOf(t.field);
            if (c < 0) continue;
            const Column& col = m_cols[c];
            firstTotalX = std::min(firstTotalX, col.x);
            b.items.push_back(ruleItem(col.x, 1, col.w));
            if (grand) b.items.push_back(ruleItem(col.x, 2.5, col.w));
            b.items.push_back(textItem(col.x, 3, col.w, h, totalText(totals, t, &col), m_body, true, false,
                                       col.def->align));
        }
        const double indent = kIndent * level;
        const double labelW = std::max(40.0, firstTotalX - kMargin - indent - kColumnGap);
        b.items.push_back(textItem(kMargin + indent, 3, labelW, h, label, m_body, true, false, Align::Left));
        b.height = h + 3 + (grand ? 2 : 4);
        return b;
    }

    // A detail line; a growing column's long value goes on over the next
    // lines, each a block of its own so that a page may end between them.
    void addDetailBlocks(int row) {
        QVector<Block> lines(1);
        lines[0].height = m_lineH;
        for (const auto& col : m_cols) {
            const QString text = m_d.rows.hasField(col.def->field)
                                     ? formatValue(m_d.rows.value(row, col.def->field), col.def->format)
                                     : lookup(col.def->field, QString(), rowScope(row));
            const QStringList parts = col.def->grow ? wrapLines(text, m_body, false, false, col.w) : QStringList{text};
            for (int k = 0; k < parts.size(); ++k) {
                if (k >= lines.size()) {
                    lines.push_back({});
                    lines.back().height = m_lineH;
                }
                lines[k].items.push_back(textItem(col.x, 0, col.w, m_lineH, parts[k], m_body, false, false, col.def->align));
            }
        }
        m_blocks += lines;
    }

    // A summary line; its growing segments wrap over the width, one block a
    // printed line.
    void addSummaryBlocks(const TextLine& line, double top) {
        const double h = textLineHeight(line);
        QVector<Block> lines(1);
        lines[0].height = top + h;
        for (const auto& seg : line) {
            const double size = seg.size > 0 ? seg.size : m_body;
            const QStringList parts = seg.grow ? wrapLines(seg.text, size, seg.bold, seg.italic, m_width) : QStringList{seg.text};
            for (int k = 0; k < parts.size(); ++k) {
                if (k >= lines.size()) {
                    lines.push_back({});
                    lines.back().height = h;
                }
                lines[k].items.push_back(
                    textItem(kMargin, k == 0 ? top : 0, m_width, h, parts[k], size, seg.bold, seg.italic, seg.align));
            }
        }
        m_blocks += lines;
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
        for (const auto& l : m_t.titles) o.titles.push_back(expandLine(l, first));
        for (const auto& l : m_t.headers) o.headers.push_back(expandLine(l, first));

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
            o.lines.push_back(line);
        }
        return o;
    }

private:
    static TextLine expandLine(const TextLine& l, const Scope& s) {
        TextLine out = l;
        for (auto& seg : out) seg.text = expand(seg.text, s);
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
                b.height = m_lineH * 2;
                b.items.push_back(textItem(kMargin, m_lineH / 2, m_width, m_lineH, line.label, m_body, false, true, Align::Center));
                m_blocks.push_back(b);
                break;
            }
            case OutlineLine::GroupHeading: {
                Block b;
                const double h = lineHeight(m_body, true);
                b.items.push_back(textItem(kMargin + kIndent * line.level, 3, m_width - kIndent * line.level, h, line.label,
                                           m_body, true, false, Align::Left));
                b.height = h + 4;
                b.keepWithNext = true;
                b.isGroup = true;
                b.groupLabel = line.label;
                b.groupLevel = line.level;
                m_blocks.push_back(b);
                break;
            }
            case OutlineLine::Detail:
                addDetailBlocks(line.row);
                break;
            case OutlineLine::GroupTotal:
                m_blocks.push_back(totalsBlock(line.label, line.totals, line.level, false));
                break;
            case OutlineLine::GrandTotal: {
                Block gap;
                gap.height = 4;
                m_blocks.push_back(gap);
                m_blocks.push_back(totalsBlock(line.label, line.totals, 0, true));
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
    }

    // --- pages ----------------------------------------------------------------

    void paginate() {
        const double pageH = m_doc.pageSize.height();
        const double bottom = pageH - kMargin - footerHeight();
        m_doc.pages.push_back({});
        double top = kMargin + headerHeight(0);
        double y = top;
        for (int i = 0; i < m_blocks.size(); ++i) {
            const Block& b = m_blocks[i];
            double need = b.height;
            if (b.keepWithNext && i + 1 < m_blocks.size()) need += m_blocks[i + 1].height;
            if (y + need > bottom && y > top) {
                m_doc.pages.push_back({});
                top = kMargin + headerHeight(int(m_doc.pages.size()) - 1);
                y = top;
            }
            auto& page = m_doc.pages.back();
            for (PageItem it : b.items) {
                it.rect.translate(0, y);
                page.items.push_back(it);
            }
            if (b.isGroup) m_doc.groups.push_back({b.groupLabel, b.groupLevel, int(m_doc.pages.size()) - 1, y});
            y += b.height;
        }
        const int pages = int(m_doc.pages.size());
        for (int p = 0; p < pages; ++p) decorate(p, pages);
    }

    void decorate(int p, int pages) {
        Scope s = m_scope;
        s.page = p + 1;
        s.pages = pages;
        QVector<PageItem> items;
        double y = kMargin;
        if (p == 0)
            for (const auto& l : m_t.titles) { addTextLine(items, l, y, &s); y += textLineHeight(l); }
        for (const auto& l : m_t.headers) { addTextLine(items, l, y, &s); y += textLineHeight(l); }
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
            for (const auto& l : m_t.footers) { addTextLine(items, l, fy, &s); fy += textLineHeight(l); }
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
