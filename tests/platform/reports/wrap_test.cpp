// A growing text's lines are broken and drawn by one measurement: every
// character of the text reaches the page, none shortened with "…", whatever
// blanks and hyphens it holds and however narrow its column.
#include "platform/database/Recordset.h"
#include "platform/reports/Layout.h"
#include "platform/reports/Report.h"
#include "platform/reports/Template.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <random>

using namespace orvan;
using namespace orvan::reports;

namespace {

// A one-row report of the text in a growing column that takes `share`
// thousandths of the line, beside a column that takes the rest.
RenderedReport oneRow(const QString& text, int share) {
    const QString tmpl = QStringLiteral(R"(report "Wrapped"
query
  SELECT 1
end
column Examination "Examination" %1 grow
column Remarks "Remarks" %2
)")
                             .arg(share)
                             .arg(1000 - share);
    Report r(Template::parse(tmpl, QStringLiteral("wrapped.rpt")), QStringLiteral("wrapped.rpt"));
    ReportData data;
    data.rows = db::Recordset({QStringLiteral("Examination"), QStringLiteral("Remarks")}, {{text, QString()}});
    return layoutReport(r, data, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
}

// The growing column's printed lines, top to bottom, and the faults of its
// items: a shortened text, or one wider than its room by the layout's measure.
struct Printed {
    QStringList lines;
    QStringList faults;
};
Printed examinationLines(const RenderedReport& doc) {
    Printed out;
    for (const auto& page : doc.pages)
        for (const auto& it : page.items) {
            // Below the column headings, in the first column.
            if (it.kind != PageItem::Text || it.text.isEmpty() || it.rect.top() < 40 || it.rect.left() > 40) continue;
            out.lines << it.text;
            if (it.cut) out.faults << QStringLiteral("shortened: ") + it.text;
            if (textWidth(it.text, it.size, it.bold, it.italic) > it.rect.width() + 0.5)
                out.faults << QStringLiteral("wider than its room: ") + it.text;
        }
    return out;
}

QString withoutBlanks(QString s) {
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

// The two texts that lost characters at a hyphen ("re-" of "pre-Treatment";
// "HHHHHHHHHH…" then "You"), in the widths that lost them.
TEST(ReportWrap, AHyphenAtTheEndOfALineLosesNoCharacter) {
    const struct {
        QString text;
        int share;
    } cases[] = {
        {QStringLiteral("SALBUTAMOL ANTI-TUSSIVE SEMI-WEANED given NON-VENTILATED PNSS hand-held SEMI-WEANED Re-Taped pt "
                        "FOLLOW-UP pre-Treatment Tolerated SEMI-WEANED SALBUTAMOL"),
         157},
        {QStringLiteral("HHHHHHHHHHH-You"), 148},
    };
    for (const auto& c : cases) {
        const Printed p = examinationLines(oneRow(c.text, c.share));
        EXPECT_EQ(withoutBlanks(p.lines.join(QString())), withoutBlanks(c.text)) << p.lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(p.faults.isEmpty()) << p.faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(p.lines.size(), 1) << "the text wraps";
    }
}

// Random texts of ward words, hyphenated and not, in columns of random width:
// every character printed, in its order, no line shortened.
TEST(ReportWrap, RandomHyphenatedTextsReachThePageWhole) {
    const QStringList words = {
        QStringLiteral("SALBUTAMOL"),   QStringLiteral("ANTI-TUSSIVE"), QStringLiteral("SEMI-WEANED"), QStringLiteral("given"),
        QStringLiteral("NON-VENTILATED"), QStringLiteral("PNSS"),       QStringLiteral("hand-held"),   QStringLiteral("Re-Taped"),
        QStringLiteral("pt"),           QStringLiteral("FOLLOW-UP"),    QStringLiteral("pre-Treatment"), QStringLiteral("Tolerated"),
        QStringLiteral("O2"),           QStringLiteral("T-piece"),      QStringLiteral("x-ray"),       QStringLiteral("WWWW-MMMM"),
        QStringLiteral("q4h"),          QStringLiteral("self-extubated"), QStringLiteral("-"),         QStringLiteral("re-"),
        QStringLiteral("HHHHHHHHHHHHHHHHHHHHHHHHHHHH-You"), QStringLiteral("ii"), QStringLiteral("mid-day"),
    };
    std::mt19937 random(92);
    int faults = 0;
    for (int n = 0; n < 3500 && faults < 10; ++n) {
        QString text;
        const int length = 20 + int(random() % 236);
        while (text.size() < length) {
            if (!text.isEmpty()) text += random() % 7 == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
            text += words[int(random() % words.size())];
        }
        const int share = 20 + int(random() % 480);
        const Printed p = examinationLines(oneRow(text, share));
        if (withoutBlanks(p.lines.join(QString())) != withoutBlanks(text) || !p.faults.isEmpty()) {
            ++faults;
            ADD_FAILURE() << "share " << share << ": " << text.toStdString() << "\nprinted: "
                          << p.lines.join(QLatin1Char('|')).toStdString() << "\n" << p.faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Lines break after blanks and hyphens, never inside a word that fits.
TEST(ReportWrap, LinesBreakAfterBlanksAndHyphens) {
    const double w = textWidth(QStringLiteral("FOLLOW-UP pre-"), 9, false, false);
    EXPECT_EQ(wrapText(QStringLiteral("FOLLOW-UP pre-Treatment"), 9, false, false, w),
              (QStringList{QStringLiteral("FOLLOW-UP pre-"), QStringLiteral("Treatment")}));
    EXPECT_EQ(wrapText(QStringLiteral("one two\nthree"), 9, false, false, 500),
              (QStringList{QStringLiteral("one two"), QStringLiteral("three")}));
}

namespace {
RenderedReport laidOut(const QString& tmpl, const QStringList& fields, const QVector<QVector<QVariant>>& rows,
                       const QVariantList& values = {}) {
    Report r(Template::parse(tmpl, QStringLiteral("lines.rpt")), QStringLiteral("lines.rpt"));
    r.bindPositional(values);
    ReportData data;
    data.rows = db::Recordset(fields, rows);
    return layoutReport(r, data, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
}
} // namespace

// Two texts of one line that would meet are put one under the other, each
// whole; texts that fit stay side by side.
TEST(ReportWrap, TwoTextsOfALineNeverShareSpace) {
    const QString site = QStringLiteral("LEFT RADIAL ARTERY, SECOND ATTEMPT AFTER FAILED FEMORAL PUNC");   // 58 characters
    const QString support = QStringLiteral("NON-REBREATHER MASK AT 15 LPM WITH RESER");                  // 40 characters
    const RenderedReport doc = laidOut(QStringLiteral(R"(report "Sheet"
param Site
param Support
query
  SELECT 1
end
title left "Site of extraction: {Site}" right "Oxygen support via: {Support}"
title left "Sex: M" right "Exam: ABG"
column Site "Site" 10
)"),
                                       {QStringLiteral("Site")}, {{QStringLiteral("X")}}, {site, support});
    QVector<const PageItem*> texts;
    for (const auto& it : doc.pages[0].items)
        if (it.kind == PageItem::Text && !it.text.isEmpty()) texts.push_back(&it);
    const auto find = [&](const QString& start) -> const PageItem* {
        for (const PageItem* it : texts)
            if (it->text.startsWith(start)) return it;
        return nullptr;
    };
    const PageItem* s = find(QStringLiteral("Site of extraction: "));
    const PageItem* o = find(QStringLiteral("Oxygen support via: "));
    ASSERT_TRUE(s && o);
    EXPECT_EQ(s->text, QStringLiteral("Site of extraction: ") + site);
    EXPECT_EQ(o->text, QStringLiteral("Oxygen support via: ") + support);
    EXPECT_GE(o->rect.top(), s->rect.bottom() - 0.01) << "one under the other";
    const PageItem* sex = find(QStringLiteral("Sex: M"));
    const PageItem* exam = find(QStringLiteral("Exam: ABG"));
    ASSERT_TRUE(sex && exam);
    EXPECT_DOUBLE_EQ(sex->rect.top(), exam->rect.top()) << "short texts stay side by side";
}

// A count is no sum of the column: its total is not ruled off under the
// column's last value; a sum is.
TEST(ReportWrap, ACountIsNotRuledOffASumIs) {
    const auto rules = [](const QString& total) {
        const RenderedReport doc = laidOut(QStringLiteral(R"(report "Counted"
query
  SELECT 1
end
column Day "Day" 20
column IdNum "Adm./Visit" 20
column Amount "Amount" 20 money
group Day
total %1
)")
                                               .arg(total),
                                           {QStringLiteral("Day"), QStringLiteral("IdNum"), QStringLiteral("Amount")},
                                           {{QStringLiteral("MON"), QStringLiteral("4500123"), 10}, {QStringLiteral("MON"), QStringLiteral("4500124"), 20}});
        int n = 0;
        for (const auto& it : doc.pages[0].items) n += it.kind == PageItem::Rule ? 1 : 0;
        return n;
    };
    EXPECT_EQ(rules(QStringLiteral("IdNum count")), 1) << "the headings' rule alone";
    EXPECT_EQ(rules(QStringLiteral("Amount")), 1 + 1 + 2) << "the headings', the group's and the grand total's two";
}
