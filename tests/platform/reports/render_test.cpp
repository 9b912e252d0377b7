// Reports rendered from the database: pages, groups and totals, the PDF, the
// spreadsheet and the word-processor exports, and the charge slip of each
// workstation.
#include "DbTest.h"
#include "ReportProbes.h"
#include "platform/database/Connection.h"
#include "platform/reports/Export.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/Template.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <clocale>
#include <string>

using namespace orvan;
using namespace orvan::reports;

namespace {

// Each test gets its own fixture, so m_tmp is a new temporary directory per test and is removed
// with the fixture. The slip values are shared by every test that prints the charge slip.
class ReportRender : public test::DbTest {
protected:
    // The base SetUp runs first and may skip the test. Returning then keeps a skipped test from
    // touching the environment or asserting on the directory.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        // The variable is only set when it is empty, so a reports directory given from outside the
        // run is kept. Otherwise it points at the Reports folder of the source tree.
        if (qEnvironmentVariableIsEmpty("ORVAN_REPORTS_DIR")) qputenv("ORVAN_REPORTS_DIR", ORVAN_SOURCE_DIR "/Reports");
        // Every export below writes into this directory, so a test cannot go on without it.
        ASSERT_TRUE(m_tmp.isValid());
    }

    // Adds one slip line under the session of the connection it is given. The examination always
    // goes in with one blank appended. Remarks default to empty, and the grouped report reads them
    // back as the station.
    void addLine(db::Connection& c, const QString& code, const QString& exam, const QVariant& qty, const QVariant& amount,
                 const QString& remarks = {}) {
        c.callProcedure(QStringLiteral("CLINICAL_AREA.sp_orvansavechargeslip"), {code, exam + QLatin1Char(' '), qty, amount, remarks});
    }

    // The connection handed in decides which session's lines the slip reads, because every table
    // of the report is logged on to it. The values are then bound in order.
    std::shared_ptr<Report> chargeSlip(db::Connection& c, const QVariantList& values) {
        auto r = Report::open(QStringLiteral("\\Reports\\ChargeSlipNew.RPT"));
        for (int i = 0; i < r->tables().size(); ++i) r->logOnTable(i, &c, QStringLiteral("CLINICAL_AREA"));
        r->bindPositional(values);
        return r;
    }

    // The cells of grouped.xlsx, the grouped lines' export.
    void spreadsheetCellsAreTyped();

    // Parses the template text under the name inline.rpt and logs each of its tables on to the
    // connection. Unlike chargeSlip, it also sets the connection on the report itself.
    std::shared_ptr<Report> inline_(const QString& text, db::Connection& c) {
        auto r = std::make_shared<Report>(Template::parse(text, QStringLiteral("inline.rpt")), QStringLiteral("inline.rpt"));
        for (int i = 0; i < r->tables().size(); ++i) r->logOnTable(i, &c, QStringLiteral("CLINICAL_AREA"));
        r->setConnection(&c);
        return r;
    }

    QString file(const QString& name) const { return m_tmp.filePath(name); }

    QTemporaryDir m_tmp;
    // The seven positional values the charge slip takes, in the order it binds them. The PDF test
    // checks that each one appears verbatim.
    const QVariantList slipValues{QStringLiteral("Saint Vek General Hospital"), QStringLiteral("12 Rizal Avenue, Zokel City"),
                                  QStringLiteral("DELA CRUZ, JUANA M."), QStringLiteral("C1221ZQ"), QStringLiteral("4500123"),
                                  QStringLiteral("ZQ"), QStringLiteral("ORIGINAL COPY")};
};

// Reads only the current session's lines. Ordering by Remarks before SlipLine keeps each station's
// lines together, so each group breaks once and its totals cover all of its lines. With no rows,
// only the nodata line prints.
const char* kGrouped = R"(report "Grouped"
table Slip CLINICAL_AREA.dbo.tbOrvanChargeSlip
query
  SELECT Remarks AS Station, ItemCode, Examination, Quantity, Amount
    FROM {Slip} WHERE SessionKey = :session
   ORDER BY Remarks, SlipLine
end
title center bold "GROUPED LINES"
column Station "Station" 10
column ItemCode "Code" 10
column Examination "Examination" 30
column Quantity "Qty" 6 number
column Amount "Amount" 12 money
group Station "Station: {Station}" "Total for {Station}"
total Quantity
total Amount
totals "GRAND TOTAL"
summary left "Lines: {rows}, amount {total.Amount:money}"
footer right "Page {page} of {pages}"
nodata "No lines for this workstation."
)";

} // namespace

// The amounts go in as text and print with a thousands separator and two decimals. The TOTAL sums
// the amounts only, not quantity times amount: 1250.50 + 450.00 = 1,700.50, even though NEB02 has
// a quantity of 3.
TEST_P(ReportRender, ChargeSlipPdfHoldsItsSevenValuesAndItsLines) {
    addLine(db(), QStringLiteral("ABG01"), QStringLiteral("ARTERIAL BLOOD GAS"), QStringLiteral("1"), QStringLiteral("1250.5"));
    addLine(db(), QStringLiteral("NEB02"), QStringLiteral("NEBULIZATION"), QStringLiteral("3"), QStringLiteral("450"), QStringLiteral("STAT"));
    auto r = chargeSlip(db(), slipValues);
    exportPdf(*r, file(QStringLiteral("slip.pdf")));
    const QString text = test::pdfText(file(QStringLiteral("slip.pdf")));
    for (const QVariant& v : slipValues) EXPECT_TRUE(text.contains(v.toString())) << v.toString().toStdString() << "\n" << text.toStdString();
    // The patterns allow any run of whitespace between cells, so they hold however the extracted
    // PDF text spaces its columns.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("ABG01\\s+ARTERIAL BLOOD GAS\\s+1\\s+1,250.50"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("NEB02\\s+NEBULIZATION\\s+3\\s+450.00\\s+STAT"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTAL\\s+1,700.50"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
}

// Two connections with different session keys stand for two workstations writing to the same
// table.
TEST_P(ReportRender, TwoWorkstationsPrintingAtOnceEachPrintOnlyTheirOwnLines) {
    auto other = openAnother();
    ASSERT_NE(other->sessionKey(), db().sessionKey());
    addLine(db(), QStringLiteral("ABG01"), QStringLiteral("FIRST STATION EXAM"), 1, 100);
    addLine(*other, QStringLiteral("NEB02"), QStringLiteral("SECOND STATION EXAM"), 2, 200);
    // The second workstation empties its print table while the first is printing.
    other->callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanClearChargeSlip"));
    // The second workstation adds this line after its clear. Its slip must therefore show only
    // OXYGEN THERAPY, while the first workstation's line survives the other's clear.
    addLine(*other, QStringLiteral("OXY03"), QStringLiteral("OXYGEN THERAPY"), 1, 300);

    const QString mine = chargeSlip(db(), slipValues)->render().allText();
    const QString theirs = chargeSlip(*other, slipValues)->render().allText();
    EXPECT_TRUE(mine.contains(QStringLiteral("FIRST STATION EXAM")));
    EXPECT_FALSE(mine.contains(QStringLiteral("OXYGEN THERAPY")));
    EXPECT_FALSE(mine.contains(QStringLiteral("SECOND STATION EXAM")));
    EXPECT_TRUE(theirs.contains(QStringLiteral("OXYGEN THERAPY")));
    EXPECT_FALSE(theirs.contains(QStringLiteral("FIRST STATION EXAM")));
    EXPECT_FALSE(theirs.contains(QStringLiteral("SECOND STATION EXAM")));
}

// The parameters are item code, examination, quantity, amount, employee code and an empty last
// value. The quoted, SQL-looking examination must come back unchanged. The quantity "1,500" with a
// thousands separator must be stored as the number 1500.
TEST_P(ReportRender, SlipProceduresStoreTypedNumbersAndSurviveHostileText) {
    db().callProcedure(QStringLiteral("CLINICAL_AREA.sp_OrvanSaveChargeSlip2"),
                       {QStringLiteral("X'1"), QStringLiteral("O'Brien'); DELETE FROM x; --"), QStringLiteral("1,500"),
                        QStringLiteral("2500.75"), QStringLiteral("E001"), QString()});
    // Reads the row back directly with the session key as a bound parameter, apart from any
    // report.
    const auto rs = db().query(QStringLiteral("SELECT ItemCode, Examination, Quantity, Amount, EmployeeCode FROM "
                                              "CLINICAL_AREA.tbOrvanChargeSlip WHERE SessionKey = ?"),
                               {db().sessionKey()});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("Examination")), QStringLiteral("O'Brien'); DELETE FROM x; --"));
    EXPECT_DOUBLE_EQ(rs.number(0, QStringLiteral("Quantity")), 1500);
    EXPECT_DOUBLE_EQ(rs.number(0, QStringLiteral("Amount")), 2500.75);
    EXPECT_EQ(rs.text(0, QStringLiteral("EmployeeCode")), QStringLiteral("E001"));
}

TEST_P(ReportRender, GroupsTotalsAndPageNumbers) {
    // Enough lines for several pages, in two groups.
    db().begin();
    // There are 130 lines with quantity 1 and amount 10 each. The first 70 are ICU and the other
    // 60 are WARD 3, giving 70/700.00, 60/600.00 and a grand total of 130/1,300.00.
    for (int i = 0; i < 130; ++i)
        addLine(db(), QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("EXAM %1").arg(i), 1, 10,
                i < 70 ? QStringLiteral("ICU") : QStringLiteral("WARD 3"));
    db().commit();
    auto r = inline_(QString::fromLatin1(kGrouped), db());
    const RenderedReport& doc = r->render();
    ASSERT_GE(doc.pages.size(), 3);
    EXPECT_EQ(doc.detailLines, 130);
    // ICU sorts before WARD 3, so ICU is the first group and starts on page 0. WARD 3 starts on a
    // later page.
    ASSERT_EQ(doc.groups.size(), 2);
    EXPECT_EQ(doc.groups[0].label, QStringLiteral("Station: ICU"));
    EXPECT_EQ(doc.groups[0].page, 0);
    EXPECT_EQ(doc.groups[1].label, QStringLiteral("Station: WARD 3"));
    EXPECT_GT(doc.groups[1].page, 0);
    const QString all = doc.allText();
    EXPECT_TRUE(all.contains(QStringLiteral("Total for ICU 70 700.00")));
    EXPECT_TRUE(all.contains(QStringLiteral("Total for WARD 3 60 600.00")));
    EXPECT_TRUE(all.contains(QStringLiteral("GRAND TOTAL 130 1,300.00")));
    EXPECT_TRUE(all.contains(QStringLiteral("Lines: 130, amount 1,300.00")));
    const int n = int(doc.pages.size());
    // Each page's footer carries its own number and the final page count, so pages is only known
    // once layout is done.
    for (int p = 0; p < n; ++p) EXPECT_TRUE(doc.pageText(p).contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(n))) << p;
    EXPECT_TRUE(doc.pageText(0).contains(QStringLiteral("GROUPED LINES")));
    EXPECT_FALSE(doc.pageText(1).contains(QStringLiteral("GROUPED LINES"))) << "titles print on the first page only";
    // Page 2 begins with the repeated column headings, and the title is not repeated there.
    EXPECT_TRUE(doc.pageText(1).startsWith(QStringLiteral("Station Code Examination Qty Amount"))) << "headings on every page";

    exportPdf(*r, file(QStringLiteral("grouped.pdf")));
    // The PDF must have exactly as many pages as the rendered report.
    EXPECT_EQ(test::pdfPages(file(QStringLiteral("grouped.pdf"))), n);
}

// A growing column and a growing summary wrap over as many lines as their
// texts need, the lines below follow, and full pages break between their
// lines; a text that does not grow keeps to its one line.
TEST_P(ReportRender, GrowingTextsWrapAndBreakThePages) {
    const char* tmpl = R"(report "Growing"
param Note
table Slip CLINICAL_AREA.dbo.tbOrvanChargeSlip
query
  SELECT ItemCode, Examination, Remarks FROM {Slip} WHERE SessionKey = :session ORDER BY SlipLine
end
column ItemCode "Code" 10
column Examination "Examination" 30 grow
column Remarks "Remarks" 20
summary left grow "Note: {Note}"
summary left "After the note"
footer right "Page {page} of {pages}"
)";
    QString exam, remark, note;
    // The examination is twelve words on what would be one line, too long for its 30-wide growing
    // column. The remark is twelve words in a column that does not grow.
    for (int i = 0; i < 12; ++i) exam += QStringLiteral("LONGEXAM%1 ").arg(i);
    for (int i = 0; i < 12; ++i) remark += QStringLiteral("REMARK%1 ").arg(i);
    // The note grows until it holds at least 9000 characters, with a line break after every 40th
    // word (word39, word79, …). This forces the summary across pages.
    for (int i = 0; note.size() < 9000; ++i) note += QStringLiteral("word%1 ").arg(i) + (i % 40 == 39 ? QStringLiteral("\n") : QString());
    // A last word found nowhere else, used to tell which page the note ends on.
    note += QStringLiteral("NOTEEND");
    db().begin();
    addLine(db(), QStringLiteral("C1"), exam.trimmed(), 1, 10, remark.trimmed());
    addLine(db(), QStringLiteral("C2"), QStringLiteral("SHORT"), 1, 10);
    db().commit();
    auto r = inline_(QString::fromLatin1(tmpl), db());
    r->bindPositional({note});
    const RenderedReport& doc = r->render();
    // Every word of a text, in its order (other lines, the footer and the
    // headings of the next page may stand between its lines).
    const auto whole = [](const QString& printed, const QString& text) {
        // at moves forward through the printed text, so each word must be found after the one
        // before it.
        qsizetype at = 0;
        for (const QString& w : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("(^|\\s)") + QRegularExpression::escape(w) + QStringLiteral("(\\s|$)")).match(printed, at);
            if (!m.hasMatch()) return false;
            // The match ends on the blank after the word. Stepping back one lets that same blank
            // serve as the next word's leading boundary. For example, in "a b", after matching "a
            // " at is 1, so "(^|\s)b" matches from there.
            at = m.capturedEnd() - 1;
        }
        return true;
    };
    const QString all = doc.allText();
    EXPECT_TRUE(whole(all, exam)) << "the growing column whole";
    // REMARK11 is the last remark word. It is missing because a column that does not grow shows
    // only what fits on its one line.
    EXPECT_FALSE(all.contains(QStringLiteral("REMARK11"))) << "the other column keeps to its line";
    EXPECT_LT(all.indexOf(QStringLiteral("LONGEXAM11")), all.indexOf(QStringLiteral("C2"))) << "the next line follows it";
    EXPECT_TRUE(whole(all, QStringLiteral("Note: ") + note)) << "the growing summary whole";
    ASSERT_GE(doc.pages.size(), 2);
    const int last = int(doc.pages.size()) - 1;
    // The last page holds the end of the note, the summary line after it, and a footer whose page
    // number equals the page count.
    EXPECT_TRUE(doc.pageText(last).contains(QStringLiteral("NOTEEND")));
    EXPECT_TRUE(doc.pageText(last).contains(QStringLiteral("After the note")));
    EXPECT_TRUE(doc.pageText(last).contains(QStringLiteral("Page %1 of %1").arg(last + 1)));
    // Every printed line stays above the footer.
    for (const auto& page : doc.pages)
        for (const auto& it : page.items)
            EXPECT_LE(it.rect.bottom(), doc.pageSize.height() - 30);
    exportPdf(*r, file(QStringLiteral("growing.pdf")));
    // The words of the note must also appear in order in the text taken from the PDF.
    EXPECT_TRUE(whole(test::pdfText(file(QStringLiteral("growing.pdf")), false), note));
}

TEST_P(ReportRender, TotalsAreExactToTheCent) {
    // 100 x 98,765.4325 + 0.005 is 9,876,543.255: a binary sum lands a hair
    // under the half cent and would print .25.
    db().begin();
    // Each of the 100 lines is 98,765.4325, together 9,876,543.25. The 0.005 line then brings the
    // total to the half cent.
    for (int i = 0; i < 100; ++i)
        addLine(db(), QStringLiteral("C%1").arg(i), QStringLiteral("EXAM"), 1, QStringLiteral("98765.4325"), QStringLiteral("ICU"));
    addLine(db(), QStringLiteral("C100"), QStringLiteral("EXAM"), 1, QStringLiteral("0.005"), QStringLiteral("ICU"));
    db().commit();
    auto r = inline_(QString::fromLatin1(kGrouped), db());
    const QString all = r->render().allText();
    EXPECT_TRUE(all.contains(QStringLiteral("Total for ICU 101 9,876,543.26"))) << all.right(300).toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("GRAND TOTAL 101 9,876,543.26")));
    EXPECT_TRUE(all.contains(QStringLiteral("Lines: 101, amount 9,876,543.26")));
    // The single 0.005 amount prints as 0.01, so the half cent rounds up on a detail line too.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("C100\\s+EXAM\\s+1\\s+0\\.01"))));
}

// No lines are added for this session, so the query returns no rows. The report prints only the
// nodata line: no totals, and one page.
TEST_P(ReportRender, AnEmptyResultPrintsTheNoDataLine) {
    auto r = inline_(QString::fromLatin1(kGrouped), db());
    const QString all = r->render().allText();
    EXPECT_TRUE(all.contains(QStringLiteral("No lines for this workstation.")));
    EXPECT_FALSE(all.contains(QStringLiteral("GRAND TOTAL")));
    EXPECT_EQ(r->render().pages.size(), 1);
}

// The daily income report given the group alone (no dates, no user) names
// the logged-in user after "Prepared by:"; a user the call gives is named
// instead.
TEST_P(ReportRender, DailyIncomeGivenTheGroupAloneNamesTheLoggedInUser) {
    struct Case {
        const char* name;
        QVariantList values;
        QString preparedBy;
    };
    const Case cases[] = {
        {"the group alone", {QStringLiteral("A")}, QStringLiteral("Prepared by: REYES, ANA M")},
        {"the group, the dates and a user",
         {QStringLiteral("A"), QStringLiteral("01/01/2025"), QStringLiteral("01/31/2025"), QStringLiteral("LIM, ROSA T")},
         QStringLiteral("Prepared by: LIM, ROSA T")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens the daily income report again, with the same user set as the logged-in
        // name. Only the bound values differ between the cases.
        auto r = Report::open(QStringLiteral("\\Reports\\OrvanDailyIncomeReport.RPT"));
        for (int i = 0; i < r->tables().size(); ++i) r->logOnTable(i, &db(), QStringLiteral("CLINICAL_AREA"));
        r->setConnection(&db());
        r->setUserName(QStringLiteral("REYES, ANA M"));
        r->bindPositional(c.values);
        const QString all = r->render().allText();
        // The name is escaped so it matches literally. With the multiline option, "Prepared by:"
        // and the name must end their line, with nothing but blanks after them.
        EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("^%1\\s*$").arg(QRegularExpression::escape(c.preparedBy)),
                                                    QRegularExpression::MultilineOption)))
            << all.toStdString();
        exportPdf(*r, file(QStringLiteral("income.pdf")));
        const QString pdf = test::pdfText(file(QStringLiteral("income.pdf")));
        EXPECT_TRUE(pdf.contains(c.preparedBy)) << pdf.toStdString();
    }
}

// The cells as the spreadsheet reads them, on a workstation of the
// container's locale and on one whose numbers take a decimal comma: the
// file's numbers are written with a point whatever the program runs in.
TEST_P(ReportRender, SpreadsheetCellsAreTyped) {
    addLine(db(), QStringLiteral("ABG01"), QStringLiteral("ARTERIAL BLOOD GAS"), 2, 1250.5, QStringLiteral("ICU"));
    addLine(db(), QStringLiteral("NEB02"), QStringLiteral("NEBULIZATION"), 1, 450, QStringLiteral("ICU"));
    // The first round keeps the run's numeric locale. The second switches to a locale whose
    // decimal separator is a comma.
    for (const char* numbers : {"", "de_DE.UTF-8"}) {
        SCOPED_TRACE(*numbers ? numbers : "the run's own locale");
        // Copied into a string because a later setlocale call may overwrite the text the returned
        // pointer refers to.
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        // A locale the system lacks skips only that round, except under CI, where its absence is
        // reported as a failure.
        if (*numbers && !std::setlocale(LC_NUMERIC, numbers)) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                ADD_FAILURE() << numbers << " is needed under CI (scripts/ensure-locale.sh)";
            continue;
        }
        auto r = inline_(QString::fromLatin1(kGrouped), db());
        exportXlsx(*r, file(QStringLiteral("grouped.xlsx")));
        // The locale is restored straight after the export. Reading and checking the file
        // therefore run in the original locale, and only the writing is tested under the comma
        // locale.
        std::setlocale(LC_NUMERIC, before.c_str());
        const QString sheet = QString::fromUtf8(test::zipEntry(file(QStringLiteral("grouped.xlsx")),
                                                               QStringLiteral("xl/worksheets/sheet1.xml")));
        // Flags any value element or quoted attribute whose digits are followed by a comma and
        // another digit.
        EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral("(<v>|=\")[-0-9]*,[0-9]"))))
            << "a number written with a comma: " << sheet.toStdString();
        spreadsheetCellsAreTyped();
    }
}

// Reads the exported sheet by cell address. Row 1 holds the title, row 7 the ICU total and row 8
// the grand total. "s" marks a shared-string cell and "n" a numeric one.
void ReportRender::spreadsheetCellsAreTyped() {
    const auto cells = test::xlsxCells(file(QStringLiteral("grouped.xlsx")));
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(cells.value(QStringLiteral("A1")).text, QStringLiteral("GROUPED LINES"));
    // Row 3 the headings, row 4 the group, rows 5 and 6 the lines.
    EXPECT_EQ(cells.value(QStringLiteral("E3")).text, QStringLiteral("Amount"));
    EXPECT_EQ(cells.value(QStringLiteral("A4")).text, QStringLiteral("Station: ICU"));
    const test::XlsxCell code = cells.value(QStringLiteral("B5"));
    EXPECT_EQ(code.type, QStringLiteral("s"));
    EXPECT_EQ(code.text, QStringLiteral("ABG01"));
    const test::XlsxCell qty = cells.value(QStringLiteral("D5"));
    EXPECT_EQ(qty.type, QStringLiteral("n"));
    EXPECT_EQ(qty.text, QStringLiteral("2"));
    const test::XlsxCell amount = cells.value(QStringLiteral("E5"));
    EXPECT_EQ(amount.type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(amount.text.toDouble(), 1250.5);
    EXPECT_EQ(amount.numFormat, QStringLiteral("#,##0.00"));
    // The group total, 1250.5 + 450 = 1700.5, is a number cell. Because there is only one group,
    // the grand total in E8 has the same value.
    const test::XlsxCell groupTotal = cells.value(QStringLiteral("E7"));
    EXPECT_EQ(groupTotal.type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(groupTotal.text.toDouble(), 1700.5);
    EXPECT_EQ(cells.value(QStringLiteral("A7")).text, QStringLiteral("Total for ICU"));
    EXPECT_EQ(cells.value(QStringLiteral("A8")).text, QStringLiteral("GRAND TOTAL"));
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("E8")).text.toDouble(), 1700.5);
}

TEST_P(ReportRender, DatesExportAsDates) {
    auto r = inline_(QStringLiteral(R"(report "Dates"
param On date
query
  SELECT :On AS Day, 12.5 AS Amount
end
column Day "Day" 10 date
column Amount "Amount" 10 money
)"),
                     db());
    // The date is bound as text to a date parameter. It must reach the spreadsheet as a date cell
    // and the printed page as 01/31/2025.
    r->bindPositional({QStringLiteral("01/31/2025")});
    exportXlsx(*r, file(QStringLiteral("dates.xlsx")));
    const auto cells = test::xlsxCells(file(QStringLiteral("dates.xlsx")));
    const test::XlsxCell day = cells.value(QStringLiteral("A2"));
    EXPECT_EQ(day.type, QStringLiteral("d"));
    EXPECT_EQ(day.text.toDouble(), 45688) << "the serial day of 01/31/2025";
    // The money column prints 12.5 as 12.50 beside the date.
    EXPECT_TRUE(r->render().allText().contains(QStringLiteral("01/31/2025 12.50")));
}

TEST_P(ReportRender, WordProcessorExportHoldsTheLines) {
    addLine(db(), QStringLiteral("ABG01"), QStringLiteral("ARTERIAL BLOOD GAS"), 1, 1250.5, QStringLiteral("ICU"));
    auto r = inline_(QString::fromLatin1(kGrouped), db());
    // Only the document's content.xml is read from the exported archive.
    exportOdt(*r, file(QStringLiteral("grouped.odt")));
    const QString content = QString::fromUtf8(test::zipEntry(file(QStringLiteral("grouped.odt")), QStringLiteral("content.xml")));
    EXPECT_TRUE(content.contains(QStringLiteral("GROUPED LINES")));
    EXPECT_TRUE(content.contains(QStringLiteral("ARTERIAL BLOOD GAS")));
    EXPECT_TRUE(content.contains(QStringLiteral("1,250.50")));
    EXPECT_TRUE(content.contains(QStringLiteral("GRAND TOTAL")));
}

// A station stored as blanks, a tab or a line break is no station, and one
// stored with a trailing blank is the same station: the census groups them so.
TEST_P(ReportRender, ACensusGroupsAStationThatLooksBlankAsNone) {
    // Six stations: a line break, a blank with a tab, a null string, "2B " with a trailing blank,
    // "2B" after a CR/LF, and "2B". The first three must group as NO STATION and the last three as
    // one 2B group.
    const QStringList stations = {QStringLiteral("\n"), QStringLiteral(" \t"), QString(), QStringLiteral("2B "),
                                  QStringLiteral("\r\n2B"), QStringLiteral("2B")};
    for (int i = 0; i < stations.size(); ++i)
        db().execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCensusAllPatient (SessionKey, CensusDate, IdNum, HospNum, "
                                    "PatientName, StationID) VALUES (?, ?, ?, ?, ?, ?)"),
                     {db().sessionKey(), QDateTime(QDate(2025, 1, 31), QTime(0, 0)), QStringLiteral("40000%1").arg(i),
                      QStringLiteral("H%1").arg(i), QStringLiteral("PATIENT %1").arg(i), stations[i]});
    auto r = Report::open(QStringLiteral("\\Reports\\GrandCensus.RPT"));
    for (int i = 0; i < r->tables().size(); ++i) r->logOnTable(i, &db(), QStringLiteral("CLINICAL_AREA"));
    // The census date is the only bound value, matching the date of every inserted row.
    r->bindPositional({QDate(2025, 1, 31)});
    QStringList groups;
    for (const auto& g : r->render().groups) groups << g.label;
    // Exactly two groups, with 2B listed before NO STATION.
    EXPECT_EQ(groups, QStringList({QStringLiteral("STATION: 2B"), QStringLiteral("STATION: NO STATION")}));
}

TEST_P(ReportRender, AFailingQuerySaysWhichStatement) {
    auto r = inline_(QStringLiteral("report \"Bad\"\nquery\nSELECT Nope FROM CLINICAL_AREA.tbNoSuchTable\nend\n"), db());
    // A bad statement reaches the caller as the database error, not as a report error.
    EXPECT_THROW(r->render(), db::DbError);
    // This report is never logged on to any table, so render must fail before it runs any query.
    auto unlogged = std::make_shared<Report>(Template::parse(QString::fromLatin1(kGrouped), QStringLiteral("g.rpt")),
                                             QStringLiteral("g.rpt"));
    try {
        unlogged->render();
        ADD_FAILURE() << "rendered";
    } catch (const ReportError& e) {
        // The message names the report by the file name given to the constructor.
        EXPECT_EQ(e.message(), QStringLiteral("The report g.rpt is not logged on to a database."));
    }
}

// The TEST_P tests above run only once instantiated. This macro is given the fixture for that.
ORVAN_BOTH_BACKENDS(ReportRender);
