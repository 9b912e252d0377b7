#include "ScriptedUi.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/ValueBox.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <stdexcept>
#include <utility>
#include "platform/widgets/UiService.h"

using namespace orvan;

namespace {
class frmProbe : public ui::Form {
public:
    frmProbe() { setObjectName(QStringLiteral("frmProbe")); }
    QStringList events;
    bool refuseClose = false;
protected:
    void formLoad() override { events << QStringLiteral("load"); }
    void formActivate() override { events << QStringLiteral("activate"); }
    bool formQueryUnload() override { return !refuseClose; }
    void formUnload() override { events << QStringLiteral("unload"); }
};
} // namespace

TEST(Form, LoadsOnceUnloadsOnCloseAndLoadsAgainWhenShownAgain) {
    test::ScriptedUi ui;
    frmProbe f;
    ui.onModal(QStringLiteral("frmProbe"), [](QDialog* d) { d->accept(); });
    EXPECT_EQ(f.showModal(), QDialog::Accepted);
    EXPECT_EQ(f.events, (QStringList{"load", "activate", "unload"}));
    f.events.clear();
    f.showModal();   // no handler action: closed by the service, i.e. cancelled
    EXPECT_EQ(f.events, (QStringList{"load", "activate", "unload"}));
    EXPECT_EQ(ui.modalForms(), (QStringList{"frmProbe", "frmProbe"}));
}

TEST(Form, QueryUnloadCanRefuseTheClose) {
    test::ScriptedUi ui;
    frmProbe f;
    f.show();
    f.refuseClose = true;
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.events.contains(QStringLiteral("unload")));
    f.refuseClose = false;
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.events.contains(QStringLiteral("unload")));
}

TEST(Form, TwipsArePlacedAtFifteenAPixel) {
    QWidget w;
    ui::Form::place(&w, 150, 300, 1500, 315);
    EXPECT_EQ(w.geometry(), QRect(10, 20, 100, 21));
}

TEST(ScriptedUi, RecordsMessagesAndAnswersFromItsQueue) {
    test::ScriptedUi ui;
    ui.answer(ui::Answer::No);
    EXPECT_EQ(ui::msg(QStringLiteral("Save?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Message")),
              ui::Answer::No);
    EXPECT_EQ(ui::msg(QStringLiteral("Again?"), ui::Buttons::YesNo), ui::Answer::Yes);
    EXPECT_EQ(ui.texts(), (QStringList{"Save?", "Again?"}));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Message"));
    ui.answerInput(std::nullopt);
    EXPECT_FALSE(ui::ui().input(QStringLiteral("Code?")).has_value());
}

TEST(FlexGrid, KeepsTheFlexGridModel) {
    ui::FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("Code"));
    g.AddItem(QStringLiteral("A1\tNebulization\t1,250.00"));
    g.AddItem(QStringLiteral("B2\tABG"));
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Code"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("1,250.00"));
    EXPECT_EQ(g.TextMatrix(2, 2), QString());
    g.setColWidth(1, 1500);
    EXPECT_EQ(g.ColWidth(1), 1500);
    g.RemoveItem(1);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("B2"));
    g.clearData();
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Code"));
}

// --- Esc, the close box and reactivation -------------------------------------
#include "WindowKeys.h"
#include <QLineEdit>

namespace {
class frmKeys : public ui::Form {
public:
    frmKeys() {
        setObjectName(QStringLiteral("frmKeys"));
        box = new QLineEdit(this);
        cmdClose = new QPushButton(QStringLiteral("&Close"), this);
        connect(cmdClose, &QPushButton::clicked, this, [this] { notes << QStringLiteral("Click Close; "); close(); });
    }
    QLineEdit* box;
    QPushButton* cmdClose;
    QStringList notes;
    int reactivations = 0;
protected:
    void formReactivate() override { ++reactivations; }
};
} // namespace

TEST(Form, EscClosesOnlyWhereTheFormGivesItAPath) {
    test::ScriptedUi ui;
    struct Case {
        const char* name;
        ui::Form::EscapeKey escape;
        bool inBox;            // the key comes while the box has the focus
        bool closes;
    };
    const Case cases[] = {
        {"no Esc path, in a box", ui::Form::EscapeKey::Ignored, true, false},
        {"no Esc path, on the form", ui::Form::EscapeKey::Ignored, false, false},
        {"form itself, in a box", ui::Form::EscapeKey::FormItself, true, false},
        {"form itself, on the form", ui::Form::EscapeKey::FormItself, false, true},
        {"anywhere, in a box", ui::Form::EscapeKey::Anywhere, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmKeys f;
        f.setCloseButton(f.cmdClose);
        f.setEscapeKey(c.escape);
        f.show();
        QApplication::processEvents();
        f.box->setText(QStringLiteral("typed"));
        if (c.inBox) {
            f.box->setFocus();
            ASSERT_EQ(f.focusWidget(), f.box);
        } else if (f.focusWidget()) {
            f.focusWidget()->clearFocus();
        }
        test::pressKeyOn(c.inBox ? static_cast<QWidget*>(f.box) : &f, Qt::Key_Escape);
        EXPECT_EQ(!f.isVisible(), c.closes);
        EXPECT_EQ(f.notes, c.closes ? QStringList{QStringLiteral("Click Close; ")} : QStringList{});
        EXPECT_EQ(f.box->text(), QStringLiteral("typed"));
    }
}

TEST(Form, TheCloseBoxRunsTheFormsOwnCloseButton) {
    test::ScriptedUi ui;
    frmKeys f;
    f.setCloseButton(f.cmdClose);
    f.show();
    test::closeBox(&f);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.notes, QStringList{QStringLiteral("Click Close; ")});

    frmKeys plain;   // without a close button the close box simply closes
    plain.show();
    EXPECT_TRUE(test::closeBox(&plain) || !plain.isVisible());
    EXPECT_FALSE(plain.isVisible());
    EXPECT_TRUE(plain.notes.isEmpty());
}

TEST(Form, ReactivationRunsEachTimeTheWindowComesBack) {
    test::ScriptedUi ui;
    frmKeys f;
    f.show();
    QApplication::processEvents();
    const int first = f.reactivations;   // the first activation is the show's
    for (int i = 1; i <= 2; ++i) {
        QEvent off(QEvent::WindowDeactivate);
        QApplication::sendEvent(&f, &off);
        QEvent on(QEvent::WindowActivate);
        QApplication::sendEvent(&f, &on);
        EXPECT_EQ(f.reactivations, first + i);
    }
    QEvent onAgain(QEvent::WindowActivate);   // no deactivation in between
    QApplication::sendEvent(&f, &onAgain);
    EXPECT_EQ(f.reactivations, first + 2);
}

// A modeless window opened from the main window stays above it: the main
// window is its owner on the screen, whatever the user clicks afterwards.
TEST(UiService, AModelessWindowStaysAboveTheWindowItWasOpenedFrom) {
    QWidget main;
    main.resize(300, 200);
    main.show();
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    ASSERT_EQ(QApplication::activeWindow(), &main);
    frmProbe entry;
    ui::QtUiService().showModeless(&entry);
    ASSERT_NE(entry.windowHandle(), nullptr);
    EXPECT_EQ(entry.windowHandle()->transientParent(), main.windowHandle());
    EXPECT_TRUE(entry.isVisible());
    entry.close();
}

// A value box shows what the program gives it whole: plain, over its lines, a
// word longer than a line broken where the line ends, and past its lines by a
// scroll bar, from its first line, also where the user had scrolled the value
// before to its end; the user cannot type over it.
TEST(ValueBox, ShowsAValueWholeOverItsLinesAndScrollsPastThem) {
    const QString threeWords = QString(60, QLatin1Char('W')) + QStringLiteral(", ") + QString(60, QLatin1Char('M')) +
                               QLatin1Char(' ') + QString(60, QLatin1Char('W'));
    const struct {
        const char* what;
        QString text;
        bool scrolls;
        QString before = {};   // a value given first and scrolled to its end
    } cases[] = {
        {"a short name", QStringLiteral("DELA CRUZ, MARIA"), false},
        {"a word longer than a line", QString(30, QLatin1Char('W')), false},
        {"markup, shown as typed", QStringLiteral("<b>R&amp;D</b> & <i>SONS</i>"), false},
        {"a name of three unbroken words", threeWords, true},
        {"a second long value after the first was scrolled", QString(60, QLatin1Char('M')) + QStringLiteral(", ") +
                                                                 QString(60, QLatin1Char('W')) + QLatin1Char(' ') +
                                                                 QString(60, QLatin1Char('M')),
         true, threeWords},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ValueBox box;
        box.resize(240, 34);
        box.show();
        if (!c.before.isEmpty()) {
            box.setText(c.before);
            QApplication::processEvents();
            box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
            ASSERT_GT(box.verticalScrollBar()->value(), 0);
        }
        box.setText(c.text);
        QApplication::processEvents();
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(box.property("text").toString(), c.text);
        const QSizeF doc = box.document()->size();
        EXPECT_LE(doc.width(), box.viewport()->width());
        EXPECT_EQ(box.verticalScrollBar()->isVisible(), c.scrolls);
        EXPECT_EQ(doc.height() > box.viewport()->height(), c.scrolls);
        EXPECT_EQ(box.verticalScrollBar()->value(), 0);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
        QApplication::sendEvent(&box, &key);
        EXPECT_EQ(box.text(), c.text);
    }
}

// A value typed out a character at a time (a greeting) keeps its typed end
// in sight as it passes the box's lines; given whole again, it shows from its
// first line.
TEST(ValueBox, AValueTypedOutKeepsItsTypedEndInSight) {
    ui::ValueBox box;
    box.resize(240, 34);
    box.show();
    const QString greeting = QStringLiteral("MERRY CHRISTMAS AND A HAPPY NEW YEAR FROM ALL OF US AT THE "
                                            "RESPIRATORY THERAPY SECTION, WISHING YOU GOOD HEALTH AND PEACE");
    bool passedItsLines = false;
    for (qsizetype n = 1; n <= greeting.size(); ++n) {
        box.showTyped(greeting.left(n));
        QApplication::processEvents();
        ASSERT_EQ(box.text(), greeting.left(n));
        const QScrollBar* bar = box.verticalScrollBar();
        ASSERT_EQ(bar->value(), bar->maximum()) << n << " characters typed";
        passedItsLines = passedItsLines || bar->maximum() > 0;
    }
    EXPECT_TRUE(passedItsLines) << "the greeting takes more lines than the box shows";
    box.setText(greeting);
    QApplication::processEvents();
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
}

namespace {
// A window that opens whole; its reading fails `failures` times.
class frmKeyed : public ui::Form {
public:
    frmKeyed() {
        setObjectName(QStringLiteral("frmKeyed"));
        setOpensWhole();
    }
    int failures = 0;
    bool failsOutsideItsReading = false;
    QStringList events;

protected:
    void formLoad() override {
        events << QStringLiteral("load");
        if (std::exchange(failsOutsideItsReading, false))
            throw std::runtime_error("A fault outside the reading");
        if (!readForOpening([this] {
                if (failures > 0) {
                    --failures;
                    throw std::runtime_error("Injected fault");
                }
            }))
            return;
        events << QStringLiteral("read");
    }
    void formActivate() override { events << QStringLiteral("activate"); }
    void formUnload() override { events << QStringLiteral("unload"); }
};

// The program's own showings (a modal window in QDialog's event loop, a
// modeless one as the real service shows it), the messages scripted.
class ProgramShowings : public test::ScriptedUi {
public:
    int showModal(QDialog* form) override { return form->exec(); }
    void showModeless(QWidget* form) override { ui::QtUiService().showModeless(form); }
};
} // namespace

// A window whose reading fails says the one sentence and never shows, modal
// or modeless: a modal showing returns at once, with no event loop waiting
// for a window that is not there, and nothing of the window ran but its
// load.  The next showing loads it afresh and opens it.
TEST(Form, AWindowThatCannotReadItsKeyNeverShows) {
    ProgramShowings ui;
    struct Way {
        const char* name;
        std::function<bool(frmKeyed&)> open;   // whether the window opened
    };
    const Way ways[] = {
        {"modal", [](frmKeyed& f) { return f.showModal() != ui::Form::NotOpened; }},
        {"modeless", [](frmKeyed& f) { return f.showModeless(); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        frmKeyed f;
        f.failures = 1;
        ui.clear();
        // An event loop that ran for the showing ends it here.
        bool waited = false;
        QTimer loop;
        loop.setSingleShot(true);
        QObject::connect(&loop, &QTimer::timeout, &f, [&] {
            waited = true;
            static_cast<QDialog&>(f).done(QDialog::Rejected);
        });
        loop.start(0);
        EXPECT_FALSE(w.open(f));
        loop.stop();
        EXPECT_FALSE(waited);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.isFormLoaded());
        EXPECT_EQ(ui.texts(), QStringList{"The data could not be read: Injected fault"});
        EXPECT_EQ(f.events, QStringList{"load"});
        f.events.clear();
        loop.start(0);
        EXPECT_TRUE(w.open(f));
        QApplication::processEvents();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.events, (QStringList{"load", "read", "activate", "unload"}));
    }
    // A window that goes with its close goes.
    QPointer<frmKeyed> gone = new frmKeyed;
    gone->setAttribute(Qt::WA_DeleteOnClose);
    gone->failures = 1;
    EXPECT_FALSE(gone->showModeless());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// A failure of the load outside its reading reaches the opener's command
// (which says it), shows nothing, and the next showing loads the window again.
TEST(Form, AFailureOutsideTheReadingShowsNothingAndTheNextShowingLoadsAgain) {
    ProgramShowings ui;
    frmKeyed f;
    f.failsOutsideItsReading = true;
    EXPECT_THROW(f.showModeless(), std::runtime_error);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.showModeless());
    EXPECT_EQ(f.events, (QStringList{"load", "load", "read", "activate"}));
    f.close();
}
