// The template format and the opened report's binding rules, without a database.
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportFiles.h"
#include "platform/reports/Template.h"
#include "platform/reports/ValueFormat.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orvan::reports;
using orvan::Money;

namespace {

// Three parameters in order A (no type given), B (date) and C (number), so binding by position
// puts value 0 in A, 1 in B and 2 in C; the detail query refers to table T as {T} and to A as :A.
const char* kThreeParams = R"(report "Three"
param A
param B date
param C number
table T CLINICAL_AREA.dbo.tbOrvanMaster
query
  SELECT 1 AS One FROM {T} WHERE x = :A
end
)";

std::shared_ptr<Report> reportOf(const QString& text) {
    return std::make_shared<Report>(Template::parse(text, QStringLiteral("t.rpt")), QStringLiteral("t.rpt"));
}

// Gives the refusal's message, or "(parsed)" when the text parses, so a case that is wrongly
// accepted fails the comparison showing that value rather than throwing out of the test.
QString errorOf(const QString& text) {
    try {
        Template::parse(text, QStringLiteral("bad.rpt"));
    } catch (const ReportError& e) {
        return e.message();
    }
    return QStringLiteral("(parsed)");
}

} // namespace

TEST(ReportTemplate, ParsesEveryPartOfTheFormat) {
    // Two params lines of different counts (2 and 3) are allowed; only two lists of the same count
    // are refused, as the fault cases below show.
    const Template t = Template::parse(QStringLiteral(R"(# comment
report "Income \"by\" group"
page landscape Letter
font 8
params From:date, To:date
params From:date, To:date, Company
table M CLINICAL_AREA.dbo.tbOrvanMaster
query
  SELECT a FROM {M}
  WHERE d >= :From AND d < :To.next
end
query Totals
  SELECT COUNT(*) AS N FROM {M}
end
title center bold size 12 "{Company}"
header left "From {From}" right italic "Page {page}"
footer ""
summary left "Prepared"
column Station "Station" 20
column Amount "Amount" 12 money
column Qty "Qty" 6 integer left
group Station "Station: {Station}" "Total for {Station}"
group RequestDate date
total Amount
total Qty count
totals "GRAND TOTAL"
nodata "Nothing here."
)"), QStringLiteral("x.rpt"));
    EXPECT_EQ(t.title, QStringLiteral("Income \"by\" group"));
    EXPECT_TRUE(t.landscape);
    EXPECT_EQ(t.paper, QStringLiteral("Letter"));
    EXPECT_EQ(t.fontSize, 8);
    // paramsFor(n) picks the list of exactly n values: 2 gives From, To and 3 adds Company at
    // index 2.
    ASSERT_EQ(t.paramLists.size(), 2);
    EXPECT_EQ(t.paramsFor(2).size(), 2);
    EXPECT_EQ(t.paramsFor(3)[2].name, QStringLiteral("Company"));
    EXPECT_EQ(t.paramsFor(6).size(), 3) << "an unmatched count takes the longest list";
    EXPECT_EQ(t.paramsFor(2)[0].type, ParamType::Date);
    ASSERT_EQ(t.tables.size(), 1);
    EXPECT_EQ(t.tables[0].location, QStringLiteral("CLINICAL_AREA.dbo.tbOrvanMaster"));
    // The detail SQL keeps ":To.next" as written; placeholders are resolved only when the report
    // prepares a statement, as ReportBinding shows.
    EXPECT_TRUE(t.detail.sql.contains(QStringLiteral(":To.next")));
    ASSERT_EQ(t.named.size(), 1);
    EXPECT_EQ(t.named[0].name, QStringLiteral("Totals"));
    ASSERT_EQ(t.titles.size(), 1);
    EXPECT_TRUE(t.titles[0][0].bold);
    EXPECT_EQ(t.titles[0][0].size, 12);
    EXPECT_EQ(t.titles[0][0].align, Align::Center);
    ASSERT_EQ(t.headers[0].size(), 2);
    EXPECT_EQ(t.headers[0][1].align, Align::Right);
    EXPECT_TRUE(t.headers[0][1].italic);
    ASSERT_EQ(t.columns.size(), 3);
    EXPECT_EQ(t.columns[1].format, Format::Money);
    // The money column has no alignment word and is set right; the integer column's explicit
    // "left" is kept.
    EXPECT_EQ(t.columns[1].align, Align::Right) << "numbers lean right unless told";
    EXPECT_EQ(t.columns[2].align, Align::Left);
    ASSERT_EQ(t.groups.size(), 2);
    // Of a group's two quoted texts the second becomes the total label; a format word such as
    // "date" takes the place of the texts in the second group.
    EXPECT_EQ(t.groups[0].totalLabel, QStringLiteral("Total for {Station}"));
    EXPECT_EQ(t.groups[1].format, Format::Date);
    ASSERT_EQ(t.totals.size(), 2);
    // "total Qty count" gives a count; the plain "total Amount" line is the first entry and is not
    // a count.
    EXPECT_EQ(t.totals[1].kind, TotalDef::Count);
    EXPECT_EQ(t.totalsLabel, QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(t.noData, QStringLiteral("Nothing here."));
}

TEST(ReportTemplate, RefusesFaultsNamingFileAndLine) {
    struct Case { const char* name; QString text; QString expected; };
    // Appended after the faulty line so each case has a detail query and fails on its own fault,
    // not on "no detail query".
    const QString q = QStringLiteral("\nquery\nSELECT 1\nend\n");
    const Case cases[] = {
        {"no report line", QStringLiteral("query\nSELECT 1\nend\n"), QStringLiteral("bad.rpt, line 1: the template has no line \"report\"")},
        {"no detail query", QStringLiteral("report \"X\"\n"), QStringLiteral("bad.rpt, line 1: the template has no detail query")},
        {"unknown keyword", QStringLiteral("report \"X\"\ncolumns A \"a\" 3") + q, QStringLiteral("bad.rpt, line 2: unknown keyword \"columns\"")},
        {"open quote", QStringLiteral("report \"X") + q, QStringLiteral("bad.rpt, line 1: a text has no closing quote")},
        {"query without end", QStringLiteral("report \"X\"\nquery\nSELECT 1\n"), QStringLiteral("bad.rpt, line 2: the query has no line \"end\"")},
        {"bad width", QStringLiteral("report \"X\"\ncolumn A \"a\" wide") + q, QStringLiteral("bad.rpt, line 2: column width must be a positive number")},
        {"bad type", QStringLiteral("report \"X\"\nparam A money") + q, QStringLiteral("bad.rpt, line 2: unknown parameter type \"money\"")},
        {"two lists of one count", QStringLiteral("report \"X\"\nparams A, B\nparams C, D") + q,
         QStringLiteral("bad.rpt, line 3: two parameter lists of 2 values")},
        {"unknown format", QStringLiteral("report \"X\"\ngroup A currency") + q, QStringLiteral("bad.rpt, line 2: unknown format \"currency\"")},
        {"a date that is no time", QStringLiteral("report \"X\"\ncolumn A \"a\" 3 datetime dated") + q,
         QStringLiteral("bad.rpt, line 2: only a time column is dated")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing stops at the first fault, so each text holds exactly one.
        EXPECT_EQ(errorOf(c.text), c.expected);
    }
}

// Values fill fields from the first onward; fewer values leave the later fields unbound and extra
// values are dropped without error.
TEST(ReportBinding, ValuesGoToFieldsByPositionOnly) {
    struct Case { const char* name; QVariantList values; QVector<bool> bound; };
    const Case cases[] = {
        {"no values: no field gets one", {}, {false, false, false}},
        {"one value for three fields", {QStringLiteral("x")}, {true, false, false}},
        {"exactly three", {QStringLiteral("x"), QStringLiteral("01/31/2025"), 5}, {true, true, true}},
        {"a fourth value is ignored", {QStringLiteral("x"), QStringLiteral("01/31/2025"), 5, QStringLiteral("extra")}, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh report each case, so values bound by an earlier case cannot show up as
        // hasCurrentValue here.
        auto r = reportOf(QString::fromLatin1(kThreeParams));
        r->bindPositional(c.values);
        ASSERT_EQ(r->parameterFields().size(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(r->parameterFields()[i].hasCurrentValue, c.bound[i]) << i;
    }
    auto r = reportOf(QString::fromLatin1(kThreeParams));
    // C is a number field, so the text "1,250.50" is read with its grouping comma as 1250.5; B
    // takes a QDate directly.
    r->bindPositional({QStringLiteral("first"), QDate(2025, 1, 31), QStringLiteral("1,250.50")});
    // Names are looked up without regard to case: "a" finds parameter A.
    EXPECT_EQ(r->parameterValue(QStringLiteral("a")).toString(), QStringLiteral("first"));
    EXPECT_EQ(r->parameterValue(QStringLiteral("B")).toDate(), QDate(2025, 1, 31));
    EXPECT_DOUBLE_EQ(r->parameterValue(QStringLiteral("C")).toDouble(), 1250.5);
}

TEST(ReportBinding, ListChosenByTheCountOfValues) {
    // Lists of 2, 3 and 6 values; each bindPositional picks the list whose count equals the number
    // of values and rebuilds the fields from it.
    auto r = reportOf(QStringLiteral(R"(report "M"
params From:date, To:date
params From:date, To:date, Company
params From:date, To:date, Department, Address, Company, Site
query
SELECT 1 AS One
end
)"));
    r->bindPositional({QStringLiteral("01/01/2025"), QStringLiteral("01/31/2025"), QStringLiteral("General Hospital")});
    ASSERT_EQ(r->parameterFields().size(), 3);
    EXPECT_EQ(r->parameterValue(QStringLiteral("Company")).toString(), QStringLiteral("General Hospital"));
    r->bindPositional({QStringLiteral("01/01/2025"), QStringLiteral("01/31/2025"), QStringLiteral("ZQ"), QStringLiteral("Main St"),
                       QStringLiteral("General Hospital"), QStringLiteral("TRAVO")});
    ASSERT_EQ(r->parameterFields().size(), 6);
    EXPECT_EQ(r->parameterValue(QStringLiteral("Company")).toString(), QStringLiteral("General Hospital"));
    EXPECT_EQ(r->parameterValue(QStringLiteral("Site")).toString(), QStringLiteral("TRAVO"));
    // One value matches no list, so the six-value list is used with only its first field bound.
    r->bindPositional({QStringLiteral("01/01/2025")});
    ASSERT_EQ(r->parameterFields().size(), 6) << "no list of one: the longest, the rest left empty";
    EXPECT_FALSE(r->parameterFields()[1].hasCurrentValue);
}

// A date field refuses text that does not read as a date, naming the field and the text; an empty
// text is taken as no value rather than refused.
TEST(ReportBinding, RefusesADateFieldAnythingButADate) {
    auto r = reportOf(QString::fromLatin1(kThreeParams));
    try {
        r->bindPositional({QStringLiteral("x"), QStringLiteral("CANCEL")});
        FAIL() << "accepted";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The report parameter B takes a date, not \"CANCEL\"."));
    }
    r->bindPositional({QStringLiteral("x"), QString()});
    EXPECT_FALSE(r->parameterValue(QStringLiteral("B")).isValid()) << "an empty text is no value";
}

TEST(ReportBinding, NamedFieldsAndTheBoundStatement) {
    auto r = reportOf(QString::fromLatin1(kThreeParams));
    // parameterByName ignores case ("c" finds C) and gives nullptr for an unknown name.
    ASSERT_NE(r->parameterByName(QStringLiteral("c")), nullptr);
    EXPECT_EQ(r->parameterByName(QStringLiteral("nope")), nullptr);
    // The value with quotes and a statement terminator must reach the statement only as a bound
    // value, never spliced into its text.
    r->parameterByName(QStringLiteral("A"))->setCurrentValue(QStringLiteral("O'Brien'; DROP TABLE x; --"));
    // Logs table 0 (T) onto database CLINICAL_AREA; {T} is then written as the table's sqlName,
    // which drops the middle ".dbo" part.
    r->logOnTable(0, nullptr, QStringLiteral("CLINICAL_AREA"));
    const auto st = r->prepare(r->tmpl().detail);
    // :A becomes "?" and the quoted text travels unchanged in params[0].
    EXPECT_EQ(st.sql, QStringLiteral("SELECT 1 AS One FROM CLINICAL_AREA.tbOrvanMaster WHERE x = ?"));
    ASSERT_EQ(st.params.size(), 1);
    EXPECT_EQ(st.params[0].toString(), QStringLiteral("O'Brien'; DROP TABLE x; --"));
}

// A ':From' inside a quoted literal and the "::" of a cast are left as text; only real
// placeholders become "?".
TEST(ReportBinding, PlaceholdersInsideLiteralsAndCastsStayText) {
    auto r = reportOf(QStringLiteral(R"(report "P"
param From date
query
SELECT ':From' AS a, x::text FROM t WHERE d >= :From AND d < :From.next
end
)"));
    r->bindPositional({QStringLiteral("01/31/2025")});
    const auto st = r->prepare(r->tmpl().detail);
    EXPECT_EQ(st.sql, QStringLiteral("SELECT ':From' AS a, x::text FROM t WHERE d >= ? AND d < ?"));
    ASSERT_EQ(st.params.size(), 2);
    // A date bound from "01/31/2025" is passed as midnight of that day, and :From.next as midnight
    // of the following day, 2025-02-01.
    EXPECT_EQ(st.params[0].toDateTime(), QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
    EXPECT_EQ(st.params[1].toDateTime(), QDateTime(QDate(2025, 2, 1), QTime(0, 0)));
}

// :blanks is the last value of TRIM(text, :blanks), a call the engine makes
// each database's own way of taking the blanks off a text
// (db::blankTrim); anywhere else it is refused, naming the file and line.
TEST(ReportBinding, BlanksGoOnlyLastInATrim) {
    struct Case {
        const char* query;
        const char* prepared;   // nullptr: refused
    };
    // Accepted: TRIM with :blanks as its last argument, in any case and spacing, with the keyword
    // rewritten as "TRIM". Left alone: ':blanks' inside a literal. Refused: :blanks alone, in
    // LTRIM, as the first argument, inside an expression, or inside a call nested in TRIM.
    const Case cases[] = {
        {"SELECT TRIM(COALESCE(x, ''), :blanks) AS a FROM t", "SELECT TRIM(COALESCE(x, ''), ?) AS a FROM t"},
        {"SELECT CASE WHEN trim ( x , :blanks ) = '' THEN 'NONE' END, TRIM(y) FROM t",
         "SELECT CASE WHEN TRIM ( x , ? ) = '' THEN 'NONE' END, TRIM(y) FROM t"},
        {"SELECT TRIM(x, ':blanks') FROM t", "SELECT TRIM(x, ':blanks') FROM t"},
        {"SELECT :blanks FROM t", nullptr},
        {"SELECT LTRIM(x, :blanks) FROM t", nullptr},
        {"SELECT TRIM(:blanks, x) FROM t", nullptr},
        {"SELECT TRIM(x, :blanks || 'A') FROM t", nullptr},
        {"SELECT TRIM(COALESCE(x, :blanks)) FROM t", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        auto r = reportOf(QStringLiteral("report \"B\"\nquery\n") + QLatin1String(c.query) + QStringLiteral("\nend\n"));
        QString prepared;
        try {
            const auto st = r->prepare(r->tmpl().detail);
            prepared = st.sql;
            // One bound value per "?"; the literal case has no "?" and so no values.
            EXPECT_EQ(st.params.size(), prepared.count(QLatin1Char('?')));
        } catch (const ReportError& e) {
            prepared = e.message();
        }
        EXPECT_EQ(prepared, c.prepared ? QLatin1String(c.prepared)
                                       : QStringLiteral("t.rpt, query at line 2: :blanks goes only last in TRIM(text, :blanks)"));
    }
}

// relocated swaps the part before the first point for the given database and keeps the rest, dots
// included; a name with no point is left as is. sqlName keeps the first and last parts, so
// "BILLING..tbBill" relocates to "CLINICAL_AREA..tbBill" and is written "CLINICAL_AREA.tbBill",
// while the unqualified "tbOrvanSlip" is prefixed with the table's database.
TEST(ReportTables, RelocationKeepsEverythingFromTheFirstPoint) {
    struct Case { const char* location; const char* database; const char* relocated; const char* sqlName; };
    const Case cases[] = {
        {"PATIENT_DATA.dbo.tbMaster", "CLINICAL_AREA", "CLINICAL_AREA.dbo.tbMaster", "CLINICAL_AREA.tbMaster"},
        {"CLINICAL_AREA.dbo.tbOrvanMaster", "REPORTS", "REPORTS.dbo.tbOrvanMaster", "REPORTS.tbOrvanMaster"},
        {"PATIENT_DATA.tbMaster", "CLINICAL_AREA", "CLINICAL_AREA.tbMaster", "CLINICAL_AREA.tbMaster"},
        {"BILLING..tbBill", "CLINICAL_AREA", "CLINICAL_AREA..tbBill", "CLINICAL_AREA.tbBill"},
        {"tbOrvanSlip", "CLINICAL_AREA", "tbOrvanSlip", "CLINICAL_AREA.tbOrvanSlip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(Report::relocated(QLatin1String(c.location), QLatin1String(c.database)), QLatin1String(c.relocated));
        ReportTable t{QStringLiteral("T"), Report::relocated(QLatin1String(c.location), QLatin1String(c.database)),
                      QLatin1String(c.database)};
        EXPECT_EQ(t.sqlName(), QLatin1String(c.sqlName));
    }
    // Without relocation a qualified table keeps its database whatever the log-on says.
    ReportTable kept{QStringLiteral("T"), QStringLiteral("CLINICAL_AREA.dbo.tbOrvanChargeSlip"), QStringLiteral("DELA CRUZ, JUAN")};
    // Only the location's own first part shows in sqlName; the third value given to the table does
    // not appear.
    EXPECT_EQ(kept.sqlName(), QStringLiteral("CLINICAL_AREA.tbOrvanChargeSlip"));
}

TEST(ReportValues, FormatsAsTheReportsShowThem) {
    struct Case { const char* name; QVariant value; Format format; QString expected; };
    const Case cases[] = {
        {"money groups and rounds", 1250.5, Format::Money, QStringLiteral("1,250.50")},
        {"money from text", QStringLiteral("1250.005"), Format::Money, QStringLiteral("1,250.01")},
        {"negative money", -45.5, Format::Money, QStringLiteral("-45.50")},
        {"no negative zero", -0.001, Format::Money, QStringLiteral("0.00")},
        {"number drops trailing zeros", 150.50, Format::Number, QStringLiteral("150.5")},
        {"integer rounds", 2.6, Format::Integer, QStringLiteral("3")},
        {"date from iso text", QStringLiteral("2025-01-31T14:05:09.000"), Format::Date, QStringLiteral("01/31/2025")},
        {"date from date-time", QDateTime(QDate(2025, 1, 31), QTime(14, 5)), Format::DateTime, QStringLiteral("01/31/2025 02:05 PM")},
        {"time", QDateTime(QDate(2025, 1, 31), QTime(9, 5)), Format::Time, QStringLiteral("09:05 AM")},
        {"null shows empty", QVariant(), Format::Money, QString()},
        {"text stays", QStringLiteral("ABG01 "), Format::Text, QStringLiteral("ABG01 ")},
        {"text that is no number", QStringLiteral("n/a"), Format::Money, QStringLiteral("n/a")},
        {"a binary half cent rounds up", 2.675, Format::Money, QStringLiteral("2.68")},
        {"an exact total as money", QVariant::fromValue(Money::fromUnits(98765432550)), Format::Money, QStringLiteral("9,876,543.26")},
        {"an exact total as a number", QVariant::fromValue(Money::fromUnits(98765432550)), Format::Number, QStringLiteral("9876543.255")},
        {"an exact count", QVariant::fromValue(Money::fromInt(130)), Format::Integer, QStringLiteral("130")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatValue(c.value, c.format), c.expected);
    }
    struct DateCase { const char* text; QDate expected; };
    // Month-first with or without leading zeros, year-first with slashes or dashes; "CANCEL" and
    // month 13 give no value.
    const DateCase dates[] = {{"01/31/2025", QDate(2025, 1, 31)}, {"1/5/2025", QDate(2025, 1, 5)}, {"2025/01/31", QDate(2025, 1, 31)},
                              {"2025-01-31", QDate(2025, 1, 31)}, {"CANCEL", QDate()}, {"13/45/2025", QDate()}};
    for (const auto& d : dates) {
        SCOPED_TRACE(d.text);
        const auto v = toDateTimeValue(QString::fromLatin1(d.text));
        // toDateTimeValue gives an empty result for text it cannot read, compared here as the null
        // QDate.
        EXPECT_EQ(v ? v->date() : QDate(), d.expected);
    }
}

TEST(ReportFiles, FoundWhateverTheCaseOfTheirNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("OrvanMonthly.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The variable is saved and put back at the end so later tests see the folder they expect.
    const QByteArray old = qgetenv("ORVAN_REPORTS_DIR");
    qputenv("ORVAN_REPORTS_DIR", dir.path().toUtf8());
    // reportPath maps a "\Reports\" path into ORVAN_REPORTS_DIR and keeps the name's case as
    // given; findReportFile then matches the name on disk without regard to case and returns the
    // disk's spelling, or an empty text when nothing matches.
    EXPECT_EQ(reportPath(QStringLiteral("\\Reports\\OrvanMonthly.RPT")), dir.path() + QStringLiteral("/OrvanMonthly.RPT"));
    EXPECT_EQ(findReportFile(QStringLiteral("\\Reports\\OrvanMonthly.RPT")), dir.filePath(QStringLiteral("OrvanMonthly.rpt")));
    EXPECT_EQ(findReportFile(dir.path() + QStringLiteral("/ORVANMONTHLY.rpt")), dir.filePath(QStringLiteral("OrvanMonthly.rpt")));
    EXPECT_EQ(findReportFile(QStringLiteral("\\Reports\\Missing.rpt")), QString());
    try {
        Report::open(QStringLiteral("\\Reports\\Missing.rpt"));
        ADD_FAILURE() << "opened";
    } catch (const ReportError& e) {
        // The message quotes the path exactly as given to open, not the mapped path.
        EXPECT_EQ(e.message(), QStringLiteral("The report file \\Reports\\Missing.rpt was not found."));
    }
    qputenv("ORVAN_REPORTS_DIR", old);
}

// A site's copies sit in Reports_<SITE> beside the reports folder; a missing
// copy is not replaced by the standard template of the same name.
TEST(ReportFiles, ASiteFolderBesideTheReportsFolder) {
    // Reports_FOLM sits beside Reports; only ABGResult.rpt has a site copy, while Other.rpt exists
    // only in Reports.
    QTemporaryDir root;
    QDir(root.path()).mkdir(QStringLiteral("Reports"));
    QDir(root.path()).mkdir(QStringLiteral("Reports_FOLM"));
    for (const char* f : {"Reports/ABGResult.rpt", "Reports_FOLM/ABGResult.rpt", "Reports/Other.rpt"}) {
        QFile file(root.filePath(QLatin1String(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QByteArray old = qgetenv("ORVAN_REPORTS_DIR");
    qputenv("ORVAN_REPORTS_DIR", root.filePath(QStringLiteral("Reports")).toUtf8());
    // A "\Reports_FOLM\" path maps to the sibling of ORVAN_REPORTS_DIR, not into it.
    EXPECT_EQ(reportPath(QStringLiteral("\\Reports_FOLM\\ABGResult.RPT")), root.filePath(QStringLiteral("Reports_FOLM/ABGResult.RPT")));
    EXPECT_EQ(findReportFile(reportPath(QStringLiteral("\\Reports_FOLM\\ABGResult.RPT"))),
              root.filePath(QStringLiteral("Reports_FOLM/ABGResult.rpt")));
    EXPECT_EQ(findReportFile(reportPath(QStringLiteral("\\Reports\\ABGResult.RPT"))), root.filePath(QStringLiteral("Reports/ABGResult.rpt")));
    // No fallback: the site folder lacks Other.rpt, so the lookup finds nothing although Reports
    // holds it.
    EXPECT_EQ(findReportFile(reportPath(QStringLiteral("\\Reports_FOLM\\Other.rpt"))), QString());
    qputenv("ORVAN_REPORTS_DIR", old);
}
