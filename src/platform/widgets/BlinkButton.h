#pragma once
// A tool button whose colour blinks.  The style keeps a picture of each button
// it draws, keyed by the palette it was drawn with, and every new palette a
// widget is given counts as new: a button repainted in a new palette twenty
// times a second fills the picture cache with copies of itself.  This button
// takes its colours from its palette as any other, but draws itself with one
// kept palette per set of colours, so a blink through a few colours draws
// from a few pictures.
#include <QList>
#include <QPalette>
#include <QToolButton>

namespace orvan::ui {

class BlinkButton : public QToolButton {
public:
    explicit BlinkButton(QWidget* parent = nullptr);

    // The kept palette with the colours of `p` (the same object for the same
    // colours, so the style finds its earlier pictures).
    const QPalette& keptPalette(const QPalette& p);
    qsizetype keptPalettes() const { return m_kept.size(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QList<QPalette> m_kept;
};

} // namespace orvan::ui
