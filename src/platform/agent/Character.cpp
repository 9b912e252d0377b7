#include "platform/agent/Character.h"
#include "platform/agent/CharacterWindow.h"

#include <QDateTime>
#include <QTimer>

#ifdef ORVAN_HAVE_TTS
#include <QTextToSpeech>
#endif

namespace orvan::agent {

namespace {
double g_timeScale = 1.0;
}

// The voice is optional: without the text-to-speech module, or without an
// engine on the machine, the character speaks in its balloon only.
struct Character::Voice {
#ifdef ORVAN_HAVE_TTS
    std::unique_ptr<QTextToSpeech> tts;
    Voice() {
        if (!QTextToSpeech::availableEngines().isEmpty()) tts = std::make_unique<QTextToSpeech>();
        if (tts && tts->state() == QTextToSpeech::Error) tts.reset();
    }
    void say(const QString& text) { if (tts) tts->say(text); }
    void stop() { if (tts) tts->stop(); }
#else
    void say(const QString&) {}
    void stop() {}
#endif
};

QString Request::describe() const {
    switch (kind) {
    case Show: return QStringLiteral("Show");
    case Hide: return QStringLiteral("Hide");
    case Play: return QStringLiteral("Play ") + text;
    case Speak: return QStringLiteral("Speak ") + text;
    case MoveTo: return QStringLiteral("MoveTo %1,%2").arg(pos.x()).arg(pos.y());
    }
    return {};
}

Character::Character(const QString& id, bool drawn, QObject* parent)
    : QObject(parent), m_id(id), m_drawn(drawn) {
    setObjectName(id);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &Character::finishCurrent);
    m_frame = new QTimer(this);
    // Ten poses a second (see CharacterWindow::kPosesPerSecond), on a beat
    // of the main window's 50 ms blink, so the frames share its wake-ups
    // (Qt lines up timers of these intervals on common boundaries, as long
    // as this one is not started again at every animation).
    m_frame->setInterval(100);
    connect(m_frame, &QTimer::timeout, this, [this] {
        if (m_window && m_window->isVisible()) m_window->nextFrame();
    });
    if (m_drawn) {
        m_window = new CharacterWindow(*this);
        m_window->placeAt(m_pos);
        m_voice = std::make_unique<Voice>();
    }
}

// The window is the character's even when its host holds it as a child.
Character::~Character() { delete m_window.data(); }

CharacterWindow* Character::window() const { return m_window.data(); }

void Character::setHost(QWidget* host) {
    m_host = host;
    if (m_window) m_window->setHost(host);
}

void Character::setTimeScale(double factor) { g_timeScale = factor < 0 ? 0 : factor; }
double Character::timeScale() { return g_timeScale; }

QStringList Character::knownAnimations() {
    return {QStringLiteral("Wave"), QStringLiteral("MailCheckFull"), QStringLiteral("MailNext"),
            QStringLiteral("MailReturn"), QStringLiteral("GetAttention"), QStringLiteral("idle1_1"),
            QStringLiteral("announce")};
}

int Character::durationOf(const Request& r) {
    switch (r.kind) {
    case Request::Show: return 400;
    case Request::Hide: return 0;
    case Request::MoveTo: return 500;
    case Request::Play:
        if (r.text.compare(QLatin1String("idle1_1"), Qt::CaseInsensitive) == 0) return 1500;
        if (r.text.compare(QLatin1String("GetAttention"), Qt::CaseInsensitive) == 0) return 1400;
        return 1200;
    case Request::Speak:
        // Long enough to read: a base plus a little per letter, within bounds.
        return qBound(1500, 900 + 55 * int(r.text.size()), 8000);
    }
    return 0;
}

void Character::Show() { enqueue({Request::Show, {}, {}}); }
void Character::Hide() { enqueue({Request::Hide, {}, {}}); }
void Character::Play(const QString& animation) { enqueue({Request::Play, animation, {}}); }
void Character::Speak(const QString& text) { enqueue({Request::Speak, text, {}}); }
void Character::MoveTo(int x, int y) { enqueue({Request::MoveTo, {}, QPoint(x, y)}); }

void Character::enqueue(Request r) {
    if (!m_drawn) return;
    m_queue.enqueue(std::move(r));
    if (!m_busy) startNext();
}

void Character::Stop() {
    if (!m_drawn) return;
    QQueue<Request> kept;
    for (const Request& r : std::as_const(m_queue))
        if (r.kind != Request::Play && r.kind != Request::Speak) kept.enqueue(r);
    m_queue = kept;
    if (m_busy) finishCurrent();
}

void Character::StopAll() {
    if (!m_drawn) return;
    m_queue.clear();
    if (m_busy) finishCurrent();
}

bool Character::isIdle() const { return !m_busy && m_queue.isEmpty(); }

QStringList Character::pendingRequests() const {
    QStringList out;
    if (m_busy) out << m_current.describe();
    for (const Request& r : m_queue) out << r.describe();
    return out;
}

double Character::phase() const {
    if (!m_busy || m_durationMs <= 0) return 0;
    const double t = double(QDateTime::currentMSecsSinceEpoch() - m_startedMs) / m_durationMs;
    return qBound(0.0, t, 1.0);
}

void Character::startNext() {
    // A request can end at once (Hide, or everything at time scale 0); a loop
    // instead of recursion keeps a long queue from deepening the stack.
    while (!m_busy && !m_queue.isEmpty()) {
        m_current = m_queue.dequeue();
        m_busy = true;
        m_played << m_current.describe();
        // Timed before it is applied, so the window takes up the new
        // request's first pose.
        const int ms = int(durationOf(m_current) * g_timeScale);
        m_durationMs = qMax(ms, 1);
        m_startedMs = QDateTime::currentMSecsSinceEpoch();
        apply(m_current);
        // Each request looks again whether a command showed up beneath it.
        if (m_window && m_shown && m_current.kind != Request::Show && m_current.kind != Request::MoveTo)
            m_window->settle();
        emit requestStarted(m_current.describe());
        if (ms <= 0 && m_current.kind == Request::Hide) {
            m_busy = false;
            m_animation.clear();
            m_balloon.clear();
            continue;
        }
        m_timer->start(qMax(ms, 0));
        if (m_window) m_window->refresh();
        // A still figure (most of all while it speaks) needs no frames at all.
        // A moving one keeps the beat it has from one animation to the next,
        // so its frames keep sharing the main window's wake-ups.
        if (m_window && m_shown && figureMoves(m_id, m_animation)) {
            if (!m_frame->isActive()) m_frame->start();
        } else {
            m_frame->stop();
        }
        return;
    }
    if (!m_busy) {
        m_frame->stop();
        if (m_window) m_window->refresh();
        emit becameIdle();
    }
}

void Character::finishCurrent() {
    if (!m_busy) return;
    m_timer->stop();
    if (m_current.kind == Request::Speak && m_voice) m_voice->stop();
    m_busy = false;
    m_animation.clear();
    m_balloon.clear();
    // The window takes up the rest, or the next request, in startNext.
    startNext();
}

void Character::apply(const Request& r) {
    switch (r.kind) {
    case Request::Show:
        // A character already standing there does not pop up again: the
        // announcements show it every time they start.
        if (!m_shown || !m_window || !m_window->isVisible()) m_animation = QStringLiteral("show");
        m_shown = true;
        if (m_window) {
            if (m_placed || !m_host) m_window->placeAt(m_pos);
            else m_window->placeHome();
            // Shaped before it shows, so no square flashes up first.
            m_window->refresh();
            m_window->show();
            m_window->raise();
        }
        break;
    case Request::Hide:
        m_shown = false;
        if (m_window) m_window->hide();
        break;
    case Request::MoveTo:
        m_pos = r.pos;
        m_placed = true;
        if (m_window) m_window->placeAt(m_pos);
        break;
    case Request::Play:
        m_animation = r.text;
        break;
    case Request::Speak:
        m_balloon = r.text;
        speakAloud(r.text);
        break;
    }
}

void Character::speakAloud(const QString& text) {
    if (m_voice && m_shown) m_voice->say(text);
}

} // namespace orvan::agent
