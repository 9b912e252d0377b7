// What a reader sees on the page apart from any database: a label is never
// left standing alone, a number never runs into the text beside it, a tab
// and a character outside the basic plane are laid out as they are drawn,
// and a time over a period of days carries its date.
#include "platform/database/Recordset.h"
#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "platform/reports/Template.h"

#include <gtest/gtest.h>

using namespace orvan;
using namespace orvan::reports;

namespace {

const QDateTime kPrinted(QDate(2026, 12, 15), QTime(9, 0));

std::unique_ptr<Report> report(const QString& text) {
    return std::make_unique<Report>(Template::parse(text, QStringLiteral("paper.rpt")), QStringLiteral("paper.rpt"));
}

// The texts of the first page, top to bottom.
QVector<PageItem> texts(const RenderedReport& doc) {
    QVector<PageItem> out;
    for (const auto& it : doc.pages.value(0).items)
        if (it.kind == PageItem::Text && !it.text.isEmpty()) out << it;
    return out;
}

const PageItem* itemOf(const QVector<PageItem>& items, const QString& text) {
    for (const auto& it : items)
        if (it.text == text) return &it;
    return nullptr;
}

} // namespace

// A label marked ifvalue stands only beside a value; a line left with no
// text takes no room, so the next one moves up.
TEST(ReportPaper, ALabelWithoutItsValueIsLeftOut) {
    const QString tmpl = QStringLiteral(R"(report "Labels"
params Company, Department, Site, Interpretation
query
  SELECT 'ROW' AS Item
end
title left "HEAD"
title left ifvalue "{Company}" right ifvalue "Department: {Department}"
title right ifvalue "Site: {Site}"
title left "FOOT"
summary left grow ifvalue "Interpretation: {Interpretation}"
column Item "Item" 10
)");
    struct Case {
        QStringList values;
        QString interpretation;
        QStringList shown, hidden;
    };
    const Case cases[] = {
        {{}, QString(), {}, {"Department:", "Site:", "Interpretation:"}},
        {{"SAINT VEK", "  ", ""}, "   ", {"SAINT VEK"}, {"Department:", "Site:", "Interpretation:"}},
        {{"", "ZQ", ""}, "NORMAL", {"Department: ZQ", "Interpretation: NORMAL"}, {"Site:"}},
        {{"SAINT VEK", "ZQ", "YAR"}, "NORMAL", {"SAINT VEK", "Department: ZQ", "Site: YAR"}, {}},
    };
    double emptyGap = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.join(QLatin1Char('|')).toStdString());
        auto r = report(tmpl);
        QVariantList values;
        for (const QString& v : c.values) values << v;
        if (!values.isEmpty()) values << c.interpretation;
        r->bindPositional(values);
        ReportData data;
        data.rows = db::Recordset({QStringLiteral("Item")}, {{QStringLiteral("ROW")}});
        const QString all = layoutReport(*r, data, kPrinted).allText();
        for (const QString& s : c.shown) EXPECT_TRUE(all.contains(s)) << all.toStdString();
        for (const QString& s : c.hidden) EXPECT_FALSE(all.contains(s)) << all.toStdString();
        const QVector<PageItem> items = texts(layoutReport(*r, data, kPrinted));
        const double gap = itemOf(items, QStringLiteral("FOOT"))->rect.top() - itemOf(items, QStringLiteral("HEAD"))->rect.bottom();
        if (c.values.isEmpty()) emptyGap = gap;
    }
    EXPECT_NEAR(emptyGap, 0, 0.5) << "the two left-out lines take no room";
}

// A number set right and the text set left after it are further apart than
// the word space that parts two words of one text ("96 NORMAL" read as one),
// at every body size and however the columns share the line.
TEST(ReportPaper, ANumberNeverRunsIntoTheTextAfterIt) {
    for (const int size : {7, 8, 9, 10}) {
        for (const auto& shares : {std::pair{4, 30}, std::pair{10, 10}, std::pair{24, 8}}) {
            SCOPED_TRACE(QStringLiteral("font %1, shares %2/%3").arg(size).arg(shares.first).arg(shares.second).toStdString());
            auto r = report(QStringLiteral("report \"Gap\"\nfont %1\nquery\n  SELECT 1\nend\n"
                                           "column Code \"Code\" 5\ncolumn Count \"Count\" %2 integer\n"
                                           "column Status \"Status\" %3 grow\ncolumn Amount \"Amount\" 10 money\n")
                             .arg(size)
                             .arg(shares.first)
                             .arg(shares.second));
            ReportData data;
            data.rows = db::Recordset({QStringLiteral("Code"), QStringLiteral("Count"), QStringLiteral("Status"), QStringLiteral("Amount")},
                                      {{QStringLiteral("ABG"), 96, QStringLiteral("NORMAL"), 843.0}});
            const QVector<PageItem> items = texts(layoutReport(*r, data, kPrinted));
            const PageItem* number = itemOf(items, QStringLiteral("96"));
            const PageItem* status = itemOf(items, QStringLiteral("NORMAL"));
            ASSERT_TRUE(number && status);
            const double blank = textWidth(QStringLiteral(" "), size, false, false);
            EXPECT_GE(status->rect.left() - number->rect.right(), 2 * blank);
            const PageItem* heading = itemOf(items, QStringLiteral("Count"));
            const PageItem* next = itemOf(items, QStringLiteral("Status"));
            ASSERT_TRUE(heading && next);
            EXPECT_GE(next->rect.left() - heading->rect.right(), 2 * textWidth(QStringLiteral(" "), size, true, false))
                << "the headings stand over their columns";
        }
    }
}

// A word wider than its column breaks between whole characters: a pasted
// emoji or a letter with a combining accent is never cut in two, and no
// character is lost.
TEST(ReportPaper, AForcedBreakKeepsEveryCharacterWhole) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");        // outside the basic plane
    const QString accented = QStringLiteral("E\u0301");                 // E and a combining acute
    const QString texts[] = {emoji.repeated(40), QStringLiteral("PO2") + emoji.repeated(30) + QStringLiteral("MMHG"),
                             accented.repeated(60), QStringLiteral("X") + (emoji + accented).repeated(25)};
    for (const QString& text : texts) {
        for (const double width : {6.0, 11.0, 17.5, 40.0, 93.0}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 pt").arg(text.left(8)).arg(width).toStdString());
            const QStringList lines = wrapText(text, 9, false, false, width);
            EXPECT_EQ(lines.join(QString()), text);
            for (const QString& line : lines) {
                ASSERT_FALSE(line.isEmpty());
                EXPECT_FALSE(line.front().isLowSurrogate() || line.back().isHighSurrogate()) << "a character split";
                EXPECT_FALSE(line.front().category() == QChar::Mark_NonSpacing) << "an accent parted from its letter";
            }
        }
    }
}

// A tab typed into an interpretation is drawn as a blank; it is measured and
// broken as one, so its lines are those of the same text with blanks.
TEST(ReportPaper, ATabIsLaidOutAsTheBlankItIsDrawnAs) {
    EXPECT_DOUBLE_EQ(textWidth(QStringLiteral("pH\t7.35"), 9, false, false), textWidth(QStringLiteral("pH 7.35"), 9, false, false));
    const QString withTabs = QStringLiteral("ACUTE\tRESPIRATORY ACIDOSIS,\tPARTIALLY COMPENSATED\tWITH\tMODERATE HYPOXEMIA. "
                                            "REPEAT\tABG\tAFTER\tTHIRTY MINUTES\tON\tNASAL CANNULA AT 2 LPM.");
    QString withBlanks = withTabs;
    withBlanks.replace(QLatin1Char('\t'), QLatin1Char(' '));
    for (const double width : {60.0, 150.0, 300.0, 520.0})
        EXPECT_EQ(wrapText(withTabs, 9, false, false, width), wrapText(withBlanks, 9, false, false, width)) << width;

    auto r = report(QStringLiteral("report \"Tabs\"\nquery\n  SELECT 1\nend\ncolumn Value \"Value\" 10\n"
                                   "summary left grow \"Interpretation: {Interpretation}\"\n"));
    ReportData data;
    data.rows = db::Recordset({QStringLiteral("Value"), QStringLiteral("Interpretation")}, {{QStringLiteral("7.35\t"), withTabs}});
    for (const auto& it : texts(layoutReport(*r, data, kPrinted))) {
        EXPECT_FALSE(it.text.contains(QLatin1Char('\t'))) << it.text.toStdString();
        EXPECT_FALSE(it.cut) << it.text.toStdString();
    }
}

// A time column marked dated shows the date as well when the period runs
// over more than one day, the time alone for one day.
TEST(ReportPaper, ATimeOverAPeriodOfDaysCarriesItsDate) {
    const QString tmpl = QStringLiteral(R"(report "Income"
params Group, From:date=today, To:date=today
query
  SELECT 1
end
column TransDate "Time" 11 time dated grow
column Exam "Examination" 30 grow
)");
    const QDateTime at(QDate(2026, 12, 3), QTime(14, 5));
    struct Case { QVariantList values; bool dated; };
    const Case cases[] = {
        {{"B", QDate(2026, 12, 3), QDate(2026, 12, 3)}, false},
        {{"B", QDate(2026, 12, 1), QDate(2026, 12, 3)}, true},
        {{"B", QDate(2026, 12, 3), QDate(2026, 12, 4)}, true},
        {{"B"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        auto r = report(tmpl);
        r->bindPositional(c.values);
        ReportData data;
        data.rows = db::Recordset({QStringLiteral("TransDate"), QStringLiteral("Exam")}, {{at, QStringLiteral("ARTERIAL BLOOD GAS")}});
        const RenderedReport doc = layoutReport(*r, data, kPrinted);
        const QString all = doc.allText();
        EXPECT_TRUE(all.contains(QStringLiteral("02:05 PM"))) << all.toStdString();
        EXPECT_EQ(all.contains(QStringLiteral("12/03/2026")), c.dated) << all.toStdString();
        for (const auto& it : texts(doc)) EXPECT_FALSE(it.cut) << it.text.toStdString();
    }
}
