// The check the list tests run over every filled grid finds what it should.
#include "GridFit.h"

#include <QDateTime>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeWidget>

using namespace orvan;

namespace {

TEST(GridFit, FindsRawDateTimesCutCellsAndColumnsOutOfReach) {
    const QString longText = QStringLiteral("RESPIRATORY THERAPIST ON DUTY");
    struct Case {
        const char* name;
        QVariant value;             // the one data cell, in the first column
        std::vector<int> twips;     // the columns' widths (a second column holds "x")
        bool scrolls;               // the grid may scroll sideways
        QStringList expectedStarts; // how each fault line starts
    };
    const Case cases[] = {
        {"a record's date-time shows as a date", QDateTime(QDate(2026, 12, 14), QTime(10, 0)), {3000}, true, {}},
        {"a date-time passed on as text", QStringLiteral("2026-12-14T10:00:00"), {3000}, true,
         {QStringLiteral("grid (1,0): raw date-time")}},
        {"a cut text in a grid it half fills", longText, {600}, true, {QStringLiteral("grid (1,0): \"")}},
        {"a cut text beside a column spread over the rest", longText, {600, 8000}, true,
         {QStringLiteral("grid (1,0): \"")}},
        {"a text that fits", longText, {6000}, true, {}},
        {"columns past the grid's width that it scrolls to", longText, {6000, 6000}, true, {}},
        {"columns past the grid's width out of reach", longText, {6000, 6000}, false,
         {QStringLiteral("grid: columns of")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog window;
        window.resize(700, 300);
        ui::FlexGrid g(&window);
        g.setObjectName(QStringLiteral("grid"));
        g.setGeometry(10, 10, 600, 200);
        g.setRecords({QStringLiteral("Col"), QStringLiteral("x")}, {QVariantList{c.value, QStringLiteral("x")}});
        // The widths are set past the grid's own fitting, as a cut list had them.
        g.setColumnWidth(1, 0);
        for (size_t i = 0; i < c.twips.size(); ++i)
            g.setColumnWidth(int(i), c.twips[i] / 15);
        if (!c.scrolls)
            g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QStringList faults = test::gridFaults(g);
        ASSERT_EQ(faults.size(), c.expectedStarts.size()) << faults.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < faults.size(); ++i)
            EXPECT_TRUE(faults[i].startsWith(c.expectedStarts[i])) << faults[i].toStdString();
    }
    // A grid wider than its window is cut off by the window's edge.
    QDialog window;
    window.resize(300, 300);
    ui::FlexGrid g(&window);
    g.setObjectName(QStringLiteral("grid"));
    g.setGeometry(10, 10, 600, 200);
    EXPECT_EQ(test::gridFaults(g), QStringList{QStringLiteral("grid: the grid reaches past its window's edge")});
}

// A list fits each column to its texts as its items draw them: a width
// rounded down, or a last letter reaching past its advance (the "T" of
// "ADULT"), leaves no text ended by an ellipsis, in a grid (its own headings
// and rows, wrapping at words) or in a list view with a header, whose
// heading may be wider than every value under it.
TEST(GridFit, AFilledListShowsEveryTextWhole) {
    QStringList texts;
    for (const QString& base : {QStringLiteral("OXYGEN MASK SIMPLE FACE MASK, ADUL"), QStringLiteral("Rm "),
                                QStringLiteral("MERCADO, GRACE DELOS SANTOS ")})
        for (char ch = 'A'; ch <= 'z'; ++ch)
            if (QChar::isLetter(char16_t(ch)))
                texts << base + QLatin1Char(ch);
    texts << QStringLiteral("ACETYLCYSTEINE 200MG/ML VIAL") << QStringLiteral("12/15/2026 04:00:00 AM");
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QDialog window;
        window.resize(900, 300);
        ui::FlexGrid g(&window);
        g.setObjectName(QStringLiteral("grid"));
        g.setGeometry(10, 10, 880, 120);
        QTreeWidget list(&window);
        list.setObjectName(QStringLiteral("list"));
        list.setGeometry(10, 140, 880, 120);
        list.setColumnCount(3);
        // The second column's heading is its widest text: the header's own
        // font and margins decide it (the last column stretches).
        list.setHeaderLabels({text, text, QStringLiteral("x")});
        window.show();
        g.setRecords({text, QStringLiteral("x")}, {QVariantList{text, QStringLiteral("x")}});
        new QTreeWidgetItem(&list, {text, QStringLiteral("x"), QStringLiteral("x")});
        list.setColumnWidth(0, 20);
        ui::fitTreeColumns(list);
        test::expectGridFits(g);
        test::expectGridFits(list);
    }
}

// A column wider than its widest text gives its spare room to a column of
// the same list that its text would cut, before the list scrolls sideways:
// the doctors' pick list's Name gives to its Specialty, in a grid (its
// headings its own cells) and in a list view.  The check over every list
// finds the spare room left beside a grown column.
TEST(GridFit, ASpareColumnGivesItsRoomBeforeTheListScrolls) {
    const QStringList headings{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Specialty")};
    const QVariantList doctor{QStringLiteral("D001"), QStringLiteral("SANTOS, RAMON"), QStringLiteral("INTERNAL MEDICINE")};
    QDialog window;
    window.resize(700, 400);
    ui::FlexGrid g(&window);
    g.setObjectName(QStringLiteral("grid"));
    g.setGeometry(10, 10, 530, 150);
    QTreeWidget list(&window);
    list.setObjectName(QStringLiteral("list"));
    list.setGeometry(10, 200, 530, 150);
    list.header()->setStretchLastSection(false);
    list.setRootIsDecorated(false);
    window.show();
    QApplication::processEvents();

    g.setRecords(headings, {doctor});
    g.setColWidth(0, 1500);
    g.setColWidth(1, 4500);
    g.setColWidth(2, 1000);
    list.setHeaderLabels(headings);
    new QTreeWidgetItem(&list, {doctor[0].toString(), doctor[1].toString(), doctor[2].toString()});
    list.setColumnWidth(0, 100);
    list.setColumnWidth(1, 300);
    list.setColumnWidth(2, 66);
    ui::fitTreeColumns(list);

    const auto columns = [](const QAbstractItemView& v, const QHeaderView& h) {
        int sum = 0;
        for (int c = 0; c < h.count(); ++c)
            sum += h.isSectionHidden(c) ? 0 : h.sectionSize(c);
        return std::pair{sum, v.viewport()->width()};
    };
    for (const auto& [view, header] : {std::pair<QAbstractItemView*, QHeaderView*>{&g, g.horizontalHeader()},
                                       std::pair<QAbstractItemView*, QHeaderView*>{&list, list.header()}}) {
        SCOPED_TRACE(view->objectName().toStdString());
        test::expectGridFits(*view);
        EXPECT_EQ(test::fit::spareFaults(*view), QStringList{});
        const auto [used, room] = columns(*view, *header);
        EXPECT_LE(used, room) << "the list scrolls sideways while Name spares room";
        EXPECT_LT(header->sectionSize(1), 300) << "Name gave its spare room";
    }
    // The grid's room narrowed, as a vertical scroll bar that comes with
    // more rows narrows it: Name gives again rather than the list scrolling.
    g.resize(g.width() - 40, g.height());
    QApplication::processEvents();
    EXPECT_LE(columns(g, *g.horizontalHeader()).first, g.viewport()->width()) << "the narrowed grid scrolls sideways";
    EXPECT_EQ(test::fit::spareFaults(g), QStringList{});
    // Name back at its designed width: the list scrolls sideways beside it.
    g.setColumnWidth(1, 300);
    const QStringList faults = test::fit::spareFaults(g);
    EXPECT_TRUE(faults.filter(QRegularExpression(QStringLiteral("^grid: column 1 spares \\d+ px that column 2"))).size() == 1)
        << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
