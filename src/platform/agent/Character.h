#pragma once
#include <QObject>
#include <QPoint>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <memory>

class QTimer;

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

// An announcing character: a small frameless window that stays on top of the
// program, drawn by the program itself.  Requests queue and play one after
// the other while the program goes on; Stop and StopAll act on the queue.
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

    bool isShown() const { return m_shown; }
    QPoint position() const { return m_pos; }
    // Where the user dragged the window: the next showing stays there.
    void setPosition(const QPoint& p) { m_pos = p; }
    QString currentAnimation() const { return m_animation; }
    QString balloonText() const { return m_balloon; }
    // Progress of the current animation, 0 to 1 (used by the drawing).
    double phase() const;

    CharacterWindow* window() const { return m_window.get(); }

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
    std::unique_ptr<CharacterWindow> m_window;
    struct Voice;
    std::unique_ptr<Voice> m_voice;
};

} // namespace orvan::agent
