/*
 * Turns a report into a PDF, a spreadsheet, an OpenDocument text or a printout. PDF and printing
 * paint the report's rendered pages, scaled from points to device dots. The spreadsheet and text
 * exports rebuild the report from its outline (titles, headers, then detail, group, total and
 * summary lines), using each column's format. printReport renders first, then saves a PDF when no
 * printer is installed, or prints on the default printer, after a dialog if asked. saveFolder and
 * rememberSaveFolder share the last save folder for the session.
 */
#include "platform/reports/Export.h"
#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ValueFormat.h"
#include "platform/widgets/UiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <clocale>
#include <locale.h>
#include <xlsxwriter.h>

namespace orvan::reports {

namespace {

// Matches ignoring case and returns the first match, or -1 when none does, which no real column
// index equals.
int columnOf(const Template& t, const QString& field) {
    for (int i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Drops alignment and style and joins the non-empty segment texts with three spaces; a line with
// no text gives an empty string, which str then skips.
QString lineText(const TextLine& line) {
    QStringList parts;
    for (const auto& s : line)
        if (!s.text.isEmpty()) parts << s.text;
    return parts.join(QStringLiteral("   "));
}

// The total shown under column `col`, if one is.
std::optional<std::pair<Money, Format>> totalFor(const Template& t, const OutlineLine& line, int col) {
    // The first total defined on this column wins, its value looked up under the lower-cased field
    // name. A count always shows as Integer; other totals keep a numeric column format, else fall
    // back to Number, so a sum under a Text column shows as Number.
    for (const auto& d : t.totals) {
        if (columnOf(t, d.field) != col) continue;
        const Money v = line.totals.value(d.field.toLower());
        const Format cf = t.columns[col].format;
        return std::make_pair(v, d.kind == TotalDef::Count ? Format::Integer : isNumericFormat(cf) ? cf : Format::Number);
    }
    return std::nullopt;
}

// Removes the characters a sheet name may not hold and keeps the spreadsheet's 31-character limit:
// "A/B: C" becomes "AB C", and a title left empty becomes "Report".
QString sheetName(const QString& title) {
    QString s = title;
    for (QChar c : QStringLiteral("[]:*?/\\")) s.remove(c);
    s = s.trimmed().left(31);
    return s.isEmpty() ? QStringLiteral("Report") : s;
}

// The workbook writer prints its numbers (cells, column widths, the page
// set-up) with the C library's printf, which follows the numeric locale the
// program runs in: under a decimal comma a cell of 1.5 would be written
// "1,5", which the spreadsheet cannot read.  Its numbers are written in the
// C locale's form on this thread for as long as a workbook is open.
class CNumbersOnThisThread {
public:
    // Copies the global locale with only its numeric part set to C and makes it this thread's
    // locale, keeping the one before; if no locale can be made, the running one stays.
    CNumbersOnThisThread() : m_c(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))) {
        if (m_c != locale_t(nullptr))
            m_before = uselocale(m_c);
    }
    // The earlier locale is put back before the C one is freed, because a locale still in use on
    // the thread must not be freed.
    ~CNumbersOnThisThread() {
        if (m_c != locale_t(nullptr)) {
            uselocale(m_before);
            freelocale(m_c);
        }
    }
    CNumbersOnThisThread(const CNumbersOnThisThread&) = delete;
    CNumbersOnThisThread& operator=(const CNumbersOnThisThread&) = delete;

private:
    locale_t m_c;
    locale_t m_before = locale_t(nullptr);
};

// Owns one workbook for one export: construction throws ReportError when the file cannot be
// started, close writes it and throws on a write error, and the destructor closes one still open.
class Workbook {
public:
    explicit Workbook(const QString& path) : m_path(path) {
        m_wb = workbook_new(QFile::encodeName(path).constData());
        if (!m_wb) throw ReportError(QStringLiteral("Cannot create the file %1.").arg(path));
    }
    ~Workbook() {
        // A workbook never closed leaks and leaves a half file; close it even
        // when the export failed on the way.
        if (m_wb) workbook_close(m_wb);
    }
    // The handle is cleared before any throw, so the destructor never closes the workbook a second
    // time.
    void close() {
        const lxw_error err = workbook_close(m_wb);
        m_wb = nullptr;
        if (err != LXW_NO_ERROR)
            throw ReportError(QStringLiteral("Cannot write the file %1: %2").arg(m_path, QString::fromUtf8(lxw_strerror(err))));
    }
    lxw_workbook* get() { return m_wb; }

private:
    CNumbersOnThisThread m_cNumbers;   // first: in force from the workbook's start to its close
    QString m_path;
    lxw_workbook* m_wb = nullptr;
};

// Milliseconds go into the fractional seconds, e.g. 10:15:30.250 gives sec 30.25; no time-zone
// conversion is made.
lxw_datetime toLxw(const QDateTime& dt) {
    lxw_datetime d;
    d.year = dt.date().year();
    d.month = dt.date().month();
    d.day = dt.date().day();
    d.hour = dt.time().hour();
    d.min = dt.time().minute();
    d.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return d;
}

} // namespace

// Pages are painted at 300 dpi with no margins at the report's size in points, so the scale is
// 300/72, about 4.17 dots per point. A new page is opened only before the second and later pages,
// since the writer starts on one.
void exportPdf(Report& report, const QString& path) {
    const RenderedReport& doc = report.render();
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(report.title());
    writer.setCreator(QStringLiteral("Orvan"));
    writer.setPageSize(QPageSize(doc.pageSize, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) throw ReportError(QStringLiteral("Cannot write the file %1.").arg(path));
    const double scale = writer.resolution() / 72.0;
    for (int p = 0; p < doc.pages.size(); ++p) {
        if (p > 0) writer.newPage();
        paintPage(painter, doc.pages[p], scale);
    }
    painter.end();
    // Ending the painter gives no result to check, so the export is judged by the file being on
    // disk.
    if (!QFileInfo(path).isFile()) throw ReportError(QStringLiteral("Cannot write the file %1.").arg(path));
}

// Layout: bold title lines, plain header lines, one blank row if either was written, the headings
// row, then one row for each outline line.
void exportXlsx(Report& report, const QString& path) {
    const Template& t = report.tmpl();
    const ReportData& data = report.data();
    const ReportOutline o = outlineReport(report, data, QDateTime::currentDateTime());

    Workbook wb(path);
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), sheetName(t.title).toUtf8().constData());
    if (!ws) throw ReportError(QStringLiteral("Cannot create the file %1.").arg(path));

    auto fmt = [&](const char* num, bool bold) {
        lxw_format* f = workbook_add_format(wb.get());
        if (num) format_set_num_format(f, num);
        if (bold) format_set_bold(f);
        return f;
    };
    lxw_format* boldText = fmt(nullptr, true);
    // Number and any other format not listed get no number format, only bold where asked, so the
    // spreadsheet's general form shows them.
    auto numFormat = [&](Format f, bool bold) -> lxw_format* {
        switch (f) {
        case Format::Money: return fmt("#,##0.00", bold);
        case Format::Integer: return fmt("0", bold);
        case Format::Date: return fmt("mm/dd/yyyy", bold);
        case Format::DateTime: return fmt("mm/dd/yyyy hh:mm AM/PM", bold);
        case Format::Time: return fmt("hh:mm AM/PM", bold);
        default: return bold ? boldText : nullptr;
        }
    };
    // Total cells use the column's own format in bold, with Text columns treated as Number.
    QVector<lxw_format*> colFormat, colTotalFormat;
    for (const auto& c : t.columns) {
        colFormat << numFormat(shownFormat(report, c), false);
        colTotalFormat << numFormat(c.format == Format::Text ? Format::Number : c.format, true);
    }
    // For a count under a column whose own format is not Integer.
    lxw_format* countFormat = fmt("0", true);

    auto str = [&](lxw_row_t r, lxw_col_t c, const QString& s, lxw_format* f) {
        if (!s.isEmpty()) worksheet_write_string(ws, r, c, s.toUtf8().constData(), f);
    };

    lxw_row_t row = 0;
    for (const auto& l : o.titles) str(row++, 0, lineText(l), boldText);
    for (const auto& l : o.headers) str(row++, 0, lineText(l), nullptr);
    if (row > 0) ++row;
    for (int c = 0; c < t.columns.size(); ++c) {
        str(row, lxw_col_t(c), t.columns[c].heading, boldText);
        // The width is the template's plus a tenth, at least 8: a width of 20 gives 22, and 5
        // gives 8.
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(8.0, t.columns[c].width * 1.1), nullptr);
    }
    if (!t.columns.isEmpty()) ++row;

    const auto& rows = data.rows;
    for (const auto& line : o.lines) {
        switch (line.kind) {
        case OutlineLine::NoData:
        case OutlineLine::GroupHeading:
            str(row++, 0, line.label, line.kind == OutlineLine::GroupHeading ? boldText : nullptr);
            break;
        case OutlineLine::Summary:
            str(row++, 0, lineText(line.text), nullptr);
            break;
        // A field the data lacks, or a null value, leaves the cell empty. Numeric and date columns
        // are written as real numbers and dates when the value converts; otherwise the formatted
        // text goes in.
        case OutlineLine::Detail:
            for (int c = 0; c < t.columns.size(); ++c) {
                const ColumnDef& col = t.columns[c];
                if (!rows.hasField(col.field)) continue;
                const QVariant v = rows.value(line.row, col.field);
                if (v.isNull()) continue;
                if (isNumericFormat(col.format)) {
                    if (const auto n = toNumberValue(v)) {
                        worksheet_write_number(ws, row, lxw_col_t(c), *n, colFormat[c]);
                        continue;
                    }
                } else if (col.format == Format::Date || col.format == Format::DateTime || col.format == Format::Time) {
                    if (const auto dt = toDateTimeValue(v)) {
                        lxw_datetime d = toLxw(*dt);
                        worksheet_write_datetime(ws, row, lxw_col_t(c), &d, colFormat[c]);
                        continue;
                    }
                }
                str(row, lxw_col_t(c), formatValue(v, shownFormat(report, col)), nullptr);
            }
            ++row;
            break;
        // The label goes in the first column that has no total, so a total under the first column
        // pushes it right; with no columns it takes the first cell.
        case OutlineLine::GroupTotal:
        case OutlineLine::GrandTotal: {
            bool labelPlaced = false;
            for (int c = 0; c < t.columns.size(); ++c) {
                const auto tot = totalFor(t, line, c);
                if (tot) {
                    // A spreadsheet number is binary: the exact total goes in as the
                    // nearest one, which shows the same to the cent.
                    worksheet_write_number(ws, row, lxw_col_t(c), tot->first.toDouble(),
                                           tot->second == Format::Integer && t.columns[c].format != Format::Integer
                                               ? countFormat
                                               : colTotalFormat[c]);
                } else if (!labelPlaced) {
                    str(row, lxw_col_t(c), line.label, boldText);
                    labelPlaced = true;
                }
            }
            if (t.columns.isEmpty()) str(row, 0, line.label, boldText);
            ++row;
            break;
        }
        }
    }
    // Writes the file and throws ReportError on failure.
    wb.close();
}

// Builds a text document from the same outline: titles and headers as paragraphs, one table for
// the headings and every non-summary line, and the summaries after it, saved in OpenDocument form.
void exportOdt(Report& report, const QString& path) {
    const Template& t = report.tmpl();
    const ReportData& data = report.data();
    const ReportOutline o = outlineReport(report, data, QDateTime::currentDateTime());

    QTextDocument doc;
    QTextCursor cur(&doc);
    // Each segment becomes its own paragraph; a segment with no size of its own takes the template
    // font size plus one. A block is opened only away from the start, so the document does not
    // begin with an empty paragraph.
    auto paragraph = [&](const TextLine& line) {
        for (const auto& seg : line) {
            QTextBlockFormat bf;
            bf.setAlignment(seg.align == Align::Right ? Qt::AlignRight : seg.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft);
            QTextCharFormat cf;
            cf.setFontWeight(seg.bold ? QFont::Bold : QFont::Normal);
            cf.setFontItalic(seg.italic);
            cf.setFontPointSize(seg.size > 0 ? seg.size : t.fontSize + 1);
            if (!cur.atStart()) cur.insertBlock();
            cur.setBlockFormat(bf);
            cur.insertText(seg.text, cf);
        }
    };
    for (const auto& l : o.titles) paragraph(l);
    for (const auto& l : o.headers) paragraph(l);

    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // At least one column, so a template without columns still has cells for labels.
    const int cols = std::max<int>(1, int(t.columns.size()));
    // The heading row plus one row for each non-summary line; the loop below must fill exactly
    // these rows.
    int tableRows = 1;
    for (const auto& line : o.lines)
        if (line.kind != OutlineLine::Summary) ++tableRows;
    if (!cur.atStart()) cur.insertBlock();
    QTextTable* table = cur.insertTable(tableRows, cols);
    auto cell = [&](int r, int c, const QString& s, bool b, Align a = Align::Left) {
        QTextCursor cc = table->cellAt(r, c).firstCursorPosition();
        QTextBlockFormat bf;
        bf.setAlignment(a == Align::Right ? Qt::AlignRight : a == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft);
        cc.setBlockFormat(bf);
        cc.insertText(s, b ? bold : QTextCharFormat());
    };
    for (int c = 0; c < t.columns.size(); ++c) cell(0, c, t.columns[c].heading, true, t.columns[c].align);
    int r = 1;
    for (const auto& line : o.lines) {
        switch (line.kind) {
        case OutlineLine::Summary:
            // Skips the row increment too, keeping r in step with the rows counted above.
            continue;
        case OutlineLine::NoData:
        case OutlineLine::GroupHeading:
            table->mergeCells(r, 0, 1, cols);
            cell(r, 0, line.label, line.kind == OutlineLine::GroupHeading);
            break;
        case OutlineLine::Detail:
            for (int c = 0; c < t.columns.size(); ++c) {
                const ColumnDef& col = t.columns[c];
                if (data.rows.hasField(col.field)) cell(r, c, formatValue(data.rows.value(line.row, col.field), shownFormat(report, col)), false, col.align);
            }
            break;
        case OutlineLine::GroupTotal:
        case OutlineLine::GrandTotal: {
            bool labelPlaced = false;
            for (int c = 0; c < t.columns.size(); ++c) {
                if (const auto tot = totalFor(t, line, c)) cell(r, c, formatValue(QVariant::fromValue(tot->first), tot->second), true, t.columns[c].align);
                else if (!labelPlaced) { cell(r, c, line.label, true); labelPlaced = true; }
            }
            break;
        }
        }
        ++r;
    }
    // The cursor leaves the table, so the summaries follow it.
    cur.movePosition(QTextCursor::End);
    for (const auto& line : o.lines)
        if (line.kind == OutlineLine::Summary) paragraph(line.text);

    QTextDocumentWriter writer(path, "ODF");
    if (!writer.write(&doc)) throw ReportError(QStringLiteral("Cannot write the file %1.").arg(path));
}

// Uses the printer the caller set up, without margins at the report's page size; at 600 dpi the
// scale is 600/72, about 8.33.
void printPages(Report& report, QPrinter& printer) {
    const RenderedReport& doc = report.render();
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(doc.pageSize, QPageSize::Point));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setDocName(report.title());
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(QStringLiteral("The printer cannot print the report."));
    const double scale = printer.resolution() / 72.0;
    for (int p = 0; p < doc.pages.size(); ++p) {
        if (p > 0) printer.newPage();
        paintPage(painter, doc.pages[p], scale);
    }
    painter.end();
}

namespace {
// Empty until a save is remembered; kept for the session.
QString& lastSaveFolder() {
    static QString folder;
    return folder;
}
} // namespace

// The first folder that exists: the last save folder, the documents folder, else the home folder.
QString saveFolder() {
    if (!lastSaveFolder().isEmpty() && QDir(lastSaveFolder()).exists()) return lastSaveFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    return QDir::homePath();
}

void rememberSaveFolder(const QString& filePath) {
    // An empty path forgets the folder.
    lastSaveFolder() = filePath.isEmpty() ? QString() : QFileInfo(filePath).absolutePath();
}

// Rendering first means a failing query throws before any dialog. With no printer installed, the
// report is offered as a PDF: an empty name cancels, and ".pdf" is added when missing. Otherwise
// the default printer is used, after the dialog when asked; a dialog not accepted cancels and
// nothing prints.
PrintResult printReport(Report& report, bool withDialog, QWidget* parent) {
    report.render();   // a failing query stops here, before any dialog
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QString path = ui::ui().saveFileName(QStringLiteral("Save the report as PDF"),
                                             saveFolder() + QLatin1Char('/') +
                                                 QFileInfo(report.filePath()).completeBaseName() + QStringLiteral(".pdf"),
                                             QStringLiteral("PDF Document (*.pdf)"));
        if (path.isEmpty()) return PrintResult::Cancelled;
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
        exportPdf(report, path);
        // Reached only after exportPdf wrote the file, since it throws on failure.
        rememberSaveFolder(path);
        return PrintResult::SavedAsPdf;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    if (withDialog) {
        QPrintDialog dlg(&printer, parent);
        dlg.setObjectName(QStringLiteral("dlgPrint"));
        if (ui::ui().showModal(&dlg) != QDialog::Accepted) return PrintResult::Cancelled;
    }
    printPages(report, printer);
    return PrintResult::Printed;
}

} // namespace orvan::reports
