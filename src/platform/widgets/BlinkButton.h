#pragma once
// A tool button whose colour blinks.  The style keeps a picture of each button
// it draws, keyed by the palette it was drawn with, and every new palette a
// widget is given counts as new: a button repainted in a new palette twenty
// times a second fills the picture cache with copies of itself.  This button
// takes its colours from its palette as any other, but draws itself with one
// kept palette per set of colours, so a blink through a few colours draws
// from a few pictures.
//
// Drawing a tool button through the style (its frame, its icon, its text
// measured and elided) costs far more than copying a picture of it, and a
// blink shows the same dozen looks over and over: the button keeps the
// picture of each look it has shown (its colours, state, text, icon and size)
// and draws a look it has shown before by copying it.
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

namespace orvan::ui {

class BlinkButton : public QToolButton {
public:
    explicit BlinkButton(QWidget* parent = nullptr);

    // The kept palette with the colours of `p` (the same object for the same
    // colours, so the style finds its earlier pictures).
    const QPalette& keptPalette(const QPalette& p);
    qsizetype keptPalettes() const { return m_kept.size(); }
    // The colour shown behind the button's face: a blink sets it in place
    // of the palette's window and button colours.  A new colour repaints the
    // button alone, without the palette change that a new palette sends
    // through the widget (its events, its accessibility) at every tick.
    void setBackColour(const QColor& c);
    // The colour shown: the one set, else the palette's window colour.
    QColor backColour() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // One look of the button and its picture.
    struct Look {
        qint64 palette = 0;   // cacheKey of the kept palette
        QStyle::State state;
        QStyle::SubControls active;
        QString text;
        qint64 icon = 0;
        QSize iconSize;
        Qt::ToolButtonStyle textPlace = Qt::ToolButtonIconOnly;
        Qt::ArrowType arrow = Qt::NoArrow;
        int features = 0;
        QSize size;
        qreal ratio = 1;
        QPixmap picture;
    };
    QList<QPalette> m_kept;
    QList<Look> m_looks;
    QColor m_back;   // invalid: the palette's
};

} // namespace orvan::ui
