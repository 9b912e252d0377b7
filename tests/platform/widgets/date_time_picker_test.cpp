// The site forms' date-and-time picker: its value and text on the plain
// class, then the widget under the offscreen platform.
#include "platform/widgets/DateTimePick.h"
#include "platform/widgets/DateTimePickerWidget.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <ctime>

using orvan::ui::DateTimePick;
using orvan::ui::DateTimePicker;

namespace {

const QDateTime kAfternoon(QDate(2024, 12, 31), QTime(15, 45));

TEST(DateTimePick, ShowsTheValueOrNothingAndGivesNullWhenEmpty) {
    DateTimePick p;
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(p.text(), QString());
    EXPECT_TRUE(p.variant().isNull());
    EXPECT_EQ(p.variant().typeId(), QMetaType::QDateTime);   // a Null date-time, not a Null text
    p.set(kAfternoon);
    EXPECT_EQ(p.text(), QStringLiteral("12/31/2024 03:45:PM"));
    EXPECT_EQ(p.variant().toDateTime(), kAfternoon);
    EXPECT_EQ(DateTimePick::text(QDateTime(QDate(2025, 1, 2), QTime(0, 5))), QStringLiteral("01/02/2025 12:05:AM"));
    p.set(QDateTime());
    EXPECT_TRUE(p.isEmpty());
}

TEST(DateTimePick, ReadsAStoredColumn) {
    const struct { const char* name; QVariant stored; QDateTime expected; } cases[] = {
        {"null", QVariant(QMetaType::fromType<QDateTime>()), {}},
        {"null text", QVariant(QMetaType::fromType<QString>()), {}},
        {"empty text", QStringLiteral(""), {}},
        {"a text that is no date", QStringLiteral("13/45/2024"), {}},
        {"a date-time", kAfternoon, kAfternoon},
        {"a date", QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"the stored text form", QStringLiteral("2024-12-31 15:45:00"), kAfternoon},
        {"an ISO text", QStringLiteral("2024-12-31T15:45:00"), kAfternoon},
        {"a text month first", QStringLiteral("12/31/2024 3:45 PM"), kAfternoon},
        {"the shown text", QStringLiteral("12/31/2024 03:45:PM"), kAfternoon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DateTimePick p;
        p.set(QDateTime(QDate(2020, 1, 1), QTime(1, 0)));   // what an earlier load left
        p.setStored(c.stored);
        EXPECT_EQ(p.value().value_or(QDateTime()), c.expected);
    }
}

TEST(DateTimePicker, ShowsTheFormatTheEmptyStateAndLeavesIt) {
    DateTimePicker w;
    w.show();
    EXPECT_TRUE(w.isEmpty());
    EXPECT_EQ(w.text().trimmed(), QString());
    EXPECT_TRUE(w.variant().isNull());

    w.setValue(kAfternoon);
    EXPECT_EQ(w.text(), QStringLiteral("12/31/2024 03:45:PM"));
    EXPECT_EQ(w.variant().toDateTime(), kAfternoon);

    w.setStored(QVariant(QMetaType::fromType<QDateTime>()));
    EXPECT_TRUE(w.isEmpty());
    EXPECT_EQ(w.text().trimmed(), QString());

    // The user sets a date and time in the empty picker: as the edit's own
    // setter does, and by stepping a part, which starts from the present.
    w.setDateTime(QDateTime(QDate(2025, 6, 1), QTime(8, 20)));
    EXPECT_EQ(w.value(), QDateTime(QDate(2025, 6, 1), QTime(8, 20)));
    EXPECT_EQ(w.text(), QStringLiteral("06/01/2025 08:20:AM"));
    w.clear();
    w.stepBy(1);
    ASSERT_FALSE(w.isEmpty());
    EXPECT_LT(std::abs(w.value()->secsTo(QDateTime::currentDateTime())), 13 * 3600);   // near now, not the year 1753
}

} // namespace

namespace {

void type(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void typeDigits(QWidget* w, const QString& digits) {
    for (const QChar c : digits) type(w, Qt::Key_0 + c.digitValue(), QString(c));
}

TEST(DateTimePicker, DigitsTypedIntoTheEmptyPickerStartFromThePresent) {
    DateTimePicker w;
    w.show();
    w.setFocus();
    ASSERT_TRUE(w.isEmpty());
    // The month typed first; a whole part moves on to the next, the day.
    typeDigits(&w, QStringLiteral("03"));
    ASSERT_FALSE(w.isEmpty());
    EXPECT_EQ(w.value()->date().month(), 3);
    EXPECT_EQ(w.value()->date().year(), QDate::currentDate().year());
    typeDigits(&w, QStringLiteral("07"));
    EXPECT_EQ(w.value()->date().day(), 7);
    EXPECT_EQ(w.variant().toDateTime().date().month(), 3);
}

} // namespace

#include "ScriptedUi.h"
#include "platform/widgets/DateBox.h"
#include "support/WindowKeys.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

// Qt's delivery of a key to the shortcuts, before the focus widget gets it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace {

// A shown window holding a picker, a box to move to and a Save button with
// its shortcut, the picker holding a morning of December with its month
// selected.
struct PickerOnAForm {
    QWidget form;
    DateTimePicker* picker = new DateTimePicker(&form);
    QLineEdit* next = new QLineEdit(&form);
    QPushButton* save = new QPushButton(QStringLiteral("&Save"), &form);
    int saves = 0;
    const QDateTime before{QDate(2026, 12, 14), QTime(8, 0)};

    PickerOnAForm() {
        auto* rows = new QVBoxLayout(&form);
        rows->addWidget(picker);
        rows->addWidget(next);
        rows->addWidget(save);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        picker->setValue(before);
        form.show();
        form.activateWindow();
        QApplication::processEvents();
        picker->setFocus();
        picker->setSelectedSection(QDateTimeEdit::MonthSection);
    }
};

std::string shown(const std::optional<QDateTime>& d) {
    return d ? DateTimePick::text(*d).toStdString() : std::string("(empty)");
}

TEST(DateTimePicker, TypedRealDatesAreTakenWhateverTheMonthBefore) {
    const struct { const char* typed; QDate expected; } cases[] = {
        {"02282099", QDate(2099, 2, 28)},
        {"02292028", QDate(2028, 2, 29)},   // a leap day typed before its year
        {"12312026", QDate(2026, 12, 31)},
        {"03072026", QDate(2026, 3, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        orvan::test::ScriptedUi ui;
        PickerOnAForm f;
        typeDigits(f.picker, QString::fromLatin1(c.typed));
        f.next->setFocus();
        EXPECT_EQ(ui.texts().join(u'|').toStdString(), "");
        EXPECT_EQ(shown(f.picker->value()), shown(QDateTime(c.expected, QTime(8, 0))));
    }
}

// A date that is no date is refused as the date dialogs refuse it, the focus
// stays in the picker and it keeps the date it held: when the typing goes on
// to the time, on leaving the box, on Enter, on stepping a part and on a
// button's shortcut, which is not pressed.
TEST(DateTimePicker, AnImpossibleTypedDateIsRefusedAndChangesNothing) {
    const struct { const char* name; const char* typed; std::function<void(PickerOnAForm&)> leave; } cases[] = {
        {"going on to the time", "02302099", [](PickerOnAForm&) {}},
        {"leaving the box", "0230", [](PickerOnAForm& f) { f.next->setFocus(); }},
        {"Enter", "0230", [](PickerOnAForm& f) { orvan::test::pressKeyOn(f.picker, Qt::Key_Return); }},
        {"stepping", "0230", [](PickerOnAForm& f) { orvan::test::pressKeyOn(f.picker, Qt::Key_Up); }},
        {"a thirteenth month", "13", [](PickerOnAForm& f) { f.next->setFocus(); }},
        {"no leap year", "0229", [](PickerOnAForm& f) { f.next->setFocus(); }},
        {"a shortcut", "0230", [](PickerOnAForm& f) {
             if (!qt_sendShortcutOverrideEvent(f.picker, 0, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"), false, 1))
                 orvan::test::pressKeyOn(f.picker, Qt::Key_S, Qt::AltModifier);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orvan::test::ScriptedUi ui;
        PickerOnAForm f;
        typeDigits(f.picker, QString::fromLatin1(c.typed));
        c.leave(f);
        QApplication::processEvents();
        EXPECT_EQ(ui.texts().join(u'|').toStdString(), orvan::ui::wrongDateMessage().toStdString());
        EXPECT_EQ(shown(f.picker->value()), shown(f.before));
        EXPECT_EQ(f.picker->text().toStdString(), "12/14/2026 08:00:AM");
        EXPECT_TRUE(f.picker->hasFocus());
        EXPECT_EQ(f.saves, 0);
    }
}

} // namespace

namespace {

// Keys as typed, digits and separators alike.
void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) type(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.unicode()), QString(c));
}

// A date typed with its separators that is no date goes back to the date the
// picker held before the typing began, not to one the typing passed through
// (02/29/2026 on the way to 02/29/2023 is a date of its own).
TEST(DateTimePicker, ARefusedDateTypedWithSeparatorsGoesBackToTheDateBeforeTheTyping) {
    const struct { const char* name; const char* typed; } cases[] = {
        {"month and day whole", "02/29/2023"},
        {"the month in one digit", "2/29/2023"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orvan::test::ScriptedUi ui;
        PickerOnAForm f;
        f.picker->setValue(QDateTime(QDate(2024, 12, 15), QTime(8, 0)));
        f.picker->setSelectedSection(QDateTimeEdit::MonthSection);
        typeText(f.picker, QString::fromLatin1(c.typed));
        f.next->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(ui.texts().join(u'|').toStdString(), orvan::ui::wrongDateMessage().toStdString());
        EXPECT_EQ(shown(f.picker->value()), shown(QDateTime(QDate(2024, 12, 15), QTime(8, 0))));
        EXPECT_EQ(f.picker->text().toStdString(), "12/15/2024 08:00:AM");
    }
}

// A click in the middle of the picker as the window system delivers it.
void clickMiddle(DateTimePicker* picker) {
    QWidget* top = picker->window();
    QLineEdit* text = picker->findChild<QLineEdit*>();
    const QPoint at = text->mapTo(top, text->rect().center());
    orvan::test::mouseOnWindow(top, at, QEvent::MouseButtonPress);
    orvan::test::mouseOnWindow(top, at, QEvent::MouseButtonRelease);
    QApplication::processEvents();
}

// Entering the picker selects its whole text, so the date typed replaces
// the date shown whatever part a click lands on (the time stays); the
// first click after a refusal does so too, the picker having kept the
// focus.  A year outside 1900-2099 is refused as a date that is no date,
// typed or stepped to.
TEST(DateTimePicker, TheDateTypedOnEnteringReplacesTheDateShown) {
    const auto clickIn = [](PickerOnAForm& f) {
        f.next->setFocus();
        clickMiddle(f.picker);
    };
    const struct {
        const char* name;
        std::function<void(PickerOnAForm&)> enter;
        const char* typed;
        const char* told;
        const char* shown;
    } cases[] = {
        {"a click in the middle", clickIn, "03152026", "", "03/15/2026 08:00:AM"},
        {"Tab", [](PickerOnAForm& f) {
             f.save->setFocus();
             orvan::test::pressKeyOn(f.save, Qt::Key_Tab);
         }, "03152026", "", "03/15/2026 08:00:AM"},
        {"a click after a refusal", [clickIn](PickerOnAForm& f) {
             clickIn(f);
             typeDigits(f.picker, QStringLiteral("02302026"));
             clickMiddle(f.picker);
         }, "03152026", "Please enter the dates as mm/dd/yyyy.", "03/15/2026 08:00:AM"},
        {"year 1899", clickIn, "03151899", "Please enter the dates as mm/dd/yyyy.", "12/14/2026 08:00:AM"},
        {"year 2100", clickIn, "01012100", "Please enter the dates as mm/dd/yyyy.", "12/14/2026 08:00:AM"},
        {"stepping past 2099", [](PickerOnAForm& f) {
             f.picker->setValue(QDateTime(QDate(2099, 12, 31), QTime(8, 0)));
             f.picker->setSelectedSection(QDateTimeEdit::YearSection);
             orvan::test::pressKeyOn(f.picker, Qt::Key_Up);
         }, "", "", "12/31/2099 08:00:AM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orvan::test::ScriptedUi ui;
        PickerOnAForm f;
        c.enter(f);
        EXPECT_TRUE(f.picker->hasFocus());
        typeDigits(f.picker, QString::fromLatin1(c.typed));
        f.next->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(ui.texts().join(u'|').toStdString(), c.told);
        EXPECT_EQ(f.picker->text().toStdString(), c.shown);
    }
}

// Select all, then Delete (or Backspace): the picker shows nothing and holds
// nothing, so a save takes no hidden date; a form that needs the date refuses
// the empty picker with the date boxes' message.
TEST(DateTimePicker, APickerEmptiedByItsUserHoldsNoDate) {
    for (const int key : {int(Qt::Key_Delete), int(Qt::Key_Backspace)}) {
        SCOPED_TRACE(key == Qt::Key_Delete ? "Delete" : "Backspace");
        orvan::test::ScriptedUi ui;
        PickerOnAForm f;
        f.picker->selectAll();
        orvan::test::pressKeyOn(f.picker, key);
        EXPECT_EQ(f.picker->text().trimmed().toStdString(), "");
        EXPECT_TRUE(f.picker->isEmpty());
        EXPECT_TRUE(f.picker->variant().isNull());
        f.next->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.picker->text().trimmed().toStdString(), "") << "leaving the box brings back no hidden date";
        EXPECT_TRUE(f.picker->isEmpty());
        EXPECT_FALSE(DateTimePicker::checkDates({f.picker}));
        EXPECT_EQ(ui.texts().join(u'|').toStdString(), orvan::ui::wrongDateMessage().toStdString());
        EXPECT_TRUE(f.picker->hasFocus());
    }
    orvan::test::ScriptedUi ui;
    PickerOnAForm f;
    EXPECT_TRUE(DateTimePicker::checkDates({f.picker}));
    EXPECT_TRUE(ui.texts().isEmpty());
}

// A workstation in New York on its spring-forward morning: a reading in the
// hour its clocks skip (the server's clock, a stored date and time) is
// shown, held and read back as it reads, never moved to another hour or
// dropped.
TEST(DateTimePicker, AReadingInTheHourTheWorkstationSkipsIsKeptAsItReads) {
    const QByteArray tz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/New_York");
    ::tzset();
    const QDateTime reading(QDate(2027, 3, 14), QTime(2, 30), Qt::UTC);   // as the program holds it
    {
        DateTimePicker w;
        w.show();
        w.setDateTime(reading);
        EXPECT_EQ(w.text(), QStringLiteral("03/14/2027 02:30:AM"));
        EXPECT_EQ(w.value().value_or(QDateTime()).time(), QTime(2, 30));
        EXPECT_EQ(w.dateTime().date(), QDate(2027, 3, 14));
        EXPECT_EQ(w.dateTime().time(), QTime(2, 30));
        w.clear();
        w.setStored(QStringLiteral("2027-03-14 02:30:00"));
        EXPECT_EQ(w.text(), QStringLiteral("03/14/2027 02:30:AM"));
        w.setValue(QDateTime(QDate(2027, 3, 14), QTime(1, 50)));
        EXPECT_EQ(w.text(), QStringLiteral("03/14/2027 01:50:AM"));
        EXPECT_EQ(w.value(), QDateTime(QDate(2027, 3, 14), QTime(1, 50)));
    }
    DateTimePick p;
    p.setStored(QStringLiteral("03/14/2027 2:30 AM"));
    EXPECT_EQ(p.text(), QStringLiteral("03/14/2027 02:30:AM"));
    if (hadTz)
        qputenv("TZ", tz);
    else
        qunsetenv("TZ");
    ::tzset();
}

} // namespace
