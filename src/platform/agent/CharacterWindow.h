#pragma once
#include <QImage>
#include <QRegion>
#include <QWidget>

namespace orvan::agent {

class Character;

// The character's window: transparent around the drawing; a child of its
// host window when it has one (over the host's controls, under every other
// window), else a frameless window of its own kept out of the task bar.  It
// draws the character and, while it speaks, the speech balloon above it.
class CharacterWindow : public QWidget {
    Q_OBJECT
public:
    explicit CharacterWindow(Character& owner);

    // Shapes the window to what it draws now (figure and balloon), so the
    // rest shows and takes clicks for the windows below, with or without a
    // compositor for translucency.
    void refreshShape();
    // The next frame of what plays: drawn, shaped and shown only when the
    // figure's pose changed since the last one, so a still figure (most of
    // what a character does is speak) costs nothing frame after frame.
    void nextFrame();
    // Becomes a child of `host` (null: a window of its own again).
    void setHost(QWidget* host);
    // Puts the window's top left corner at `screen` (screen pixels), kept
    // inside the host when it has one and, there, off its commands: where
    // one lies, at the nearest place over none.
    void placeAt(const QPoint& screen);
    // The host's bottom right corner, above its status bar (off its commands
    // as above).
    void placeHome();
    // Where the character belongs now (its place, else home), off the
    // commands the host shows now: the host may have grown or shown a
    // command since it was placed.
    void settle();
    // The places, in host pixels, of what the user clicks or types into in
    // `host`: its menu-bar commands and its buttons, boxes, lists and
    // clickable labels that show, the characters' own windows left out.
    static QList<QRect> commandsOf(const QWidget* host);
    // The shape last drawn (empty before the first drawing).
    QRegion shape() const { return m_shape; }

    static constexpr int kFigure = 128;      // the figure's square, pixels
    static constexpr int kPosesPerSecond = 10;  // a moving figure's poses
    static constexpr int kBalloonW = 220;    // the balloon's area above it
    static constexpr int kBalloonH = 96;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void drawContents(QPainter& p);
    // The balloon of what the character says now, drawn once per text.
    void drawBalloonOnce();
    // Draws the figure's present pose into m_pose; true when it changed.
    bool drawPose();
    // The step of the playing animation the figure is in now, and its phase.
    int poseStep() const;
    double posePhase(int step) const;
    QRect figureBox() const { return {0, height() - kFigure, kFigure, kFigure}; }
    void reshape();
    // `local` (host pixels, inside the host), or the nearest place where the
    // window covers none of the host's commands.
    QPoint offCommands(const QPoint& local) const;
    Character& m_owner;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QRegion m_shape;
    QImage m_pose;            // the figure as last drawn, kFigure square
    QString m_poseAnimation;  // the animation it was drawn in
    int m_poseStep = -1;      // and the step of that animation
    QRegion m_poseShape;      // its drawn pixels, in window pixels
    QString m_balloonText;    // the text m_balloon was drawn for
    QImage m_balloon;         // the balloon, window sized; null: none
    QRegion m_balloonShape;
};

// Draws a character's figure into `box` at animation `animation`, progress
// `phase` (0 to 1).  Exposed so the drawing can be checked without a window.
void drawFigure(class QPainter& p, const QString& characterId, const QRectF& box,
                const QString& animation, double phase);
void drawBalloon(class QPainter& p, const QRectF& area, const QString& text);
// Whether `animation`'s drawing changes with its progress (otherwise one
// drawing serves the whole of it).  Follows drawFigure.
bool figureMoves(const QString& characterId, const QString& animation);

} // namespace orvan::agent
