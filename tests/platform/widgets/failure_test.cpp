#include "HandlerEscapes.h"
#include "ScriptedUi.h"
#include "platform/database/DbError.h"
#include "platform/Money.h"
#include "platform/widgets/Failure.h"
#include "platform/widgets/GuardedApplication.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace orvan;

// The user reads the lead and the driver's message; the statement stays for
// the log.
TEST(Failure, TheUserReadsASentenceNeverTheStatement) {
    test::ScriptedUi ui;
    const db::DbError err(QStringLiteral("duplicate key value violates unique constraint"),
                          QStringLiteral("INSERT INTO CLINICAL_AREA.tbOrvanMaster (RequestNum) VALUES (?)"));
    ui::showFailure(QStringLiteral("The charges were not saved: "), err);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("The charges were not saved: duplicate key value violates unique constraint"));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);

    EXPECT_FALSE(ui::guarded([&] { throw err; }, QStringLiteral("Message")));
    EXPECT_EQ(ui.lastText(), QStringLiteral("duplicate key value violates unique constraint"));
    EXPECT_EQ(ui.messages().back().caption, QStringLiteral("Message"));

    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("The report file is missing."); }));
    EXPECT_EQ(ui.lastText(), QStringLiteral("The report file is missing."));
    EXPECT_TRUE(ui::guarded([] {}));
    EXPECT_EQ(ui.messages().size(), 3);
}

namespace {
// A press and release of the left button in a widget, as the window system
// delivers them.
void clickOn(QWidget& w) {
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
}
} // namespace

// A slot that throws, reached by a click and by a queued call: the user reads
// the sentence through the one failure helper and the program goes on, the
// next click running as before.
TEST(Failure, AnExceptionOutOfASlotIsShownAndTheProgramGoesOn) {
    test::ScriptedUi ui;
    const test::ExpectedEscapes escapes;
    ASSERT_NE(qobject_cast<ui::GuardedApplication*>(QCoreApplication::instance()), nullptr)
        << "the tests run on the program's application object";
    QPushButton button(QStringLiteral("Save"));
    button.resize(80, 24);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (++clicks == 1)
            throw MoneyOverflow();
    });
    const auto click = [&] { clickOn(button); };
    click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("The last action was stopped: The amount is too large. Please check your entry."));
    EXPECT_EQ(ui.messages().back().icon, ui::Icon::Critical);
    click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui.messages().size(), 1);

    QMetaObject::invokeMethod(&button, [] { throw 42; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.lastText(), QStringLiteral("The last action was stopped: an unexpected error occurred."));
    EXPECT_EQ(escapes.texts(), (QStringList{QString::fromUtf8(MoneyOverflow().what()), ui::GuardedApplication::unknownReason()}));
}

// In the test programs a failure out of a handler that no test expects fails
// the running test with its text, and the user's sentence is still shown.
TEST(Failure, AnExceptionOutOfAHandlerFailsTheRunningTest) {
    test::ScriptedUi ui;
    QPushButton button(QStringLiteral("Save"));
    button.resize(80, 24);
    button.show();
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("The grid lost its row."); });
    EXPECT_NONFATAL_FAILURE(clickOn(button), "An exception escaped an event handler: The grid lost its row.");
    EXPECT_EQ(ui.lastText(), QStringLiteral("The last action was stopped: The grid lost its row."));
}
