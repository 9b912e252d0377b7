// Where a page ends: never inside a detail row (but for a row taller than a
// page), never between a label and the text it introduces, and a group that
// goes on to the next page says there whose rows they are.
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
