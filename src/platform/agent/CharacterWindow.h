#pragma once
#include <QHash>
#include <QImage>
#include <QList>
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

    // Takes up what the character does now (its pose, its balloon): shapes
    // the window to what it draws (figure and balloon), so the rest shows and
    // takes clicks for the windows below, with or without a compositor for
    // translucency, and draws again only the pixels that changed.
    void refresh();
    // The next frame of what plays: taken up only when the figure's pose
    // changed since the last one, so a still figure (most of what a
    // character does is speak) costs nothing frame after frame.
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

    // A drawing kept (a pose of the figure, in figure pixels; a balloon, in
    // window pixels): its drawn pixels (the picture cropped to them) and, for
    // a pose within an animation, the pixels its step changed.
    struct Pose {
        QImage image;
        QPoint at;
        QRegion shape;
        QRect changed;
        QRect box() const { return {at, image.size()}; }
    };

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    static constexpr qsizetype kMostPoseSets = 16;
    static constexpr qsizetype kMostBalloons = 8;
    // The poses of one animation of one length, one per step.
    struct PoseSet {
        QList<Pose> poses;
        QRegion reach;   // all of them together
    };

    void drawContents(QPainter& p);
    // The balloon of what the character says now; true when it changed.
    bool drawBalloonOnce();
    // The number of poses of the playing animation (0: the figure does not
    // move) and the one the figure is in now.
    int poseSteps() const;
    int poseStep(int steps) const;
    const PoseSet& poseSet(const QString& key, const QString& animation, int steps);
    // Takes the figure's present pose into m_pose; returns the rectangle (in
    // window pixels) whose pixels changed.
    QRect takePose();
    QRect figureBox() const { return {0, height() - kFigure, kFigure, kFigure}; }
    void reshape();
    // `local` (host pixels, inside the host), or the nearest place where the
    // window covers none of the host's commands.
    QPoint offCommands(const QPoint& local) const;
    Character& m_owner;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QRegion m_shape;
    QRegion m_mask;           // as given to setMask (see reshape)
    QHash<QString, PoseSet> m_poseSets;  // by animation and length
    Pose m_pose;              // the figure as shown
    QString m_poseKey;        // the animation and length it was taken from
    int m_poseStep = -1;      // and its step (-1: none taken yet)
    QRegion m_reach;          // every pose of its animation, figure pixels
    QString m_balloonText;    // the text m_balloon shows
    Pose m_balloon;           // the balloon, window pixels; no image: none
    QHash<QString, Pose> m_balloons;  // by text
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
