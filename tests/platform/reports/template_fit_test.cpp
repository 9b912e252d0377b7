// Every template under Reports*/ laid out with each field at the longest value
// its column can hold (texts at their declared width, numbers and dates in
// their widest digits): no text is shortened ("…"), none runs off its page or
// out of its band, and no two texts lie over each other.
#include "DbTest.h"
#include "LongestValues.h"
#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "platform/reports/Template.h"

#include <QDir>
#include <QDirIterator>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace orvan;
using namespace orvan::reports;

namespace {

constexpr double kMargin = 36;  // the layout's half inch

// A text of `n` characters: upper-case words of eight letters, or one word
// when it is short (a code).
QString longText(int n) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString s;
    for (int i = 0; s.size() < n; ++i) {
        if (n > 12 && s.size() % 9 == 8) s += QLatin1Char(' ');
        else s += letters[i % letters.size()];
    }
    return s;
}

QVariant longestValue(const test::FieldWidth& w) {
    switch (w.kind) {
    case test::FieldWidth::Integer: return QVariant(qlonglong(888888));
    case test::FieldWidth::Decimal: return QVariant(888888.88);
    case test::FieldWidth::Date: return QVariant(QDateTime(QDate(2088, 12, 28), QTime(20, 58)));
    case test::FieldWidth::Text: break;
    }
    return QVariant(longText(w.chars));
}

// The box a text covers on its page.
QRectF drawnBox(const PageItem& it) {
    const double w = textWidth(it.text, it.size, it.bold, it.italic);
    const QRectF& r = it.rect;
    const double x = it.align == Align::Left ? r.left() : it.align == Align::Right ? r.right() - w : r.center().x() - w / 2;
    return QRectF(x, r.top(), w, r.height());
}

double fontHeight(const PageItem& it) {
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
QString columnOf(const Template& t, const RenderedReport& doc, const PageItem& it) {
    double sum = 0;
    for (const auto& c : t.columns) sum += c.width;
    const double usable = doc.pageSize.width() - 2 * kMargin - 4 * (t.columns.size() - 1);
    double x = kMargin;
    for (const auto& c : t.columns) {
        const double w = usable * c.width / sum;
        if (std::abs(it.rect.left() - x) < 0.5 && std::abs(it.rect.width() - w) < 0.5)
            return QStringLiteral("column %1: ").arg(c.field);
        x += w + 4;
    }
    return QString();
}

// The faults of a laid-out report, one line each.
QStringList layoutFaults(const RenderedReport& doc, const Template& t) {
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QString where = QStringLiteral("page %1: ").arg(p + 1);
        QVector<const PageItem*> texts;
        for (const auto& it : doc.pages[p].items)
            if (it.kind == PageItem::Text && !it.text.isEmpty()) texts.push_back(&it);
        for (const PageItem* it : texts) {
            const QRectF box = drawnBox(*it);
            if (it->cut) out << where + columnOf(t, doc, *it) + QStringLiteral("\"%1\" is cut at its width").arg(it->text);
            if (box.left() < kMargin - 0.5 || box.right() > doc.pageSize.width() - kMargin + 0.5 || box.top() < kMargin - 0.5 ||
                box.bottom() > doc.pageSize.height() - kMargin + 0.5)
                out << where + QStringLiteral("\"%1\" runs off the page").arg(it->text);
            if (fontHeight(*it) > it->rect.height() + 0.5)
                out << where + QStringLiteral("\"%1\" is cut by its band").arg(it->text);
        }
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size(); ++j) {
                const QRectF a = drawnBox(*texts[i]).adjusted(0.3, 0.3, -0.3, -0.3);
                const QRectF b = drawnBox(*texts[j]).adjusted(0.3, 0.3, -0.3, -0.3);
                if (a.intersects(b))
                    out << where + QStringLiteral("\"%1\" and \"%2\" lie over each other").arg(texts[i]->text, texts[j]->text);
            }
    }
    return out;
}

class TemplateFit : public test::DbTest {
protected:
    // The faults of one template, laid out at its longest values.
    QStringList faultsOf(const QString& path) {
        QStringList out;
        Report r(Template::load(path), path);
        r.setConnection(&db());
        // The tables of the template, and those a query names by their
        // database (they stay where they are when the others are relocated).
        QStringList tables;
        for (int i = 0; i < r.tables().size(); ++i) {
            r.logOnTable(i, &db(), QStringLiteral("CLINICAL_AREA"));
            tables << r.tables()[i].sqlName();
        }
        static const QRegularExpression named(QStringLiteral("\\b([A-Z_]+)\\.(tb\\w+)\\b"));
        QVector<QueryDef> queries = r.tmpl().named;
        queries << r.tmpl().detail;
        for (const auto& q : queries)
            for (const auto& m : named.globalMatch(q.sql)) tables << m.captured(1) + QLatin1Char('.') + m.captured(2);
        tables.removeDuplicates();
        QHash<QString, test::FieldWidth> columns;
        for (const QString& table : tables) {
            const auto declared = test::declaredColumns(db(), table);
            if (declared.isEmpty()) out << QStringLiteral("table %1 has no columns").arg(table);
            for (auto it = declared.begin(); it != declared.end(); ++it) {
                const auto had = columns.constFind(it.key());
                if (had == columns.constEnd() || (had->kind != test::FieldWidth::Text && it->kind == test::FieldWidth::Text) ||
                    (had->kind == it->kind && had->chars < it->chars))
                    columns.insert(it.key(), *it);
            }
        }
        for (auto& f : r.parameterFields()) {
            if (f.type == reports::ParamType::Date) f.setCurrentValue(QDate(2088, 12, 28));
            else if (f.type == reports::ParamType::Number) f.setCurrentValue(88888888);
            else f.setCurrentValue(longText(columns.value(f.name.toLower(), {test::FieldWidth::Text, 40, true}).chars));
        }
        r.setHospitalName(longText(60));
        r.setHospitalAddress(longText(80));

        // The queries run on this backend and name the fields; the rows are
        // made of the longest values.
        const ReportData& ran = r.data();
        const auto fill = [&](const QueryDef& q, const db::Recordset& rs, int rows) {
            const test::LongestValues widths(q.sql, columns);
            QVector<QVariant> row;
            for (const QString& name : rs.fieldNames()) {
                const test::FieldWidth w = widths.field(name);
                if (!w.known) out << QStringLiteral("the width of field %1 is not known").arg(name);
                row << longestValue(w);
            }
            return db::Recordset(rs.fieldNames(), QVector<QVector<QVariant>>(rows, row));
        };
        ReportData data;
        data.rows = fill(r.tmpl().detail, ran.rows, 3);
        for (const auto& q : r.tmpl().named) data.named.insert(q.name.toLower(), fill(q, ran.named.value(q.name.toLower()), 1));
        const RenderedReport doc = layoutReport(r, data, QDateTime(QDate(2088, 12, 28), QTime(20, 58)));
        out << layoutFaults(doc, r.tmpl());
        // To look at the sheets: ORVAN_TEMPLATE_FIT_PDF names a folder for a
        // PDF of each template as laid out here.
        const QString pdfDir = qEnvironmentVariable("ORVAN_TEMPLATE_FIT_PDF");
        if (!pdfDir.isEmpty()) {
            const QString name = QDir(QStringLiteral(ORVAN_SOURCE_DIR)).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('_'));
            QPdfWriter writer(QDir(pdfDir).filePath(name + QStringLiteral(".pdf")));
            writer.setResolution(300);
            writer.setPageSize(QPageSize(doc.pageSize, QPageSize::Point));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            for (int p = 0; p < doc.pages.size(); ++p) {
                if (p > 0) writer.newPage();
                paintPage(painter, doc.pages[p], writer.resolution() / 72.0);
            }
        }
        return out;
    }
};

QStringList everyTemplate() {
    QStringList out;
    QDirIterator it(QStringLiteral(ORVAN_SOURCE_DIR), {QStringLiteral("*.rpt"), QStringLiteral("*.RPT")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString folder = QFileInfo(path).dir().dirName();
        if (folder.startsWith(QLatin1String("Reports")) && QFileInfo(path).dir().absolutePath() ==
                                                                QDir(QStringLiteral(ORVAN_SOURCE_DIR)).absoluteFilePath(folder))
            out << path;
    }
    out.sort();
    return out;
}

} // namespace

TEST_P(TemplateFit, EveryTemplatePrintsItsLongestValuesWhole) {
    const QStringList templates = everyTemplate();
    ASSERT_GT(templates.size(), 60) << "the templates are found";
    QStringList all;
    int flagged = 0;
    for (const QString& path : templates) {
        QStringList faults;
        try {
            faults = faultsOf(path);
        } catch (const std::exception& e) {
            faults << QStringLiteral("could not be laid out: ") + QString::fromUtf8(e.what());
        }
        faults.removeDuplicates();
        if (faults.isEmpty()) continue;
        ++flagged;
        const QString name = QDir(QStringLiteral(ORVAN_SOURCE_DIR)).relativeFilePath(path);
        for (const QString& f : faults) all << name + QStringLiteral(": ") + f;
    }
    EXPECT_TRUE(all.isEmpty()) << flagged << " templates flagged:\n" << all.join(QLatin1Char('\n')).toStdString();
}

// The check sees what it looks for: a shortened text and a text past its page.
TEST_P(TemplateFit, TheCheckFlagsAShortenedText) {
    Report r(Template::parse(QStringLiteral("report \"Probe\"\nquery\n  SELECT 1\nend\ncolumn Code \"Code\" 4\ncolumn Name \"Name\" 40\n"),
                             QStringLiteral("probe.rpt")),
             QStringLiteral("probe.rpt"));
    ReportData data;
    data.rows = db::Recordset({QStringLiteral("Code"), QStringLiteral("Name")}, {{longText(40), QStringLiteral("short")}});
    const QStringList faults = layoutFaults(layoutReport(r, data, QDateTime::currentDateTime()), r.tmpl());
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].contains(QLatin1String("is cut at its width")));
}

ORVAN_BOTH_BACKENDS(TemplateFit);
