#pragma once
// The pages of a report: every text and rule placed on its page, in points
// (1/72 inch), ready to be painted on the viewer, a printer or a PDF.
#include "platform/Money.h"
#include "platform/reports/Template.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QPainter;

namespace orvan::reports {

class Report;
struct ReportData;

struct PageItem {
    enum Kind { Text, Rule };
    Kind kind = Text;
    QRectF rect;                // points, from the page's top left corner
    QString text;
    double size = 9;            // points
    bool bold = false;
    bool italic = false;
    Align align = Align::Left;
    bool cut = false;           // the text was shortened to its width ("…")
};

struct RenderedPage {
    QVector<PageItem> items;
};

// An entry of the viewer's group tree: where a group starts.
struct GroupNode {
    QString label;
    int level = 0;
    int page = 0;               // zero-based
    double y = 0;
};

struct RenderedReport {
    QSizeF pageSize;            // points
    QVector<RenderedPage> pages;
    QVector<GroupNode> groups;
    int detailLines = 0;

    // A page's texts, one printed line a line (items of one baseline joined
    // by a blank): for search and tests.
    QString pageText(int page) const;
    QString allText() const;
};

// The report's lines before they are put on pages: what the exports write.
struct OutlineLine {
    enum Kind { GroupHeading, Detail, GroupTotal, GrandTotal, NoData, Summary };
    Kind kind = Detail;
    int level = 0;                      // group level
    int row = -1;                       // detail row
    QString label;                      // heading, total label or no-data text
    QHash<QString, Money> totals;       // lower-case field -> total, exact
    TextLine text;                      // summary line, texts expanded
};
struct ReportOutline {
    QVector<TextLine> titles, headers;  // texts expanded (page 1 of 1)
    QVector<OutlineLine> lines;
};
ReportOutline outlineReport(const Report& report, const ReportData& data, const QDateTime& printedAt);

// The format a column's values print in: a `dated` time column shows the date
// as well when the report's date parameters lie on more than one day.
Format shownFormat(const Report& report, const ColumnDef& column);

// Lays out a report whose queries have run.
RenderedReport layoutReport(const Report& report, const ReportData& data, const QDateTime& printedAt);

// Paints one page.  `scale` is device pixels per point; the painter's device
// sets the font resolution.
void paintPage(QPainter& painter, const RenderedPage& page, double scale);

// A font of `size` points for a device of `dpi` (72: text measured in points).
QFont reportFont(double size, bool bold, bool italic, double dpi = 72.0);

// The width a text takes on paper, in points: the one measure by which the
// layout breaks growing texts into lines and decides what fits its width.  A
// tab is drawn as one blank and measured so.
double textWidth(const QString& text, double size, bool bold, bool italic);

// A growing text's lines at width `w` points: broken after blanks and hyphens
// (inside a word only when it is wider than the line) and at each line break
// of the text; every line fits `w` by textWidth, so none is shortened.
QStringList wrapText(const QString& text, double size, bool bold, bool italic, double w);

} // namespace orvan::reports
