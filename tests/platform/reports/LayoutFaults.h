#pragma once
// What is wrong with a laid-out report, as a reader sees it: a text shortened
// ("…"), off its page, cut by its band, or lying over another.
#include "platform/reports/Layout.h"
#include "platform/reports/Template.h"

#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace orvan::test {

using reports::Align;
using reports::PageItem;
using reports::RenderedReport;
using reports::Template;
using reports::reportFont;
using reports::textWidth;

constexpr double kLayoutMargin = 36;  // the layout's half inch

// The box a text covers on its page.
inline QRectF drawnBox(const PageItem& it) {
    const double w = textWidth(it.text, it.size, it.bold, it.italic);
    const QRectF& r = it.rect;
    const double x = it.align == Align::Left ? r.left() : it.align == Align::Right ? r.right() - w : r.center().x() - w / 2;
    return QRectF(x, r.top(), w, r.height());
}

inline double fontHeight(const PageItem& it) {
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(2835);
        img.setDotsPerMeterY(2835);
        return img;
    }();
    return QFontMetricsF(reportFont(it.size, it.bold, it.italic), &device).height();
}

// The column a text stands in, by its place: "column Qty: " (the layout
// spreads the columns' shares over the line between half-inch margins).
inline QString columnOf(const Template& t, const RenderedReport& doc, const PageItem& it) {
    double sum = 0;
    for (const auto& c : t.columns) sum += c.width;
    const double usable = doc.pageSize.width() - 2 * kLayoutMargin - 4 * (t.columns.size() - 1);
    double x = kLayoutMargin;
    for (const auto& c : t.columns) {
        const double w = usable * c.width / sum;
        if (std::abs(it.rect.left() - x) < 0.5 && std::abs(it.rect.width() - w) < 0.5)
            return QStringLiteral("column %1: ").arg(c.field);
        x += w + 4;
    }
    return QString();
}

// The faults of a laid-out report, one line each.
inline QStringList layoutFaults(const RenderedReport& doc, const Template& t) {
    // A fault of a row's value shows on every page: it is told once, on
    // the first.
    QStringList out;
    QSet<QString> told;
    QStringList found;
    const auto tell = [&](const QString& where) {
        for (const QString& f : found)
            if (!told.contains(f)) {
                told.insert(f);
                out << where + f;
            }
        found.clear();
    };
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QString where = QStringLiteral("page %1: ").arg(p + 1);
        QVector<const PageItem*> texts;
        for (const auto& it : doc.pages[p].items)
            if (it.kind == PageItem::Text && !it.text.isEmpty()) texts.push_back(&it);
        // Top to bottom, so that only texts whose bands meet are compared.
        std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) { return a->rect.top() < b->rect.top(); });
        QVector<QRectF> boxes;
        for (const PageItem* it : texts) boxes << drawnBox(*it);
        for (int k = 0; k < texts.size(); ++k) {
            const PageItem* it = texts[k];
            const QRectF& box = boxes[k];
            if (it->cut) found << columnOf(t, doc, *it) + QStringLiteral("\"%1\" is cut at its width").arg(it->text);
            if (box.left() < kLayoutMargin - 0.5 || box.right() > doc.pageSize.width() - kLayoutMargin + 0.5 || box.top() < kLayoutMargin - 0.5 ||
                box.bottom() > doc.pageSize.height() - kLayoutMargin + 0.5)
                found << QStringLiteral("\"%1\" runs off the page").arg(it->text);
            if (fontHeight(*it) > it->rect.height() + 0.5)
                found << QStringLiteral("\"%1\" is cut by its band").arg(it->text);
        }
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size() && boxes[j].top() < boxes[i].bottom(); ++j) {
                const QRectF a = boxes[i].adjusted(0.3, 0.3, -0.3, -0.3);
                const QRectF b = boxes[j].adjusted(0.3, 0.3, -0.3, -0.3);
                if (a.intersects(b))
                    found << QStringLiteral("\"%1\" and \"%2\" lie over each other").arg(texts[i]->text, texts[j]->text);
            }
        tell(where);
    }
    return out;
}

} // namespace orvan::test
