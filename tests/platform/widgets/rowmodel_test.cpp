/*
 * Tests RowModel, which maps a struct's fields to grid columns through field and textField
 * descriptors carrying a name, heading, width and Format. The model gives formatted text for
 * display, the typed value under Qt::UserRole, and sorts by that typed value. Only textField
 * columns are editable; an edit stores the text as typed and raises cellEdited, and the caller's
 * rule then recomputes the row through update. FlexGrid shows such a model under one heading row.
 * Its view rows are offset by one from model rows (dataRow gives -1 for the heading), and colours
 * and the current cell follow their line through sorts and inserts.
 */
#include "platform/Money.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/RowModel.h"

#include <gtest/gtest.h>

using namespace orvan;
using grid::Column;
using grid::Format;

namespace {

// A charge line as an entry grid keeps it: the typed quantity as typed, the
// amounts as money, worked out by a rule over the row.
struct Line {
    QString code;
    QString description;
    // The quantity is kept as text so that entries like "+2" or " 3 " survive unchanged.
    QString qtyText;
    Money price;
    Money amount;
    QDate given;
    // An empty optional displays as an empty cell rather than 0.
    std::optional<int> counter;
    QString hiddenKey;
};

// The caller owns the returned model. Column indices follow this list: 2 is qty, 3 price, 4
// amount, 5 given and 6 counter. Only qty is a textField, so it is the one editable column.
grid::RowModel<Line>* lineModel() {
    return new grid::RowModel<Line>({
        grid::field(Column("code", "Code", 900), &Line::code),
        grid::field(Column("description", "Description", 3000), &Line::description),
        grid::textField(Column("qty", "Qty", 600).right(), &Line::qtyText),
        grid::field(Column("price", "Price", 1200).right().as(Format::Money), &Line::price),
        grid::field(Column("amount", "Amount", 1200).right().as(Format::Money), &Line::amount),
        grid::field(Column("given", "Date Given", 1100).as(Format::Date), &Line::given),
        grid::field(Column("counter", "Counter", 0).as(Format::Integer).hide(), &Line::counter),
        grid::field(Column("key", "Key", 0).hide(), &Line::hiddenKey),
    });
}

// The third line carries the empty cases: no quantity text, a default Money, a null date and no
// counter. Its price of 10000.005 exercises rounding.
std::vector<Line> lines() {
    return {
        {"ABG", "Arterial blood gas", "1", *Money::parse("1250"), *Money::parse("1250"), QDate(2024, 3, 7), 12, "k1"},
        {"NEB", "Nebulization", "+2", *Money::parse("95.5"), *Money::parse("191"), QDate(2023, 12, 25), 3, "k2"},
        {"O2", "Oxygen", "", *Money::parse("10000.005"), Money(), QDate(), std::nullopt, "k3"},
    };
}

// The texts are read in the model's current row order, so they reflect any sort.
QStringList columnTexts(const grid::RowModelBase& m, int col) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.text(r, col);
    return out;
}

} // namespace

TEST(RowModel, FormatsEachColumnFromItsTypedValue) {
    std::unique_ptr<grid::RowModel<Line>> m(lineModel());
    m->setRows(lines());
    EXPECT_EQ(columnTexts(*m, 3), (QStringList{"1,250.00", "95.50", "10,000.01"}));   // halves away from zero
    EXPECT_EQ(columnTexts(*m, 5), (QStringList{"03/07/2024", "12/25/2023", ""}));
    EXPECT_EQ(columnTexts(*m, 6), (QStringList{"12", "3", ""}));                      // no counter is no 0
    EXPECT_EQ(columnTexts(*m, 2), (QStringList{"1", "+2", ""}));                      // typed text as typed
    // UserRole yields the typed Money, not the formatted text.
    EXPECT_EQ(m->data(m->index(0, 4), Qt::UserRole).value<Money>(), *Money::parse("1250"));
    // The right() call on the column gives AlignRight | AlignVCenter.
    EXPECT_EQ(m->data(m->index(0, 4), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Description"));
    // The lookup here is by the text "Amount", and an unknown text gives -1.
    EXPECT_EQ(m->columnIndex(QStringLiteral("Amount")), 4);
    EXPECT_EQ(m->columnIndex(QStringLiteral("none")), -1);
}

// A list's dates read as the lists always showed them: the time only when
// there is one, and a statement's records (Auto) the same way.
TEST(RowModel, GeneralDatesLeaveOutMidnight) {
    const QDate d(2026, 12, 14);
    struct Case { QVariant value; const char* general; const char* full; };
    const Case cases[] = {
        {QDateTime(d, QTime(10, 0)), "12/14/2026 10:00:00 AM", "12/14/2026 10:00:00 AM"},
        {QDateTime(d, QTime(23, 59, 59)), "12/14/2026 11:59:59 PM", "12/14/2026 11:59:59 PM"},
        {QDateTime(d, QTime(0, 0)), "12/14/2026", "12/14/2026 12:00:00 AM"},
        {QDateTime(d, QTime(0, 0, 1)), "12/14/2026 12:00:01 AM", "12/14/2026 12:00:01 AM"},
        {d, "12/14/2026", "12/14/2026"},
        {QVariant(), "", ""},
        {QStringLiteral("ICU-1"), "ICU-1", "ICU-1"},
    };
    // GeneralDate and Auto must agree on every case. Midnight drops its time (12/14/2026), while
    // one second past it keeps "12:00:01 AM".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(grid::formatValue(grid::Format::GeneralDate, c.value), QString::fromLatin1(c.general));
        EXPECT_EQ(grid::formatValue(grid::Format::Auto, c.value), QString::fromLatin1(c.general));
        // Only date-times are checked against DateTime, which always shows the time, midnight as
        // "12:00:00 AM".
        if (c.value.typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(grid::formatValue(grid::Format::DateTime, c.value), QString::fromLatin1(c.full));
        }
    }
}

TEST(RowModel, SortsByTypedValueNotByText) {
    std::unique_ptr<grid::RowModel<Line>> m(lineModel());
    std::vector<Line> rows = lines();
    // Giving O2 a date lets all three lines sort by a real date.
    rows[2].given = QDate(2024, 1, 2);
    m->setRows(rows);
    m->sort(5);   // "01/02/2024" < "03/07/2024" < "12/25/2023" as text
    EXPECT_EQ(columnTexts(*m, 0), (QStringList{"NEB", "O2", "ABG"}));
    // In descending order by price, 10000.005 beats 1250, which beats 95.5.
    m->sort(3, Qt::DescendingOrder);   // "95.50" would come first as text
    EXPECT_EQ(columnTexts(*m, 0), (QStringList{"O2", "ABG", "NEB"}));
    m->sort(6);   // the empty counter first, then 3 before 12
    EXPECT_EQ(columnTexts(*m, 0), (QStringList{"O2", "NEB", "ABG"}));
    // An amount read as a Money (too long for a double) among amounts read as
    // doubles sorts by amount ("987..." < "99.5" as text).
    const QVariant big = QVariant::fromValue(*Money::parse("987654321098.7653"));
    // A Money is compared with a double by amount, so 987654321098.7653 is greater than 99.5.
    EXPECT_GT(grid::compareValues(big, QVariant(99.5)), 0);
    EXPECT_LT(grid::compareValues(QVariant(qlonglong(-5)), big), 0);
    // The same amount read as a Money and as a double compares equal.
    EXPECT_EQ(grid::compareValues(QVariant::fromValue(*Money::parse("12.5")), QVariant(12.5)), 0);
}

TEST(RowModel, EditableCellKeepsTypedTextAndTheRuleRecomputesAmounts) {
    std::unique_ptr<grid::RowModel<Line>> m(lineModel());
    m->setRows(lines());
    EXPECT_FALSE(m->flags(m->index(0, 4)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
    // The rule parses the typed quantity and sets amount to price times quantity, or to an empty
    // Money when the text does not parse. For example, " 3 " times 95.50 gives 286.50.
    QObject::connect(m.get(), &grid::RowModelBase::cellEdited, m.get(), [&](int row, int) {
        m->update(row, [](Line& l) {
            const auto q = Money::parse(l.qtyText);
            l.amount = q ? l.price.times(*q) : Money();
        });
    });
    // The edit succeeds and raises cellEdited, and the rule above then recomputes amount for that
    // row.
    EXPECT_TRUE(m->setData(m->index(1, 2), QStringLiteral(" 3 "), Qt::EditRole));
    EXPECT_EQ(m->row(1).qtyText, QStringLiteral(" 3 "));
    EXPECT_EQ(m->text(1, 4), QStringLiteral("286.50"));
    // The computed column refuses the edit, so the amount stays at 286.5.
    EXPECT_FALSE(m->setData(m->index(1, 4), QStringLiteral("1"), Qt::EditRole));
    EXPECT_EQ(m->row(1).amount, *Money::parse("286.5"));
}

// A date-time its designed column cuts reads whole as the cell's tip; a text
// that fits has none, and widening the column takes the tip away.
TEST(FlexGrid, ACutTextShowsWholeAsTheCellsTip) {
    ui::FlexGrid g;
    g.setCols(2);
    g.setRows(2);
    const QString when = grid::formatValue(grid::Format::GeneralDate, QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    g.setTextMatrix(1, 0, when);
    g.setTextMatrix(1, 1, QStringLiteral("A"));
    // At 1000 the date-time text is cut while "A" fits, so only the date cell gets a tip.
    g.setColWidth(0, 1000);
    g.setColWidth(1, 1000);
    const auto tip = [&g](int r, int c) { return g.model()->data(g.model()->index(r, c), Qt::ToolTipRole); };
    EXPECT_EQ(tip(1, 0).toString(), when);
    EXPECT_FALSE(tip(1, 1).isValid());
    g.setColWidth(0, 6000);
    EXPECT_FALSE(tip(1, 0).isValid());
}

TEST(FlexGrid, ShowsARowModelUnderItsHeadingRow) {
    std::unique_ptr<grid::RowModel<Line>> m(lineModel());
    m->setRows(lines());
    ui::FlexGrid g;
    g.setRowModel(m.get());
    // Rows counts the heading row plus the three lines, and Cols counts all eight fields, hidden
    // ones included.
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 8);
    EXPECT_EQ(g.TextMatrix(0, 4), QStringLiteral("Amount"));
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("1,250.00"));
    EXPECT_EQ(g.ColWidth(1), 3000);
    EXPECT_TRUE(g.isColumnHidden(6));
    EXPECT_FALSE(g.isColumnHidden(5));
    // The heading row maps to no model row, and view row 2 maps to model row 1.
    EXPECT_EQ(g.dataRow(0), -1);
    EXPECT_EQ(g.dataRow(2), 1);

    // View row 2 holds NEB. After the sort the current row moves with NEB rather than staying at
    // row 2.
    g.setCurrentCell(2, 0);
    m->sort(4);   // the current line follows its row
    EXPECT_EQ(g.TextMatrix(g.Row(), 0), QStringLiteral("NEB"));

    g.setCellBackColor(3, 1, Qt::cyan);
    // Inserting at model row 0 pushes every line down one view row, and the coloured cell moves
    // from row 3 to row 4.
    m->insert(0, Line{"X", "Inserted", "", Money(), Money(), QDate(), 1, ""});
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.cellBackColor(4, 1), QColor(Qt::cyan));   // the colour moved with its row
    EXPECT_FALSE(g.cellBackColor(3, 1).isValid());

    // RemoveItem takes a view row. Row 1 is the line just inserted, which leaves three.
    g.RemoveItem(1);
    EXPECT_EQ(m->size(), 3);
    g.setTextMatrix(1, 2, QStringLiteral("5"));   // an editable column takes text
    // The computed amount ignores this text, and no rule is connected here to recompute it.
    g.setTextMatrix(1, 4, QStringLiteral("5"));   // a computed one does not
    EXPECT_EQ(m->row(0).qtyText, QStringLiteral("5"));
    EXPECT_EQ(m->row(0).amount, Money());
    // Clearing keeps the heading row and drops every line.
    g.clearData();
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Code"));
}

TEST(FlexGrid, EditsGoThroughTheViewIntoTheRowAndRaiseCellEdited) {
    std::unique_ptr<grid::RowModel<Line>> m(lineModel());
    m->setRows(lines());
    ui::FlexGrid g;
    g.setRowModel(m.get());
    QList<int> edited;
    QObject::connect(m.get(), &grid::RowModelBase::cellEdited, m.get(), [&](int row, int) { edited << row; });
    QAbstractItemModel* view = g.model();
    EXPECT_FALSE(view->flags(view->index(0, 2)) & Qt::ItemIsEditable);   // the heading
    // Edits made through the view's model are shifted past the heading row, so view row 2 reaches
    // model row 1, and cellEdited reports that model row.
    EXPECT_TRUE(view->setData(view->index(2, 2), QStringLiteral("+4"), Qt::EditRole));
    EXPECT_EQ(m->row(1).qtyText, QStringLiteral("+4"));
    EXPECT_EQ(edited, QList<int>{1});
    // The cell rect has width even though the grid was never shown.
    EXPECT_GT(g.cellRect(2, 2).width(), 0);
}
