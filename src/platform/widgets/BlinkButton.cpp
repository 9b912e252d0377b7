#include "BlinkButton.h"

#include <QEvent>
#include <algorithm>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace orvan::ui {

namespace {
// A blink runs through a dozen colours; a button given ever new ones keeps
// only the latest few.
constexpr qsizetype kMostKept = 32;
// Each colour in a few states (resting, under the pointer, pressed).
constexpr qsizetype kMostLooks = 48;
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

void BlinkButton::setBackColour(const QColor& c) {
    if (c == m_back) return;
    m_back = c;
    update();
}

QColor BlinkButton::backColour() const { return m_back.isValid() ? m_back : palette().color(QPalette::Window); }

void BlinkButton::paintEvent(QPaintEvent*) {
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (m_back.isValid()) {
        option.palette.setColor(QPalette::Window, m_back);
        option.palette.setColor(QPalette::Button, m_back);
    }
    option.palette = keptPalette(option.palette);
    const qreal ratio = devicePixelRatio();
    const auto same = [&](const Look& l) {
        return l.palette == option.palette.cacheKey() && l.state == option.state &&
               l.active == option.activeSubControls && l.size == size() && l.ratio == ratio &&
               l.icon == option.icon.cacheKey() && l.text == option.text && l.iconSize == option.iconSize &&
               l.textPlace == option.toolButtonStyle && l.arrow == option.arrowType && l.features == int(option.features);
    };
    auto it = std::find_if(m_looks.cbegin(), m_looks.cend(), same);
    if (it == m_looks.cend()) {
        Look look{option.palette.cacheKey(), option.state, option.activeSubControls, option.text,
                  option.icon.cacheKey(), option.iconSize, option.toolButtonStyle, option.arrowType,
                  int(option.features), size(), ratio, QPixmap(size() * ratio)};
        look.picture.setDevicePixelRatio(ratio);
        look.picture.fill(Qt::transparent);
        {
            QStylePainter painter(&look.picture, this);
            // The picture starts as the widget's own background would (its
            // fill, or see-through), so the style draws on what it would
            // have drawn on.
            if (autoFillBackground())
                painter.fillRect(rect(), option.palette.brush(backgroundRole()));
            painter.drawComplexControl(QStyle::CC_ToolButton, option);
        }
        if (m_looks.size() >= kMostLooks)
            m_looks.removeFirst();
        m_looks.append(std::move(look));
        it = std::prev(m_looks.cend());
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, it->picture);
}

// What the look does not name (the style, the font, the icon's size, how
// text and icon stand) changes every picture.
void BlinkButton::changeEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        m_looks.clear();
        break;
    default:
        break;
    }
    QToolButton::changeEvent(e);
}

} // namespace orvan::ui
