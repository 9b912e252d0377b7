#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <memory>

class QTimer;
class QWidget;

namespace orvan::agent {

class CharacterWindow;

// One queued request of a character.
struct Request {
    enum Kind { Show, Hide, Play, Speak, MoveTo };
    Kind kind = Show;
    QString text;       // animation name (Play) or the words (Speak)
    QPoint pos;         // MoveTo: screen pixels
    QString describe() const;   // "Play Wave", "Speak Hello", "MoveTo 200,1"
};

// An announcing character, drawn by the program itself.  Given a host window
// (the main window) it floats over that window only: above its controls,
// below every form, dialog or message box that opens over it, and it cannot
// be dragged out of it.  Without a host it is a small frameless window of its
// own.  Requests queue and play one after the other while the program goes
// on; Stop and StopAll act on the queue.
class Character : public QObject {
    Q_OBJECT
public:
    // `drawn` is false for the stand-in handed out for a character that could
    // not be loaded: it accepts every request and does nothing.
    Character(const QString& id, bool drawn, QObject* parent = nullptr);
    ~Character() override;

    const QString& id() const { return m_id; }
    bool isDrawn() const { return m_drawn; }

    void Show();
    void Hide();
    void Play(const QString& animation);
    void Speak(const QString& text);
    void MoveTo(int x, int y);
    // Ends the request that is playing and drops the queued animations and
    // speech; queued Show, Hide and MoveTo requests still run, so "Stop, Hide"
    // really hides the character.
    void Stop();
    // Ends the request that is playing and empties the whole queue.
    void StopAll();

    // Nothing playing and nothing queued.
    bool isIdle() const;
    int queueLength() const { return int(m_queue.size()); }
    // The queued requests, the one playing first, as text (for tests and logs).
    QStringList pendingRequests() const;
    // Every request that started playing, in order, as text.
    const QStringList& playedRequests() const { return m_played; }
    void clearPlayed() { m_played.clear(); }

    // The window the character floats over (see above); null: none.
    void setHost(QWidget* host);
    QWidget* host() const { return m_host; }

    bool isShown() const { return m_shown; }
    // Screen pixels.  A hosted character never placed (no MoveTo, no drag)
    // first shows at its host's bottom right corner, over no control.
    QPoint position() const { return m_pos; }
    bool isPlaced() const { return m_placed; }
    // Where the user dragged the window: the next showing stays there.
    void setPosition(const QPoint& p) { m_pos = p; m_placed = true; }
    QString currentAnimation() const { return m_animation; }
    QString balloonText() const { return m_balloon; }
    // Progress of the current animation, 0 to 1 (used by the drawing).
    double phase() const;
    // The length of the request playing, in milliseconds of the time scale.
    int currentDurationMs() const { return m_busy ? m_durationMs : 0; }

    CharacterWindow* window() const;

    // How fast requests play: 1 is real time; tests use a small factor.
    static void setTimeScale(double factor);
    static double timeScale();
    // The names of the animations this program draws; others play a short bob.
    static QStringList knownAnimations();
    // The length of one request in milliseconds at time scale 1.
    static int durationOf(const Request& r);

signals:
    void DblClick();
    void requestStarted(const QString& description);
    void becameIdle();

private:
    void enqueue(Request r);
    void startNext();
    void finishCurrent();
    void apply(const Request& r);
    void speakAloud(const QString& text);

    QString m_id;
    bool m_drawn = true;
    QQueue<Request> m_queue;
    bool m_busy = false;
    Request m_current;
    QStringList m_played;
    bool m_shown = false;
    QPoint m_pos{40, 40};
    QString m_animation;
    QString m_balloon;
    qint64 m_startedMs = 0;
    int m_durationMs = 0;
    QTimer* m_timer = nullptr;     // ends the current request
    QTimer* m_frame = nullptr;     // repaints while something plays
    QPointer<CharacterWindow> m_window;
    QPointer<QWidget> m_host;
    bool m_placed = false;
    struct Voice;
    std::unique_ptr<Voice> m_voice;
};

} // namespace orvan::agent
