#include "platform/agent/AgentControl.h"
#include "platform/agent/CharacterWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QVBoxLayout>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

using orvan::agent::AgentControl;
using orvan::agent::Character;
using orvan::agent::CharacterWindow;

namespace {

// Plays requests fast; each test starts from real time again.
class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override { Character::setTimeScale(1.0); }
    void TearDown() override { Character::setTimeScale(1.0); }

    // Shows a host and waits until the window system has placed it: on a
    // real display the window manager frames and places a window after it
    // is shown, and a point of the screen names a place inside the window
    // only from then on.
    static void showPlaced(QWidget& host) {
        host.show();
        QElapsedTimer t, still;
        t.start();
        still.start();
        QPoint at = host.mapToGlobal(QPoint());
        while (t.elapsed() < 3000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            const QPoint now = host.mapToGlobal(QPoint());
            if (now != at) {
                at = now;
                still.restart();
            } else if (host.windowHandle() && host.windowHandle()->isExposed() && still.elapsed() >= 100) {
                return;
            }
        }
    }

    static bool waitIdle(Character& c, int ms = 3000) {
        QElapsedTimer t;
        t.start();
        while (!c.isIdle() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return c.isIdle();
    }
};

TEST_F(CharacterTest, RequestsQueueInOrderAndPlayOneAfterTheOther) {
    AgentControl agent;
    Character* c = agent.load(QStringLiteral("Bonzi"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isIdle());
    c->Play(QStringLiteral("Wave"));
    c->Show();
    c->Speak(QStringLiteral("You have a pending request!"));
    c->MoveTo(200, 1);
    // The first request plays at once, the others wait behind it.
    EXPECT_EQ(c->pendingRequests(), (QStringList{QStringLiteral("Play Wave"), QStringLiteral("Show"),
                                                 QStringLiteral("Speak You have a pending request!"),
                                                 QStringLiteral("MoveTo 200,1")}));
    EXPECT_EQ(c->currentAnimation(), QStringLiteral("Wave"));
    EXPECT_FALSE(c->isShown());

    Character::setTimeScale(0.01);
    c->Play(QStringLiteral("idle1_1"));
    ASSERT_TRUE(waitIdle(*c));
    EXPECT_EQ(c->playedRequests(), (QStringList{QStringLiteral("Play Wave"), QStringLiteral("Show"),
                                                QStringLiteral("Speak You have a pending request!"),
                                                QStringLiteral("MoveTo 200,1"), QStringLiteral("Play idle1_1")}));
    EXPECT_TRUE(c->isShown());
    EXPECT_TRUE(c->window()->isVisible());
    EXPECT_EQ(c->position(), QPoint(200, 1));
    EXPECT_EQ(c->window()->pos(), QPoint(200, 1));
    EXPECT_TRUE(c->balloonText().isEmpty());
}

TEST_F(CharacterTest, SpeechShowsInTheBalloonWhileItPlays) {
    AgentControl agent;
    Character& c = *agent.load(QStringLiteral("merlin"));
    c.Speak(QStringLiteral("You have discharge notice."));
    EXPECT_EQ(c.balloonText(), QStringLiteral("You have discharge notice."));
    c.StopAll();
    EXPECT_TRUE(c.balloonText().isEmpty());
}

// Stop ends what plays and drops the queued animations and speech, but a
// queued Hide still runs; StopAll empties the queue.
TEST_F(CharacterTest, StopKeepsShowHideAndMovesStopAllDropsEverything) {
    struct Case {
        const char* name;
        bool all;
        QStringList leftAfterStop;
    };
    const Case cases[] = {
        {"Stop", false, {QStringLiteral("MoveTo 5,5"), QStringLiteral("Show")}},
        {"StopAll", true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AgentControl agent;
        Character& c = *agent.load(QStringLiteral("Bonzi"));
        c.Play(QStringLiteral("Wave"));
        c.Speak(QStringLiteral("one"));
        c.MoveTo(5, 5);
        c.Play(QStringLiteral("MailNext"));
        c.Show();
        c.Speak(QStringLiteral("two"));
        if (k.all) c.StopAll();
        else c.Stop();
        // The MoveTo ends at once when it is next and plays; what is listed
        // is what is still playing or waiting.
        QStringList seen = c.playedRequests().mid(1);
        seen += c.pendingRequests();
        seen.removeDuplicates();
        EXPECT_EQ(seen, k.leftAfterStop);
    }
}

TEST_F(CharacterTest, StopThenHideHidesAtOnceWhenNothingElseWaits) {
    AgentControl agent;
    Character& c = *agent.load(QStringLiteral("Bonzi"));
    Character::setTimeScale(0.01);
    c.Show();
    ASSERT_TRUE(waitIdle(c));
    ASSERT_TRUE(c.window()->isVisible());
    Character::setTimeScale(1.0);
    c.Play(QStringLiteral("GetAttention"));
    c.Speak(QStringLiteral("You have a pending request!"));
    c.Stop();
    c.Hide();
    EXPECT_FALSE(c.isShown());
    EXPECT_FALSE(c.window()->isVisible());
    EXPECT_TRUE(c.isIdle());
}

TEST_F(CharacterTest, DoubleClickOnTheWindowIsTheControlsEvent) {
    AgentControl agent;
    Character& c = *agent.load(QStringLiteral("merlin"));
    int characterClicks = 0;
    QStringList controlClicks;
    QObject::connect(&c, &Character::DblClick, [&] { ++characterClicks; });
    QObject::connect(&agent, &AgentControl::DblClick, [&](const QString& id) { controlClicks << id; });
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(40, 60), QPointF(40, 60), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(c.window(), &dbl);
    EXPECT_EQ(characterClicks, 1);
    EXPECT_EQ(controlClicks, QStringList{QStringLiteral("merlin")});
}

TEST_F(CharacterTest, OnlyTheProgramsOwnCharactersLoadAndOthersAreInertStandIns) {
    AgentControl agent;
    EXPECT_NE(agent.load(QStringLiteral("MERLIN")), nullptr);   // ids ignore case
    EXPECT_TRUE(agent.isLoaded(QStringLiteral("merlin")));
    EXPECT_EQ(agent.load(QStringLiteral("Genie")), nullptr);
    Character& standIn = agent.Characters(QStringLiteral("Genie"));
    EXPECT_FALSE(standIn.isDrawn());
    standIn.Show();
    standIn.Speak(QStringLiteral("hello"));
    standIn.StopAll();
    EXPECT_TRUE(standIn.isIdle());
    EXPECT_FALSE(standIn.isShown());
    EXPECT_EQ(standIn.window(), nullptr);
    // Same object for the same loaded id.
    EXPECT_EQ(&agent.Characters(QStringLiteral("merlin")), agent.load(QStringLiteral("merlin")));
}

// The window takes the shape of what it draws: outside the figure (and the
// balloon while it speaks) it neither shows nor takes clicks.
TEST_F(CharacterTest, TheWindowIsShapedLikeItsDrawing) {
    Character::setTimeScale(0.01);
    AgentControl agent;
    Character& c = *agent.load(QStringLiteral("merlin"));
    CharacterWindow* w = c.window();
    c.Show();
    ASSERT_TRUE(waitIdle(c));
    const QRegion quiet = w->shape();
    ASSERT_FALSE(quiet.isEmpty());
    EXPECT_FALSE(quiet.contains(QPoint(w->width() - 4, 4))) << "the balloon's corner, nothing said";
    EXPECT_FALSE(quiet.contains(QPoint(1, w->height() - 1))) << "the figure square's corner";
    EXPECT_TRUE(quiet.contains(QPoint(64, w->height() - CharacterWindow::kFigure + 80))) << "the body";
    Character::setTimeScale(1.0);
    c.Speak(QStringLiteral("A patient is being discharged."));
    QApplication::processEvents();
    EXPECT_TRUE(w->shape().contains(QPoint(CharacterWindow::kFigure + CharacterWindow::kBalloonW / 2, 40)))
        << "the balloon while it speaks";
    c.StopAll();
}

// Dragged away, the character keeps its new place when it shows again.
TEST_F(CharacterTest, ADraggedCharacterKeepsItsNewPlace) {
    Character::setTimeScale(0.01);
    AgentControl agent;
    Character& c = *agent.load(QStringLiteral("Bonzi"));
    CharacterWindow* w = c.window();
    c.MoveTo(100, 100);
    c.Show();
    ASSERT_TRUE(waitIdle(c));
    const QPoint start = w->pos();
    const QPointF local(64, w->height() - 48);
    const QPointF from = QPointF(start) + local;
    const QPointF to = from + QPointF(150, 60);
    QMouseEvent press(QEvent::MouseButtonPress, local, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent move(QEvent::MouseMove, local + QPointF(150, 60), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(150, 60), to, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    const QPoint dropped = w->pos();
    EXPECT_EQ(dropped - start, QPoint(150, 60));
    EXPECT_EQ(c.position(), dropped);
    c.Hide();
    c.Show();
    ASSERT_TRUE(waitIdle(c));
    EXPECT_EQ(w->pos(), dropped) << "no jump back to the earlier place";
}

// Without a host the character is a frameless window of its own, never one
// that stays on top of everything.
TEST_F(CharacterTest, WithoutAHostTheWindowIsFrameless) {
    AgentControl agent;
    CharacterWindow* w = agent.load(QStringLiteral("Bonzi"))->window();
    const Qt::WindowFlags f = w->windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->isWindow());
}

// A control held by a window puts its characters over that window only: they
// are drawn inside it (so every other window opens above them), a move or a
// drag keeps them inside it, and one never placed shows at its bottom right,
// above its status bar.
TEST_F(CharacterTest, OverItsHostWindowOnly) {
    Character::setTimeScale(0.01);
    QWidget host;
    host.resize(800, 580);
    auto* bar = new QStatusBar(&host);
    bar->setGeometry(0, 556, 800, 24);
    showPlaced(host);
    auto* agent = new AgentControl(&host);
    Character& bonzi = *agent->load(QStringLiteral("Bonzi"));
    Character& merlin = *agent->load(QStringLiteral("merlin"));
    CharacterWindow* w = bonzi.window();
    EXPECT_FALSE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), &host);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    bonzi.Show();
    ASSERT_TRUE(waitIdle(bonzi));
    EXPECT_EQ(w->geometry().bottomRight(), QPoint(800 - 8 - 1, 556 - 8 - 1));
    // Where the rules move it, kept inside the host.
    merlin.Show();
    merlin.MoveTo(200, 1);
    ASSERT_TRUE(waitIdle(merlin));
    const QPoint inHost = host.mapFromGlobal(QPoint(200, 1));
    EXPECT_EQ(merlin.window()->pos(), QPoint(qBound(0, inHost.x(), 800 - w->width()), qBound(0, inHost.y(), 580 - w->height())));
    // A drag far beyond the host stops at its edge.
    const QPointF local(64, w->height() - 48);
    const QPointF from = QPointF(w->mapToGlobal(QPoint(0, 0))) + local;
    const QPointF to = from + QPointF(5000, 5000);
    QMouseEvent press(QEvent::MouseButtonPress, local, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent move(QEvent::MouseMove, local + QPointF(5000, 5000), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(5000, 5000), to, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    EXPECT_EQ(w->geometry().bottomRight(), QPoint(799, 579));
    EXPECT_TRUE(bonzi.isPlaced());
}

// A real click, as the window system hands it to the host's window.
void clickWindow(QWidget* host, const QPoint& at, QEvent::Type type = QEvent::MouseButtonPress) {
    for (QEvent::Type t : {type, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, QPointF(at), QPointF(host->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::instance()->notify(host->windowHandle(), &e);
    }
}

// A character sent onto a command moves to the nearest place over none; one
// that cannot leave the commands (a host all button) stays where it was sent,
// and there a click on its empty parts still reaches the button below, while
// a click on the figure is the character's.
TEST_F(CharacterTest, ACharacterLeavesTheCommandsFree) {
    Character::setTimeScale(0.01);
    struct Case { const char* name; QRect button; QPoint sent, expected; };
    const Case cases[] = {
        {"a strip of commands at the top: just below it", {150, 0, 300, 30}, {200, 1}, {200, 30}},
        {"a button at its left: just right of it", {100, 100, 110, 120}, {200, 100}, {210, 100}},
        {"nothing in the way: where it was sent", {700, 500, 50, 40}, {200, 100}, {200, 100}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QWidget host;
        host.resize(800, 580);
        auto* button = new QPushButton(QStringLiteral("Command"), &host);
        button->setGeometry(k.button);
        showPlaced(host);
        AgentControl agent(&host);
        Character& merlin = *agent.load(QStringLiteral("merlin"));
        merlin.Show();
        const QPoint sent = host.mapToGlobal(k.sent);
        merlin.MoveTo(sent.x(), sent.y());
        ASSERT_TRUE(waitIdle(merlin));
        EXPECT_EQ(merlin.window()->pos(), k.expected);
        EXPECT_FALSE(merlin.window()->geometry().intersects(button->geometry()));
    }

    QWidget host;
    host.resize(400, 300);
    auto* all = new QPushButton(QStringLiteral("Everything"), &host);
    all->setGeometry(0, 0, 400, 300);
    int clicks = 0;
    QObject::connect(all, &QPushButton::clicked, [&] { ++clicks; });
    showPlaced(host);
    AgentControl agent(&host);
    Character& merlin = *agent.load(QStringLiteral("merlin"));
    merlin.MoveTo(host.mapToGlobal(QPoint(20, 20)).x(), host.mapToGlobal(QPoint(20, 20)).y());
    merlin.Show();
    ASSERT_TRUE(waitIdle(merlin));
    CharacterWindow* w = merlin.window();
    ASSERT_EQ(w->pos(), QPoint(20, 20));
    const QPoint empty(w->width() - 4, 4), body(64, w->height() - CharacterWindow::kFigure + 80);
    ASSERT_FALSE(w->shape().contains(empty));
    ASSERT_TRUE(w->shape().contains(body));
    clickWindow(&host, w->mapTo(&host, empty));
    EXPECT_EQ(clicks, 1) << "the empty corner of the balloon's area";
    int doubleClicks = 0;
    QObject::connect(&merlin, &Character::DblClick, [&] { ++doubleClicks; });
    clickWindow(&host, w->mapTo(&host, body));
    clickWindow(&host, w->mapTo(&host, body), QEvent::MouseButtonDblClick);
    EXPECT_EQ(clicks, 1) << "the figure";
    EXPECT_EQ(doubleClicks, 1);
}

// Every animation the announcements use draws something different from the
// resting figure, for both characters.
TEST_F(CharacterTest, EachAnimationDrawsItsOwnPose) {
    auto render = [](const QString& id, const QString& anim, double phase) {
        QImage img(128, 128, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        orvan::agent::drawFigure(p, id, QRectF(0, 0, 128, 128), anim, phase);
        return img;
    };
    for (const QString& id : AgentControl::drawnCharacters()) {
        SCOPED_TRACE(id.toStdString());
        const QImage rest = render(id, QString(), 0.5);
        int painted = 0;
        for (int y = 0; y < rest.height(); ++y)
            for (int x = 0; x < rest.width(); ++x) painted += qAlpha(rest.pixel(x, y)) > 0;
        EXPECT_GT(painted, 128 * 128 / 8);
        const QStringList anims = id == QLatin1String("merlin")
                                      ? QStringList{QStringLiteral("announce")}
                                      : QStringList{QStringLiteral("Wave"), QStringLiteral("MailCheckFull"),
                                                    QStringLiteral("MailNext"), QStringLiteral("GetAttention")};
        for (const QString& a : anims) EXPECT_NE(render(id, a, 0.5), rest) << a.toStdString();
    }
}

} // namespace

namespace {

// The host's window as last painted (what the screen shows), at the host's
// size; null where the platform paints elsewhere than into an image.
QImage onScreen(QWidget& host) {
    QPaintDevice* d = host.backingStore()->paintDevice();
    if (d->devType() != QInternal::Image) return {};
    return static_cast<QImage*>(d)->copy(0, 0, host.width(), host.height());
}

// Both announcements played out over an opaque panel, as on the main window:
// every place a figure or a balloon left shows the panel again, so the screen
// is what the same widgets draw afresh (no ghost of a hopping head, no second
// balloon outline).
TEST_F(CharacterTest, WhereAFigureWasTheHostShowsAgain) {
    Character::setTimeScale(0.25);
    QDialog host;
    host.resize(800, 580);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget;
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(22, 44, 131));
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
    layout->addWidget(panel, 1);
    layout->addWidget(new QStatusBar);
    showPlaced(host);
    AgentControl agent(&host);
    Character& bonzi = *agent.load(QStringLiteral("Bonzi"));
    Character& merlin = *agent.load(QStringLiteral("merlin"));
    bonzi.Show();
    for (const char* a : {"Wave", "MailCheckFull"}) bonzi.Play(QString::fromLatin1(a));
    bonzi.Speak(QStringLiteral("Check your pending request list!"));
    bonzi.Play(QStringLiteral("MailNext"));
    bonzi.Speak(QStringLiteral("You have a pending request!"));
    for (const char* a : {"MailReturn", "GetAttention", "idle1_1"}) bonzi.Play(QString::fromLatin1(a));
    const QPoint at = host.mapToGlobal(QPoint(200, 60));
    merlin.MoveTo(at.x(), at.y());
    merlin.Show();
    merlin.Play(QStringLiteral("announce"));
    merlin.Speak(QStringLiteral("You have discharge notice."));
    merlin.MoveTo(at.x() + 150, at.y() + 40);
    ASSERT_TRUE(waitIdle(bonzi, 10000));
    ASSERT_TRUE(waitIdle(merlin, 10000));
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);

    const QImage shown = onScreen(host);
    ASSERT_FALSE(shown.isNull()) << "this platform paints into no image";
    const QImage fresh = host.grab().toImage().convertToFormat(shown.format());
    ASSERT_EQ(fresh.size(), shown.size());
    QRect stale;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != fresh.pixel(x, y)) stale |= QRect(x, y, 1, 1);
    EXPECT_TRUE(stale.isNull()) << "old pixels stand in " << stale.x() << "," << stale.y() << " " << stale.width()
                                << "x" << stale.height();
}

// A figure that moves draws again only the pixels its pose changed: through
// the robot's wave (its arm going up and down) its visor is never painted
// again, on the panel below or by the figure; and after every frame the
// screen is what the widgets draw afresh, so nothing the arm left stands.
TEST_F(CharacterTest, AMovingFigureDrawsAgainOnlyWhatItsPoseChanged) {
    // Slower than real time, so a loaded machine still paints many poses.
    Character::setTimeScale(3.0);
    QDialog host;
    host.resize(800, 580);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget;
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(22, 44, 131));
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
    layout->addWidget(panel, 1);
    showPlaced(host);
    AgentControl agent(&host);
    Character& bonzi = *agent.load(QStringLiteral("Bonzi"));
    bonzi.Show();
    ASSERT_TRUE(waitIdle(bonzi));
    for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    CharacterWindow* w = bonzi.window();
    const QPoint visor = w->mapTo(&host, QPoint(64, w->height() - CharacterWindow::kFigure + 38));

    // What is painted while the wave is past its first pose, in host pixels;
    // `seen` counts the wave's paints of each look, the first pose's too.
    struct Painted : QObject {
        QWidget* host = nullptr;
        Character* figure = nullptr;
        bool watching = false;
        bool on = false;
        QRegion region;
        int paints = 0;
        int seen = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (watching && e->type() == QEvent::Paint && figure->currentAnimation() == QLatin1String("Wave")) {
                ++seen;
                if (on) {
                    auto* widget = static_cast<QWidget*>(o);
                    region += static_cast<QPaintEvent*>(e)->region().translated(widget->mapTo(host, QPoint(0, 0)));
                    ++paints;
                }
            }
            return false;
        }
    } painted;
    painted.host = &host;
    painted.figure = &bonzi;
    panel->installEventFilter(&painted);
    w->installEventFilter(&painted);
    bonzi.Play(QStringLiteral("Wave"));
    QElapsedTimer t;
    t.start();
    bool firstPose = false;
    while (!bonzi.isIdle() && t.elapsed() < 20000) {
        // The first pose replaces the resting figure: from the next on.
        painted.on = firstPose;
        painted.seen = 0;
        painted.watching = true;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // A pose the frame asked for is painted before the look, however
        // late a loaded machine comes to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        painted.watching = false;   // the fresh drawing below paints too
        painted.on = false;
        firstPose = firstPose || painted.seen > 0;
        const QImage shown = onScreen(host);
        ASSERT_FALSE(shown.isNull()) << "this platform paints into no image";
        const QImage fresh = host.grab().toImage().convertToFormat(shown.format());
        ASSERT_EQ(shown, fresh) << "after " << t.elapsed() << " ms of the wave";
    }
    ASSERT_TRUE(bonzi.isIdle());
    EXPECT_GT(painted.paints, 3) << "the arm was drawn moving";
    EXPECT_FALSE(painted.region.contains(visor)) << "the visor was painted again";
}

} // namespace
