#include "platform/agent/CharacterWindow.h"
#include "platform/agent/Character.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBitmap>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <QtMath>

namespace orvan::agent {

namespace {
// A tool window stays out of the task bar.  The off-screen platform (tests,
// servers) cannot raise windows and says so on every showing of a tool
// window, so there the character is a plain window.  It never stays on top
// of everything: the forms that open over the program keep their controls.
Qt::WindowFlags characterFlags() {
    const Qt::WindowFlags kind =
        QGuiApplication::platformName() == QLatin1String("offscreen") ? Qt::Window : Qt::Tool;
    return kind | Qt::FramelessWindowHint;
}
} // namespace

CharacterWindow::CharacterWindow(Character& owner) : QWidget(nullptr, characterFlags()), m_owner(owner) {
    setObjectName(QStringLiteral("agent_") + owner.id());
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kFigure + kBalloonW, qMax(kFigure, kBalloonH + 24));
    setToolTip(owner.id());
}

void CharacterWindow::setHost(QWidget* host) {
    const bool shown = isVisible();
    const QPoint at = mapToGlobal(QPoint(0, 0));
    if (QWidget* old = parentWidget()) old->removeEventFilter(this);
    if (host) host->installEventFilter(this);
    if (host) setParent(host, Qt::Widget);
    else setParent(nullptr, characterFlags());
    // A window over a host and one of its own are masked differently.
    clearMask();
    m_mask = QRegion();
    if (m_poseStep >= 0) reshape();
    placeAt(at);
    if (shown) show();
}

namespace {
QPoint inside(const QWidget* host, const QWidget* w, const QPoint& local) {
    return {qBound(0, local.x(), qMax(0, host->width() - w->width())), qBound(0, local.y(), qMax(0, host->height() - w->height()))};
}

// What a user works: a command or control.  A label counts when it shows the
// pointing hand (it opens something when clicked).
bool isControl(const QWidget* w) {
    if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QStatusBar*>(w)) return false;
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSlider*>(w))
        return true;
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}
} // namespace

QList<QRect> CharacterWindow::commandsOf(const QWidget* host) {
    QList<QRect> out;
    if (!host) return out;
    for (const QWidget* w : host->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(host)) continue;
        bool ofACharacter = false;
        for (const QWidget* up = w; up && up != host; up = up->parentWidget())
            if (qobject_cast<const CharacterWindow*>(up)) ofACharacter = true;
        if (ofACharacter) continue;
        if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
            for (QAction* a : bar->actions())
                if (a->isVisible() && !a->isSeparator()) {
                    const QRect r = bar->actionGeometry(a);
                    if (!r.isEmpty()) out << QRect(bar->mapTo(host, r.topLeft()), r.size());
                }
            continue;
        }
        if (isControl(w)) out << QRect(w->mapTo(host, QPoint(0, 0)), w->size());
    }
    return out;
}

QPoint CharacterWindow::offCommands(const QPoint& local) const {
    const QWidget* host = parentWidget();
    const QList<QRect> commands = commandsOf(host);
    const auto free = [&](const QPoint& at) {
        const QRect r(at, size());
        for (const QRect& c : commands)
            if (r.intersects(c)) return false;
        return true;
    };
    if (free(local)) return local;
    // The nearest free place has each coordinate where it was asked, against
    // a command's edge or against the host's: try those.
    const int maxX = qMax(0, host->width() - width()), maxY = qMax(0, host->height() - height());
    QList<int> xs{local.x(), 0, maxX}, ys{local.y(), 0, maxY};
    for (const QRect& c : commands) {
        xs << c.right() + 1 << c.left() - width();
        ys << c.bottom() + 1 << c.top() - height();
    }
    QPoint best = local;   // none free at all: where it was asked
    qint64 bestDistance = -1;
    for (int x : std::as_const(xs)) {
        if (x < 0 || x > maxX) continue;
        for (int y : std::as_const(ys)) {
            if (y < 0 || y > maxY) continue;
            const qint64 dx = x - local.x(), dy = y - local.y();
            const qint64 distance = dx * dx + dy * dy;
            if ((bestDistance < 0 || distance < bestDistance) && free(QPoint(x, y))) {
                best = QPoint(x, y);
                bestDistance = distance;
            }
        }
    }
    return best;
}

void CharacterWindow::placeAt(const QPoint& screen) {
    QWidget* host = parentWidget();
    if (!host) {
        move(screen);
        return;
    }
    move(offCommands(inside(host, this, host->mapFromGlobal(screen))));
}

void CharacterWindow::placeHome() {
    QWidget* host = parentWidget();
    if (!host) return;
    int bottom = host->height();
    for (const QStatusBar* bar : host->findChildren<QStatusBar*>())
        if (bar->isVisible()) bottom = qMin(bottom, bar->mapTo(host, QPoint(0, 0)).y());
    move(offCommands(QPoint(qMax(0, host->width() - width() - 8), qMax(0, bottom - height() - 8))));
}

void CharacterWindow::settle() {
    if (!parentWidget() || m_dragging) return;
    if (m_owner.isPlaced()) placeAt(m_owner.position());
    else placeHome();
}

// The host laid out anew (shown maximized, resized): its commands moved.
bool CharacterWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize && isVisible()) settle();
    return QWidget::eventFilter(watched, e);
}

void CharacterWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawContents(p);
}

namespace {
// Platforms without windows on a screen (offscreen, minimal) take no mask
// for a window of its own; the shape is still kept, so the window's own
// clicks follow it.  Over a host the mask is the widgets' own affair, on
// every platform: a click on an empty part reaches the host's control below.
bool platformTakesMasks() {
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

// Where the drawing no longer is, the host shows again.  An update of the
// host alone repaints the host's own background only: its opaque panels (the
// main window's canvas) keep the pixels the drawing left on them, ghosts of a
// hopping figure and a second balloon outline.  So every widget there is asked.
void showAgainUnder(const QWidget* window, const QRegion& hostRegion) {
    QWidget* host = window->parentWidget();
    if (!host || hostRegion.isEmpty()) return;
    host->update(hostRegion);
    const QRect bounds = hostRegion.boundingRect();
    for (QWidget* w : host->findChildren<QWidget*>()) {
        if (w == window || window->isAncestorOf(w) || !w->isVisible()) continue;
        const QPoint at = w->mapTo(host, QPoint(0, 0));
        if (QRect(at, w->size()).intersects(bounds)) w->update(hostRegion.translated(-at) & w->rect());
    }
}

QRegion drawnPixels(const QImage& image) { return QRegion(QBitmap::fromImage(image.createAlphaMask())); }

// Qt hands the drawing of an image 96 lines tall or more to its thread pool;
// for a small picture twenty times a second, waking the threads costs far
// more than the drawing.  Strips lower than that are drawn at once.
void drawInStrips(QPainter& p, const QPoint& at, const QImage& image) {
    constexpr int kStrip = 64;
    for (int y = 0; y < image.height(); y += kStrip)
        p.drawImage(at + QPoint(0, y), image, QRect(0, y, image.width(), qMin(kStrip, image.height() - y)));
}
} // namespace

// An animation moves in steps of a tenth of a second (a pose per step): the
// figures are small and the eye takes them for motion, at a fraction of the
// drawing.  A figure that does not move has one pose (0 steps).
int CharacterWindow::poseSteps() const {
    if (!figureMoves(m_owner.id(), m_owner.currentAnimation())) return 0;
    return qMax(1, m_owner.currentDurationMs() * kPosesPerSecond / 1000);
}

int CharacterWindow::poseStep(int steps) const {
    return steps < 2 ? 0 : qMin(steps - 1, int(m_owner.phase() * steps));
}

namespace {
QImage drawnFigure(const QString& id, const QString& animation, double phase) {
    QImage pose(CharacterWindow::kFigure, CharacterWindow::kFigure, QImage::Format_ARGB32_Premultiplied);
    pose.fill(Qt::transparent);
    QPainter p(&pose);
    p.setRenderHint(QPainter::Antialiasing);
    drawFigure(p, id, QRectF(0, 0, CharacterWindow::kFigure, CharacterWindow::kFigure), animation, phase);
    return pose;
}

// The smallest rectangle holding every pixel in which two pictures of the
// same size differ; with no `other`, every pixel that is not transparent.
QRect differing(const QImage& image, const QImage* other) {
    int top = -1, bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* a = reinterpret_cast<const quint32*>(image.constScanLine(y));
        const auto* b = other ? reinterpret_cast<const quint32*>(other->constScanLine(y)) : nullptr;
        const auto same = [&](int x) { return b ? a[x] == b[x] : a[x] == 0; };
        int x = 0;
        while (x < image.width() && same(x)) ++x;
        if (x == image.width()) continue;
        int last = image.width() - 1;
        while (same(last)) --last;
        if (top < 0) top = y;
        bottom = y;
        left = qMin(left, x);
        right = qMax(right, last);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A drawing with no solid pixel (a figure shown at a scale of nothing) is
// nothing: its few faint pixels lie outside every shape, and a window whose
// shape is empty has no mask to keep them off the screen, so they stood
// there after the figure grew.
CharacterWindow::Pose poseOf(const QImage& drawn) {
    CharacterWindow::Pose pose;
    const QRegion shape = drawnPixels(drawn);
    if (shape.isEmpty()) return pose;
    const QRect box = differing(drawn, nullptr);
    pose.image = drawn.copy(box);
    pose.at = box.topLeft();
    pose.shape = shape;
    pose.changed = box;
    return pose;
}
} // namespace

// Every pose of an animation of a given length is drawn once, when it first
// plays, and kept (only its drawn pixels): a character repeats its
// announcement all day, and a pose drawn again costs far more than one kept.
// A pose that looks like an earlier one of the same animation shares its
// picture.
const CharacterWindow::PoseSet& CharacterWindow::poseSet(const QString& key, const QString& animation, int steps) {
    if (auto it = m_poseSets.constFind(key); it != m_poseSets.cend()) return *it;
    // Lengths other than the announcements' (a changed time scale) make new
    // sets: a few are kept at a time.
    if (m_poseSets.size() >= kMostPoseSets) m_poseSets.clear();
    PoseSet set;
    QList<QImage> drawn;
    for (int step = 0; step < qMax(1, steps); ++step) {
        const QImage image = drawnFigure(m_owner.id(), animation, steps < 2 ? 0.0 : double(step) / double(steps - 1));
        const qsizetype earlier = drawn.indexOf(image);
        Pose pose = earlier >= 0 ? set.poses.at(earlier) : poseOf(image);
        // What a step changes from the one before it.
        pose.changed = drawn.isEmpty() ? pose.box() : differing(image, &drawn.constLast());
        set.reach += pose.shape;
        set.poses << pose;
        drawn << image;
    }
    return *m_poseSets.insert(key, set);
}

QRect CharacterWindow::takePose() {
    const int steps = poseSteps();
    const int step = poseStep(steps);
    const QString key = m_owner.currentAnimation() + QLatin1Char('/') + QString::number(steps);
    const Pose before = m_pose;
    const bool hadPose = m_poseStep >= 0;
    QRect changed;
    if (steps == 1) {
        // Too short for steps (only at a fast time scale): drawn as it stands.
        m_pose = poseOf(drawnFigure(m_owner.id(), m_owner.currentAnimation(), m_owner.phase()));
        m_reach = m_pose.shape;
        changed = before.box() | m_pose.box();
    } else {
        const PoseSet& set = poseSet(key, m_owner.currentAnimation(), steps);
        m_pose = set.poses.value(step);
        m_reach = set.reach;
        if (key == m_poseKey && step >= m_poseStep) {
            // The steps since the last one shown, each with what it changed.
            for (int s = m_poseStep + 1; s <= step; ++s) changed |= set.poses.at(s).changed;
        } else {
            // Any pixel that differs is drawn in one of the two poses.
            changed = before.box() | m_pose.box();
        }
    }
    m_poseKey = key;
    m_poseStep = step;
    if (!hadPose) changed = QRect(0, 0, kFigure, kFigure);
    return changed.translated(figureBox().topLeft());
}

// A character says the same few sentences all day: each balloon is drawn
// once and kept (only its drawn pixels).
bool CharacterWindow::drawBalloonOnce() {
    const QString text = m_owner.balloonText();
    if (text == m_balloonText) return false;
    m_balloonText = text;
    if (text.isEmpty()) {
        m_balloon = Pose();
        return true;
    }
    if (const auto it = m_balloons.constFind(text); it != m_balloons.cend()) {
        m_balloon = *it;
        return true;
    }
    QImage drawn(size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        drawBalloon(p, QRectF(kFigure - 8, 2, kBalloonW + 6, kBalloonH), text);
    }
    m_balloon = poseOf(drawn);
    if (m_balloons.size() >= kMostBalloons) m_balloons.clear();
    m_balloons.insert(text, m_balloon);
    return true;
}

// The shape is what is drawn now.  Over a host, the mask given to the widget
// holds every pose of the animation playing (and the balloon), so it stays
// the same from frame to frame: a new mask costs region work and has every
// widget under the part it gave up paint again (see showAgainUnder).  Each
// pose's pixels are inside it, and a still figure's mask is its shape.
void CharacterWindow::reshape() {
    const QRegion shape = m_pose.shape.translated(figureBox().topLeft()).united(m_balloon.shape);
    // Nothing drawn (yet): keep the shape before rather than an empty one.
    if (!shape.isEmpty())
        m_shape = shape;
    const QRegion mask = parentWidget() ? m_reach.translated(figureBox().topLeft()).united(m_balloon.shape) : m_shape;
    if (mask.isEmpty() || mask == m_mask)
        return;
    const QRegion before = m_mask;
    m_mask = mask;
    if (parentWidget() || platformTakesMasks())
        setMask(m_mask);
    // Where the drawing was and no longer is (a balloon gone or shorter, an
    // arm lowered, the head come down from a hop): without this, a shrinking
    // mask left the old pixels standing.
    if (isVisible()) showAgainUnder(this, before.subtracted(m_mask).translated(pos()));
}

void CharacterWindow::moveEvent(QMoveEvent* e) {
    // The place it left shows the host again (the same leftovers as above).
    if (isVisible() && !m_mask.isEmpty()) showAgainUnder(this, m_mask.translated(e->oldPos()));
    QWidget::moveEvent(e);
}

void CharacterWindow::refresh() {
    QRegion dirty = takePose();
    const QRect balloonBefore = m_balloon.box();
    if (drawBalloonOnce()) dirty += balloonBefore.united(m_balloon.box());
    reshape();
    // Only what changed is drawn again: a pose differs from the last one in
    // an arm or a light, not in the whole figure.
    if (!dirty.isEmpty()) update(dirty);
}

void CharacterWindow::nextFrame() {
    const int steps = poseSteps();
    const QString key = m_owner.currentAnimation() + QLatin1Char('/') + QString::number(steps);
    if (steps != 1 && key == m_poseKey && poseStep(steps) == m_poseStep)
        return;
    refresh();
}

void CharacterWindow::drawContents(QPainter& p) {
    // Painted before any refresh (a first showing): the present pose.
    if (m_poseStep < 0) {
        takePose();
        drawBalloonOnce();
    }
    if (!m_pose.image.isNull()) drawInStrips(p, figureBox().topLeft() + m_pose.at, m_pose.image);
    if (!m_balloon.image.isNull()) drawInStrips(p, m_balloon.at, m_balloon.image);
}

void CharacterWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    m_dragging = false;
    emit m_owner.DblClick();
    e->accept();
}

// The user may drag the character out of the way, as with any floating window.
void CharacterWindow::mousePressEvent(QMouseEvent* e) {
    // Outside the drawing the window is not there (where the platform takes
    // no mask, it at least does not drag).
    if (!m_shape.isEmpty() && !m_shape.contains(e->position().toPoint())) {
        e->ignore();
        return;
    }
    if (e->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = e->position().toPoint();
    }
}

// Dragged within its host (when it has one), never out of it.
void CharacterWindow::mouseMoveEvent(QMouseEvent* e) {
    if (!m_dragging || !(e->buttons() & Qt::LeftButton)) return;
    const QPoint screen = e->globalPosition().toPoint() - m_dragOffset;
    // While it is held it follows the pointer; its next showing moves it off
    // any command it was dropped on.
    if (QWidget* host = parentWidget()) move(inside(host, this, host->mapFromGlobal(screen)));
    else move(screen);
}

// A character dragged away stays where it was put: its own position follows.
void CharacterWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (m_dragging && e->button() == Qt::LeftButton) {
        m_dragging = false;
        m_owner.setPosition(mapToGlobal(QPoint(0, 0)));
    }
}

namespace {

// A small falcon in a scholar's cap: the discharge-notice herald.
void drawMerlin(QPainter& p, const QRectF& b, const QString& anim, double t) {
    const double s = b.width() / 128.0;
    p.save();
    p.translate(b.topLeft());
    p.scale(s, s);
    // At rest (speaking included) the falcon sits still.
    double bob = anim.isEmpty() ? 0 : std::sin(t * M_PI * 4) * 2;
    if (anim == QLatin1String("show")) {
        p.translate(64, 128);
        p.scale(t, t);
        p.translate(-64, -128);
    }
    p.translate(0, bob);
    // perch
    p.setPen(QPen(QColor(110, 74, 40), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 118), QPointF(108, 118));
    // tail
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 82, 104));
    QPainterPath tail;
    tail.moveTo(56, 100); tail.lineTo(48, 126); tail.lineTo(72, 126); tail.lineTo(68, 100);
    p.drawPath(tail);
    // body and chest
    p.setBrush(QColor(84, 98, 124));
    p.drawEllipse(QRectF(36, 46, 56, 68));
    p.setBrush(QColor(222, 160, 96));
    p.drawEllipse(QRectF(46, 58, 36, 50));
    p.setPen(QPen(QColor(150, 92, 46), 2));
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(54 + i * 6, 70 + (i % 2) * 6), QPointF(54 + i * 6, 78 + (i % 2) * 6));
        p.drawLine(QPointF(57 + i * 6, 88 + (i % 2) * 4), QPointF(57 + i * 6, 95 + (i % 2) * 4));
    }
    // wing: raised while announcing
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 68, 90));
    p.save();
    p.translate(86, 62);
    double lift = anim == QLatin1String("announce") ? -60 * std::sin(t * M_PI) : 0;
    p.rotate(lift);
    p.drawEllipse(QRectF(-8, -4, 18, 44));
    if (lift < -20) {   // a little horn held up in the wing
        p.setBrush(QColor(236, 196, 64));
        QPainterPath horn;
        horn.moveTo(2, -4); horn.lineTo(-6, -30); horn.lineTo(14, -30); horn.closeSubpath();
        p.drawPath(horn);
    }
    p.restore();
    p.drawEllipse(QRectF(32, 62, 16, 40));
    // head
    p.setBrush(QColor(84, 98, 124));
    p.drawEllipse(QRectF(42, 18, 44, 40));
    p.setBrush(QColor(240, 228, 206));
    p.drawEllipse(QRectF(50, 32, 28, 22));
    // eyes
    p.setBrush(QColor(250, 204, 60));
    p.drawEllipse(QRectF(52, 28, 11, 11));
    p.drawEllipse(QRectF(66, 28, 11, 11));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(55, 31, 5, 5));
    p.drawEllipse(QRectF(69, 31, 5, 5));
    // hooked beak
    p.setBrush(QColor(236, 176, 40));
    QPainterPath beak;
    beak.moveTo(60, 40); beak.lineTo(68, 40); beak.quadTo(68, 50, 63, 52); beak.closeSubpath();
    p.drawPath(beak);
    // scholar's cap
    p.setBrush(QColor(30, 34, 46));
    QPainterPath cap;
    cap.moveTo(40, 20); cap.lineTo(64, 8); cap.lineTo(90, 20); cap.lineTo(64, 28); cap.closeSubpath();
    p.drawPath(cap);
    p.setPen(QPen(QColor(236, 196, 64), 2));
    p.drawLine(QPointF(86, 20), QPointF(88, 34));
    p.restore();
}

// A round courier robot with a mail satchel: the pending-request messenger.
void drawBonzi(QPainter& p, const QRectF& b, const QString& anim, double t) {
    const double s = b.width() / 128.0;
    p.save();
    p.translate(b.topLeft());
    p.scale(s, s);
    double hop = 0;
    if (anim == QLatin1String("GetAttention")) hop = -14 * std::abs(std::sin(t * M_PI * 3));
    if (anim == QLatin1String("show")) {
        p.translate(64, 128);
        p.scale(t, t);
        p.translate(-64, -128);
    }
    p.translate(0, hop);
    p.setPen(Qt::NoPen);
    // shadow
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QRectF(34, 118 - hop, 60, 8));
    // legs and body
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(48, 100, 10, 18), 3, 3);
    p.drawRoundedRect(QRectF(70, 100, 10, 18), 3, 3);
    p.setBrush(QColor(242, 140, 40));
    p.drawRoundedRect(QRectF(38, 60, 52, 46), 14, 14);
    // satchel strap and bag
    p.setPen(QPen(QColor(120, 72, 30), 4));
    p.drawLine(QPointF(42, 64), QPointF(84, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 94, 42));
    p.drawRoundedRect(QRectF(74, 88, 22, 16), 4, 4);
    // head with visor
    p.setBrush(QColor(250, 168, 66));
    p.drawRoundedRect(QRectF(36, 20, 56, 42), 16, 16);
    p.setBrush(QColor(40, 52, 70));
    p.drawRoundedRect(QRectF(44, 30, 40, 18), 8, 8);
    const bool blink = anim == QLatin1String("idle1_1") && std::fmod(t * 3, 1.0) > 0.85;
    p.setBrush(QColor(120, 230, 255));
    if (blink) {
        p.drawRect(QRectF(51, 38, 10, 2));
        p.drawRect(QRectF(67, 38, 10, 2));
    } else {
        p.drawEllipse(QRectF(51, 34, 10, 10));
        p.drawEllipse(QRectF(67, 34, 10, 10));
    }
    // antenna with a light that flashes when it wants attention
    p.setPen(QPen(QColor(90, 90, 100), 3));
    p.drawLine(QPointF(64, 20), QPointF(64, 8));
    p.setPen(Qt::NoPen);
    const bool flash = anim == QLatin1String("GetAttention") || anim.startsWith(QLatin1String("Mail"));
    p.setBrush(flash && std::fmod(t * 6, 1.0) < 0.5 ? QColor(255, 60, 60) : QColor(255, 214, 90));
    p.drawEllipse(QRectF(59, 2, 10, 10));
    // arms: the right one waves or holds the letter
    p.setBrush(QColor(220, 120, 30));
    p.drawRoundedRect(QRectF(28, 66, 10, 28), 5, 5);
    p.save();
    p.translate(92, 68);
    double armAngle = 0;
    if (anim == QLatin1String("Wave")) armAngle = -120 + 30 * std::sin(t * M_PI * 6);
    else if (anim.startsWith(QLatin1String("Mail"))) armAngle = -70;
    p.rotate(armAngle);
    p.drawRoundedRect(QRectF(-5, 0, 10, 28), 5, 5);
    if (anim.startsWith(QLatin1String("Mail"))) {
        double slide = anim == QLatin1String("MailNext") ? 8 * std::sin(t * M_PI) : 0;
        double shrink = anim == QLatin1String("MailReturn") ? 1.0 - t : 1.0;
        p.translate(slide, 30);
        p.scale(shrink, shrink);
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(80, 80, 80), 1));
        p.drawRect(QRectF(-12, -2, 24, 16));
        p.drawLine(QPointF(-12, -2), QPointF(0, 7));
        p.drawLine(QPointF(12, -2), QPointF(0, 7));
        if (anim == QLatin1String("MailCheckFull")) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 40, 40));
            p.drawEllipse(QRectF(8, -8, 9, 9));
        }
    }
    p.restore();
    p.restore();
}

void drawUnknown(QPainter& p, const QRectF& b) {
    p.setPen(QPen(Qt::gray, 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(b.adjusted(16, 16, -16, -16));
}

} // namespace

void drawFigure(QPainter& p, const QString& characterId, const QRectF& box, const QString& animation,
                double phase) {
    if (characterId.compare(QLatin1String("merlin"), Qt::CaseInsensitive) == 0)
        drawMerlin(p, box, animation, phase);
    else if (characterId.compare(QLatin1String("Bonzi"), Qt::CaseInsensitive) == 0)
        drawBonzi(p, box, animation, phase);
    else
        drawUnknown(p, box);
}

bool figureMoves(const QString& characterId, const QString& animation) {
    if (characterId.compare(QLatin1String("merlin"), Qt::CaseInsensitive) == 0)
        return !animation.isEmpty();   // the bob
    if (characterId.compare(QLatin1String("Bonzi"), Qt::CaseInsensitive) == 0)
        return animation == QLatin1String("show") || animation == QLatin1String("GetAttention") ||
               animation == QLatin1String("Wave") || animation == QLatin1String("idle1_1") ||
               animation.startsWith(QLatin1String("Mail"));
    return false;
}

void drawBalloon(QPainter& p, const QRectF& area, const QString& text) {
    p.save();
    QFont f = p.font();
    f.setPointSizeF(9);
    p.setFont(f);
    const QRectF textBox = area.adjusted(22, 8, -10, -22);
    QRectF needed = p.boundingRect(textBox, Qt::TextWordWrap | Qt::AlignCenter, text);
    QRectF bubble = needed.adjusted(-10, -6, 10, 6).intersected(area.adjusted(12, 0, 0, -14));
    QPainterPath path;
    path.addRoundedRect(bubble, 10, 10);
    QPainterPath tailPath;
    tailPath.moveTo(bubble.left() + 6, bubble.bottom() - 14);
    tailPath.lineTo(area.left(), bubble.bottom() + 10);
    tailPath.lineTo(bubble.left() + 18, bubble.bottom() - 4);
    tailPath.closeSubpath();
    path = path.united(tailPath);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(255, 255, 225));
    p.drawPath(path);
    p.setPen(Qt::black);
    p.drawText(bubble.adjusted(8, 4, -8, -4), Qt::TextWordWrap | Qt::AlignCenter, text);
    p.restore();
}

} // namespace orvan::agent
