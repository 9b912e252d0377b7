/*
 * Draws every picture the shell uses with QPainter instead of loading image files. Sub-menu icons
 * are looked up by resource number: programPixmap checks the id against the known list, scales a
 * 32-unit grid to the requested size, and lets drawIcon paint it with the shared Pen helpers.
 * programIcon bundles three sizes of the same drawing. The cursor, mailbox, package, transaction,
 * emblem and stand-by pictures each paint their own pixmap, and the emblem scales its mark and
 * fits its title to whatever size it is given.
 */
#include "shell/ProgramIconsWidget.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvan::shell {

namespace {

// These are the resource numbers drawIcon has a case for, 25 in all. hasProgramIcon reads only
// this list, so a new case also needs its number added here.
const int kIds[] = {1, 2, 3, 4, 5, 6, 7, 10, 11, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 35, 36, 40, 41};

// Every icon is drawn on a 32-unit grid and scaled.
struct Pen {
    // Borrows the caller's painter. Each helper sets its own pen and brush and leaves them set, so
    // any drawing after a helper must set its own.
    QPainter& p;
    void sheet(QRectF r, QColor fill = QColor(250, 250, 245)) {
        p.setPen(QPen(QColor(70, 70, 80), 1.4));
        p.setBrush(fill);
        p.drawRoundedRect(r, 1.5, 1.5);
    }
    void lines(QRectF r, int n, QColor c = QColor(120, 130, 150)) {
        p.setPen(QPen(c, 1.2));
        for (int i = 0; i < n; ++i) {
            // Rows start 4 units below the top and step by 4. For example, n = 3 in a rect with
            // top 8 draws lines at y = 12, 16 and 20, each inset 3 units from both sides; the
            // rect's height is not checked.
            double y = r.top() + 4 + i * 4;
            p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
        }
    }
    void badge(QPointF c, double rad, QColor fill) {
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(fill);
        p.drawEllipse(c, rad, rad);
    }
    void text(QRectF r, const QString& t, QColor c, int px, bool bold = true) {
        QFont f(QStringLiteral("Sans Serif"));
        f.setPixelSize(px);
        f.setBold(bold);
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, t);
    }
    void bars(QRectF r, std::initializer_list<double> heights, QColor c) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Each bar is w wide with a 0.6·w gap. Four heights over width 22 give w = 22 / 6.4 ≈ 3.44
        // and a step of 5.5, so from left 5 the bars start at 5, 10.5, 16 and 21.5, and the last
        // ends near 24.9.
        double w = r.width() / (heights.size() * 1.6);
        double x = r.left();
        for (double h : heights) {
            // Heights are fractions of the rect's height, measured up from its bottom: 0.5 in a
            // 20-high rect draws a bar 10 tall.
            p.drawRect(QRectF(x, r.bottom() - h * r.height(), w, h * r.height()));
            x += w * 1.6;
        }
    }
    void pill(QPointF c, QColor a, QColor b) {
        // save and restore keep the translation and the 35° turn from reaching later drawing.
        p.save();
        p.translate(c);
        p.rotate(-35);
        p.setPen(QPen(QColor(60, 60, 70), 1.2));
        p.setBrush(a);
        QPainterPath left;
        left.addRoundedRect(QRectF(-11, -5, 22, 10), 5, 5);
        p.drawPath(left);
        p.setBrush(b);
        // The whole capsule is first filled with a; then colour b repaints the left half. Qt
        // counts arc angles in sixteenths of a degree, so this chord runs from 90° through 180°,
        // covering the left semicircle of the circle centred at −6. The rect from −6 to 0 then
        // fills the rest of that half up to the middle.
        p.drawChord(QRectF(-11, -5, 10, 10), 90 * 16, 180 * 16);
        p.drawRect(QRectF(-6, -5, 6, 10));
        p.restore();
    }
    void box(QRectF r, QColor c) {
        p.setPen(QPen(QColor(90, 60, 30), 1.3));
        p.setBrush(c);
        p.drawRect(r);
        // The line a third of the way down marks the lid, and the red strip runs down the centre
        // from just below it to 2 units above the bottom.
        p.drawLine(QPointF(r.left(), r.top() + r.height() / 3), QPointF(r.right(), r.top() + r.height() / 3));
        p.setPen(QPen(QColor(220, 60, 60), 2));
        p.drawLine(QPointF(r.center().x(), r.top() + r.height() / 3 + 2), QPointF(r.center().x(), r.bottom() - 2));
    }
    void check(QPointF at, QColor c) {
        p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        // The tick goes 3 right and 3 down, then 6 right and 8 up, so it spans 9 units to the
        // right of at.
        path.moveTo(at);
        path.lineTo(at + QPointF(3, 3));
        path.lineTo(at + QPointF(9, -5));
        p.drawPath(path);
    }
};

// Paints one icon on the 32-unit grid with the painter's current scale; an id without a case draws
// nothing.
void drawIcon(QPainter& p, int id) {
    Pen d{p};
    const QColor blue(30, 90, 170), green(40, 150, 70), red(200, 50, 50), amber(230, 160, 30), teal(20, 140, 150);
    switch (id) {
    case 1:   // assessment: a clipboard and a peso-like cash mark
        d.sheet(QRectF(6, 4, 20, 25));
        d.lines(QRectF(6, 8, 20, 14), 3);
        d.badge(QPointF(22, 23), 6, green);
        d.text(QRectF(16, 17, 12, 12), QStringLiteral("$"), Qt::white, 9);
        break;
    case 2:   // charge entry: a charge slip with a torn edge
        d.sheet(QRectF(7, 3, 18, 26));
        d.lines(QRectF(7, 6, 18, 16), 4);
        d.text(QRectF(7, 20, 18, 9), QStringLiteral("OPD"), blue, 7);
        break;
    case 3:   // in-patient request: a bed
        p.setPen(QPen(QColor(60, 60, 70), 2));
        p.drawLine(QPointF(4, 10), QPointF(4, 26));
        p.drawLine(QPointF(28, 16), QPointF(28, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawRect(QRectF(4, 18, 24, 5));
        p.setBrush(QColor(240, 240, 250));
        p.drawRoundedRect(QRectF(6, 13, 7, 5), 2, 2);
        p.setBrush(QColor(120, 170, 230));
        p.drawRoundedRect(QRectF(13, 14, 15, 4), 2, 2);
        break;
    case 4:   // discharge notice: an open door and an arrow out
        p.setPen(QPen(QColor(80, 60, 40), 1.5));
        p.setBrush(QColor(190, 140, 90));
        p.drawRect(QRectF(5, 4, 14, 24));
        p.setPen(QPen(red, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 16), QPointF(28, 16));
        p.drawLine(QPointF(23, 11), QPointF(28, 16));
        p.drawLine(QPointF(23, 21), QPointF(28, 16));
        break;
    case 5:   // pharmacy request: a capsule
        d.pill(QPointF(16, 16), red, QColor(245, 245, 245));
        break;
    case 6:   // supplies request: a supply box
        d.box(QRectF(5, 9, 22, 17), QColor(210, 170, 110));
        break;
    case 7:   // a syringe
        p.save();
        p.translate(16, 16);
        p.rotate(-45);
        p.setPen(QPen(QColor(60, 60, 70), 1.2));
        p.setBrush(QColor(200, 230, 250));
        p.drawRect(QRectF(-9, -3, 14, 6));
        p.drawLine(QPointF(5, 0), QPointF(13, 0));
        p.drawLine(QPointF(-9, 0), QPointF(-13, 0));
        p.drawLine(QPointF(-13, -3), QPointF(-13, 3));
        p.restore();
        break;
    case 10: {  // result entry: a sheet and a pen
        d.sheet(QRectF(5, 4, 18, 24));
        d.lines(QRectF(5, 7, 18, 14), 3);
        // The pen is drawn rotated 40° around (22, 18); save and restore keep that transform from
        // reaching any drawing after it.
        p.save();
        p.translate(22, 18);
        p.rotate(40);
        p.setPen(QPen(QColor(50, 50, 60), 1));
        p.setBrush(amber);
        p.drawRect(QRectF(-2, -10, 4, 16));
        p.setBrush(QColor(50, 50, 60));
        QPainterPath tip;
        tip.moveTo(-2, 6); tip.lineTo(2, 6); tip.lineTo(0, 10); tip.closeSubpath();
        p.drawPath(tip);
        p.restore();
        break;
    }
    case 11:  // result inquiry: a magnifier over a sheet
        d.sheet(QRectF(4, 4, 18, 24));
        d.lines(QRectF(4, 7, 18, 14), 3);
        p.setPen(QPen(QColor(40, 40, 50), 2.4));
        p.setBrush(QColor(200, 230, 255, 160));
        p.drawEllipse(QPointF(19, 17), 6, 6);
        p.drawLine(QPointF(23.5, 21.5), QPointF(28, 27));
        break;
    case 20:  // request cancellation: a sheet crossed out
        d.sheet(QRectF(6, 4, 20, 24));
        d.lines(QRectF(6, 7, 20, 14), 3);
        p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 14), QPointF(24, 27));
        p.drawLine(QPointF(24, 14), QPointF(10, 27));
        break;
    case 21:  // re-print: a printer
        p.setPen(QPen(QColor(60, 60, 70), 1.3));
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(QRectF(10, 4, 12, 9));
        p.setBrush(QColor(150, 160, 175));
        p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 19, 14, 9));
        d.lines(QRectF(9, 19, 14, 9), 1);
        break;
    case 22:  // patient's ledger: a bound book
        p.setPen(QPen(QColor(40, 40, 60), 1.3));
        p.setBrush(QColor(40, 80, 140));
        p.drawRoundedRect(QRectF(6, 4, 20, 24), 2, 2);
        p.setBrush(QColor(240, 230, 200));
        p.drawRect(QRectF(10, 7, 13, 6));
        p.setPen(QPen(amber, 2));
        p.drawLine(QPointF(8, 4), QPointF(8, 28));
        break;
    case 23:  // census by station: a ward building
        p.setPen(QPen(QColor(60, 60, 70), 1.3));
        p.setBrush(QColor(220, 225, 235));
        p.drawRect(QRectF(6, 8, 20, 20));
        p.setBrush(red);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(14.5, 11, 3, 9));
        p.drawRect(QRectF(11.5, 14, 9, 3));
        p.setBrush(QColor(90, 110, 140));
        p.drawRect(QRectF(13, 22, 6, 6));
        break;
    case 24:  // all-patient census: three people
        for (int i = 0; i < 3; ++i) {
            const QColor c = i == 1 ? blue : teal;
            // The figures stand at x = 7, 16 and 25; the middle one (i = 1) is blue and 3 units
            // higher than the two teal ones.
            const double x = 7 + i * 9, y = i == 1 ? 9 : 12;
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(x, y), 3.5, 3.5);
            p.drawRoundedRect(QRectF(x - 5, y + 5, 10, 12), 4, 4);
        }
        break;
    case 25:  // receivable entry: a stack of coins
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(QColor(150, 110, 20), 1));
            p.setBrush(QColor(240, 200, 60));
            // Coins are painted from the bottom up, at y = 22, 17, 12 and 7, so each higher coin
            // covers the top of the one below it.
            p.drawEllipse(QRectF(7, 22 - i * 5, 18, 7));
        }
        break;
    case 26:  // a calendar page
    case 32:  // monthly report: a calendar
        p.setPen(QPen(QColor(60, 60, 70), 1.3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 7, 22, 20));
        p.setBrush(red);
        p.drawRect(QRectF(5, 7, 22, 6));
        // Cases 26 and 32 share the same page; only the number printed on it depends on the id.
        d.text(QRectF(5, 13, 22, 14), id == 32 ? QStringLiteral("30") : QStringLiteral("1"), QColor(40, 40, 50), 9);
        break;
    case 30:  // audit report: a list with ticks
        d.sheet(QRectF(6, 4, 20, 24));
        d.check(QPointF(9, 11), green);
        d.check(QPointF(9, 19), green);
        break;
    case 31:  // statistical report: bars
        d.bars(QRectF(5, 6, 22, 20), {0.4, 0.75, 0.55, 1.0}, blue);
        p.setPen(QPen(QColor(60, 60, 70), 1.3));
        p.drawLine(QPointF(4, 27), QPointF(28, 27));
        break;
    case 33:  // daily income: coins and a sheet
        d.sheet(QRectF(4, 4, 16, 22));
        d.lines(QRectF(4, 7, 16, 14), 3);
        d.badge(QPointF(22, 22), 7, amber);
        d.text(QRectF(15, 15, 14, 14), QStringLiteral("$"), Qt::white, 9);
        break;
    case 34:  // assessment status: a clipboard with a tick
        d.sheet(QRectF(6, 4, 20, 25));
        d.check(QPointF(10, 16), green);
        break;
    case 35:  // pharmacy request status: a capsule on a list
        d.sheet(QRectF(4, 4, 18, 24));
        d.lines(QRectF(4, 7, 18, 18), 4);
        d.pill(QPointF(21, 21), red, Qt::white);
        break;
    case 36:  // supplies request status: a box on a list
        d.sheet(QRectF(4, 4, 18, 24));
        d.lines(QRectF(4, 7, 18, 18), 4);
        d.box(QRectF(15, 16, 14, 12), QColor(210, 170, 110));
        break;
    case 40:  // quit: a power mark
        p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The arc starts at 120° and runs 300°, which leaves a 60° gap centred on the top where
        // the vertical stroke stands.
        p.drawArc(QRectF(6, 7, 20, 20), 120 * 16, 300 * 16);
        p.drawLine(QPointF(16, 4), QPointF(16, 16));
        break;
    case 41:  // user rights: a key
        p.setPen(QPen(amber.darker(130), 1.3));
        p.setBrush(amber);
        p.drawEllipse(QPointF(10, 12), 6, 6);
        p.drawRect(QRectF(14, 11, 14, 3));
        p.drawRect(QRectF(22, 14, 3, 5));
        p.drawRect(QRectF(26, 14, 2, 4));
        p.setBrush(Qt::white);
        // The white dot over the ring makes the key's hole; the two small rects hanging below the
        // shaft are its teeth.
        p.drawEllipse(QPointF(9, 12), 2, 2);
        break;
    default:
        break;
    }
}

} // namespace

bool hasProgramIcon(int id) {
    // Linear scan of kIds; any other id, zero and negatives included, gives false.
    for (int k : kIds)
        if (k == id) return true;
    return false;
}

QPixmap programPixmap(int id, int size) {
    QPixmap pm(size, size);
    // The pixmap is cleared to transparent first, so an unknown id returns an empty, see-through
    // pixmap of the requested size.
    pm.fill(Qt::transparent);
    if (!hasProgramIcon(id)) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by size / 32 maps the grid onto the pixmap. For example, size 48 gives a factor of
    // 1.5, so grid point 32 lands on pixel 48.
    p.scale(size / 32.0, size / 32.0);
    drawIcon(p, id);
    return pm;
}

QIcon programIcon(int id) {
    QIcon icon;
    // Each of the 16, 32 and 48 sizes is drawn fresh from the shapes rather than scaled from one
    // bitmap, and QIcon picks the closest size when showing it.
    for (int s : {16, 32, 48}) icon.addPixmap(programPixmap(id, s));
    return icon;
}

// Pointer 101: an arrow with a small blue plus, the section's mark.
QCursor programCursor(int) {
    // The id is ignored: every call builds the same 32-pixel arrow with a plus badge.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 1); arrow.lineTo(1, 20); arrow.lineTo(6, 15); arrow.lineTo(10, 24);
    arrow.lineTo(13, 23); arrow.lineTo(9, 14); arrow.lineTo(16, 14); arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 170));
    p.drawEllipse(QPointF(22, 22), 7, 7);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(21, 18, 2, 8));
    p.drawRect(QRectF(18, 21, 8, 2));
    p.end();
    // The hotspot (1, 1) is the arrow's tip, the first point of the path.
    return QCursor(pm, 1, 1);
}

QPixmap inboxPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(60, 60, 70), 1.3));
    p.setBrush(QColor(245, 245, 240));
    p.drawRect(QRectF(4, 8, 24, 16));
    // The two diagonals from the top corners meet at (16, 17) and form the envelope's flap.
    p.drawLine(QPointF(4, 8), QPointF(16, 17));
    p.drawLine(QPointF(28, 8), QPointF(16, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 50, 50));
    // Two crossing bars make a red plus at the lower right of the envelope.
    p.drawRect(QRectF(20, 19, 8, 2.4));
    p.drawRect(QRectF(22.8, 16.2, 2.4, 8));
    return pm;
}

QPixmap packagePicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // A temporary Pen is built on the spot only to reuse its box drawing.
    Pen{p}.box(QRectF(4, 8, 24, 18), QColor(210, 170, 110));
    return pm;
}

QPixmap transactionPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    Pen d{p};
    d.sheet(QRectF(6, 4, 20, 24));
    // Five rows are drawn at y = 11, 15, 19, 23 and 27, the last one near the bottom of the sheet.
    d.lines(QRectF(6, 7, 20, 20), 5);
    return pm;
}

// Two stylised lungs in a ring: the respiratory therapy section's mark.
QPixmap emblemPicture(const QSize& size) {
    QPixmap pm(size);
    pm.fill(QColor(0x16, 0x2C, 0x83));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring (80 and its pen) above the title's line keeps a margin of the
    // picture's own: nothing reaches its edge whatever its shape.
    const double s = (qMin(size.width(), size.height()) - 4) / 210.0;
    // For a 64-pixel square, s = (64 − 4) / 210 ≈ 0.286. The mark is centred 16·s above the
    // middle, so the ring's outer edge (82 units) sits 98·s ≈ 28 px above the middle, 4 px from
    // the top.
    p.translate(size.width() / 2.0, size.height() / 2.0 - 16 * s);
    p.scale(s, s);
    p.setPen(QPen(QColor(255, 255, 255, 200), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 80, 80);
    p.setPen(Qt::NoPen);
    QLinearGradient g(0, -50, 0, 60);
    g.setColorAt(0, QColor(250, 170, 170));
    g.setColorAt(1, QColor(210, 80, 90));
    p.setBrush(g);
    // One path is mirrored by side: side −1 draws the left lung and side +1 draws the right one.
    for (int side : {-1, 1}) {
        QPainterPath lung;
        lung.moveTo(side * 8, -30);
        lung.cubicTo(side * 50, -55, side * 58, 40, side * 40, 55);
        lung.cubicTo(side * 25, 62, side * 10, 50, side * 8, 30);
        lung.closeSubpath();
        p.drawPath(lung);
    }
    p.setPen(QPen(QColor(240, 240, 255), 6, Qt::SolidLine, Qt::RoundCap));
    // A vertical line from −62 to −22, with two branches down to ±10, draws the windpipe between
    // the lungs.
    p.drawLine(QPointF(0, -62), QPointF(0, -22));
    p.drawLine(QPointF(0, -22), QPointF(-10, -8));
    p.drawLine(QPointF(0, -22), QPointF(10, -8));
    // The transform is reset so that the title's rectangle and font size are in plain pixels
    // rather than the mark's scaled units.
    p.resetTransform();
    // The title fits the width of the picture whatever its size.
    const QString title = QStringLiteral("RESPIRATORY THERAPY");
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    // The title starts at 12·s pixels but never below 8: at s ≈ 0.286 that gives 3, which is
    // raised to 8.
    f.setPixelSize(qMax(8, int(12 * s)));
    // The font shrinks one pixel at a time until the title fits 90% of the width or the size
    // reaches 8.
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(title) > size.width() * 0.9)
        f.setPixelSize(f.pixelSize() - 1);
    // An icon too small for the title at the smallest size shows the mark alone.
    if (QFontMetrics(f).horizontalAdvance(title) > size.width() * 0.9)
        return pm;
    p.setFont(f);
    p.setPen(Qt::white);
    // The title box starts 66·s below the middle, is 30·s tall and spans the full width; with the
    // ring, that stays within the 210·s the scale allows for.
    p.drawText(QRectF(0, size.height() / 2.0 + 66 * s, size.width(), 30 * s), Qt::AlignCenter, title);
    return pm;
}

QPixmap standByPicture(const QSize& size) {
    // fillRect below covers every pixel, so the pixmap needs no fill of its own first.
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(210, 225, 245));
    g.setColorAt(1, QColor(150, 175, 215));
    p.fillRect(pm.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    // Six translucent circles sit at x = 0, w/5, … up to w along 90% of the height. Their radius
    // is fixed at 40 pixels and does not scale with the picture.
    for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(i * size.width() / 5.0, size.height() * 0.9), 40, 40);
    return pm;
}

// The start pause shows the same emblem at the size it is given.
QPixmap startPicture(const QSize& size) { return emblemPicture(size); }

QIcon windowIcon() {
    QIcon icon;
    // Each size goes through the emblem's title-fit test, so the smaller ones may carry the mark
    // without the title.
    for (int s : {16, 32, 64}) icon.addPixmap(emblemPicture(QSize(s, s)));
    return icon;
}

} // namespace orvan::shell
