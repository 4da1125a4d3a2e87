/*
 * Builds the set-up button icons in code. Each function hands a drawing lambda to draw, which
 * paints it antialiased onto a transparent 64 x 64 pixmap and wraps the result in an icon. All
 * icons share the ink and accent colours. Nothing is cached, so each call paints again.
 */
#include "shellicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

const QColor kInk(70, 58, 44);
const QColor kAccent(217, 130, 43);

// The lambda paints in pixmap coordinates from 0 to 64.
QIcon draw(const std::function<void(QPainter &)> &paint)
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return QIcon(pm);
}

} // namespace

QIcon ShellIcons::midi()
{
    // Two filled note heads with stems, joined at the top by a thick accent beam.
    return draw([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(QRectF(10, 40, 18, 13));
        p.drawEllipse(QRectF(34, 34, 18, 13));
        p.setPen(QPen(kInk, 4));
        p.drawLine(QPointF(26, 46), QPointF(26, 12));
        p.drawLine(QPointF(50, 40), QPointF(50, 8));
        p.setPen(QPen(kAccent, 7));
        p.drawLine(QPointF(26, 14), QPointF(50, 9));
    });
}

QIcon ShellIcons::tuningFork()
{
    // The prongs form a U made of two quadratic curves; the handle drops from its base. The accent
    // arcs use sixteenths of a degree, so 100 * 16 is 100 degrees.
    return draw([](QPainter &p) {
        p.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath u;
        u.moveTo(20, 8);
        u.lineTo(20, 30);
        u.quadTo(20, 42, 32, 42);
        u.quadTo(44, 42, 44, 30);
        u.lineTo(44, 8);
        p.drawPath(u);
        p.drawLine(QPointF(32, 42), QPointF(32, 58));
        p.setPen(QPen(kAccent, 3));
        p.drawArc(QRectF(6, 4, 12, 20), 100 * 16, 160 * 16);
        p.drawArc(QRectF(46, 4, 12, 20), -80 * 16, 160 * 16);
    });
}

QIcon ShellIcons::plectrum()
{
    // Three cubic curves run from the tip at (32, 58) round the top and back to the tip, closing
    // the outline.
    return draw([](QPainter &p) {
        QPainterPath pick;
        pick.moveTo(32, 58);
        pick.cubicTo(14, 40, 4, 22, 12, 12);
        pick.cubicTo(20, 3, 44, 3, 52, 12);
        pick.cubicTo(60, 22, 50, 40, 32, 58);
        p.setPen(QPen(kInk, 3));
        p.setBrush(kAccent);
        p.drawPath(pick);
    });
}

QIcon ShellIcons::guitar()
{
    // Two overlapping accent circles make the body, with a small ink sound hole and a thick neck
    // line.
    return draw([](QPainter &p) {
        p.setPen(QPen(kInk, 3));
        p.setBrush(kAccent);
        p.drawEllipse(QRectF(6, 30, 28, 28));
        p.drawEllipse(QRectF(14, 18, 20, 20));
        p.setBrush(kInk);
        p.drawEllipse(QRectF(16, 38, 9, 9));
        p.setPen(QPen(kInk, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(28, 34), QPointF(54, 8));
    });
}

QIcon ShellIcons::sequencer()
{
    // A 3 x 3 checkerboard: a cell whose row plus column is odd is filled with the accent colour.
    // Cells are 15 x 14 on an 18 x 17 pitch.
    return draw([](QPainter &p) {
        p.setPen(QPen(kInk, 3));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                p.setBrush((r + c) % 2 ? kAccent : QColor(Qt::white));
                p.drawRoundedRect(QRectF(6 + c * 18, 8 + r * 17, 15, 14), 3, 3);
            }
    });
}
