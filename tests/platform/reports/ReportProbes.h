/*
 * Reads back what the report engine wrote by running command-line tools: pdftotext and pdfinfo for
 * PDFs, and unzip to pull single parts out of an .xlsx archive. Each call waits up to a minute and
 * returns only what the tool printed to standard output; its exit status is not checked. xlsxCells
 * reads three parts in order: the shared-string table, then the style table, then the first
 * worksheet. It joins them so that each cell carries its resolved text, its number format and a
 * number, text or date kind.
 */
#pragma once
// Reading back what the report engine wrote: the text of a PDF (pdftotext)
// and the typed cells of an .xlsx workbook.
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace orvan::test {

// The "-" output name makes pdftotext write to standard output, and -layout keeps the columns of a
// line where they were printed.
inline QString pdfText(const QString& path, bool layout = true) {
    QProcess p;
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    args << path << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(60000);
    // mid(6) skips the six characters of "Pages:", so "Pages:    3" gives 3; without such a line
    // the result is -1.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

inline QByteArray zipEntry(const QString& zip, const QString& entry) {
    QProcess p;
    // unzip -p writes the entry's bytes to standard output without extracting anything to disk.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

struct XlsxCell {
    QString type;       // "n" number, "s" text, "d" date (a number with a date format)
    QString text;       // the text, or the number as written
    QString numFormat;  // the cell's number format ("General" when none)
};

// Cells by reference ("A1") of the first sheet.
inline QMap<QString, XlsxCell> xlsxCells(const QString& path) {
    QStringList shared;
    {
        // Rich text splits one <si> into several <t> runs, which are joined here, so entry i of
        // `shared` is shared string i.
        QXmlStreamReader x(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) { inSi = true; cur.clear(); }
            else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) cur += x.readElementText();
            else if (x.isEndElement() && x.name() == QLatin1String("si")) { shared << cur; inSi = false; }
        }
    }
    QMap<int, QString> numFmts;
    // The inXfs flag keeps the <xf> elements of other sections out, so xfFmt[i] stays the format
    // id of a cell whose s attribute is i.
    QVector<int> xfFmt;
    {
        QXmlStreamReader x(zipEntry(path, QStringLiteral("xl/styles.xml")));
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                numFmts.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                               x.attributes().value(QLatin1String("formatCode")).toString());
            if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) inXfs = true;
            if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) inXfs = false;
            if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
                xfFmt << x.attributes().value(QLatin1String("numFmtId")).toInt();
        }
    }
    auto formatOf = [&](int style) -> QString {
        // A style outside the table falls back to id 0. The built-in ids 0, 1, 4 and 14 get their
        // formats here; any other id not listed in styles.xml comes back as its number.
        const int id = style >= 0 && style < xfFmt.size() ? xfFmt[style] : 0;
        if (id == 0) return QStringLiteral("General");
        if (id == 1) return QStringLiteral("0");
        if (id == 4) return QStringLiteral("#,##0.00");
        if (id == 14) return QStringLiteral("mm/dd/yyyy");
        return numFmts.value(id, QString::number(id));
    };
    QMap<QString, XlsxCell> cells;
    QXmlStreamReader x(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    int style = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
            // A cell without an s attribute gets 0, the first xf.
            style = x.attributes().value(QLatin1String("s")).toInt();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            // Only cells holding a <v> enter the map.
            const QString v = x.readElementText();
            XlsxCell c;
            c.numFormat = formatOf(style);
            // An index past the table gives an empty text.
            if (type == QLatin1String("s")) { c.type = QStringLiteral("s"); c.text = shared.value(v.toInt()); }
            else {
                c.text = v;
                // The kind comes from the format: id 14 ("mm/dd/yyyy") gives "d", while "#,##0.00"
                // gives "n". Either way the text keeps the raw number.
                c.type = c.numFormat.contains(QLatin1String("yy")) ? QStringLiteral("d") : QStringLiteral("n");
            }
            cells.insert(ref, c);
        }
    }
    return cells;
}

} // namespace orvan::test
