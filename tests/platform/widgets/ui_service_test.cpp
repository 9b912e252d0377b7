// The message box's default button: the real service puts Enter on the
// button the caller names; the test service answers it when no answer is
// scripted, and plain messages keep their old answers.
#include "ScriptedUi.h"
#include "platform/widgets/UiService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvan;

namespace {

// Shows a message on the real service and, once it is up, presses its
// default button; the default button's text is handed back.
ui::Answer pressDefault(const std::function<ui::Answer()>& show, QString& defaultText) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* d = box->defaultButton();
        ASSERT_NE(d, nullptr);
        defaultText = box->button(QMessageBox::No) == d    ? QStringLiteral("No")
                      : box->button(QMessageBox::Yes) == d ? QStringLiteral("Yes")
                      : box->button(QMessageBox::Cancel) == d ? QStringLiteral("Cancel")
                                                              : d->text();
        d->click();
    });
    return show();
}

} // namespace

TEST(UiServiceDefaultButton, EnterPressesTheNamedButton) {
    ui::QtUiService real;
    struct Case { ui::Buttons buttons; ui::Answer given; const char* pressed; ui::Answer answer; };
    const Case cases[] = {
        {ui::Buttons::YesNo, ui::Answer::No, "No", ui::Answer::No},
        {ui::Buttons::YesNo, ui::Answer::Yes, "Yes", ui::Answer::Yes},
        {ui::Buttons::OkCancel, ui::Answer::Cancel, "Cancel", ui::Answer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("pressed ") + c.pressed);
        QString pressed;
        const ui::Answer a = pressDefault(
            [&] { return real.messageWithDefault(QStringLiteral("Sure?"), c.buttons, ui::Icon::Question, {}, c.given); },
            pressed);
        EXPECT_EQ(pressed, QString::fromLatin1(c.pressed));
        EXPECT_EQ(a, c.answer);
    }
}

TEST(UiServiceDefaultButton, TheTestServiceAnswersTheDefaultUnlessScripted) {
    test::ScriptedUi ui;
    EXPECT_EQ(ui::msg(QStringLiteral("Plain?"), ui::Buttons::YesNo, ui::Icon::Question), ui::Answer::Yes);
    EXPECT_FALSE(ui.messages().back().defaultButton.has_value());
    EXPECT_EQ(ui::msg(QStringLiteral("Cancel it?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Message"),
                      ui::Answer::No),
              ui::Answer::No);
    EXPECT_EQ(ui.messages().back().defaultButton, ui::Answer::No);
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));
    ui.answer(ui::Answer::Yes);
    EXPECT_EQ(ui::msg(QStringLiteral("Cancel it?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Message"),
                      ui::Answer::No),
              ui::Answer::Yes);
    // A plain question after them still answers Yes.
    EXPECT_EQ(ui::msg(QStringLiteral("Plain?"), ui::Buttons::YesNo, ui::Icon::Question), ui::Answer::Yes);
}
