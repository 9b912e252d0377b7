// Where a page ends: never inside a detail row (but for a row taller than a
// page), never between a label and the text it introduces, and a group that
// goes on to the next page says there whose rows they are.
#include "LayoutFaults.h"
#include "platform/database/Recordset.h"
#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "platform/reports/Template.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace orvan;
using namespace orvan::reports;

namespace {

const char* kByDoctor = R"(report "By doctor"
query
  SELECT 1
end
title center bold "COMMISSIONS"
header left "Period: January"
column Exam "Examination" 30 grow
column Amount "Amount" 12 money
group Doctor "DR. {Doctor}" "Total DR. {Doctor}"
total Amount
totals "GRAND TOTAL"
footer right "Page {page} of {pages}"
)";

// The page a word is printed on (-1: none), and the first.
int pageOf(const RenderedReport& doc, const QString& word) {
    const QRegularExpression re(QStringLiteral("(^|\\s)") + QRegularExpression::escape(word) + QStringLiteral("(\\s|$)"));
    for (int p = 0; p < doc.pages.size(); ++p)
        if (re.match(doc.pageText(p)).hasMatch()) return p;
    return -1;
}

} // namespace

// Two doctors' rows of one to seven lines each (the page ends fall at every
// place of a row), and one row longer than a page: every row's lines share
// a page, the long row goes on over pages in its order, and every page after
// the first names the doctor whose rows it goes on with before them.
TEST(PageBreaks, RowsStayWholeAndAGroupNamesItsDoctorOnEveryPage) {
    Report r(Template::parse(QString::fromLatin1(kByDoctor), QStringLiteral("bydoctor.rpt")), QStringLiteral("bydoctor.rpt"));
    QVector<QVector<QVariant>> rows;
    QVector<int> lines;
    QStringList doctorOf;
    for (int n = 0; n < 150; ++n) {
        const QString doctor = n < 80 ? QStringLiteral("ALPHA") : QStringLiteral("BRAVO");
        const int count = n == 100 ? 90 : 1 + n % 7;
        QStringList text;
        for (int k = 0; k < count; ++k) text << QStringLiteral("R%1L%2").arg(n).arg(k);
        rows.push_back({doctor, text.join(QLatin1Char('\n')), 1000.0 + n});
        lines << count;
        doctorOf << doctor;
    }
    ReportData data;
    data.rows = db::Recordset({QStringLiteral("Doctor"), QStringLiteral("Exam"), QStringLiteral("Amount")}, rows);
    const RenderedReport doc = layoutReport(r, data, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
    ASSERT_GE(doc.pages.size(), 6);

    for (int n = 0; n < rows.size(); ++n) {
        const int first = pageOf(doc, QStringLiteral("R%1L0").arg(n));
        ASSERT_GE(first, 0) << n;
        int at = first;
        for (int k = 1; k < lines[n]; ++k) {
            const int p = pageOf(doc, QStringLiteral("R%1L%2").arg(n).arg(k));
            if (lines[n] < 40) EXPECT_EQ(p, first) << "row " << n << " line " << k << " is parted from its row";
            else EXPECT_TRUE(p == at || p == at + 1) << "the long row in its order, line " << k;
            at = p;
        }
    }
    EXPECT_GT(pageOf(doc, QStringLiteral("R100L89")), pageOf(doc, QStringLiteral("R100L0"))) << "the long row goes over pages";

    for (int p = 1; p < doc.pages.size(); ++p) {
        const QString text = doc.pageText(p);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\bR(\\d+)L\\d+\\b")).match(text);
        if (!m.hasMatch()) continue;    // the totals
        const QString heading = QStringLiteral("DR. ") + doctorOf[m.captured(1).toInt()];
        const QStringList printed = text.split(QLatin1Char('\n'));
        // The page's heading, the column headings, then a doctor; the last
        // named before the first row is the row's.
        ASSERT_GE(printed.size(), 3);
        EXPECT_TRUE(printed[2].startsWith(QLatin1String("DR. "))) << "page " << p + 1 << ":\n" << text.toStdString();
        QString named;
        for (const QString& line : printed) {
            if (line.contains(m.captured(0))) break;
            if (line.startsWith(QLatin1String("DR. "))) named = line;
        }
        EXPECT_EQ(named, heading) << "page " << p + 1 << ":\n" << text.toStdString();
    }
    // The group tree points at where each group starts, not at its repeats.
    ASSERT_EQ(doc.groups.size(), 2);
    EXPECT_EQ(doc.groups[0].label, QStringLiteral("DR. ALPHA"));
    EXPECT_EQ(doc.groups[1].label, QStringLiteral("DR. BRAVO"));
    // Nothing runs into the foot of a page.
    for (const auto& page : doc.pages)
        for (const auto& it : page.items) EXPECT_LE(it.rect.bottom(), doc.pageSize.height() - 36 + 0.5) << it.text.toStdString();
}

// A label printed alone on its line ("Interpretation:") goes to the next
// page with the text it introduces, wherever the rows above leave it; a text
// shorter than a page keeps its lines together.
TEST(PageBreaks, ALabelGoesOnWithItsText) {
    const char* tmpl = R"(report "Sheet"
param Note
query
  SELECT 1
end
column Item "Parameter" 20 grow
column Value "Result" 20 grow
summary ""
summary left bold "Interpretation:"
summary left grow "{Note}"
summary left "Technician: REYES"
footer right "Page {page} of {pages}"
)";
    QString note;
    for (int k = 0; k < 6; ++k) note += QStringLiteral("N%1 first words of the paragraph and more of them\n").arg(k);
    note += QStringLiteral("NEND");
    for (int rowsAbove = 40; rowsAbove < 80; ++rowsAbove) {
        Report r(Template::parse(QString::fromLatin1(tmpl), QStringLiteral("sheet.rpt")), QStringLiteral("sheet.rpt"));
        r.parameterFields()[0].setCurrentValue(note);
        QVector<QVector<QVariant>> rows;
        for (int n = 0; n < rowsAbove; ++n) rows.push_back({QStringLiteral("P%1").arg(n), QStringLiteral("V%1").arg(n)});
        ReportData data;
        data.rows = db::Recordset({QStringLiteral("Item"), QStringLiteral("Value")}, rows);
        const RenderedReport doc = layoutReport(r, data, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
        const int label = pageOf(doc, QStringLiteral("Interpretation:"));
        ASSERT_GE(label, 0);
        EXPECT_EQ(pageOf(doc, QStringLiteral("N0")), label) << rowsAbove << " rows above";
        EXPECT_EQ(pageOf(doc, QStringLiteral("NEND")), label) << rowsAbove << " rows above";
    }
}

// The totals and the count under the last row never open a page of their
// own, wherever the rows leave the foot of the page: the last row goes on
// with them.
TEST(PageBreaks, TheClosingLinesKeepTheLastRow) {
    const char* tmpl = R"(report "Monthly"
query
  SELECT 1
end
title center bold "MONTHLY REPORT"
column Exam "Examination" 30 grow
column Amount "Amount" 12 money
group Kind "{Kind}" "Total {Kind}"
total Amount
totals "GRAND TOTAL"
summary left "Requests: {rows}"
summary left "Printed by: REYES"
footer right "Page {page} of {pages}"
)";
    for (int count = 40; count < 100; ++count) {
        Report r(Template::parse(QString::fromLatin1(tmpl), QStringLiteral("monthly.rpt")), QStringLiteral("monthly.rpt"));
        QVector<QVector<QVariant>> rows;
        for (int n = 0; n < count; ++n)
            rows.push_back({n < count / 2 ? QStringLiteral("IN-PATIENTS") : QStringLiteral("OUT-PATIENTS"),
                            QStringLiteral("E%1").arg(n), 100.0});
        ReportData data;
        data.rows = db::Recordset({QStringLiteral("Kind"), QStringLiteral("Exam"), QStringLiteral("Amount")}, rows);
        const RenderedReport doc = layoutReport(r, data, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
        const int lastRow = pageOf(doc, QStringLiteral("E%1").arg(count - 1));
        ASSERT_GE(lastRow, 0);
        EXPECT_EQ(pageOf(doc, QStringLiteral("GRAND")), lastRow) << count << " rows";
        EXPECT_EQ(pageOf(doc, QStringLiteral("Requests:")), lastRow) << count << " rows";
    }
}

namespace {

// The monthly blood-gas report's layout: results grouped by interpretation,
// the interpretation again in the group's count line.
const char* kByInterpretation = R"(report "Monthly ABG Report"
page portrait A4
font 8
query
  SELECT 1
end
title center bold size 12 "SAINT VEK GENERAL HOSPITAL"
title center bold size 11 "MONTHLY ABG REPORT"
column ResultDate  "Date"       16
column IdNum       "Adm./Visit"  9 grow
column PatientName "Patient"    26 grow
column PH          "pH"          6 right grow
column PCO2        "pCO2"        6 right grow
column PO2         "pO2"         6 right grow
column HCO3        "HCO3"        6 right grow
group Interpretation "{Interpretation}" "Results: {Interpretation}"
total IdNum count
totals "RESULTS OF THE PERIOD"
footer left "Printed 01/31/2025 09:00 AM" right "Page {page} of {pages}"
)";

// The texts of a page printed on the line of `item`, left to right.
QVector<const PageItem*> besides(const RenderedPage& page, const PageItem& item) {
    QVector<const PageItem*> out;
    for (const auto& it : page.items)
        if (it.kind == PageItem::Text && !it.text.isEmpty() && std::abs(it.rect.top() - item.rect.top()) < 1) out << &it;
    std::sort(out.begin(), out.end(), [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
    return out;
}

// A page's printed lines, top to bottom: the texts of each left to right,
// and where the line stands.
struct SeenLine {
    QString text;
    double top = 0, bottom = 0;
};

QVector<SeenLine> seenLines(const RenderedPage& page) {
    QVector<SeenLine> out;
    for (const auto& it : page.items) {
        if (it.kind != PageItem::Text || it.text.isEmpty()) continue;
        if (std::any_of(out.begin(), out.end(), [&](const SeenLine& l) { return std::abs(l.top - it.rect.top()) < 1; })) continue;
        SeenLine l{QString(), it.rect.top(), it.rect.bottom()};
        QStringList texts;
        for (const PageItem* on : besides(page, it)) {
            texts << on->text;
            l.bottom = std::max(l.bottom, on->rect.bottom());
        }
        l.text = texts.join(QLatin1Char(' '));
        out << l;
    }
    std::sort(out.begin(), out.end(), [](const SeenLine& a, const SeenLine& b) { return a.top < b.top; });
    return out;
}

// What a reader of the pages would take amiss in a long text "L00 ..",
// "L01 ..", printed as a group's heading and again in its count line
// ("Results: L00 .."), one line each: the lines of a text follow each other
// in their order from its first line (or, at the top of a page, from where
// the page before left it); a text that breaks off before its last line is
// set apart from what follows by at least a line's height of paper, so that
// nothing reads as its next line; and a page holding none of the group's
// rows (`rowMark` and a number) does not repeat its heading.
QStringList misreadings(const RenderedReport& doc, int textLines, const QString& rowMark) {
    static const QRegularExpression longLine(QStringLiteral("^(Results: )?L(\\d+) "));
    const QRegularExpression row(QStringLiteral("(^|\\s)") + rowMark + QStringLiteral("\\d+(\\s|$)"));
    QStringList out;
    int headingPage = -1;       // where the heading is printed first
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QVector<SeenLine> lines = seenLines(doc.pages[p]);
        const QString where = QStringLiteral("page %1: ").arg(p + 1);
        const bool holdsRows = row.match(doc.pageText(p)).hasMatch();
        bool body = false, top = true;
        int run = -1;           // the line of the text last read, -1: none
        for (int k = 0; k < lines.size(); ++k) {
            const SeenLine& l = lines[k];
            if (l.text.startsWith(QLatin1String("Date "))) {   // the column headings: the body starts
                body = true;
                continue;
            }
            if (!body || l.text.startsWith(QLatin1String("Printed "))) continue;
            const QRegularExpressionMatch m = longLine.match(l.text);
            const int at = m.hasMatch() ? m.captured(2).toInt() : -1;
            const bool apart = l.top - lines[k - 1].bottom >= lines[k - 1].bottom - lines[k - 1].top;
            if (run >= 0 && run + 1 < textLines && at != run + 1 && !apart)
                out << where + QStringLiteral("\"%1\" breaks off and runs on into \"%2\"").arg(lines[k - 1].text, l.text);
            if (at > 0 && at != run + 1 && !top)
                out << where + QStringLiteral("\"%1\" starts a text in its middle").arg(l.text);
            if (at == 0 && m.captured(1).isEmpty()) {
                if (headingPage < 0) headingPage = p;
                else if (!holdsRows) out << where + QStringLiteral("repeats the heading \"%1\" over none of its rows").arg(l.text);
            }
            run = at;
            top = false;
        }
    }
    return out;
}

} // namespace

// An interpretation of 35 to 90 lines, its heading and its count line falling at
// every place of a page: nothing runs past a margin or into the page's foot,
// a heading or count line taller than what is left goes on between its lines
// with the first row or the grand total, a count stands beside its label,
// and no page reads amiss: no line runs on from a heading cut short, and a
// page of the count line alone does not repeat the heading.
TEST(PageBreaks, ALongGroupLabelStaysOnItsPaper) {
    // Up to seventy lines fit a page; ninety do not.  The long group holds
    // two rows, or a single one, the report's last, so that its heading, its
    // row and the totals are kept together, or rows over more than a page;
    // it is the last group, or a middle one with a group after it.
    for (int lines : {35, 40, 60, 70, 90})
    for (int under : {2, 1, 80})
    for (bool middle : {false, true})
    for (int above = 0; above < 80; above += 3) {
        SCOPED_TRACE(testing::Message() << lines << " lines, " << under << " rows under them, " << above << " rows above"
                                        << (middle ? ", a group after it" : ""));
        QStringList longLines;
        for (int k = 0; k < lines; ++k) longLines << QStringLiteral("L%1 RESPIRATORY ACIDOSIS, PARTIALLY COMPENSATED").arg(k, 2, 10, QLatin1Char('0'));
        const QString longText = longLines.join(QLatin1Char('\n'));
        const Template t = Template::parse(QString::fromLatin1(kByInterpretation), QStringLiteral("abg.rpt"));
        Report r(t, QStringLiteral("abg.rpt"));
        QVector<QVector<QVariant>> rows;
        for (int n = 0; n < above; ++n)
            rows.push_back({QStringLiteral("METABOLIC ALKALOSIS"), QStringLiteral("01/%1/2025 08:00 AM").arg(1 + n % 28), QStringLiteral("A%1").arg(n),
                            QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("7.40")});
        rows.push_back({QStringLiteral("NO INTERPRETATION"), QStringLiteral("01/02/2025 08:00 AM"), QStringLiteral("N1"), QStringLiteral("REYES, ANA"),
                        QStringLiteral("7.41")});
        for (int n = 0; n < under; ++n)
            rows.push_back({longText, QStringLiteral("01/03/2025 08:00 AM"), QStringLiteral("X%1").arg(n), QStringLiteral("SANTOS, PEDRO"),
                            QStringLiteral("7.30")});
        if (middle)
            rows.push_back({QStringLiteral("RESPIRATORY ALKALOSIS"), QStringLiteral("01/04/2025 08:00 AM"), QStringLiteral("Z1"),
                            QStringLiteral("LIM, CARLO"), QStringLiteral("7.50")});
        ReportData data;
        data.rows = db::Recordset({QStringLiteral("Interpretation"), QStringLiteral("ResultDate"), QStringLiteral("IdNum"),
                                   QStringLiteral("PatientName"), QStringLiteral("PH")},
                                  rows);
        const RenderedReport doc = layoutReport(r, data, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));

        EXPECT_EQ(test::layoutFaults(doc, t), QStringList());
        for (int p = 0; p < doc.pages.size(); ++p) {
            // The foot's rule is the page's lowest; nothing of the body
            // reaches below it.
            double foot = 0;
            for (const auto& it : doc.pages[p].items)
                if (it.kind == PageItem::Rule) foot = std::max(foot, it.rect.top());
            for (const auto& it : doc.pages[p].items)
                if (it.rect.top() < foot) {
                    EXPECT_LE(it.rect.bottom(), foot + 0.01) << "page " << p + 1 << ": " << it.text.toStdString();
                }
        }

        // Every line of the long interpretation, as heading and count line.
        for (const QString& line : longLines) {
            int printed = 0;
            for (const auto& page : doc.pages)
                for (const auto& it : page.items) printed += it.text == line || it.text == QStringLiteral("Results: ") + line;
            EXPECT_GE(printed, 2) << line.toStdString();
        }
        // The count stands beside its label: after "Results: NO
        // INTERPRETATION" on its line, and after the long label's last line.
        int counted = 0, countPage = -1, headingPage = -1;
        for (int p = 0; p < doc.pages.size(); ++p)
            for (const auto& it : doc.pages[p].items) {
                const bool none = it.text == QLatin1String("Results: NO INTERPRETATION");
                if (!none && it.text != longLines.last()) continue;
                const auto line = besides(doc.pages[p], it);
                if (!none && line.size() == 1) {    // the heading's last line
                    if (headingPage < 0) headingPage = p;
                    continue;
                }
                if (!none) countPage = p;
                ASSERT_EQ(line.size(), 2) << it.text.toStdString();
                EXPECT_EQ(line[0], &it);
                EXPECT_EQ(line[1]->text, none ? QStringLiteral("1") : QString::number(under));
                EXPECT_GE(test::drawnBox(*line[1]).left(), test::drawnBox(it).right());
                ++counted;
            }
        EXPECT_EQ(counted, 2);
        // The heading's last lines go with the first row, the last group's
        // count line's with the grand total.
        EXPECT_EQ(pageOf(doc, QStringLiteral("X0")), headingPage);
        if (!middle) {
            EXPECT_EQ(pageOf(doc, QStringLiteral("PERIOD")), countPage);
        }
        // A heading that fits a page is never broken: its first line is on
        // the page of its last.
        if (lines < 90) {
            int firstPage = -1;
            for (int p = 0; p < doc.pages.size() && firstPage < 0; ++p)
                for (const auto& it : doc.pages[p].items)
                    if (it.text == longLines.first()) firstPage = p;
            EXPECT_EQ(firstPage, headingPage) << "the heading is broken";
        }
        EXPECT_EQ(doc.groups.size(), (above > 0 ? 3 : 2) + (middle ? 1 : 0));
        EXPECT_EQ(misreadings(doc, lines, QStringLiteral("X")), QStringList());
    }
}

// Whether a long heading goes whole with its first row does not hang on what
// follows that row: a single last row (its totals' long label after it) and
// a row with another under it break the heading at the same lengths, those
// near a page's height included, wherever the group starts on its page.
TEST(PageBreaks, AHeadingThatGoesWholeWithARowDoesSoWithASingleLastRow) {
    const Template t = Template::parse(QString::fromLatin1(kByInterpretation), QStringLiteral("abg.rpt"));
    Report r(t, QStringLiteral("abg.rpt"));
    int whole = 0;
    for (int lines = 60; lines <= 80; ++lines)
    for (int above = 0; above < 80; above += 7) {
        QStringList longLines;
        for (int k = 0; k < lines; ++k) longLines << QStringLiteral("L%1 RESPIRATORY ACIDOSIS, PARTIALLY COMPENSATED").arg(k, 2, 10, QLatin1Char('0'));
        const auto broken = [&](int under) {
            QVector<QVector<QVariant>> rows;
            for (int n = 0; n < above; ++n)
                rows.push_back({QStringLiteral("METABOLIC ALKALOSIS"), QStringLiteral("01/02/2025 08:00 AM"), QStringLiteral("A%1").arg(n),
                                QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("7.40")});
            for (int n = 0; n < under; ++n)
                rows.push_back({longLines.join(QLatin1Char('\n')), QStringLiteral("01/03/2025 08:00 AM"), QStringLiteral("X%1").arg(n),
                                QStringLiteral("SANTOS, PEDRO"), QStringLiteral("7.30")});
            ReportData data;
            data.rows = db::Recordset({QStringLiteral("Interpretation"), QStringLiteral("ResultDate"), QStringLiteral("IdNum"),
                                       QStringLiteral("PatientName"), QStringLiteral("PH")},
                                      rows);
            const RenderedReport doc = layoutReport(r, data, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
            // The heading's first and last lines on one page, and its row
            // there too.
            int first = -1, last = -1, row = -1;
            for (int p = 0; p < doc.pages.size(); ++p)
                for (const auto& it : doc.pages[p].items) {
                    if (it.text == longLines.first() && first < 0) first = p;
                    if (it.text == longLines.last() && last < 0) last = p;
                    if (it.text == QLatin1String("X0")) row = p;
                }
            return first != last || last != row;
        };
        const bool withTwo = broken(2);
        EXPECT_EQ(broken(1), withTwo) << lines << " lines, " << above << " rows above";
        whole += !withTwo;
    }
    // Some of these lengths fit a page with their row, some do not.
    EXPECT_GT(whole, 0);
    EXPECT_LT(whole, 21 * 12);
}

// A sum under a label of several lines stands in its column on a line of its
// own, its rules clear of the label.
TEST(PageBreaks, ASumUnderALongLabelKeepsItsColumn) {
    const char* tmpl = R"(report "Commissions"
query
  SELECT 1
end
column Exam "Examination" 30 grow
column Amount "Amount" 12 money
group Doctor "{Doctor}" "Total {Doctor}"
total Amount
footer right "Page {page} of {pages}"
)";
    const Template t = Template::parse(QString::fromLatin1(tmpl), QStringLiteral("commission.rpt"));
    Report r(t, QStringLiteral("commission.rpt"));
    const QString doctor = QStringLiteral("DELA CRUZ-SANTOS Y REYES, MARIA CONCEPCION\nCARDIO-PULMONARY\nATTENDING");
    // Two rows, or a single last one.
    for (int rows : {2, 1}) {
        SCOPED_TRACE(testing::Message() << rows << " rows");
        ReportData data;
        data.rows = db::Recordset({QStringLiteral("Doctor"), QStringLiteral("Exam"), QStringLiteral("Amount")},
                                  {{doctor, QStringLiteral("ABG"), 1680.0}, {doctor, QStringLiteral("VBG"), 1500.0}});
        if (rows == 1) data.rows = db::Recordset({QStringLiteral("Doctor"), QStringLiteral("Exam"), QStringLiteral("Amount")},
                                                 {{doctor, QStringLiteral("ABG"), 1680.0}});
        const RenderedReport doc = layoutReport(r, data, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
        EXPECT_EQ(test::layoutFaults(doc, t), QStringList());
        ASSERT_EQ(doc.pages.size(), 1);
        const PageItem *sum = nullptr, *last = nullptr;
        int labelLines = 0;
        for (const auto& it : doc.pages[0].items) {
            if (it.text == QLatin1String(rows == 2 ? "3,180.00" : "1,680.00")) sum = &it;
            if (it.text == QLatin1String("ATTENDING")) {   // the heading's and the total label's last lines
                last = &it;
                ++labelLines;
            }
        }
        ASSERT_TRUE(sum && last);
        EXPECT_EQ(labelLines, 2);
        EXPECT_GE(sum->rect.top(), last->rect.bottom());
        for (const auto& it : doc.pages[0].items)
            if (it.kind == PageItem::Rule && it.rect.left() > 36.5) {
                EXPECT_GE(it.rect.top(), last->rect.bottom()) << "a rule crosses the label";
            }
    }
}
