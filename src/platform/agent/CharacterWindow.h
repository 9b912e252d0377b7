#pragma once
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
    // Becomes a child of `host` (null: a window of its own again).
    void setHost(QWidget* host);
    // Puts the window's top left corner at `screen` (screen pixels), kept
    // inside the host when it has one.
    void placeAt(const QPoint& screen);
    // The host's bottom right corner, above its status bar.
    void placeHome();
    // The shape last drawn (empty before the first drawing).
    QRegion shape() const { return m_shape; }

    static constexpr int kFigure = 128;      // the figure's square, pixels
    static constexpr int kBalloonW = 220;    // the balloon's area above it
    static constexpr int kBalloonH = 96;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void drawContents(QPainter& p);
    Character& m_owner;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QRegion m_shape;
};

// Draws a character's figure into `box` at animation `animation`, progress
// `phase` (0 to 1).  Exposed so the drawing can be checked without a window.
void drawFigure(class QPainter& p, const QString& characterId, const QRectF& box,
                const QString& animation, double phase);
void drawBalloon(class QPainter& p, const QRectF& area, const QString& text);

} // namespace orvan::agent
