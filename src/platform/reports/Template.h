#pragma once
// A report template: the parsed form of a text file under Reports/ (the
// format is described in docs/reports.md).  It holds only what the file says;
// values, log-on and results belong to the opened Report.
#include <QString>
#include <QVector>

namespace orvan::reports {

enum class ParamType { Text, Date, Number };
enum class Align { Left, Center, Right };
enum class Format { Text, Integer, Number, Money, Date, DateTime, Time };

struct ParamDef {
    QString name;
    ParamType type = ParamType::Text;
    bool defaultToday = false;   // a date given no value takes today ("From:date=today")
    bool defaultUser = false;    // a text given no value takes the logged-in user ("User:text=user")
};

struct TextSegment {
    Align align = Align::Left;
    bool bold = false;
    bool italic = false;
    double size = 0;        // points; 0: the body size
    bool grow = false;      // wraps over as many lines as its text needs
    bool ifValue = false;   // left out when no name in the text gives a value
    QString text;
};
using TextLine = QVector<TextSegment>;

struct ColumnDef {
    QString field;
    QString heading;
    double width = 10;      // share of the line, in characters
    Format format = Format::Text;
    Align align = Align::Left;
    bool grow = false;      // a long value wraps and its line grows
    bool dated = false;     // a time with its date when the period is longer than a day
};

struct GroupDef {
    QString field;
    Format format = Format::Text;
    QString heading;        // empty: the field's value
    QString totalLabel;     // empty: "Total " + the value
};

struct TotalDef {
    enum Kind { Sum, Count };
    QString field;
    Kind kind = Sum;
};

struct TableDef {
    QString alias;
    QString location;       // DATABASE.owner.table, DATABASE.table or table
};

struct QueryDef {
    QString name;           // empty: the detail query
    QString sql;
    int line = 0;
};

struct Template {
    QString fileName;
    QString title;
    bool landscape = false;
    QString paper = QStringLiteral("A4");
    double fontSize = 9;

    QVector<QVector<ParamDef>> paramLists;   // one per count of values
    QVector<TableDef> tables;
    QueryDef detail;
    QVector<QueryDef> named;

    QVector<TextLine> titles, headers, footers, summaries;
    QVector<ColumnDef> columns;
    QVector<GroupDef> groups;
    QVector<TotalDef> totals;
    QString totalsLabel = QStringLiteral("TOTAL");
    QString noData = QStringLiteral("No data for the period.");

    // Throws ReportError naming the file and line of the first fault.
    static Template parse(const QString& text, const QString& fileName = {});
    static Template load(const QString& path);

    // The list used for `count` values: the one of exactly that length, else
    // the longest.
    const QVector<ParamDef>& paramsFor(int count) const;
    const QVector<ParamDef>& longestParams() const;
};

Format formatFromName(const QString& name, bool* ok = nullptr);
bool isNumericFormat(Format f);

} // namespace orvan::reports
