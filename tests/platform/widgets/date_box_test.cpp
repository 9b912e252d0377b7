// The date box: the one reading of a typed date, and its calendar button.
#include "platform/widgets/DateBox.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCalendarWidget>

using orvan::ui::DateBox;

namespace {

// typedDate takes only mm/dd/yyyy, with month and day both in two digits, a real calendar day and
// a year from 1900 to 2099. Spaces around the text are dropped, and anything else gives no value.
TEST(DateBox, ReadsOnlyARealMonthDayAndFullYear) {
    struct Case { const char* text; QDate date; };
    const Case cases[] = {
        {"02/29/2028", QDate(2028, 2, 29)}, {" 12/31/2024 ", QDate(2024, 12, 31)},
        {"02/29/2026", QDate()},            {"13/45/2026", QDate()},
        {"04/31/2024", QDate()},            {"2024-03-05", QDate()},
        {"3/5/2024", QDate()},              {"  /  /    ", QDate()},
        // The years every date box takes.
        {"01/01/1900", QDate(1900, 1, 1)},  {"12/31/2099", QDate(2099, 12, 31)},
        {"12/31/1899", QDate()},            {"01/01/2100", QDate()},
        {"03/15/0315", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = orvan::ui::typedDate(QString::fromLatin1(c.text));
        // A refused text gives an empty optional, which is compared here as the null QDate.
        EXPECT_EQ(read.value_or(QDate()), c.date);
    }
}

TEST(DateBox, TheCalendarSetsThePickedDate) {
    DateBox box;
    box.setDate(QDate(2024, 3, 5));
    EXPECT_EQ(box.text(), QStringLiteral("03/05/2024"));
    // The action named "calendar" opens a calendar that starts on the box's date. Clicking a day
    // writes that day back to the box as mm/dd/yyyy.
    box.findChild<QAction*>(QStringLiteral("calendar"))->trigger();
    auto* calendar = box.findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 5));
    emit calendar->clicked(QDate(2028, 2, 29));
    EXPECT_EQ(box.text(), QStringLiteral("02/29/2028"));
    EXPECT_EQ(box.date(), QDate(2028, 2, 29));
}

} // namespace
