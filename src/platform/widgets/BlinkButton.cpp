#include "BlinkButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace orvan::ui {

namespace {
// A blink runs through a dozen colours; a button given ever new ones keeps
// only the latest few.
constexpr qsizetype kMostKept = 32;
} // namespace

BlinkButton::BlinkButton(QWidget* parent) : QToolButton(parent) {}

const QPalette& BlinkButton::keptPalette(const QPalette& p) {
    for (const QPalette& k : std::as_const(m_kept))
        if (k == p)
            return k;
    if (m_kept.size() >= kMostKept)
        m_kept.removeFirst();
    m_kept.append(p);
    return m_kept.constLast();
}

void BlinkButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.palette = keptPalette(option.palette);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

} // namespace orvan::ui
